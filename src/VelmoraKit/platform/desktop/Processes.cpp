#include <VelmoraKit/platform/desktop/Processes.h>

#include <VelmoraKit/platform/desktop/AppBundle.h>
#include <VelmoraKit/platform/desktop/Bus_p.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <array>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vmk {

namespace {

QString textOfFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QList<qint64> busNameOwners(const QString& name)
{
    const QDBusMessage owners = bus::call(bus::daemon().method("ListQueuedOwners", {name}));
    // The bus lists itself as the owner of its own name.
    if (!bus::succeeded(owners) || name == bus::daemon().service)
        return {};
    QList<qint64> pids;
    for (const QString& owner : owners.arguments().value(0).toStringList()) {
        const QDBusMessage pid = bus::call(bus::daemon().method("GetConnectionUnixProcessID", {owner}));
        if (bus::succeeded(pid))
            pids.append(pid.arguments().value(0).toLongLong());
    }
    return pids;
}

// Only an entry that starts a program of its own counts. One with further words may name an interpreter or
// a launcher, whose other processes have nothing to do with the application.
QString programOfDesktopEntry(const QString& identifier)
{
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, identifier + ".desktop");
    if (entry.isEmpty())
        return {};
    bool isInMainGroup = false;
    for (const QString& line : textOfFile(entry).split('\n')) {
        if (line.startsWith('['))
            isInMainGroup = line.trimmed() == "[Desktop Entry]";
        if (!isInMainGroup || line.section('=', 0, 0).trimmed() != "Exec")
            continue;
        QStringList words = QProcess::splitCommand(line.section('=', 1));
        words.removeIf([](const QString& word) { return word.startsWith('%'); });
        return words.size() == 1 ? QFileInfo(QStandardPaths::findExecutable(words.first())).canonicalFilePath()
                                 : QString();
    }
    return {};
}

// Above a folder that another user may change, any list could have been put there.
bool isProgramOfBundle(const QString& program, const QString& identifier)
{
    for (int levels = 1; levels < program.count('/'); ++levels) {
        const AppBundle bundle = AppBundle(program).enclosing(levels);
        if (!bundle.isTrusted())
            return false;
        if (bundle.infoString("CFBundleIdentifier") == identifier && bundle.executablePath() == program)
            return true;
    }
    return false;
}

// An X display is a server: its host, where "unix" and none are this machine, and its number; the screen does not
// count. A Wayland display is its socket, which a bare name finds in the runtime folder.
QString xServer(QString display)
{
    if (display.isEmpty())
        return {};
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return display;
    QString host = display.left(colon).toLower();
    if (host == "unix")
        host.clear();
    const QString number = display.mid(colon + 1).section('.', 0, 0);
    return host + ':' + number;
}

QString waylandSocket(const QString& display, const QString& runtimeFolder)
{
    if (display.isEmpty() || display.startsWith('/'))
        return QDir::cleanPath(display);
    return QDir::cleanPath(runtimeFolder + '/' + display);
}

// Where a process runs, as far as the system tells.
struct Session {
    /// The kernel's number of its login session, which a process keeps from its login whatever it starts.
    std::optional<QString> login;
    /// The X server and the Wayland socket of the environment that it started with; empty for one it names none of.
    std::optional<std::array<QString, 2>> displays;

    static std::array<QString, 2> displaysOf(const QString& x, const QString& wayland, const QString& runtimeFolder)
    {
        return {xServer(x), waylandSocket(wayland, runtimeFolder)};
    }

    static Session of(const QString& process)
    {
        constexpr auto unset = "4294967295";
        const QString login = textOfFile("/proc/" + process + "/sessionid").trimmed();
        Session session{login.isEmpty() || login == unset ? std::nullopt : std::optional(login), std::nullopt};
        QFile environment("/proc/" + process + "/environ");
        if (environment.open(QIODevice::ReadOnly)) {
            QString x, wayland, runtimeFolder;
            for (const QByteArray& variable : environment.readAll().split('\0')) {
                const QString value = QString::fromLocal8Bit(variable.mid(variable.indexOf('=') + 1));
                if (variable.startsWith("DISPLAY="))
                    x = value;
                else if (variable.startsWith("WAYLAND_DISPLAY="))
                    wayland = value;
                else if (variable.startsWith("XDG_RUNTIME_DIR="))
                    runtimeFolder = value;
            }
            session.displays = displaysOf(x, wayland, runtimeFolder);
        }
        return session;
    }

    // The caller's displays are those it would give a program that it starts.
    static Session own()
    {
        return {of("self").login, displaysOf(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                                             qEnvironmentVariable("XDG_RUNTIME_DIR"))};
    }

    // The same login session, where both tell theirs, and the same displays, where the other's can be read. What
    // tells neither is not taken for the same. Within one known login session, a display that one of the two does
    // not name tells nothing: a program started by a service of the session may lack it.
    bool includes(const Session& other) const
    {
        const bool inOneKnownLogin = login && other.login;
        if (inOneKnownLogin && login != other.login)
            return false;
        if (!other.displays)
            return inOneKnownLogin;
        for (size_t kind = 0; kind < displays->size(); ++kind) {
            const QString& own = (*displays)[kind];
            const QString& theirs = (*other.displays)[kind];
            if (own != theirs && !(inOneKnownLogin && (own.isEmpty() || theirs.isEmpty())))
                return false;
        }
        return true;
    }
};

// Through syscall(): the C library's own header declares them without C linkage.
int openPidfd(qint64 pid)
{
    return int(syscall(SYS_pidfd_open, pid_t(pid), 0U));
}

void signalPidfd(int pidfd, int signal)
{
    syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0U);
}

} // namespace

// The pidfd comes first: whatever is read of the process afterwards is of this one, if it still runs once read.
RunningApplication::RunningApplication(qint64 pid)
    : m_pid(pid)
    , m_pidfd(new int(openPidfd(pid)),
              [](const int* descriptor) {
                  if (*descriptor >= 0)
                      close(*descriptor);
                  delete descriptor;
              })
    , m_startTime(startTime())
{
}

// The session, whose environment is the longest to read, is looked at last. What runs still once everything was
// read is the process that was read.
QList<RunningApplication> RunningApplication::all(const std::function<bool(const RunningApplication&)>& isWanted)
{
    const Session session = Session::own();
    QList<RunningApplication> processes;
    for (const QString& name : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs, QDir::Unsorted)) {
        const qint64 pid = name.toLongLong();
        if (pid <= 0 || pid == getpid())
            continue;
        const RunningApplication process(pid);
        if (process.m_startTime.isEmpty() || QFileInfo("/proc/" + name).ownerId() != geteuid() || !isWanted(process)
            || !session.includes(Session::of(name)) || process.isTerminated())
            continue;
        processes.append(process);
    }
    return processes;
}

QList<RunningApplication> RunningApplication::withBundleIdentifier(const QString& identifier)
{
    if (identifier.isEmpty() || identifier.contains('/'))
        return {};
    const QList<qint64> owners = busNameOwners(identifier);
    const QString entryProgram = programOfDesktopEntry(identifier);
    const auto isItsProgram = [&](const QString& program) {
        return !program.isEmpty()
               && (program == entryProgram || QFileInfo(program).fileName() == identifier
                   || isProgramOfBundle(program, identifier));
    };
    return all([&](const RunningApplication& process) {
        return owners.contains(process.m_pid) || isItsProgram(process.executablePath());
    });
}

QList<RunningApplication> RunningApplication::named(const QString& name)
{
    if (name.isEmpty())
        return {};
    const auto matches = [&name](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
    // The program of a script is its interpreter; its own name is in "comm".
    return all([&](const RunningApplication& process) {
        return matches(QFileInfo(process.executablePath()).fileName()) || matches(process.procFile("comm").trimmed());
    });
}

QString RunningApplication::executablePath() const
{
    // A program that was updated while it ran is still that program.
    const QString mark = " (deleted)";
    const QString path = QFile::symLinkTarget(QString("/proc/%1/exe").arg(m_pid));
    return path.endsWith(mark) ? path.chopped(mark.size()) : path;
}

QString RunningApplication::procFile(const QString& name) const
{
    return textOfFile(QString("/proc/%1/").arg(m_pid) + name);
}

QString RunningApplication::startTime() const
{
    // Counted from the end of the name, which may itself hold blanks and brackets. See proc(5).
    constexpr int stateField = 0, startTimeField = 19;
    const QStringList fields = procFile("stat").section(')', -1).split(' ', Qt::SkipEmptyParts);
    const QString state = fields.value(stateField);
    return state == "Z" || state == "X" ? QString() : fields.value(startTimeField);
}

// A pidfd can be read once its process has ended, also while it waits to be reaped.
bool RunningApplication::isTerminated() const
{
    if (*m_pidfd < 0)
        return true;
    pollfd ended{.fd = *m_pidfd, .events = POLLIN, .revents = 0};
    return poll(&ended, 1, 0) != 0;
}

void RunningApplication::terminate() const
{
    if (*m_pidfd >= 0)
        signalPidfd(*m_pidfd, SIGTERM);
}

} // namespace vmk
