#include <VelmoraKit/platform/desktop/Privacy.h>

#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/Tasks.h>
#include <VelmoraKit/platform/desktop/PortalRequest_p.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/desktop/Session_p.h>
#include <VelmoraKit/platform/desktop/SettingsProgram_p.h>
#include <VelmoraKit/platform/windows/Alert.h>

#include <QDBusArgument>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <mutex>

using namespace std::chrono_literals;

namespace vmk {

namespace {

using bus::PortalRequest;
using enum CaptureAuthorization;

/// Something that the portal asks the user about, and where its permission store keeps the answers.
struct Gate {
    const char* service;
    const char* portal;
    const char* table;
    const char* id;
    /// An answer that the store does not show: it is out of a sandbox's reach, and old portals keep none.
    std::atomic<CaptureAuthorization> unstoredAnswer = NotDetermined;
};

constexpr char notFoundError[] = "org.freedesktop.portal.Error.NotFound";
constexpr auto patience = 30s;

bus::Endpoint permissionStore()
{
    const QString name = "org.freedesktop.impl.portal.PermissionStore";
    return {name, "/org/freedesktop/impl/portal/PermissionStore", name};
}

bus::Endpoint accessibilityStatus()
{
    return {"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status"};
}

bool isSandboxed()
{
    return QFileInfo::exists("/.flatpak-info") || qEnvironmentVariableIsSet("SNAP_NAME");
}

// The portal cannot tell programs outside a sandbox apart, and files them all under the empty id.
QStringList storeIds(const QString& bundleId)
{
    return isSandboxed() || bundleId.isEmpty() ? QStringList{bundleId} : QStringList{bundleId, ""};
}

QString hostId()
{
    return qEnvironmentVariable("FLATPAK_ID", QGuiApplication::desktopFileName());
}

bool isBusName(const QString& text)
{
    return QRegularExpression(R"(\A[A-Za-z_-][\w-]*(\.[A-Za-z_-][\w-]*)+\z)").match(text).hasMatch();
}

QDBusError::ErrorType errorOf(const QDBusMessage& reply)
{
    return QDBusError(reply).type();
}

bool timedOut(const QDBusMessage& reply)
{
    return errorOf(reply) == QDBusError::NoReply || errorOf(reply) == QDBusError::Timeout;
}

bool isStopped(const QDBusMessage& reply)
{
    return errorOf(reply) == QDBusError::ServiceUnknown || reply.errorName().endsWith("NameHasNoOwner");
}

// Nothing for a reply that is not a table of answers: a damaged store's, or one of another version.
std::optional<QMap<QString, QStringList>> answersIn(const QDBusMessage& lookup)
{
    if (!bus::succeeded(lookup) || !lookup.signature().startsWith("a{sas}"))
        return std::nullopt;
    return qdbus_cast<QMap<QString, QStringList>>(lookup.arguments().first());
}

// The question is all we wanted, so the picture that comes with a yes does not stay on the disk.
void discardScreenshot(const QVariantMap& results, const QDateTime& askedAt)
{
    const QFileInfo picture(QUrl(results.value("uri").toString()).toLocalFile());
    if (picture.isFile() && picture.lastModified() >= askedAt.addSecs(-1))
        QFile::remove(picture.filePath());
}

class DesktopPrivacy : public Privacy {
public:
    CaptureAuthorization authorizationStatus(MediaType type) override
    {
        const Gate& gate = gateFor(type);
        switch (portalState(gate)) {
        case PortalState::Absent: return Authorized;
        case PortalState::Failed: return Unknown;
        case PortalState::Present: break;
        }
        return answer(gate);
    }

    void requestAccess(MediaType type, std::function<void()> completion) override
    {
        onMainThread([this, type, completion] {
            const auto finish = [completion](const QVariantMap&) { completion(); };
            if (type == MediaType::Video)
                return ask(m_camera, "AccessCamera", {}, finish);
            ask(m_microphone, "AccessDevice", {uint(QCoreApplication::applicationPid()), QStringList{m_microphone.id}},
                finish);
        });
    }

    bool preflightScreenCaptureAccess() override { return canReadTheScreen() || answer(m_screen) == Authorized; }

    void requestScreenCaptureAccess() override
    {
        onMainThread([this] {
            if (preflightScreenCaptureAccess())
                return;
            ask(m_screen, "Screenshot", {QString()},
                [now = QDateTime::currentDateTime()](const QVariantMap& results) { discardScreenshot(results, now); });
        });
    }

    bool isProcessTrusted() override
    {
        const QDBusMessage reply = read(accessibilityStatus().property("IsEnabled"));
        return bus::succeeded(reply) && bus::unwrapped(reply.arguments().value(0)).toBool();
    }

    void promptForTrust() override
    {
        onMainThread([this] {
            if (isProcessTrusted())
                return;
            const Alert offer{//: The question that the accessibility permission asks
                              .messageText = VMKit::tr("Turn on accessibility support?"),
                              //: Below "Turn on accessibility support?"
                              .informativeText = VMKit::tr(
                                  "This lets programs on this desktop observe and control each other's windows."),
                              .buttons =
                                  {//: The button that turns accessibility support on
                                   VMKit::tr("Turn On"),
                                   //: The button that leaves accessibility support off
                                   VMKit::tr("Not Now")},
                              .cancelButton = 1};
            if (offer.runModal().button != 0)
                return;
            bus::callAsync(
                accessibilityStatus().setProperty("IsEnabled", true), QCoreApplication::instance(),
                [](const QDBusMessage& reply) {
                    if (bus::succeeded(reply))
                        return;
                    //: An alert's message
                    Alert{VMKit::tr("Accessibility support could not be turned on"), reply.errorMessage()}.runModal();
                });
        });
    }

    // The bus has no consent to ask for: its policy lets a message through or does not.
    qint32 determinePermissionToAutomate(const QString& bundleId, bool) override
    {
        if (!isBusName(bundleId))
            return automation::notRunning;
        QDBusMessage ping = bus::Endpoint{bundleId, "/", "org.freedesktop.DBus.Peer"}.method("Ping");
        ping.setAutoStartService(false);
        const QDBusMessage reply = bus::call(ping);
        if (bus::succeeded(reply))
            return automation::allowed;
        if (errorOf(reply) == QDBusError::AccessDenied)
            return automation::denied;
        return timedOut(reply) ? automation::noAnswer : automation::notRunning;
    }

    void openSettings(PrivacyPane pane) override
    {
        onMainThread([pane] {
            if (startSettingsProgram(pane))
                return;
            //: An alert's message
            Alert{VMKit::tr("No settings program was found"),
                  //: Below "No settings program was found"
                  VMKit::tr("This desktop has no settings program in which the permission can be changed.")}
                .runModal();
        });
    }

    QString reset(const QString& service, const QString& bundleId) override
    {
        for (Gate* gate : {&m_camera, &m_microphone, &m_screen}) {
            if (service == gate->service)
                return forget(*gate, bundleId);
        }
        return {};
    }

private:
    Gate& gateFor(MediaType type) { return type == MediaType::Audio ? m_microphone : m_camera; }

    // Statuses are read on the main thread too, often and several in a row. After one time-out that thread
    // takes a service's silence for granted, until another thread gets an answer or a while has passed.
    QDBusMessage read(const QDBusMessage& message)
    {
        std::unique_lock lock(m_mutex);
        if (isMainThread() && !m_silences.value(message.service()).hasExpired())
            return QDBusMessage::createError(QDBusError::NoReply, "The service does not answer");
        lock.unlock();
        const QDBusMessage reply = bus::call(message);
        lock.lock();
        m_silences.insert(message.service(), timedOut(reply) ? QDeadlineTimer(patience) : QDeadlineTimer());
        return reply;
    }

    enum class PortalState { Absent, Present, Failed };

    // A portal can take many seconds to start, so one that the bus would start is taken at its word. Where there
    // is none, nothing guards the device. One that failed a request and has not answered since may have died with
    // the user's answer unsaid, and no answer is taken for a grant.
    PortalState portalState(const Gate& gate)
    {
        const bus::Endpoint portal = bus::portal(gate.portal);
        QDBusMessage version = portal.property("version");
        version.setAutoStartService(false);
        const QDBusMessage reply = read(version);
        if (bus::succeeded(reply)) {
            m_portalFailed = false;
            return PortalState::Present;
        }
        if (timedOut(reply))
            return PortalState::Present;
        if (m_portalFailed)
            return PortalState::Failed;
        const bool isActivatable = isStopped(reply)
                                   && read(bus::daemon().method("ListActivatableNames"))
                                          .arguments()
                                          .value(0)
                                          .toStringList()
                                          .contains(portal.service);
        return isActivatable ? PortalState::Present : PortalState::Absent;
    }

    // Nothing when there is no store to ask. A store that fails, or answers in a form that we do not know, tells
    // nothing either way.
    std::optional<CaptureAuthorization> storedAnswer(const Gate& gate)
    {
        const QDBusMessage reply = read(permissionStore().method("Lookup", {gate.table, gate.id}));
        if (reply.errorName() == notFoundError)
            return NotDetermined;
        if (isStopped(reply))
            return std::nullopt;
        const std::optional answers = answersIn(reply);
        if (!answers)
            return Unknown;
        for (const QString& id : storeIds(hostId())) {
            if (const QString word = answers->value(id).value(0); !word.isEmpty())
                return word == "yes" ? Authorized : word == "no" ? Denied : word == "ask" ? NotDetermined : Unknown;
        }
        return NotDetermined;
    }

    CaptureAuthorization answer(const Gate& gate)
    {
        const CaptureAuthorization stored = storedAnswer(gate).value_or(NotDetermined);
        return stored == NotDetermined ? gate.unstoredAnswer.load() : stored;
    }

    void ask(Gate& gate, const QString& method, const QVariantList& arguments,
             std::function<void(const QVariantMap&)> finish)
    {
        auto* request = new PortalRequest(bus::portal(gate.portal), method, arguments, QCoreApplication::instance());
        QObject::connect(request, &PortalRequest::finished, request,
                         [this, &gate, request, finish](PortalRequest::Outcome outcome, const QVariantMap& results) {
                             request->deleteLater();
                             remember(gate, outcome);
                             finish(results);
                         });
    }

    void remember(Gate& gate, PortalRequest::Outcome outcome)
    {
        m_portalFailed = outcome == PortalRequest::Outcome::Failed;
        const std::optional<CaptureAuthorization> stored = storedAnswer(gate);
        if (outcome == PortalRequest::Outcome::Granted && stored.value_or(NotDetermined) == NotDetermined)
            gate.unstoredAnswer = Authorized;
        else if (outcome == PortalRequest::Outcome::Refused && !stored)
            gate.unstoredAnswer = Denied;
    }

    // The answer of the empty id belongs to every program outside a sandbox, so it is not ours to delete.
    static QString forget(Gate& gate, const QString& bundleId)
    {
        const auto failure = [](const QDBusMessage& reply) {
            return reply.errorMessage().isEmpty() ? QString("the permission store failed") : reply.errorMessage();
        };
        gate.unstoredAnswer = NotDetermined;
        const QDBusMessage reply = bus::call(permissionStore().method("Lookup", {gate.table, gate.id}));
        if (!bus::succeeded(reply)) {
            const bool hasNoStore = isStopped(reply) && !isSandboxed();
            return hasNoStore || reply.errorName() == notFoundError ? QString() : failure(reply);
        }
        const std::optional answers = answersIn(reply);
        if (!answers)
            return "the permission store answered in a form that is not known here";
        if (!bundleId.isEmpty() && answers->contains(bundleId)) {
            const QDBusMessage deletion =
                bus::call(permissionStore().method("DeletePermission", {gate.table, gate.id, bundleId}));
            if (!bus::succeeded(deletion))
                return failure(deletion);
        }
        if (!isSandboxed() && answers->contains(""))
            return "the answer that every program outside a sandbox shares stays";
        return {};
    }

    Gate m_camera{"Camera", "Camera", "devices", "camera"};
    Gate m_microphone{"Microphone", "Device", "devices", "microphone"};
    Gate m_screen{"ScreenCapture", "Screenshot", "screenshot", "screenshot"};
    std::atomic<bool> m_portalFailed = false;
    std::mutex m_mutex;
    QHash<QString, QDeadlineTimer> m_silences;
};

} // namespace

Privacy& Privacy::shared()
{
    return sharedService<Privacy, DesktopPrivacy>();
}

} // namespace vmk
