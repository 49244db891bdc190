/*
 * Joins two self-painted push buttons into one widget and wires them to a view model. A click on
 * the primary half and a choice from the chevron's menu both end in the model's selectedAction(),
 * and the model's change signal brings the new label back to the primary half. The menu is filled
 * once, at construction, while the primary action is asked for again at each click. Without a
 * model, or after its destruction, the whole widget is disabled.
 */
#include <VelmoraKit/components/VMKSplitButton.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/components/Shapes.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace vmk {

namespace {

constexpr int rowHeight = 26;
constexpr int chevronWidth = 24;
constexpr int gap = 2;
constexpr int labelPadding = 8;
constexpr double cornerRadius = 8;
constexpr double disabledOpacity = 0.5;
constexpr double pressedOpacity = 0.75;

class Half : public QPushButton {
public:
    enum Role { Primary, Chevron };

    Half(Role role, const Color& background, const Color& foreground, QWidget* parent)
        : QPushButton(parent)
        , m_role(role)
        , m_background(background)
        , m_foreground(foreground)
    {
        // Inside a dialog a push button is auto-default, and Enter could then trigger a half that
        // the user did not mean.
        setAutoDefault(false);
    }

    QSize sizeHint() const override
    {
        if (m_role == Chevron)
            return {chevronWidth, rowHeight};
        // A label 60 wide gives 60 + 2 * 8 = 76. Measuring with the flags used for painting keeps
        // a mnemonic's ampersand out of the width.
        return {fontMetrics().size(textFlags, text()).width() + 2 * labelPadding, rowHeight};
    }

protected:
    // The half draws itself, so the whole rectangle takes clicks, the cut-off corners included,
    // whatever bevel the style would assume.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    void paintEvent(QPaintEvent*) override
    {
        // Drawn as one layer, so that the background does not show through a dimmed label.
        const Image layer(size(), [this](QPainter& painter, const QRectF& frame, Appearance appearance) {
            fill(painter, shape(frame), m_background.resolved(appearance));
            if (m_role == Chevron) {
                const Image chevron =
                    imageTinted(systemSymbol("pan-down"), m_foreground, QPainter::CompositionMode_SourceIn);
                chevron.draw(painter, centered(chevron.size(), frame.center()), 1, appearance);
            } else {
                painter.setFont(font());
                painter.setPen(m_foreground.toQColor(appearance));
                painter.drawText(frame, Qt::AlignCenter | textFlags, text());
            }
        });
        QPainter painter(this);
        // Being disabled goes before being pressed, so the two opacities are not multiplied.
        layer.draw(painter, rect(), !isEnabled() ? disabledOpacity : isDown() ? pressedOpacity : 1);
        const FocusRingColors ring = focusRingColors(this, m_background);
        drawFocusRing(painter, this, rect(), cornerRadius, ring.ring, ring.line);
    }

private:
    static constexpr int textFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

    QPainterPath shape(const QRectF& frame) const
    {
        const QPainterPath left =
            VMKRoundedRectangle({VMKRectCorner::topLeft, VMKRectCorner::bottomLeft}, cornerRadius).path(frame);
        // In a left-to-right layout the primary half takes the path rounded on the left and the
        // chevron the flipped one; right to left, they swap. The straight sides thus meet at the
        // gap.
        return (m_role == Primary) != isRightToLeft() ? left : flipped(left, frame);
    }

    const Role m_role;
    const Color m_background;
    const Color m_foreground;
};

QMenu* actionMenu(VMKSplitButtonViewModel* viewModel, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // A menu is a window of its own and would not otherwise inherit the font and palette of its
    // parent.
    menu->setAttribute(Qt::WA_WindowPropagation);
    // Each connection holds its own copy of the action and has the model as its context, so a
    // choice still queued when the model dies is dropped.
    for (const VMKSplitButtonAction& action : viewModel->actions()) {
        // Queued: the action may destroy the button, which the menu must not be in the middle of using.
        QObject::connect(
            menu->addAction(plainTitle(action.label)), &QAction::triggered, viewModel,
            [viewModel, action] { viewModel->selectedAction(action); }, Qt::QueuedConnection);
    }
    return menu;
}

} // namespace

VMKSplitButton::VMKSplitButton(VMKSplitButtonViewModel* viewModel, const Color& backgroundColor,
                               const Color& foregroundColor, QWidget* parent)
    : QWidget(parent)
{
    auto* primary = new Half(Half::Primary, backgroundColor, foregroundColor, this);
    auto* chevron = new Half(Half::Chevron, backgroundColor, foregroundColor, this);
    //: Accessibility label of the part of a split button that opens its menu
    chevron->setAccessibleName(VMKit::tr("More actions"));
    chevron->setFixedWidth(chevronWidth);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(gap);
    row->addWidget(primary);
    row->addWidget(chevron);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Focus given to the widget as a whole goes to the primary half.
    setFocusProxy(primary);

    if (!viewModel) {
        setEnabled(false);
        return;
    }
    // Without actions the chevron has no menu, while the primary half still shows whatever primary
    // action the model has.
    if (!viewModel->actions().isEmpty())
        chevron->setMenu(actionMenu(viewModel, chevron));

    const auto showPrimaryAction = [=] { primary->setText(plainTitle(viewModel->primaryAction().label)); };
    showPrimaryAction();
    connect(viewModel, &VMKSplitButtonViewModel::primaryActionChanged, primary, showPrimaryAction);
    // The primary action is read at the time of the click, so this runs the latest choice and not
    // the one shown at construction.
    connect(primary, &QPushButton::clicked, viewModel, [=] { viewModel->selectedAction(viewModel->primaryAction()); });
    // Queued, because the model may be going as a child of this very button.
    connect(
        viewModel, &QObject::destroyed, this, [this] { setEnabled(false); }, Qt::QueuedConnection);
}

} // namespace vmk
