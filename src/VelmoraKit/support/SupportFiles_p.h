#pragma once

#include <VelmoraKit/Export_p.h>

#include <QStringList>

namespace vmk {

/// What an action has made for the user to look at.
struct SupportFiles {
    /// The file or folder to open; empty when nothing could be written.
    QString path;
    /// One line for each thing that went wrong.
    QStringList failures;
};

// These write below a temporary folder that is this user's alone: its folders are 0700 and its files 0600, whatever
// the umask. A file appears whole or not at all. They block, and may run on any thread.

/// The paths of the crash reports whose names begin with the application's. Names are bytes, as the file system
/// keeps them, and need not be text.
QList<QByteArray> findCrashLogs(const QString& appName);
/// Copies folders, files with their holes, and links as links. What is none of those, such as a FIFO, is left out
/// and named.
SupportFiles copyCrashLogs(const QList<QByteArray>& paths);

/// Writes the file beside its place, and renames it there once every byte is on the disk. Empty, or why not.
QString writeFileWhole(const QByteArray& path, const QByteArray& content);

/// Empties the application's sample folder, and samples all the processes at the same time.
SupportFiles writeProcessSamples(const QString& appName, QStringList processNames);

SupportFiles writeDiagnosticReport(const QString& text);

} // namespace vmk
