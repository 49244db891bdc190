#pragma once

#include <VelmoraKit/components/VMKSplitButtonViewModel.h>
#include <VelmoraKit/platform/graphics/Color.h>

#include <QWidget>

namespace vmk {

/// A button that runs its model's primary action, joined to a chevron with a menu of all the actions.
class VMK_EXPORT VMKSplitButton : public QWidget {
    Q_OBJECT

public:
    /// The host keeps the model. Once that is gone, the button is disabled.
    VMKSplitButton(VMKSplitButtonViewModel* viewModel, const Color& backgroundColor, const Color& foregroundColor,
                   QWidget* parent = nullptr);
};

} // namespace vmk
