#pragma once

// The one swatch grid with its two kinds of item. A change is written back as a whole new list.

#include <VelmoraKit/picker/advanced/PaletteItems_p.h>
#include <VelmoraKit/picker/advanced/SwatchGrid_p.h>
#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

class SingleColorModel;

/// Paints a colour palette's swatches. Where the colour is translucent, its upper left half shows it opaque.
class VUIColorPalleteCell : public SwatchCell {
    Q_OBJECT

public:
    using SwatchCell::SwatchCell;

protected:
    void drawSwatch(QPainter& painter, const Swatch& swatch, const QRectF& base) const override;
};

/// Paints a gradient palette's swatches: linear gradients at their angle, all others from the centre out.
class VUIGradientPalleteCell : public SwatchCell {
    Q_OBJECT

public:
    using SwatchCell::SwatchCell;

protected:
    void drawSwatch(QPainter& painter, const Swatch& swatch, const QRectF& base) const override;
};

/// A click gives the model the colour, unless it is translucent and the model takes no transparency.
class VUIColorPallete : public SwatchGrid {
public:
    VUIColorPallete(const Binding<QList<VUIColorItem>>& colors, SingleColorModel* singleColorModel, bool allowsDeleting,
                    QWidget* parent = nullptr);
};

class VUIGradientPallete : public SwatchGrid {
public:
    VUIGradientPallete(const Binding<QList<VUIGradientItem>>& colors, const Binding<VMKGradient>& selectedColor,
                       bool allowsDeleting, QWidget* parent = nullptr);
};

} // namespace vmk
