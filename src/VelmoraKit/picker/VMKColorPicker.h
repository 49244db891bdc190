#pragma once

#include <VelmoraKit/controls/popovers/VMKPopover.h>
#include <VelmoraKit/picker/ColorPickerClientDelegate.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

namespace vmk {

class AdvancedColorPickerController;
class CPColorPickerViewController;

/// The one colour picker of the process, shown in a popover in its classic or its advanced form.
/// A VMKColorWell opens it; so may a host, for any client. It closes when its client is destroyed.
///
///     VMKColorPicker::sharedColorPicker().setDefaultsForSavedColors(&UserDefaults::standard());
class VMK_EXPORT VMKColorPicker : public QObject, public PopoverDelegate {
    Q_OBJECT

public:
    static VMKColorPicker& sharedColorPicker();

    /// Where "My Colors" and "My Gradients" are kept. Until the host gives a store, nothing is saved.
    UserDefaults* colorPreferenceUserDefaults() const { return m_defaults; }
    void setDefaultsForSavedColors(UserDefaults* defaults);
    /// Gets the classic form's usage events.
    FrameworkUsageTracker* usageTracker() const { return m_usageTracker; }
    void setUsageTracker(FrameworkUsageTracker* tracker) { m_usageTracker = tracker; }

    // A well sets these three before each showing.

    bool useAdvancedColorPicker() const { return m_useAdvancedColorPicker; }
    void setUseAdvancedColorPicker(bool on) { m_useAdvancedColorPicker = on; }
    /// Whether the picker closes while the eye-dropper samples the screen.
    bool hidesDuringEyedropper() const { return m_hidesDuringEyedropper; }
    void setHidesDuringEyedropper(bool on) { m_hidesDuringEyedropper = on; }
    /// Cleared at every closing.
    bool disablePopoverCloseAnimation() const { return m_disablePopoverCloseAnimation; }
    void setDisablePopoverCloseAnimation(bool on) { m_disablePopoverCloseAnimation = on; }

    /// The advanced form always prefers to lie below the view, closes if it is showing, and is the only
    /// one to use `analyticsDelegate`.
    void showColorPickerRelativeToView(QWidget* view, RectEdge preferredEdge, ColorPickerClientDelegate* client,
                                       FrameworkUsageTracker* analyticsDelegate = nullptr);
    bool isColorPickerShowing() const;
    /// The client of the latest showing, until hideColorPicker().
    ColorPickerClientDelegate* client() const { return m_client; }

    /// Closes the picker, drops what is being typed in it, and lets go of the client.
    void hideColorPicker();
    /// The same, but the client stays.
    void closeAndEndEditing();
    /// closeAndEndEditing() if the picker hides during the eye-dropper.
    void hideColorPickerForMagnifier();

    /// Makes the classic form ahead of its first showing.
    void initializeColorPickerWindow();
    /// Hides the picker and frees both forms.
    void uninitializeColorPickerWindow();

    /// Each is null until it is needed.
    CPColorPickerViewController* colorPickerViewController() const { return m_classic; }
    AdvancedColorPickerController* advancedColorPickerController() const { return m_advanced; }
    VMKPopover* pickerPopover() const { return m_popover.get(); }

    /// False while a CPBorderlessWindow is active.
    bool popoverShouldClose(Popover* popover) override;
    void popoverWillShow(Popover* popover) override;
    void popoverWillClose(Popover* popover) override;
    void popoverDidClose(Popover* popover) override;

private:
    VMKColorPicker();
    ~VMKColorPicker() override;

    void setClient(ColorPickerClientDelegate* client);
    void showClassicForm(QWidget* view, RectEdge preferredEdge);
    void showAdvancedForm(QWidget* view, FrameworkUsageTracker* analyticsDelegate);
    /// Null for the advanced form's popover.
    CPColorPickerViewController* classicFormIn(const Popover* popover) const;
    template <class Form>
    void discardLater(Form*& form);

    bool m_disablePopoverCloseAnimation = false;
    bool m_hidesDuringEyedropper = false;
    bool m_useAdvancedColorPicker = false;
    Weak<FrameworkUsageTracker> m_usageTracker;
    QPointer<UserDefaults> m_defaults;

    Weak<ColorPickerClientDelegate> m_client;
    QMetaObject::Connection m_clientWatch;
    CPColorPickerViewController* m_classic = nullptr;
    AdvancedColorPickerController* m_advanced = nullptr;
    /// Forms that wait to be deleted.
    QList<QPointer<QObject>> m_discardedForms;
    std::unique_ptr<VMKPopover> m_popover;
};

} // namespace vmk
