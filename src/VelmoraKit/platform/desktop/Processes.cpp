#include <VelmoraKit/platform/desktop/Processes.h>

#include <VelmoraKit/platform/desktop/AppBundle.h>
#include <VelmoraKit/platform/desktop/Bus_p.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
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

bool isProgramOfBundle(const QString& program, const QString& identifier)
{
    for (int levels = 1; levels < program.count('/'); ++levels) {
        const AppBundle bundle = AppBundle(program).enclosing(levels);
        if (bundle.infoString("CFBundleIdentifier") == identifier && bundle.executablePath() == program)
            return true;
    }
    return false;
}

// Where a process runs, as far as the system tells.
struct Session {
    /// The kernel's number of its login session, which a process keeps from its login whatever it starts.
    std::optional<QString> login;
    /// The X and Wayland displays of the environment that it started with.
    std::optional<QStringList> displays;

    static Session of(const QString& process)
    {
        constexpr auto unset = "4294967295";
        const QString login = textOfFile("/proc/" + process + "/sessionid").trimmed();
        Session session{login.isEmpty() || login == unset ? std::nullopt : std::optional(login), std::nullopt};
        QFile environment("/proc/" + process + "/environ");
        if (environment.open(QIODevice::ReadOnly)) {
            session.displays = QStringList{"", ""};
            for (const QByteArray& variable : environment.readAll().split('\0')) {
                if (variable.startsWith("DISPLAY="))
                    (*session.displays)[0] = QString::fromLocal8Bit(variable.sliced(8));
                if (variable.startsWith("WAYLAND_DISPLAY="))
                    (*session.displays)[1] = QString::fromLocal8Bit(variable.sliced(16));
            }
        }
        return session;
    }

    // The caller's displays are those it would give a program that it starts.
    static Session own()
    {
        return {of("self").login,
                QStringList{qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")}};
    }

    // The same login session, where both tell theirs, and the same displays, where the other's can be read. What
    // tells neither is not taken for the same.
    bool includes(const Session& other) const
    {
        if (login && other.login && login != other.login)
            return false;
        return other.displays ? other.displays == displays : login && other.login;
    }
};

} // namespace

RunningApplication::RunningApplication(qint64 pid)
    : m_pid(pid)
    , m_startTime(startTime())
{
}

QList<RunningApplication> RunningApplication::all()
{
    const Session session = Session::own();
    QList<RunningApplication> processes;
    for (const QFileInfo& entry : QDir("/proc").entryInfoList({"[1-9]*"}, QDir::Dirs, QDir::Unsorted)) {
        const qint64 pid = entry.fileName().toLongLong();
        if (pid <= 0 || pid == getpid() || entry.ownerId() != geteuid()
            || !session.includes(Session::of(entry.fileName())))
            continue;
        if (const RunningApplication process(pid); !process.m_startTime.isEmpty())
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
    QList<RunningApplication> processes = all();
    processes.removeIf([&](const RunningApplication& process) {
        return !owners.contains(process.m_pid) && !isItsProgram(process.executablePath());
    });
    return processes;
}

QList<RunningApplication> RunningApplication::named(const QString& name)
{
    if (name.isEmpty())
        return {};
    const auto matches = [&name](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
    QList<RunningApplication> processes = all();
    // The program of a script is its interpreter; its own name is in "comm".
    processes.removeIf([&](const RunningApplication& process) {
        return !matches(QFileInfo(process.executablePath()).fileName()) && !matches(process.procFile("comm").trimmed());
    });
    return processes;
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

bool RunningApplication::isTerminated() const
{
    return startTime() != m_startTime;
}

void RunningApplication::terminate() const
{
    if (!isTerminated())
        kill(pid_t(m_pid), SIGTERM);
}

} // namespace vmk
