#pragma once

// The classic picker's square and slider, each kept in step with bound values.

#include <VelmoraKit/picker/parts/CPColorHueSlider.h>
#include <VelmoraKit/picker/parts/CPColorSelectionView.h>
#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

class CPColorSelectionViewAdapter : public CPColorSelectionView, private CPColorSelectionViewDelegate {
public:
    CPColorSelectionViewAdapter(QSize size, Binding<Color> color, Binding<double> hue, QWidget* parent = nullptr);

private:
    void refresh();
    void selectionPointChanged(const QPointF& point) override;
    void adjustSliderFromScrollingEvent(const QWheelEvent& event) override;

    Binding<Color> m_color;
    Binding<double> m_hue;
};

/// `size` is that of the bar.
class HueSliderAdapter : public CPColorHueSlider {
public:
    HueSliderAdapter(Binding<double> hue, QSize size, QWidget* parent = nullptr);
};

/// Whole percents, over a bar that runs from a checkerboard to the colour.
class OpacitySliderAdapter : public CPColorHueSlider {
public:
    OpacitySliderAdapter(Binding<int> opacity, const Binding<Color>& color, QSize size, QWidget* parent = nullptr);
};

} // namespace vmk
