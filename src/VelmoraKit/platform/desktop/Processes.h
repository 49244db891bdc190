#pragma once

#include <VelmoraKit/Export.h>

#include <QStringList>

namespace vmk {

/// One of this user's processes in the caller's session, other than the calling one. It is not mistaken for a later
/// one with the same id.
///
/// A process is in the caller's session when it is in the same login session, where the system tells both, and
/// shows on the same X and Wayland displays, where its environment can be read. One in another login session of the
/// same user, or on another display, is left alone; so is one of which neither can be told.
///
/// The look-ups read all of /proc and may ask the bus: keep them off the main thread.
class VMK_EXPORT RunningApplication {
public:
    /// The processes that own the identifier as a name on the session bus or wait for it, and those whose program
    /// is named like it, is the program of an AppBundle with that "CFBundleIdentifier", or is what the desktop
    /// entry of that name starts.
    static QList<RunningApplication> withBundleIdentifier(const QString& identifier);
    /// The processes whose program has that file name, whatever its case.
    static QList<RunningApplication> named(const QString& name);

    qint64 processIdentifier() const { return m_pid; }
    QString executablePath() const;
    /// The text of a file in its folder of /proc; empty when it cannot be read.
    QString procFile(const QString& name) const;

    /// Asks it to quit, with SIGTERM.
    void terminate() const;
    bool isTerminated() const;

    bool operator==(const RunningApplication&) const = default;

private:
    explicit RunningApplication(qint64 pid);
    static QList<RunningApplication> all();
    /// Empty once the process has ended.
    QString startTime() const;

    qint64 m_pid;
    QString m_startTime;
};

} // namespace vmk
