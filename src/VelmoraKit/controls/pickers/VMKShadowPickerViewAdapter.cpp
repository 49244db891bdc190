/*
 * Ties a shadow picker to a binding in both directions: each value the binding reports selects a
 * part, and a selection the picker reports is written back to the binding.
 */
#include <VelmoraKit/controls/pickers/VMKShadowPickerViewAdapter.h>

namespace vmk {

VMKShadowPickerViewAdapter::VMKShadowPickerViewAdapter(const Binding<VMKShadowSelectionEnum>& selectedCell,
                                                       const QSize& size, const Color& color,
                                                       const Color& selectedColor, QWidget* parent)
    : VMKShadowPickerView(parent)
    , m_selectedCell(selectedCell)
{
    // A negative side becomes 0, so (-1, 40) gives (0, 40).
    setFixedSize(size.expandedTo({0, 0}));
    setRoundedControl(true);
    setPartColor(color);
    setSelectedPartColor(selectedColor);
    setDelegate(this);

    const auto show = [this](VMKShadowSelectionEnum cell) { selectShadowPart(int(cell)); };
    selectedCell.subscribe(this, show);
    // The value that the binding already holds is applied here; later ones come through the
    // subscription.
    show(selectedCell.get());
}

void VMKShadowPickerViewAdapter::shadowSelectionChanged(int to, int)
{
    m_selectedCell.set(VMKShadowSelectionEnum(to));
}

} // namespace vmk
