#pragma once

#include <VelmoraKit/platform/windows/Popover.h>

namespace vmk {

class AdvancedColorPickerModel;
class SingleColorModel;

/// The row of one gradient stop: a swatch that opens the stop's own editor, its hex code and its opacity.
class ColorCellView : public QWidget {
public:
    ColorCellView(AdvancedColorPickerModel* advancedModel, SingleColorModel* model, QWidget* parent = nullptr);

private:
    void showOrCloseEditor();

    AdvancedColorPickerModel* m_advancedModel;
    SingleColorModel* m_model;
    QWidget* m_swatch;
    Popover m_popover;
};

} // namespace vmk
