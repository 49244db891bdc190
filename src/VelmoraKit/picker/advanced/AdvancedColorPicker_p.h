#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/picker/advanced/AdvancedColorPickerModel_p.h>
#include <VelmoraKit/picker/advanced/PickerPanel_p.h>

namespace vmk {

/// The advanced form: the Solid and Gradient tabs, if the client takes gradients, over the chosen editor.
class VMK_INTERNAL AdvancedColorPicker : public PickerPanel {
    Q_OBJECT

public:
    static constexpr int hPadding = 15;

    AdvancedColorPicker(std::unique_ptr<AdvancedColorPickerModel> model, int width, QWidget* parent = nullptr);

    AdvancedColorPickerModel* model() const { return m_model; }

private:
    void showSelectedEditor();

    AdvancedColorPickerModel* m_model;
    // Each is made when its tab is first chosen.
    QWidget* m_solidView = nullptr;
    QWidget* m_gradientView = nullptr;
};

} // namespace vmk
