/*
 * Answers permission questions and passes requests on through the shared Privacy object, keeping
 * no state of its own. The microphone goes by the audio media type and the camera by video, and
 * both share the same helpers. The two automation calls do their work in the background; they
 * differ in the flag they pass and in the thread on which the completion runs.
 */
#include <VelmoraKit/permissions/SystemPermissions.h>

#include <VelmoraKit/platform/core/Tasks.h>

namespace vmk {

namespace {

bool has(MediaType type, CaptureAuthorization authorization)
{
    return Privacy::shared().authorizationStatus(type) == authorization;
}

bool isForbidden(MediaType type)
{
    // The status is read once, so that both comparisons judge the same answer even if it changes
    // meanwhile.
    const CaptureAuthorization authorization = Privacy::shared().authorizationStatus(type);
    return authorization == CaptureAuthorization::Denied || authorization == CaptureAuthorization::Restricted;
}

} // namespace

bool SystemPermissions::willPromptForPermissions()
{
    return has(MediaType::Audio, CaptureAuthorization::NotDetermined)
           || has(MediaType::Video, CaptureAuthorization::NotDetermined);
}

bool SystemPermissions::isMicrophoneAuthorized()
{
    return has(MediaType::Audio, CaptureAuthorization::Authorized);
}

bool SystemPermissions::isMicrophoneForbidden()
{
    return isForbidden(MediaType::Audio);
}

bool SystemPermissions::isWebcamAuthorized()
{
    return has(MediaType::Video, CaptureAuthorization::Authorized);
}

bool SystemPermissions::isWebcamForbidden()
{
    return isForbidden(MediaType::Video);
}

void SystemPermissions::requestMicrophonePermission(Completion completion)
{
    requestPermission(MediaType::Audio, std::move(completion));
}

void SystemPermissions::requestWebcamPermission(Completion completion)
{
    requestPermission(MediaType::Video, std::move(completion));
}

void SystemPermissions::requestPermission(MediaType type, Completion completion)
{
    // Calling an empty std::function throws, so a lambda that does nothing takes its place for
    // both branches.
    if (!completion)
        completion = [] {};
    // Only an undecided type goes to requestAccess. With Denied, for instance, the completion runs
    // before this function returns.
    if (has(type, CaptureAuthorization::NotDetermined))
        Privacy::shared().requestAccess(type, std::move(completion));
    else
        completion();
}

void SystemPermissions::canAutomateApp(const QString& bundleId, AutomationCompletion completion)
{
    // Without mutable the captured completion would be const, and the inner std::move would copy
    // it.
    inBackground([bundleId, completion = std::move(completion)]() mutable {
        const qint32 code = Privacy::shared().determinePermissionToAutomate(bundleId, false);
        if (completion)
            onMainThread([code, completion = std::move(completion)] { completion(code); });
    });
}

void SystemPermissions::requestToAutomateApp(const QString& bundleId, AutomationCompletion completion)
{
    inBackground([bundleId, completion = std::move(completion)] {
        const qint32 code = Privacy::shared().determinePermissionToAutomate(bundleId, true);
        if (completion)
            completion(code);
    });
}

bool AccessibilityPermissionAccess::accessibilityPermissionAllowed()
{
    return Privacy::shared().isProcessTrusted();
}

} // namespace vmk
