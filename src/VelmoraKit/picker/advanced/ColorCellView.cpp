/*
 * Builds the row of one gradient stop and keeps its editor's popover in step with the stop's
 * model. A click on the swatch doesn't open anything itself: it flips the model's popover flag,
 * and the row answers the model's change signal by opening or closing the editor. When the popover
 * closes on its own, the flag is written back, so both sides agree again.
 */
#include <VelmoraKit/picker/advanced/ColorCellView_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/ViewShadow.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPickerModel_p.h>
#include <VelmoraKit/picker/advanced/ColorFields_p.h>
#include <VelmoraKit/picker/advanced/PickerPanel_p.h>
#include <VelmoraKit/picker/advanced/SolidColorView_p.h>
#include <VelmoraKit/picker/advanced/SwatchGrid_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>

namespace vmk {

namespace {

// Keeps no colour of its own: painting and the tooltip both read the model afresh.
class StopSwatch : public QAbstractButton {
public:
    explicit StopSwatch(SingleColorModel* model)
        : m_model(model)
    {
        setObjectName("stopSwatch");
        setFixedSize(Swatch::baseSize, Swatch::baseSize);
        setFocusPolicy(Qt::TabFocus);
        shadow(this, Swatch::shadow(), Swatch::basePath);
        connect(this, &QAbstractButton::clicked, model,
                [model] { model->setPopoverShowing(!model->popoverShowing()); });
        connect(model, &SingleColorModel::changed, this, &StopSwatch::refresh);
        // The signal reports only later changes, so the first tooltip and accessible name are set
        // here.
        refresh();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const Color color = m_model->color();
        Swatch::drawFrame(painter, rect(), palette::border_medium(), color.toBrush(this), color.alpha() < 1);
        drawFocusRing(painter, this, rect(), 5.5);
    }

private:
    void refresh()
    {
        setToolTip(colorToolTip(m_model->color()));
        setAccessibleName(toolTip());
        update();
    }

    const SingleColorModel* m_model;
};

// Each item of the editor has its own padding.
QWidget* makeEditor(AdvancedColorPickerModel* advancedModel, SingleColorModel* model, QWidget* owner)
{
    constexpr int width = 250;
    constexpr int padding = 10;
    auto* editor = new SolidColorView(advancedModel, model);
    editor->layout()->setContentsMargins(padding, padding, padding, padding);
    // Between two items both of their paddings count, 10 + 10 = 20, while the outer edge gets a
    // single 10.
    editor->layout()->setSpacing(2 * padding);

    auto* panel = new PickerPanel(width, owner);
    panel->setObjectName("stopEditor");
    panel->column()->addWidget(editor);
    panel->hide();
    return panel;
}

} // namespace

ColorCellView::ColorCellView(AdvancedColorPickerModel* advancedModel, SingleColorModel* model, QWidget* parent)
    : QWidget(parent)
    , m_advancedModel(advancedModel)
    , m_model(model)
    , m_swatch(new StopSwatch(model))
{
    auto* opacity = withToolTip(new AlphaField(model), VMKit::tr("Enter opacity (percent)"));
    opacity->setEnabled(advancedModel->supportsTransparency());
    setLayout(makeRow(10, {m_swatch, new HexField(model, false), opacity, nullptr}));
    // The row has a menu with nothing in it: a right click on it opens none, not even one of the panel's.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_popover.setBehavior(PopoverBehavior::Transient);
    m_popover.setBackgroundColor(palette::surface_low());
    // A transient popover can close without a click on the swatch. If the flag stayed true, the
    // next click would flip it to false and the editor would not open.
    connect(&m_popover, &Popover::didClose, model, [model] { model->setPopoverShowing(false); });
    // The popover is the context object because it is a member: the connection ends with it,
    // before the rest of the row is torn down.
    connect(model, &SingleColorModel::changed, &m_popover, [this] { showOrCloseEditor(); });
}

// Runs on every change of the model, colour edits from the open editor included, so it must do
// nothing when the popover already matches the flag.
void ColorCellView::showOrCloseEditor()
{
    if (!m_model->popoverShowing())
        return m_popover.close();
    if (m_popover.isShown())
        return;
    // The editor is built at the first opening and kept for the later ones, so stops that are
    // never opened cost no panel.
    if (!m_popover.contentViewController())
        m_popover.setContentViewController(makeEditor(m_advancedModel, m_model, this));
    m_popover.showRelativeToRect({}, m_swatch, RectEdge::MinX);
}

} // namespace vmk
