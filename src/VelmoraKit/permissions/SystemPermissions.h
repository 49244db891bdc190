#pragma once

#include <VelmoraKit/platform/desktop/Privacy.h>

namespace vmk {

/// Checks and requests that need no permission object. They may be called on any thread.
class VMK_EXPORT SystemPermissions {
public:
    using Completion = std::function<void()>;
    /// Gets one of the codes in `automation`.
    using AutomationCompletion = std::function<void(qint32)>;

    /// Whether the user has yet to decide on the microphone or the camera.
    static bool willPromptForPermissions();

    /// While the user has not decided, a device is neither authorised nor forbidden.
    static bool isMicrophoneAuthorized();
    static bool isMicrophoneForbidden();
    static bool isWebcamAuthorized();
    static bool isWebcamForbidden();

    /// When the user has decided already, the completion is called at once; else after the prompt, on the main thread.
    static void requestMicrophonePermission(Completion completion = {});
    static void requestWebcamPermission(Completion completion = {});

    /// Never prompts. The completion is called later, on the main thread.
    static void canAutomateApp(const QString& bundleId, AutomationCompletion completion);
    /// Lets the desktop prompt. The completion is called on a background thread.
    static void requestToAutomateApp(const QString& bundleId, AutomationCompletion completion);

private:
    static void requestPermission(MediaType type, Completion completion);
};

class VMK_EXPORT AccessibilityPermissionAccess {
public:
    static bool accessibilityPermissionAllowed();
};

} // namespace vmk
