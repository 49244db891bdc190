#pragma once

// The advanced picker's boxed fields. Each edits a property of a model and holds nothing itself.

#include <VelmoraKit/picker/controls/UpDownArrowTextField.h>

namespace vmk {

class AdvancedColorPickerModel;
class SingleColorModel;

class HexField : public QWidget {
public:
    HexField(SingleColorModel* model, bool showsTitle, QWidget* parent = nullptr);
};

/// One box of four fields under their letters.
class RGBAFields : public QWidget {
public:
    explicit RGBAFields(SingleColorModel* model, QWidget* parent = nullptr);
};

class AngleField : public BorderedUpDownArrowTextField<int> {
public:
    explicit AngleField(AdvancedColorPickerModel* model, QWidget* parent = nullptr);
};

class AlphaField : public BorderedUpDownArrowTextField<int> {
public:
    explicit AlphaField(SingleColorModel* model, QWidget* parent = nullptr);
};

} // namespace vmk
