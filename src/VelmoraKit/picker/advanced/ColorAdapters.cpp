/*
 * Ties the colour field and the hue and opacity sliders to bindings, so that values run both ways.
 * Each widget takes the bound value when it is made, follows later changes by subscription and
 * writes the user's moves back. Widgets bound to the same colour or hue thus keep in step without
 * knowing each other.
 */
#include <VelmoraKit/picker/advanced/ColorAdapters_p.h>

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/picker/parts/CPUtilities.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

namespace {

CPColorHueSliderCell cellWithBar(const Image& bar, QSize size)
{
    return {.barImage = bar,
            .knobColor = Color::white(),
            .thickness = double(size.height()),
            .length = double(size.width()),
            .knobSize = 14};
}

Image opacityBar(const Color& opaque, QSize size)
{
    // The colour is captured by value because the image is painted later, after the caller has
    // returned. The checkerboard goes down first and shows through towards the clear end of the
    // gradient.
    return {size, [opaque](QPainter& painter, const QRectF& rect, Appearance appearance) {
                const QPainterPath bar = roundedRectPath(inset(rect, 1, 0), rect.height() / 2);
                fill(painter, bar, themedCheckerboardPatternWithWidth(4).resolved(appearance));
                VMKGradient{{Color::clear(), opaque}, VMKGradientStyle::linear, -90}.drawInPath(painter, bar);
                stroke(painter, bar, Color::gray(0.5), 0.5);
            }};
}

} // namespace

CPColorSelectionViewAdapter::CPColorSelectionViewAdapter(QSize size, Binding<Color> color, Binding<double> hue,
                                                         QWidget* parent)
    : CPColorSelectionView(parent)
    , m_color(std::move(color))
    , m_hue(std::move(hue))
{
    setFixedSize(size);
    setBordered(false);
    setCornerRadius(8);
    setDelegate(this);
    m_color.subscribe(this, [this](const Color&) { refresh(); });
    m_hue.subscribe(this, [this](double) { refresh(); });
    refresh();
}

void CPColorSelectionViewAdapter::refresh()
{
    // The background depends on the hue as well as the colour, which is why a change of either one
    // leads here.
    setBackgroundImageWithCurrentColor(m_color.get(), m_hue.get());
    setSelectionPointForCurrentColor(m_color.get());
}

void CPColorSelectionViewAdapter::selectionPointChanged(const QPointF&)
{
    // The colour brings a hue of its own, which at the red end may be the slider's other end.
    const double hue = m_hue.get();
    // The field chooses no opacity, so the old alpha is carried over: a colour at 0.3 stays at
    // 0.3.
    m_color.set(currentColorForHue(hue).withAlpha(m_color.get().alpha()));
    // Written last, because setting the colour may have moved the hue through its binding.
    m_hue.set(hue);
}

void CPColorSelectionViewAdapter::adjustSliderFromScrollingEvent(const QWheelEvent& event)
{
    // Scrolling over the field turns the hue; the background follows through the hue's
    // subscription.
    m_hue.set(m_hue.get() + hueStep(event));
}

HueSliderAdapter::HueSliderAdapter(Binding<double> hue, QSize size, QWidget* parent)
    : CPColorHueSlider(Qt::Horizontal, parent)
{
    setCell(cellWithBar(CPUtilities::imageFromBundle("ColorBar"), size));
    //: accessibility label of the hue slider
    setAccessibleName(VMKit::tr("Hue"));
    // Set before valueChanged is connected, so that the starting value is not written back as if
    // the user had moved the slider. Later on, QSlider signals only a position that differs, which
    // ends the round between slider and binding.
    setDoubleValue(hue.get());
    hue.subscribe(this, [this](double value) { setDoubleValue(value); });
    connect(this, &QSlider::valueChanged, this, [this, hue] { hue.set(doubleValue()); });
}

OpacitySliderAdapter::OpacitySliderAdapter(Binding<int> opacity, const Binding<Color>& color, QSize size,
                                           QWidget* parent)
    : CPColorHueSlider(Qt::Horizontal, parent)
{
    const auto showColor = [this, size](const Color& shown) {
        const Color opaque = shown.withAlpha(1);
        // The knob's fill records which colour the bar was drawn for. Alpha is left out of the
        // comparison, so dragging the opacity from 20 to 70 does not build a new bar at every
        // step.
        if (cell().knobFillColor == opaque)
            return;
        CPColorHueSliderCell cell = cellWithBar(opacityBar(opaque, size), size);
        cell.knobFillColor = opaque;
        setCell(cell);
    };
    showColor(color.get());
    color.subscribe(this, showColor);

    //: accessibility label of the opacity slider
    setAccessibleName(VMKit::tr("Opacity"));
    //: How assistive technology reads an opacity slider's value
    setSpokenScale(100, VMKit::tr("%lld%"));
    // The binding counts in percent and the slider in fractions, so 45 becomes 0.45.
    setDoubleValue(opacity.get() / 100.0);
    opacity.subscribe(this, [this](int percent) { setDoubleValue(percent / 100.0); });
    // Integer arithmetic drops the remainder: with a maximum of 1000, position 456 gives 45.
    // Multiplying first matters, as dividing first would give 0 for every position below the
    // maximum.
    connect(this, &QSlider::valueChanged, this,
            [this, opacity](int position) { opacity.set(position * 100 / maximum()); });
}

} // namespace vmk
