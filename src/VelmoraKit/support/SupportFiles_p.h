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

// These write below a temporary folder that is this user's alone. They block, and may run on any thread.

/// The crash reports whose names begin with the application's, and the core dumps of its program.
QStringList findCrashLogs(const QString& appName, const QString& programName);
/// This user's dumps of the program of that file name, as far as the system keeps it. An empty name has none.
VMK_INTERNAL QStringList findCoreDumps(const QString& folder, const QString& programName);
SupportFiles copyCrashLogs(const QStringList& paths);

/// Empties the application's sample folder, and samples all the processes at the same time.
SupportFiles writeProcessSamples(const QString& appName, QStringList processNames);

SupportFiles writeDiagnosticReport(const QString& text);

} // namespace vmk
