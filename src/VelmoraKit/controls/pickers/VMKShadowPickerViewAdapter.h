#pragma once

#include <VelmoraKit/controls/pickers/VMKShadowPickerView.h>
#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

/// A rounded shadow picker of a fixed size that keeps its selection and a binding in step.
/// It is its own delegate, and must stay so.
class VMK_EXPORT VMKShadowPickerViewAdapter : public VMKShadowPickerView, private VMKShadowPickerDelegate {
    Q_OBJECT

public:
    VMKShadowPickerViewAdapter(const Binding<VMKShadowSelectionEnum>& selectedCell, const QSize& size,
                               const Color& color, const Color& selectedColor, QWidget* parent = nullptr);

private:
    void shadowSelectionChanged(int to, int from) override;

    const Binding<VMKShadowSelectionEnum> m_selectedCell;
};

} // namespace vmk
