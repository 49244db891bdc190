/*
 * Stores a permission's status and polls it until it is enabled or the ticks run out. startPolling
 * makes a PollRun current and has a timer started on the main thread, whose ticks call
 * pollForStatusUpdate until the run's isOver flag is set. A run ends through replaceRun, which
 * takes it out under the mutex, so that only one caller gets to complete it. Callbacks run without
 * the lock, as they may call back in or destroy the permission.
 */
#include <VelmoraKit/permissions/VMKPermission.h>

#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/Tasks.h>

#include <QTimer>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr auto pollInterval = 1s;
// The first tick comes at once, so a run spans about 60 seconds: tick 1 at 0 s, tick 61 at 60 s.
constexpr int ticksOfARun = 61;

template <class Enum>
std::optional<Enum> caseUpTo(Enum last, qint64 value)
{
    // Relies on cases that count up from 0 without gaps. For PermissionStatus, 3 gives unknown,
    // while 4 and -1 give nothing.
    return value >= 0 && value <= qint64(last) ? std::optional(Enum(value)) : std::nullopt;
}

} // namespace

std::optional<PermissionStatus> permissionStatusFromRawValue(qint64 value)
{
    return caseUpTo(PermissionStatus::unknown, value);
}

std::optional<PermissionType> permissionTypeFromRawValue(qint64 value)
{
    return caseUpTo(PermissionType::child, value);
}

struct VMKPermission::PollRun {
    Callback completion;
    int timeoutCount = 0;
    std::atomic<bool> isOver = false;
};

VMKPermission::~VMKPermission()
{
    stopPolling();
}

QString VMKPermission::title() const
{
    return required() && m_permissionType != PermissionType::child ? m_title + VMKit::tr(" (Required)") : m_title;
}

void VMKPermission::addChild(const std::shared_ptr<VMKPermission>& permission)
{
    if (!permission || permission.get() == this)
        return;
    m_permissionType = PermissionType::parent;
    permission->m_permissionType = PermissionType::child;
    permission->m_parent = this;
    setChildPermissions(childPermissions() << permission);
}

void VMKPermission::setStatus(PermissionStatus status)
{
    m_status = status;
    notifyStatusChanged();
}

void VMKPermission::setStatusChanged(Callback statusChanged)
{
    const std::lock_guard lock(m_mutex);
    // The old callback ends up in the parameter, which outlives the lock guard, so what it
    // captured is destroyed unlocked.
    m_statusChanged.swap(statusChanged);
}

void VMKPermission::notifyStatusChanged()
{
    std::unique_lock lock(m_mutex);
    const Callback statusChanged = m_statusChanged;
    lock.unlock();
    if (statusChanged)
        statusChanged();
}

void VMKPermission::askForPermission(Callback) {}

void VMKPermission::fixDeniedPermission(Callback)
{
    askForPermission([] {});
}

PermissionStatus VMKPermission::statusForAVType(MediaType type)
{
    switch (Privacy::shared().authorizationStatus(type)) {
    case CaptureAuthorization::NotDetermined: return PermissionStatus::notRequested;
    case CaptureAuthorization::Denied: return PermissionStatus::disabled;
    case CaptureAuthorization::Authorized: return PermissionStatus::enabled;
    default: return PermissionStatus::unknown;
    }
}

void VMKPermission::startPolling(Callback completion)
{
    const auto run = std::make_shared<PollRun>();
    run->completion = std::move(completion);

    // The timer is the application's, so that a run can end on any thread; it goes at its first idle tick.
    const auto startTimer = [self = Weak(this), run] {
        auto* timer = new QTimer(QCoreApplication::instance());
        const auto tick = [self, run, timer] {
            // The destructor ends the run, so self is used only after this check.
            if (run->isOver)
                timer->deleteLater();
            else
                self->pollForStatusUpdate();
        };
        QObject::connect(timer, &QTimer::timeout, timer, tick);
        timer->start(pollInterval);
        tick();
    };
    // The replaced run's completion may destroy this permission, so only locals are used
    // afterwards. The new run is then over already, and its timer goes at the first tick.
    replaceRun(run);
    onMainThread(startTimer);
}

void VMKPermission::pollForStatusUpdate()
{
    if (status() == PermissionStatus::enabled) {
        // The completion that stopPolling calls may destroy this permission, hence the weak check
        // before notifying.
        const Weak self(this);
        stopPolling();
        if (self)
            notifyStatusChanged();
        return;
    }
    std::unique_lock lock(m_mutex);
    const bool isLastTick = m_run && ++m_run->timeoutCount >= ticksOfARun;
    lock.unlock();
    if (isLastTick)
        stopPolling();
}

bool VMKPermission::isPolling() const
{
    const std::lock_guard lock(m_mutex);
    return m_run != nullptr;
}

// The run is over before its completion is called, which would otherwise read a status that is still pending.
void VMKPermission::replaceRun(std::shared_ptr<PollRun> next)
{
    std::unique_lock lock(m_mutex);
    const std::shared_ptr<PollRun> ended = std::exchange(m_run, std::move(next));
    lock.unlock();
    if (!ended)
        return;
    ended->isOver = true;
    // Taking the completion out of the run frees its captures as soon as it has returned, although
    // the timer holds the run until a later tick.
    if (const Callback completion = std::exchange(ended->completion, nullptr))
        completion();
}

} // namespace vmk
