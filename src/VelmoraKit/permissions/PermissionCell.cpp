#include <VelmoraKit/permissions/PermissionCell_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/permissions/PermissionsLook_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>

namespace vmk {

namespace {

constexpr int rowHeight = 70;
constexpr int childRowHeight = 50;
constexpr int rowPadding = 15;
constexpr int childIndent = 40;
constexpr int iconTrailingPadding = 10;
constexpr int spacing = 8;
constexpr int lineSpacing = 5;
// Between a badge and the ring around it.
constexpr int ringRoom = 3;

// An image at its own size, unless that is too high.
class Picture : public QWidget {
public:
    Picture(const Image& image, int greatestHeight)
        : m_image(image)
    {
        const QSizeF size = image.size();
        setFixedSize((size.height() > greatestHeight ? size * (greatestHeight / size.height()) : size).toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_image.draw(painter, rect());
    }

private:
    const Image m_image;
};

} // namespace

// A state's picture and text. The text takes the keyboard where an answer has taken away the button that had it.
class PermissionBadge : public QWidget {
public:
    PermissionBadge(const QString& imageName, const QString& text)
        : m_label(new PermissionsLabel(text))
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins({});
        row->setSpacing(spacing);
        row->setSizeConstraint(QLayout::SetFixedSize);
        row->addWidget(new Picture(bundleImage(imageName), rowHeight));
        m_label->setFixedSize(m_label->sizeHint());
        row->addWidget(m_label);
    }

    QLabel* label() const { return m_label; }

private:
    QLabel* const m_label;
};

PermissionCell::PermissionCell(std::shared_ptr<VMKPermission> permission, QWidget* parent)
    : ColoredBackgroundView(parent)
    , m_permission(std::move(permission))
{
    const bool isChild = m_permission->permissionType() == PermissionType::child;
    setFixedHeight(isChild ? childRowHeight : rowHeight);
    setAccessibleName(m_permission->title());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(rowPadding, 0, rowPadding, 0);
    row->setSpacing(spacing);
    if (const Image icon = m_permission->icon()) {
        if (isChild)
            row->addSpacing(childIndent);
        row->addWidget(new Picture(icon, height() - 2 * rowPadding));
        row->addSpacing(iconTrailingPadding);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(lineSpacing);
    texts->addStretch();
    texts->addWidget(new PermissionsLabel(m_permission->title(), systemFont(systemFontSize, QFont::Bold)));
    if (const QString purpose = m_permission->purpose(); !purpose.isEmpty())
        texts->addWidget(new PermissionsLabel(purpose, systemFont(), isChild ? 1 : 2));
    texts->addStretch();
    row->addLayout(texts, 1);
    row->addLayout(makeStatusArea());
    showStatus(m_permissionStatus);
}

QLayout* PermissionCell::makeStatusArea()
{
    const Color& accent = palette::pixora_button_primary_fill_base_stop();
    //: Download button text for permission row in permissions window
    const QString download = VMKit::tr("Download");
    //: Enable button text for permission row in permissions window
    const QString enable = VMKit::tr("Enable");
    m_enableButton = permissionsButton(m_permission->requiresDownload() ? download : enable, accent, Color::white());
    //: Enabled status message for permission in permissions window
    m_enabledBadge = new PermissionBadge("noIssues", VMKit::tr("Enabled!"));
    //: Disabled status message for permission in permissions window
    m_disabledBadge = new PermissionBadge("error", VMKit::tr("Disabled"));
    //: Fix denied permission link text in permissions window
    m_editLink = new StyledButton(VMKit::tr("Edit System Permissions"),
                                  {.textColor = permissionsLinkColor(), .hasShadow = false});
    m_editLink->setFont(systemFont());
    m_editLink->setCursor(Qt::PointingHandCursor);

    // The copy keeps the permission alive, should its code destroy the row.
    connect(m_enableButton, &QAbstractButton::clicked, this,
            [this] { std::shared_ptr(m_permission)->askForPermission(updater()); });
    connect(m_editLink, &QAbstractButton::clicked, this,
            [this] { std::shared_ptr(m_permission)->fixDeniedPermission(updater()); });

    auto* area = new QVBoxLayout;
    area->setSpacing(lineSpacing);
    area->addStretch();
    for (QWidget* part : QWidgetList{m_enableButton, m_enabledBadge, m_disabledBadge, m_editLink}) {
        part->setAccessibleDescription(m_permission->title());
        area->addWidget(part, 0, Qt::AlignTrailing);
    }
    for (PermissionBadge* badge : {m_enabledBadge, m_disabledBadge}) {
        badge->label()->setAccessibleDescription(m_permission->title());
        badge->label()->installEventFilter(this);
    }
    area->addStretch();
    return area;
}

void PermissionCell::showStatus(PermissionStatus status)
{
    using enum PermissionStatus;
    m_permissionStatus = status;
    const bool hasStatusArea = m_permission->permissionType() != PermissionType::parent;
    const std::pair<QWidget*, bool> parts[] = {
        {m_enableButton, hasStatusArea && status == notRequested},
        {m_enabledBadge, hasStatusArea && status == enabled},
        {m_disabledBadge, hasStatusArea && status == disabled},
        {m_editLink, hasStatusArea && (status == disabled || status == unknown)},
    };

    // Where the keyboard is on a part that goes, it stays in the row, on the first part that the row now shows, for
    // a reader to say: "Enabled!", "Disabled" or "Edit System Permissions". The new part takes it before the old one
    // goes, which would hand it on to the next row.
    QWidget* focused = QApplication::focusWidget();
    const auto holdsFocus = [focused](QWidget* part) { return part == focused || part->isAncestorOf(focused); };
    const bool losesFocus =
        std::ranges::any_of(parts, [&](const auto& part) { return !part.second && holdsFocus(part.first); });
    const auto shown = std::ranges::find_if(parts, [](const auto& part) { return part.second; });
    if (focused && losesFocus && shown != std::end(parts)) {
        QWidget* part = shown->first;
        part->show();
        (part == m_enabledBadge    ? m_enabledBadge->label()
         : part == m_disabledBadge ? m_disabledBadge->label()
                                   : part)
            ->setFocus(Qt::OtherFocusReason);
    }
    for (const auto& [part, shows] : parts)
        part->setVisible(shows);
}

bool PermissionCell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return ColoredBackgroundView::eventFilter(watched, event);
}

// The ring around a badge that has the keyboard lies in the row, outside the badge, which keeps its place in line
// with the button and the link.
void PermissionCell::paintEvent(QPaintEvent* event)
{
    ColoredBackgroundView::paintEvent(event);
    QPainter painter(this);
    for (const PermissionBadge* badge : {m_enabledBadge, m_disabledBadge}) {
        if (badge->isVisible())
            drawFocusRing(painter, badge->label(),
                          QRectF(badge->geometry()).adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom), ringRoom);
    }
}

void PermissionCell::updatePermissionStatus()
{
    inBackground([self = QPointer(this), permission = m_permission, read = ++m_readsStarted]() mutable {
        const PermissionStatus status = permission->status();
        // This may be the last reference by now, and a permission ends on the main thread.
        onMainThread([self, permission = std::move(permission), read, status] {
            // A slow read does not undo a later one.
            if (!self || read < self->m_readShown)
                return;
            self->m_readShown = read;
            self->showStatus(status);
            Q_EMIT self->permissionUpdated();
        });
    });
}

VMKPermission::Callback PermissionCell::updater()
{
    return [self = QPointer(this)] {
        onMainThread([self] {
            if (self)
                self->updatePermissionStatus();
        });
    };
}

void PermissionCell::showEvent(QShowEvent* event)
{
    if (event->spontaneous())
        return;
    m_permission->setStatusChanged(updater());
    updatePermissionStatus();
}

} // namespace vmk
