#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <functional>

namespace vmk {

/// The eye-dropper: lets the user pick a colour from anywhere on the screen. On X11 a click takes the
/// pixel under the pointer and Escape cancels; elsewhere the desktop portal asks.
class VMK_EXPORT ColorSampler {
public:
    /// Gets nothing when the user cancels, or when the desktop cannot sample.
    using SelectionHandler = std::function<void(const std::optional<Color>&)>;

    virtual ~ColorSampler() = default;

    static ColorSampler& shared();

    /// The handler is called once, later. Destroying `receiver` first ends the sampling without a call,
    /// and starting another cancels this one.
    virtual void showSamplerWithSelectionHandler(QObject* receiver, SelectionHandler handler) = 0;
    virtual bool isSampling() const = 0;
    /// False once the desktop has said that it offers no colour picking, so that an eye-dropper can say so.
    virtual bool canSample() const { return true; }
};

} // namespace vmk
