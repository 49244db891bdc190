/*
 * Assembles the diagnostic report as plain text: the getters keep no state and ask Qt and the
 * host's bundle afresh on each call.
 */
#include <VelmoraKit/support/SharedDiagnosticCollector.h>

#include <VelmoraKit/support/HostSystem_p.h>

#include <QGuiApplication>
#include <QScreen>

namespace vmk {

QStringList SharedDiagnosticCollector::collectDiagnostics() const
{
    return {macOSVersion(), appVersion(), screens()};
}

QString SharedDiagnosticCollector::macOSVersion() const
{
    return systemName("macOS") + ": " + QSysInfo::prettyProductName() + ", kernel " + QSysInfo::kernelVersion();
}

QString SharedDiagnosticCollector::appVersion() const
{
    const std::optional<AppBundle> host = hostBundle();
    // No host bundle and a bundle without the key both end as nullopt, so either one prints the
    // question mark.
    return "App Version: " + (host ? host->infoString("CFBundleShortVersionString") : std::nullopt).value_or("?");
}

QString SharedDiagnosticCollector::screens() const
{
    QStringList lines;
    for (const QScreen* screen : QGuiApplication::screens())
        lines.append(displayLine(screen->name(), screen->geometry(), QGuiApplication::primaryScreen()->geometry()));
    return lines.join('\n');
}

} // namespace vmk
