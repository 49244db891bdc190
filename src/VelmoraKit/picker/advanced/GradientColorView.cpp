/*
 * Lays out the gradient tab and keeps it in step with the picker's model. The controls write to
 * the model through setters and bindings; its gradient change signal then repaints the preview bar
 * and runs the refresh, which sets the type, shows or hides the angle controls and matches the
 * rows to the stops. The view holds no gradient itself, so a gradient chosen from the saved ones
 * takes the same path as an edit.
 */
#include <VelmoraKit/picker/advanced/GradientColorView_p.h>

#include <VelmoraKit/picker/advanced/AdvancedColorPickerModel_p.h>
#include <VelmoraKit/picker/advanced/ColorCellView_p.h>
#include <VelmoraKit/picker/advanced/ColorFields_p.h>
#include <VelmoraKit/picker/advanced/Palletes_p.h>
#include <VelmoraKit/picker/advanced/PickerPanel_p.h>
#include <VelmoraKit/picker/controls/CircularDialControl.h>
#include <VelmoraKit/picker/parts/PickerPopUp_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QBoxLayout>

namespace vmk {

namespace {

using Model = AdvancedColorPickerModel;

constexpr int verticalPadding = 4;

// The colours from left to right, whatever the style and the angle, with a ring at each stop.
class GradientBar : public QWidget {
public:
    explicit GradientBar(const Model* model)
        : m_model(model)
    {
        // Room above and below the bar: 16 + 2 * 4 = 24.
        setFixedHeight(barHeight + 2 * verticalPadding);
        connect(model, &Model::gradientChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF bar = inset(rect(), 0, verticalPadding);
        const QList<Color> colors = m_model->gradientColors();
        VMKGradient{colors, VMKGradientStyle::linear, 270}.drawInPath(painter, roundedRectPath(bar, barHeight / 2.0),
                                                                      true);
        for (qsizetype stop = 0; stop < colors.size(); ++stop) {
            // Stops are evenly spaced: three lie at 0, 0.5 and 1. A single one is put in the
            // middle, which also avoids a division by zero.
            const double position = colors.size() > 1 ? double(stop) / double(colors.size() - 1) : 0.5;
            // The travel is shorter than the bar by one ring, so the end rings stay inside. On a
            // bar 216 wide, three rings start at 0, 100 and 200.
            const QRectF marker(position * (bar.width() - barHeight), bar.top(), barHeight, barHeight);
            // The faint edge keeps a white ring in sight on a light colour.
            stroke(painter, ellipsePath(inset(marker, 1.25)), Color::gray(0, 0.25), 3);
            // Narrower than the grey line on the same path, so that a thin grey edge remains on
            // both sides.
            stroke(painter, ellipsePath(inset(marker, 1.25)), Color::white(), 2);
        }
    }

private:
    static constexpr int barHeight = 16;
    const Model* m_model;
};

} // namespace

GradientColorView::GradientColorView(Model* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_stops(new QVBoxLayout)
{
    auto* column = new QVBoxLayout(this);
    // Has to come before the refresh below, which uses the type picker and the angle controls
    // created here.
    column->addLayout(makeTypeRow());
    column->addWidget(new GradientBar(model));
    //: gradient stops
    column->addWidget(makeHeading(VMKit::tr("Stops")));
    column->addLayout(m_stops);
    // Fills the tab for the first time. The rows go into the stops' own layout, which already has
    // its place in the column, so rows added later still appear above the divider.
    refresh();
    column->addWidget(makeDivider());

    //: saved gradients
    const QString heading = VMKit::tr("My Gradients");
    auto* saved =
        new VUIGradientPallete({model, &Model::myGradients, &Model::setMyGradients, &Model::myGradientsChanged},
                               {model, &Model::gradient, &Model::setGradient, &Model::gradientChanged}, true);
    saved->setObjectName("myGradients");
    saved->setAccessibleName(heading);
    column->addWidget(makeHeading(heading));
    saved->addTo(column);

    connect(model, &Model::gradientChanged, this, &GradientColorView::refresh);
}

QLayout* GradientColorView::makeTypeRow()
{
    //: tooltip for gradient type selector
    m_typePicker = withToolTip(new PickerPopUp, VMKit::tr("Select a gradient type"));
    //: linear gradient
    m_typePicker->addItem(VMKit::tr("Linear"), int(VMKGradientStyle::linear));
    //: radial gradient
    m_typePicker->addItem(VMKit::tr("Radial"), int(VMKGradientStyle::radial));
    // This signal is sent only for a choice by the user, not when the refresh sets the index, so
    // showing the model's style never writes it back.
    connect(m_typePicker, &QComboBox::activated, this,
            [this] { m_model->setGradientStyle(VMKGradientStyle(m_typePicker->currentData().toInt())); });

    //: tooltip for gradient angle field
    QWidget* field = withToolTip(new AngleField(m_model), VMKit::tr("Enter gradient angle (degrees)"));
    // Bound to the angle itself, whereas the field uses its whole number. Both follow the same
    // signal, so turning the dial updates the field and the reverse.
    QWidget* dial = new CircularDialControl(
        {m_model, &Model::gradientAngle, &Model::setGradientAngle, &Model::gradientChanged}, 24);
    //: tooltip for gradient angle dial
    dial->setToolTip(VMKit::tr("Click or drag to set gradient angle"));
    m_angleControls = {field, dial};

    // The null pushes the field and the dial to the far end of the row.
    QHBoxLayout* row = makeRow(8, {m_typePicker, nullptr, field, dial});
    row->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    return row;
}

void GradientColorView::refresh()
{
    // A style that has no entry in the list gives the index -1, which leaves the picker without a
    // selection.
    m_typePicker->setCurrentIndex(m_typePicker->findData(int(m_model->gradientStyle())));
    for (QWidget* control : std::as_const(m_angleControls))
        control->setVisible(m_model->gradientStyle() == VMKGradientStyle::linear);

    // Rows are kept like the stops' models: one too many is hidden.
    const qsizetype stopCount = m_model->gradientColors().size();
    // The number of rows so far is the index of the next stop's model. Going from two stops to
    // three adds the row for index 2; going back hides it, and a third stop later shows that same
    // row again.
    while (m_rows.size() < stopCount) {
        m_rows.append(new ColorCellView(m_model, m_model->singleColorModel(m_rows.size()), this));
        m_stops->addWidget(m_rows.last());
    }
    for (qsizetype stop = 0; stop < m_rows.size(); ++stop)
        m_rows[stop]->setVisible(stop < stopCount);
}

} // namespace vmk
