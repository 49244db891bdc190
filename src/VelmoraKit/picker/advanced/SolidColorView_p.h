#pragma once

#include <QWidget>

namespace vmk {

class AdvancedColorPickerModel;
class SingleColorModel;

/// The editor of one colour: the Solid tab, and the content of a stop's popover. Its container gives its
/// layout the margins and the spacing.
class SolidColorView : public QWidget {
public:
    SolidColorView(AdvancedColorPickerModel* model, SingleColorModel* singleColorModel, QWidget* parent = nullptr);
};

} // namespace vmk
