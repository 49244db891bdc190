#pragma once

// The one swatch grid with its two kinds of item. A change is written back as a whole new list.

#include <VelmoraKit/picker/advanced/PaletteItems_p.h>
#include <VelmoraKit/picker/advanced/SwatchGrid_p.h>
#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

class SingleColorModel;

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
