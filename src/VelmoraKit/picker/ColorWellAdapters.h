#pragma once

#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

/// A well that shows a bound colour and writes to it what the user picks.
class VMK_EXPORT VMKColorWellAdapter : public VMKColorWell, private VMKColorWellDelegate {
    Q_OBJECT

public:
    VMKColorWellAdapter(Binding<Color> color, VMKColorWellDrawingStyle drawingStyle,
                        const QList<Color>& overrideColors = {}, bool allowsTransparent = false, bool advanced = false,
                        const QString& tooltipPrefix = {}, QWidget* parent = nullptr);

private:
    void colorWasSelected(const Color& color) override { m_binding.set(color); }

    Binding<Color> m_binding;
};

/// The same for a bound gradient. A solid colour is written as a gradient of style solid.
class VMK_EXPORT VMKGradientColorWellAdapter : public VMKColorWell, private VMKColorWellDelegate {
    Q_OBJECT

public:
    VMKGradientColorWellAdapter(Binding<VMKGradient> color, VMKColorWellDrawingStyle drawingStyle,
                                bool allowsTransparent = false, bool advanced = false, QWidget* parent = nullptr);

private:
    void colorWasSelected(const Color& color) override { m_binding.set({{color}}); }
    void gradientWasSelected(const VMKGradient& gradient) override { m_binding.set(gradient); }

    Binding<VMKGradient> m_binding;
};

} // namespace vmk
