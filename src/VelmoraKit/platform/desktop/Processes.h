#pragma once

#include <VelmoraKit/Export.h>

#include <QStringList>

#include <functional>
#include <memory>

namespace vmk {

/// One of this user's processes in the caller's session, other than the calling one. It is held by a pidfd taken
/// before it was looked at, so it is never mistaken for a later one that the system gave the same id.
///
/// A process is in the caller's session when it is in the same login session, where the system tells both, and
/// shows on the same X and Wayland displays, where its environment can be read. One in another login session of the
/// same user, or on another display, is left alone; so is one of which neither can be told. Displays are compared
/// as servers, not as text: ":0", ":0.0" and "unix:0" are one X display, and a Wayland display is its socket. In one
/// known login session, a process that names no display of a kind is not told apart by that kind.
///
/// The look-ups read all of /proc and may ask the bus: keep them off the main thread.
class VMK_EXPORT RunningApplication {
public:
    /// The processes that own the identifier as a name on the session bus or wait for it, and those whose program
    /// is named like it, is the program of a trusted AppBundle above it with that "CFBundleIdentifier", or is what
    /// the desktop entry of that name starts. The search for a bundle stops at the first folder that is not trusted.
    static QList<RunningApplication> withBundleIdentifier(const QString& identifier);
    /// The processes whose program has that file name, whatever its case.
    static QList<RunningApplication> named(const QString& name);

    qint64 processIdentifier() const { return m_pid; }
    QString executablePath() const;
    /// The text of a file in its folder of /proc; empty when it cannot be read.
    QString procFile(const QString& name) const;

    /// Asks it to quit, with SIGTERM, through its pidfd: a process that has ended gets nothing, nor does the one
    /// that has its id now.
    void terminate() const;
    bool isTerminated() const;

    /// The same process.
    bool operator==(const RunningApplication& other) const
    {
        return m_pid == other.m_pid && m_startTime == other.m_startTime;
    }

private:
    explicit RunningApplication(qint64 pid);
    /// Those of this user's processes in the caller's session that `isWanted` takes.
    static QList<RunningApplication> all(const std::function<bool(const RunningApplication&)>& isWanted);
    /// Empty once the process has ended.
    QString startTime() const;

    qint64 m_pid;
    /// Closed with the last copy. -1 where none could be taken, for a process that had ended.
    std::shared_ptr<const int> m_pidfd;
    QString m_startTime;
};

} // namespace vmk
