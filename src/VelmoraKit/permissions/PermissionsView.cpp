#include <VelmoraKit/permissions/PermissionsView_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/permissions/PermissionCell_p.h>
#include <VelmoraKit/permissions/PermissionsLook_p.h>
#include <VelmoraKit/platform/core/Strings.h>

#include <QBoxLayout>
#include <QScrollArea>
#include <QShowEvent>

namespace vmk {

namespace {

constexpr QSize smallestSize(770, 700);
constexpr int padding = 16;
constexpr int smallPadding = 5;
constexpr int spacing = 8;
constexpr int titleBottomPadding = 8;
constexpr double titleFontSize = 20;
constexpr double subTextFontSize = 12;
constexpr int mostHeadingLines = 12;
constexpr int downloadListHeight = 70;

QLabel* heading(const QString& text, double fontSize)
{
    auto* label = new PermissionsLabel(text, systemFont(fontSize), mostHeadingLines);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

PermissionsScrollView::PermissionsScrollView(QWidget* parent)
    : QWidget(parent)
    , m_scrollArea(new QScrollArea)
{
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes through the rows, and the area scrolls to the one that takes the keyboard.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);

    // The border lies over the rows, so that a list as high as its one row has nothing to scroll.
    auto* border = new ColoredBackgroundView;
    border->setStrokeColor(palette::border_weak());
    border->setStrokeWidth(1);
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layers = new QGridLayout(this);
    layers->setContentsMargins({});
    layers->addWidget(m_scrollArea, 0, 0);
    layers->addWidget(border, 0, 0);
}

void PermissionsScrollView::setPermissions(const PermissionList& permissions)
{
    auto* list = new ColoredBackgroundView;
    list->setBackgroundColor(palette::surface_low());
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    for (const auto& permission : permissions) {
        auto* cell = new PermissionCell(permission);
        cell->setBackgroundColor(rows->count() % 2 ? palette::surface_base() : palette::surface_low());
        connect(cell, &PermissionCell::permissionUpdated, this, &PermissionsScrollView::permissionsUpdated);
        rows->addWidget(cell);
    }
    rows->addStretch();
    m_scrollArea->setWidget(list);
}

PermissionsView::PermissionsView(const QString& title, const QString& subText, PermissionsViewModel* model,
                                 Callback helpBlock, Callback completion, Callback closeBlock, QWidget* parent)
    : ColoredBackgroundView(parent)
    , m_model(model)
    , m_systemList(new PermissionsScrollView)
    , m_downloadList(new PermissionsScrollView)
    , m_countLine(new PermissionsLabel({}))
{
    model->setParent(this);
    setBackgroundColor(palette::surface_low());
    setMinimumSize(smallestSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    column->addWidget(heading(title, titleFontSize));
    column->addSpacing(titleBottomPadding);
    column->addWidget(heading(subText, subTextFontSize));
    column->addWidget(m_systemList, 1);
    column->addWidget(makeDownloadsSection());
    column->addLayout(makeBottomBar(std::move(helpBlock), std::move(completion), std::move(closeBlock)));

    for (const PermissionsScrollView* list : {m_systemList, m_downloadList})
        connect(list, &PermissionsScrollView::permissionsUpdated, model, &PermissionsViewModel::calculateEnabledCount);
    connect(model, &PermissionsViewModel::permissionsChanged, this, &PermissionsView::showPermissions);
    connect(model, &PermissionsViewModel::enabledCountChanged, this, &PermissionsView::showCount);
    showPermissions();
}

QWidget* PermissionsView::makeDownloadsSection()
{
    auto* header = new QHBoxLayout;
    header->setContentsMargins(smallPadding, smallPadding, smallPadding, smallPadding);
    //: Download section title for permissions window
    header->addWidget(
        new PermissionsLabel(VMKit::tr("Recommended Downloads:"), systemFont(labelFontSize, QFont::Bold)));
    m_downloadList->setFixedHeight(downloadListHeight);

    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(m_downloadList);
    return section;
}

QLayout* PermissionsView::makeBottomBar(Callback helpBlock, Callback completion, Callback closeBlock)
{
    // The outer columns are equally wide, which keeps the count in the middle.
    auto* bar = new QGridLayout;
    bar->setContentsMargins(smallPadding, smallPadding, smallPadding, smallPadding);
    bar->setColumnStretch(0, 1);
    bar->setColumnStretch(2, 1);
    m_countLine->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_countLine, 0, 1);

    const Color& fill = palette::button_secondary_fill_base_stop();
    if (helpBlock) {
        //: Help button text for permissions window
        StyledButton* help = permissionsButton(VMKit::tr("?"), fill, std::nullopt, true);
        //: accessibility label of the help button of the permissions window
        help->setAccessibleName(VMKit::tr("Help"));
        connect(help, &QAbstractButton::clicked, this, std::move(helpBlock));
        bar->addWidget(help, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
        m_footer.append(help);
    }
    //: Done button text for permissions window
    StyledButton* done = permissionsButton(VMKit::tr("Done"), fill);
    m_footer.append(done);
    connect(done, &QAbstractButton::clicked, this, [closeBlock, completion] {
        if (closeBlock)
            closeBlock();
        if (completion)
            completion();
    });
    bar->addWidget(done, 0, 2, Qt::AlignTrailing | Qt::AlignVCenter);
    return bar;
}

void PermissionsView::showPermissions()
{
    const PermissionList downloads = m_model->downloads();
    m_systemList->setPermissions(m_model->systemPermissions());
    m_downloadList->setPermissions(downloads);
    m_downloadList->parentWidget()->setVisible(!downloads.isEmpty());
    orderTabs();
    showCount();
}

void PermissionsView::orderTabs()
{
    // Tab goes through the rows in reading order, and then to the footer. New rows join the end of the window's
    // chain, after the footer and whatever follows the view, and a view of its own window starts its chain where it
    // joins another one. Each control is put after the one before it, and the first after what comes before the
    // view, which the view itself cannot be given: it takes no focus.
    QWidgetList controls;
    for (const PermissionsScrollView* list : {m_systemList, m_downloadList}) {
        for (QWidget* control : list->findChildren<QWidget*>()) {
            if (control->focusPolicy() & Qt::TabFocus)
                controls.append(control);
        }
    }
    controls += m_footer;
    QWidget* before = isWindow() ? nullptr : previousInFocusChain();
    if (before && !before->isAncestorOf(this) && !isAncestorOf(before) && !controls.isEmpty())
        setTabOrder(before, controls.first());
    for (qsizetype i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
}

bool PermissionsView::event(QEvent* event)
{
    const bool handled = ColoredBackgroundView::event(event);
    if (event->type() == QEvent::ParentChange)
        orderTabs();
    return handled;
}

void PermissionsView::showCount()
{
    //: String indicating how many permissions the user has enabled in permissions window
    m_countLine->setText(
        formatted(VMKit::tr("%i of %i Enabled"), m_model->enabledCount(), m_model->permissions().size()));
}

void PermissionsView::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        m_model->calculateEnabledCount();
}

} // namespace vmk
