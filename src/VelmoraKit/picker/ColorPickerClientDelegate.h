#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/platform/core/Weak.h>

class QWidget;

namespace vmk {

/// Posted with the shared picker as object when either form is about to show, and when it has closed.
inline const QString kVMKColorPickerPopupWillShowNotification =
    QStringLiteral("VMKColorPickerPopupWillShowNotification");
inline const QString kVMKColorPickerPopupDidCloseNotification =
    QStringLiteral("VMKColorPickerPopupDidCloseNotification");
/// Posted without an object by a well, before it takes its first colour after the classic picker opened.
inline const QString kVMKColorPickerPopupWillChangeColorNotification =
    QStringLiteral("VMKColorPickerPopupWillChangeColorNotification");

/// The object whose colour a picker edits. Every edit reaches it at once; there is no OK or Cancel.
/// The questions are asked anew at each opening. VMKColorWell is the usual client.
class VMK_EXPORT ColorPickerClientDelegate : public WeakTarget {
public:
    virtual Color startingColor() = 0;
    virtual std::optional<VMKGradient> startingVMKGradient() { return std::nullopt; }
    virtual bool shouldSupportGradients() { return false; }
    virtual bool shouldShowTransparentColor() { return false; }
    /// Take the place of the preset swatches or the theme colours, unless there are none.
    virtual QList<Color> overrideColors() { return {}; }

    /// For one edit a client gets either of these, never both.
    virtual void colorSelected(const Color& color) = 0;
    /// An override returns true, and then gets solid colours this way too, as gradients of style solid.
    virtual bool colorsSelected(const VMKGradient&) { return false; }

    // Only the classic picker sends the rest.

    /// Whether the preset swatches are shaded.
    virtual bool displaySwatchesWithGradient() { return false; }
    /// The next colour comes from a click on a swatch; the client may close the picker once it has it.
    virtual void colorSwatchSelected() {}
    /// Follows each colour that is sent while a preset swatch is selected.
    virtual void setSwatchColor(const Color&, qint64 /*index*/) {}
    /// Set at each opening; the client clears it when it takes its first colour.
    virtual bool isInInitialState() { return false; }
    virtual void setIsInInitialState(bool) {}
    virtual void willShowColorPicker(QWidget* /*picker*/) {}
    virtual void willCloseColorPicker(QWidget* /*picker*/) {}
};

/// The host's sink for usage events.
class VMK_EXPORT FrameworkUsageTracker : public WeakTarget {
public:
    virtual void logSharingEventWithKey(const QString& key, const QString& category) = 0;
    /// The library never sends this form.
    virtual void logSharingEventWithKey(const QString& key, const QString& category, const QString& data) = 0;
};

} // namespace vmk
