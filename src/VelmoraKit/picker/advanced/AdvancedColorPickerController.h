#pragma once

#include <VelmoraKit/picker/ColorPickerClientDelegate.h>
#include <VelmoraKit/picker/advanced/ColorPickerPopoverDelegate.h>
#include <VelmoraKit/platform/core/UserDefaults.h>
#include <VelmoraKit/platform/windows/Popover.h>

namespace vmk {

class AdvancedColorPicker;

/// Shows the advanced form of the colour picker in a popover that follows its height.
/// VMKColorPicker uses one; a host may too, and then gives it the store itself.
class VMK_EXPORT AdvancedColorPickerController : public QObject, public ColorPickerPopoverDelegate {
    Q_OBJECT

public:
    static constexpr int width = 260;

    explicit AdvancedColorPickerController(QObject* parent = nullptr);
    ~AdvancedColorPickerController() override;

    /// For "My Colors" and "My Gradients", from the next opening on.
    void setColorPreferenceDefaults(UserDefaults* defaults) { m_defaults = defaults; }

    /// Closes the picker if it is showing; else opens it below the view, read afresh from the client.
    void toggleForView(QWidget* view, PopoverDelegate* popoverDelegate, ColorPickerClientDelegate* colorPickerDelegate,
                       FrameworkUsageTracker* analyticsDelegate);
    /// A colour that is being sampled still reaches the client.
    void forceClose();
    bool isColorPickerShowing() const { return m_popover && m_popover->isShown(); }

    Popover* popover() const { return m_popover.get(); }
    /// The content of the present or the last opening.
    QWidget* hostingController() const;

    void popoverContentSizeChanged() override;

Q_SIGNALS:
    /// The picker may step aside.
    void eyeDropperWillShow();

private:
    void discardContent();

    QPointer<UserDefaults> m_defaults;
    std::unique_ptr<Popover> m_popover;
    QPointer<AdvancedColorPicker> m_content;
};

} // namespace vmk
