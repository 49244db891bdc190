/*
 * Shows a manager's downloads in a popover: a title above either the table or, when there are no
 * rows, the empty state. News from the manager reaches the table's model through its signals and
 * the observer calls, and refresh() then decides which of the two widgets is visible. Clicks go
 * the other way, to the delegate or back to the manager. Colours follow the shared theme and are
 * swapped where they would not suit the background. The delegate may destroy this view, so its
 * calls are deferred or guarded.
 */
#include <VelmoraKit/downloads/VMKDownloadsAccessoryViewController.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/downloads/list/DownloadsEmptyState_p.h>
#include <VelmoraKit/downloads/list/DownloadsModel_p.h>
#include <VelmoraKit/downloads/list/DownloadsTable_p.h>
#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/Workspace.h>
#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QBoxLayout>
#include <QLabel>

namespace vmk {

namespace {

constexpr int listWidth = 340;
constexpr int headerHeight = 36;
constexpr int visibleRows = 5;

// A colour counts as light when the one that contrasts with it is dark, which leaves the dividing
// line to contrastingColor().
bool isLight(const Color& color)
{
    return contrastingColor(color).brightness() < 0.5;
}

// A theme may pair light text and dark controls with light popovers. The list then takes those colours from the
// theme whose popovers are like them.
VMKThemeManager::Theme themeLike(const Color& background)
{
    return isLight(background) ? VMKThemeManager::lightTheme() : VMKThemeManager::darkTheme();
}

// Text has to differ from its background in lightness. Light text on a light popover is replaced
// by the light theme's text colour.
Color readableText(const VMKThemeColorProtocol& theme, const Color& background)
{
    return isLight(theme.textColor()) != isLight(background) ? theme.textColor() : themeLike(background)->textColor();
}

// Lines between the rows are to part them, not to stand out.
Color quietGrid(const VMKThemeColorProtocol& theme, const Color& background)
{
    // The test is the reverse of the one for text: the grid colour stays when it is as light or as
    // dark as the background.
    const Color grid = theme.popupBackgroundColor();
    return isLight(grid) == isLight(background) ? grid : themeLike(background)->popupBackgroundColor();
}

} // namespace

// The model belongs to the table, so m_table must be declared before m_model for this
// initialisation to work.
VMKDownloadsAccessoryViewController::VMKDownloadsAccessoryViewController(QWidget* parent)
    : ColoredPopoverBackgroundView(parent)
    //: Title of the downloads list and name of its button
    , m_header(new QLabel(VMKit::tr("Downloads")))
    , m_table(new DownloadsTable)
    , m_model(m_table->downloads())
    , m_emptyState(new DownloadsEmptyState)
{
    m_header->setFont(systemFont(systemFontSize, QFont::DemiBold));
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setFixedHeight(headerHeight);
    m_table->setAccessibleName(m_header->text());

    // The layout makes this view the parent of the widgets, which then go with it. Table and empty
    // state have the same stretch, and whichever is visible gets the room below the title.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_emptyState, 1);

    connect(m_table, &DownloadsTable::chosen, this, &VMKDownloadsAccessoryViewController::cellChosen);
    connect(m_emptyState->button(), &VMKButton::clicked, this,
            &VMKDownloadsAccessoryViewController::emptyStateButtonClicked);
    followSharedTheme();
    observeTheme(this, [this] { followSharedTheme(); });
    refresh();
}

// A null theme leaves the present colours. The title lies on the popover's colour and the list on
// the secondary one, so readable text is worked out separately for each.
void VMKDownloadsAccessoryViewController::setTheme(VMKThemeManager::Theme theme)
{
    if (!theme)
        return;
    m_theme = std::move(theme);
    setBackgroundColor(m_theme->popoverBackgroundColor());
    QPalette colors = m_header->palette();
    colors.setColor(QPalette::WindowText, readableText(*m_theme, backgroundColor()).toQColor(this));
    m_header->setPalette(colors);

    const Color background = m_theme->popoverSecondaryColor();
    const DownloadListColors list{background, readableText(*m_theme, background), quietGrid(*m_theme, background),
                                  m_theme->productBrandingColor()};
    // For the scroll bar.
    setAppearance(m_table, isLight(background) ? Appearance::Light : Appearance::Dark);
    m_table->setColors(list);
    m_emptyState->setColors(list);
}

void VMKDownloadsAccessoryViewController::setDownloadManager(VMKDownloadManager* manager)
{
    if (manager == m_manager)
        return refresh();
    if (m_manager) {
        // Observer calls and signals are two separate links, and both must be cut, or the old
        // manager would go on changing the list.
        m_manager->removeObserver(this);
        m_manager->disconnect(this);
    }
    m_manager = manager;
    if (manager) {
        manager->addObserver(this);
        connect(manager, &VMKDownloadManager::downloadQueued, this,
                [this](const VMKDownloadPtr& download) { m_model->reload(download); });
        connect(manager, &VMKDownloadManager::downloadsReplaced, this, &VMKDownloadsAccessoryViewController::rebuild);
        // By the time this signal comes, m_manager already reads null, so rebuild() clears the
        // rows and the empty state appears.
        connect(manager, &QObject::destroyed, this, &VMKDownloadsAccessoryViewController::rebuild);
    }
    rebuild();
}

// Room for the title and five rows, whatever the number of downloads.
QSize VMKDownloadsAccessoryViewController::sizeHint() const
{
    return {listWidth, headerHeight + visibleRows * VMKDownloadTableCellView::rowHeight};
}

// Comes with each written block, which neither adds nor removes a row, so refresh() is not needed.
void VMKDownloadsAccessoryViewController::downloadProgress(const VMKDownloadPtr& download)
{
    m_model->reloadSoon(download);
}

void VMKDownloadsAccessoryViewController::showEvent(QShowEvent* event)
{
    ColoredPopoverBackgroundView::showEvent(event);
    followSharedTheme();
    refresh();
    // Last, because the delegate may destroy the view while it answers.
    askForEmptyTexts();
}

void VMKDownloadsAccessoryViewController::resizeEvent(QResizeEvent*)
{
    followSharedTheme();
}

// A theme given through setTheme() lasts until the view is next shown or resized, or the shared
// theme changes.
void VMKDownloadsAccessoryViewController::followSharedTheme()
{
    setTheme(VMKThemeManager::sharedInstance().currentTheme());
}

void VMKDownloadsAccessoryViewController::rebuild()
{
    m_model->clear();
    refresh();
}

void VMKDownloadsAccessoryViewController::refresh(const VMKDownloadPtr& changed)
{
    // The model takes in the manager's list first, so that a new record is known before its row is
    // reloaded.
    if (m_manager)
        m_model->catchUpWith(m_manager->downloads());
    m_model->reload(changed);

    const bool isEmpty = m_model->rowCount() == 0;
    m_table->setVisible(!isEmpty);
    m_emptyState->setVisible(isEmpty);
    m_emptyState->button()->setEnabled(isEmpty);
}

void VMKDownloadsAccessoryViewController::askForEmptyTexts()
{
    // Either delegate call may destroy the view, so it is checked before m_delegate is read again
    // and before the texts are set.
    const QPointer self(this);
    const std::optional<QString> text = m_delegate ? m_delegate->overrideEmptyText() : std::nullopt;
    const std::optional<QString> title = self && m_delegate ? m_delegate->overrideEmptyButtonText() : std::nullopt;
    if (self)
        m_emptyState->setTexts(text, title);
}

void VMKDownloadsAccessoryViewController::cellChosen(const QModelIndex& index)
{
    const VMKDownloadPtr download = m_model->download(index.row());
    // Later, because the host may well destroy the list, which is still handling the click.
    if (download->status() == VMKDownloadStatus::finished) {
        // The delegate is looked up when the deferred call runs, as it may have gone since the
        // click; the captured pointer keeps the record.
        defer(this, [this, download] {
            if (m_delegate)
                m_delegate->downloadSelected(download);
        });
    } else if (index.column() == DownloadsModel::ActionColumn && m_manager) {
        // Cancelling takes effect in a later turn of the event loop and can be asked for directly.
        // A retry emits downloadQueued() at once, which may run host code, so it waits until the
        // click is over.
        if (download->isDownloading())
            m_manager->cancelDownload(download);
        else
            defer(m_manager, [manager = m_manager.get(), download] { manager->retryDownload(download); });
    }
}

void VMKDownloadsAccessoryViewController::emptyStateButtonClicked()
{
    // The delegate may destroy this view and still want the default action, so the manager is kept
    // in a local pointer, which turns null if the manager goes as well.
    const QPointer manager = m_manager;
    if (m_delegate && m_delegate->overrideEmptyButtonAction())
        return;
    if (manager)
        Workspace::shared().openURL(manager->assetStoreURL());
}

} // namespace vmk
