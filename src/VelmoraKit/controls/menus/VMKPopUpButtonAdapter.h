#pragma once

#include <VelmoraKit/controls/menus/VMKPopUpButton.h>
#include <VelmoraKit/platform/core/Binding.h>

namespace vmk {

/// A pop-up button of fixed titles that keeps its selection and a binding in step. Only the user's picks are
/// written to the binding, in the next turn of the event loop. An index outside the titles shows no selection.
class VMK_EXPORT VMKPopUpButtonAdapter : public VMKPopUpButton {
    Q_OBJECT

public:
    VMKPopUpButtonAdapter(const Binding<int>& selectedIndex, const QStringList& titles, QWidget* parent = nullptr);
};

} // namespace vmk
