#pragma once

#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/graphics/Image.h>

#include <QSlider>

namespace vmk {

/// Measures and paints a CPColorHueSlider: a bar, and a round knob that shows the colour under it.
/// `value` runs from 0 to 1, rightward or upward.
struct VMK_EXPORT CPColorHueSliderCell {
    /// By default the spectrum.
    Image barImage;
    /// The knob's ring, by default black. Under the Reelmark theme it is always white.
    std::optional<Color> knobColor;
    /// By default the pure hue of the value.
    std::optional<Color> knobFillColor;
    /// Of the bar: 4 and 126 unless above 0. A horizontal bar spans its slider.
    double thickness = 0;
    double length = 0;
    /// 11 unless set.
    double knobSize = 0;

    double effectiveKnobSize() const { return knobSize > 0 ? knobSize : 11; }
    QSize sizeHint(Qt::Orientation orientation) const;
    QRectF barRect(const QRectF& bounds, Qt::Orientation orientation) const;
    QRectF knobRect(const QRectF& bounds, Qt::Orientation orientation, double value) const;
    Image knobImage(double value) const;

    void drawBarInside(QPainter& painter, const QRectF& bounds, Qt::Orientation orientation) const;
    void drawKnob(QPainter& painter, const QRectF& rect, double value) const;

private:
    Color ringColor() const;
    bool isBareKnob() const;
};

/// A slider from 0 to 1 over a spectrum or another image. A click brings the knob to the pointer.
class VMK_EXPORT CPColorHueSlider : public QSlider {
    Q_OBJECT

public:
    explicit CPColorHueSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    const CPColorHueSliderCell& cell() const { return m_cell; }
    void setCell(const CPColorHueSliderCell& cell);

    double doubleValue() const { return double(value()) / maximum(); }
    /// Emits nothing: valueChanged() tells only of what the user does.
    void setDoubleValue(double value);

    /// What assistive technology reads: the value on a scale from 0 to `top`, whole, in `format` ("%lld°").
    /// A hue in degrees unless set.
    void setSpokenScale(double top, const QString& format);
    double spokenTop() const { return m_spokenTop; }
    QString spokenValue() const;

    QSize sizeHint() const override { return m_cell.sizeHint(orientation()); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mousePressEvent(QMouseEvent* event) override { track(event); }
    void mouseMoveEvent(QMouseEvent* event) override { track(event); }
    void mouseReleaseEvent(QMouseEvent*) override {}
    void paintEvent(QPaintEvent* event) override;

private:
    int position(double value) const;
    void track(QMouseEvent* event);

    CPColorHueSliderCell m_cell;
    double m_spokenTop = 360;
    QString m_spokenFormat;
};

} // namespace vmk
