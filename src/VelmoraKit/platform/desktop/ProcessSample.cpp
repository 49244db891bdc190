/*
 * Runs eu-stack on a process repeatedly, counts for each thread how often the same stack text came
 * back, and returns the counts as text. sampleProcess() drives the loop: takeSnapshot() parses one
 * run into stacks by thread id, describeThread() prints a thread's tally, and describeFromProc()
 * stands in when no run gave a stack. Nothing is kept between calls. The calling thread is blocked
 * throughout, by the tool and by the pauses.
 */
#include <VelmoraKit/platform/desktop/ProcessSample_p.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <map>
#include <thread>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr int mostSnapshots = 20;
/// Another debugger may hold the process for a moment.
constexpr int mostFailures = 3;
constexpr auto pause = 100ms;
// Looked at between snapshots only, so a run begun just before the ten seconds are over may add
// its own limit of 20 s: about 30 s in all.
constexpr auto longestSample = 10s;
constexpr int longestSnapshotMilliseconds = 20'000;

struct Snapshot {
    /// The frames of each thread, by its id.
    std::map<qint64, QString> stacks;
    /// Why there are none.
    QString failure;
};

// Success shows in `stacks`, not in `failure`: the tool's first line of error output is kept even
// when frames were read.
Snapshot takeSnapshot(qint64 pid)
{
    const QString program = QStandardPaths::findExecutable("eu-stack");
    if (program.isEmpty())
        return {.failure = "eu-stack, of the package elfutils, is not installed"};

    // With this variable it would ask a server for the symbols of the user's programs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DEBUGINFOD_URLS");
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, {"--module", "--pid=" + QString::number(pid)});
    if (!tool.waitForFinished(longestSnapshotMilliseconds)) {
        // Taken before kill(), which would replace the time-out's message with that of a crash. A
        // tool that could not be started ends here too.
        const QString failure = tool.errorString();
        tool.kill();
        tool.waitForFinished();
        return {.failure = failure};
    }

    // Its exit code tells of any frame that it could not unwind, so only the output counts.
    Snapshot snapshot{.failure = QString::fromLocal8Bit(tool.readAllStandardError()).section('\n', 0, 0)};
    // A line "TID 4242:" sets the thread to 4242, and the lines starting with '#' after it are
    // that thread's frames. Other lines are skipped.
    qint64 thread = 0;
    for (const QString& line : QString::fromLocal8Bit(tool.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("TID "))
            thread = line.mid(4).section(':', 0, 0).toLongLong();
        else if (line.startsWith('#'))
            snapshot.stacks[thread] += "    " + line + '\n';
    }
    return snapshot;
}

QString describeThread(qint64 thread, const std::map<QString, int>& sightings)
{
    // A multimap, because two stacks seen equally often must both be kept.
    std::multimap<int, QString, std::greater<>> commonestFirst;
    for (const auto& [stack, count] : sightings)
        commonestFirst.emplace(count, stack);
    QString text = QString("\nThread %1\n").arg(thread);
    for (const auto& [count, stack] : commonestFirst)
        text += QString("  Seen in %1:\n").arg(count) + stack;
    return text;
}

QString describeFromProc(const RunningApplication& process)
{
    QString text = '\n' + process.procFile("status") + '\n';
    const QDir threads(QString("/proc/%1/task").arg(process.processIdentifier()));
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // In "stat" the state follows the last bracket: "42 (a) b) S 1" gives "S", although the
        // name holds a bracket itself.
        const auto field = [&](const char* name) { return process.procFile("task/" + thread + '/' + name).trimmed(); };
        text += QString("Thread %1 (%2): state %3, waiting in %4\n")
                    .arg(thread, field("comm"), field("stat").section(')', -1).trimmed().left(1), field("wchan"));
    }
    return text;
}

} // namespace

QString sampleProcess(const RunningApplication& process)
{
    QString text = QString("Sample of %1 (process %2) at %3\n")
                       .arg(process.executablePath(), QString::number(process.processIdentifier()),
                            QDateTime::currentDateTime().toString(Qt::ISODate));

    // The key is the whole text of a stack, so stacks that differ in a single frame address are
    // counted apart.
    std::map<qint64, std::map<QString, int>> sightings;
    int taken = 0;
    QStringList failures;
    const QDeadlineTimer deadline(longestSample);
    // Failures are counted in total, not in a row: the third ends the sampling even if snapshots
    // succeeded in between.
    while (taken < mostSnapshots && failures.size() < mostFailures && !deadline.hasExpired()
           && !process.isTerminated()) {
        const Snapshot snapshot = takeSnapshot(process.processIdentifier());
        for (const auto& [thread, stack] : snapshot.stacks)
            ++sightings[thread][stack];
        if (snapshot.stacks.empty())
            failures.append(snapshot.failure);
        else
            ++taken;
        std::this_thread::sleep_for(pause);
    }

    text += QString("Snapshots: %1\n").arg(taken);
    if (process.isTerminated())
        text += "The process ended while it was being sampled.\n";
    else if (taken == 0)
        text += "No stacks could be taken (" + failures.value(0) + "). This is what /proc tells instead.\n"
                + describeFromProc(process);
    for (const auto& [thread, stacks] : sightings)
        text += describeThread(thread, stacks);
    return text;
}

} // namespace vmk
