#pragma once

#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

/// A well that shows a bound colour and writes to it what the user picks. What a picker says while it opens is
/// not written: it is no choice of the user's.
class VMK_EXPORT VMKColorWellAdapter : public VMKColorWell, private VMKColorWellDelegate {
    Q_OBJECT

public:
    VMKColorWellAdapter(Binding<Color> color, VMKColorWellDrawingStyle drawingStyle,
                        const QList<Color>& overrideColors = {}, bool allowsTransparent = false, bool advanced = false,
                        const QString& tooltipPrefix = {}, QWidget* parent = nullptr);

private:
    void colorWasSelected(const Color& color) override;

    Binding<Color> m_binding;
};

/// The same for a bound gradient. A solid colour is written as a gradient of style solid. The well's color() is the
/// gradient's first colour.
class VMK_EXPORT VMKGradientColorWellAdapter : public VMKColorWell, private VMKColorWellDelegate {
    Q_OBJECT

public:
    VMKGradientColorWellAdapter(Binding<VMKGradient> color, VMKColorWellDrawingStyle drawingStyle,
                                bool allowsTransparent = false, bool advanced = false, QWidget* parent = nullptr);

private:
    void display(const VMKGradient& gradient);
    void colorWasSelected(const Color& color) override;
    void gradientWasSelected(const VMKGradient& gradient) override;

    Binding<VMKGradient> m_binding;
};

} // namespace vmk
