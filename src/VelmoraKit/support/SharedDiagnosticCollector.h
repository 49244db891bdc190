#pragma once

#include <VelmoraKit/Export.h>

#include <QStringList>

namespace vmk {

/// Gives the lines of the diagnostic report. Derive from it to add your own. Main thread only.
class VMK_EXPORT SharedDiagnosticCollector {
public:
    virtual ~SharedDiagnosticCollector() = default;

    /// The three below, in that order.
    virtual QStringList collectDiagnostics() const;

    /// The name and version of the system that is really running.
    QString macOSVersion() const;
    /// The "CFBundleShortVersionString" of the host's bundle, or "?".
    QString appVersion() const;
    /// One line for each display. Origins are lower left corners, from the main display's and with y upward.
    QString screens() const;
};

} // namespace vmk
