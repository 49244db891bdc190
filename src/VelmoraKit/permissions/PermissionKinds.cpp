#include <VelmoraKit/permissions/PermissionKinds.h>

#include <VelmoraKit/permissions/SystemPermissions.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/platform/core/UserDefaults.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/windows/Alert.h>

#include <QDir>
#include <QProcess>

#include <filesystem>

namespace vmk {

namespace {

using Callback = VMKPermission::Callback;
using enum PermissionStatus;

// QSettings takes no empty key, and a host need not have chosen one.
QString storageKey(const QString& hasAskedKey)
{
    return hasAskedKey.isEmpty() ? "hasRequestedUnnamedPermissionKey" : hasAskedKey;
}

bool hasAsked(const QString& key)
{
    return UserDefaults::standard().boolForKey(storageKey(key));
}

// Without the flag the permission shows as never asked for the next time, so the user hears of it.
void setHasAsked(const QString& key, bool hasAsked)
{
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.setValue(storageKey(key), hasAsked))
        return;
    onMainThread([file = defaults.fileName()] {
        //: An alert's message, when the settings cannot be written
        Alert{VMKit::tr("Your answer could not be kept"),
              //: Below "Your answer could not be kept"; %@ is the settings file
              formatted(VMKit::tr("The settings file %@ cannot be written, so the next time this permission shows "
                                  "as not asked for."),
                        file)}
            .runModal();
    });
}

void describe(VMKPermission& permission, const QString& title, const QString& purpose, const QString& analyticsValue,
              const QString& icon)
{
    permission.setTitle(title);
    permission.setPurpose(purpose);
    permission.setAnalyticsValue(analyticsValue);
    permission.setIcon(bundleImage(icon));
}

void complete(const Callback& completion)
{
    if (completion)
        completion();
}

// Only a folder that is there and cannot be listed is denied; one that is missing tells nothing of a permission.
PermissionStatus statusOfListing(QStandardPaths::StandardLocation folder)
{
    const QString path = QStandardPaths::standardLocations(folder).value(0);
    if (path.isEmpty())
        return unknown;
    std::error_code error;
    const std::filesystem::directory_iterator listing(QDir(path).filesystemPath(), error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        return unknown;
    return error ? disabled : enabled;
}

PermissionStatus statusOfAutomationCode(qint32 code)
{
    switch (code) {
    case automation::allowed: return enabled;
    case automation::denied: return disabled;
    case automation::needsConsent: return notRequested;
    default: return unknown;
    }
}

// Runs a shell script to its end, however that comes, or to the end of the application.
class Script : public QProcess {
public:
    Script(const QString& source, Callback ended)
        : QProcess(QCoreApplication::instance())
    {
        connect(this, &QProcess::stateChanged, this, [this, ended](ProcessState state) {
            if (state != NotRunning)
                return;
            onMainThread(ended);
            deleteLater();
        });
        setStandardInputFile(nullDevice());
        setStandardOutputFile(nullDevice());
        setStandardErrorFile(nullDevice());
        start("/bin/sh", {"-c", "--", source});
    }

    ~Script() override
    {
        disconnect();
        close();
    }
};

} // namespace

VMKMicrophonePermission::VMKMicrophonePermission()
{
    describe(*this, VMKit::tr("Microphone"),
             VMKit::tr("Enable to record audio from an external source such as a headset."), "microphone",
             "microphone");
}

PermissionStatus VMKMicrophonePermission::status() const
{
    return statusForAVType(MediaType::Audio);
}

void VMKMicrophonePermission::askForPermission(Callback completion)
{
    SystemPermissions::requestMicrophonePermission(std::move(completion));
}

void VMKMicrophonePermission::fixDeniedPermission(Callback completion)
{
    Privacy::shared().openSettings(PrivacyPane::Microphone);
    complete(completion);
}

VMKWebcamPermission::VMKWebcamPermission()
{
    describe(*this, VMKit::tr("Webcam"), VMKit::tr("Enable to record video from an external source such as a webcam."),
             "camera", "webcam");
}

PermissionStatus VMKWebcamPermission::status() const
{
    return statusForAVType(MediaType::Video);
}

void VMKWebcamPermission::askForPermission(Callback completion)
{
    SystemPermissions::requestWebcamPermission(std::move(completion));
}

void VMKWebcamPermission::fixDeniedPermission(Callback completion)
{
    Privacy::shared().openSettings(PrivacyPane::Camera);
    complete(completion);
}

QString VMKFolderPermission::hasAskedKey() const
{
    const std::lock_guard lock(m_keyMutex);
    return m_hasAskedKey;
}

void VMKFolderPermission::setHasAskedKey(const QString& key)
{
    const std::lock_guard lock(m_keyMutex);
    m_hasAskedKey = key;
}

void VMKFolderPermission::requestFolderAccess() const
{
    statusOfListing(m_folder);
}

PermissionStatus VMKFolderPermission::status() const
{
    return hasAsked(hasAskedKey()) ? statusOfListing(m_folder) : notRequested;
}

void VMKFolderPermission::askForPermission(Callback completion)
{
    requestFolderAccess();
    setHasAsked(hasAskedKey(), true);
    complete(completion);
}

void VMKFolderPermission::fixDeniedPermission(Callback completion)
{
    Privacy::shared().openSettings(PrivacyPane::DocumentsFolder);
    startPolling(std::move(completion));
}

void VMKFolderPermission::resetToInitialState()
{
    setHasAsked(hasAskedKey(), false);
}

VMKScreenCapturePermission::VMKScreenCapturePermission()
{
    describe(*this, VMKit::tr("Screen Capture"),
             VMKit::tr("Required to capture images or videos of the screen and system audio."), "screen",
             "screen-capture");
    VMKPermission::setRequired(true);
}

bool VMKScreenCapturePermission::canRecordScreen()
{
    return Privacy::shared().preflightScreenCaptureAccess();
}

void VMKScreenCapturePermission::requestScreenCapturePermissions()
{
    Privacy::shared().requestScreenCaptureAccess();
}

PermissionStatus VMKScreenCapturePermission::status() const
{
    if (!hasAsked(hasAskedKey()))
        return notRequested;
    if (canRecordScreen())
        return enabled;
    return isPolling() ? unknown : disabled;
}

void VMKScreenCapturePermission::askForPermission(Callback completion)
{
    requestScreenCapturePermissions();
    setHasAsked(hasAskedKey(), true);
    startPolling(std::move(completion));
}

void VMKScreenCapturePermission::fixDeniedPermission(Callback completion)
{
    requestScreenCapturePermissions();
    Privacy::shared().openSettings(PrivacyPane::ScreenCapture);
    startPolling(std::move(completion));
}

void VMKScreenCapturePermission::resetToInitialState()
{
    setHasAsked(hasAskedKey(), false);
}

VMKAutomationPermission::VMKAutomationPermission(QString appName, QString bundleId, QString applescript,
                                                 QString hasAskedKey)
    : m_appName(std::move(appName))
    , m_bundleId(std::move(bundleId))
    , m_applescript(std::move(applescript))
    , m_hasAskedKey(std::move(hasAskedKey))
{
    determineStatus();
}

void VMKAutomationPermission::determineStatus()
{
    if (!hasAsked(m_hasAskedKey))
        return setStatus(notRequested);
    SystemPermissions::canAutomateApp(m_bundleId, [self = Weak(this)](qint32 code) {
        // It may have been reset meanwhile.
        if (self && hasAsked(self->m_hasAskedKey))
            self->setStatus(statusOfAutomationCode(code));
    });
}

void VMKAutomationPermission::askForPermission(Callback completion)
{
    setHasAsked(m_hasAskedKey, true);
    new Script(m_applescript, [self = Weak(this), completion] {
        if (self)
            self->startPolling(completion);
        else
            complete(completion);
    });
}

void VMKAutomationPermission::fixDeniedPermission(Callback completion)
{
    Privacy::shared().openSettings(PrivacyPane::Automation);
    startPolling(std::move(completion));
}

void VMKAutomationPermission::resetToInitialState()
{
    setHasAsked(m_hasAskedKey, false);
    determineStatus();
}

void VMKAutomationPermission::pollForStatusUpdate()
{
    const Weak self(this);
    determineStatus();
    if (self)
        VMKPermission::pollForStatusUpdate();
}

VMKAccessibilityPermission::VMKAccessibilityPermission()
{
    describe(*this, VMKit::tr("Accessibility"),
             VMKit::tr("Enable to capture keystrokes in a video recording to apply keystroke effects."), "keyboard",
             "accessibility");
}

PermissionStatus VMKAccessibilityPermission::status() const
{
    if (!hasAsked(hasAskedKey()))
        return notRequested;
    return AccessibilityPermissionAccess::accessibilityPermissionAllowed() ? enabled : disabled;
}

void VMKAccessibilityPermission::askForPermission(Callback completion)
{
    setHasAsked(hasAskedKey(), true);
    Privacy::shared().promptForTrust();
    startPolling(std::move(completion));
}

void VMKAccessibilityPermission::fixDeniedPermission(Callback completion)
{
    Privacy::shared().openSettings(PrivacyPane::Accessibility);
    startPolling(std::move(completion));
}

} // namespace vmk
