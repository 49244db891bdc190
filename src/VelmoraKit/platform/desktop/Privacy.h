#pragma once

#include <VelmoraKit/Export.h>

#include <QString>

#include <functional>

namespace vmk {

enum class MediaType { Audio, Video };

/// Unknown: the desktop has a gate but did not say, or not in words that we know.
enum class CaptureAuthorization { NotDetermined, Restricted, Denied, Authorized, Unknown };

enum class PrivacyPane { Microphone, Camera, DocumentsFolder, ScreenCapture, Automation, Accessibility };

/// The result codes of asking whether an application may be automated.
namespace automation {
inline constexpr qint32 allowed = 0;
inline constexpr qint32 notRunning = -600;
inline constexpr qint32 noAnswer = -1712;
inline constexpr qint32 denied = -1743;
inline constexpr qint32 needsConsent = -1744;
} // namespace automation

/// The desktop's privacy gates. Where it has none, the answers say what the process can really do.
///
/// Everything may be called on any thread. Prompts and settings open in a later turn of the main event loop.
class VMK_EXPORT Privacy {
public:
    virtual ~Privacy() = default;

    static Privacy& shared();

    virtual CaptureAuthorization authorizationStatus(MediaType type) = 0;
    /// Calls `completion` once, on the main thread, whatever becomes of the question.
    virtual void requestAccess(MediaType type, std::function<void()> completion) = 0;

    virtual bool preflightScreenCaptureAccess() = 0;
    virtual void requestScreenCaptureAccess() = 0;

    /// Whether the desktop's accessibility support is on.
    virtual bool isProcessTrusted() = 0;
    /// Offers to turn it on, unless it is.
    virtual void promptForTrust() = 0;

    /// One of the codes in `automation`. It waits for the application, so keep it off the main thread.
    virtual qint32 determinePermissionToAutomate(const QString& bundleId, bool askUserIfNeeded) = 0;

    /// Opens the desktop's settings program, or tells the user that there is none.
    virtual void openSettings(PrivacyPane pane) = 0;

    /// Has the desktop forget an application's own answer for a service such as "Camera"; answers that it shares
    /// with other programs stay. Empty when no stored answer applies to it any more; otherwise why one does.
    [[nodiscard]] virtual QString reset(const QString& service, const QString& bundleId) = 0;
};

} // namespace vmk
