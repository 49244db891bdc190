/*
 * Holds the comparisons that the other sources add before main starts, and runs those named on the
 * command line, or all of them without names. Each is prepared, warmed up and timed in turns, and
 * passes if the ratio of the medians is within its limit. The exit code is 0 if all pass, 1 if one
 * does not, and 2 for an unknown name.
 */
#include "Bench.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <vector>

namespace bench {

namespace {

// Made on first use, because other sources add to it during static initialisation, whose order
// between them is not fixed. The map runs comparisons in order of name.
std::map<QString, Comparison>& comparisons()
{
    static std::map<QString, Comparison> all;
    return all;
}

// Sorts its own copy. An even count gives the upper middle, 3 for {1, 2, 3, 4}; there must be at
// least one value.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

bool isWithinLimit(const Comparison& comparison)
{
    const Sides sides = comparison.prepare();
    // Both sides start with warm caches, and take turns so that the machine's moods hit them alike.
    sides.ours();
    sides.peer();
    std::vector<double> ours, peer;
    for (int run = 0; run < comparison.runs; ++run) {
        ours.push_back(sides.ours());
        peer.push_back(sides.peer());
    }

    const double ratio = median(ours) / median(peer);
    const QByteArray unit = comparison.unit.toUtf8();
    printf("%s ours=%.4g%s peer=%.4g%s ratio=%.3g limit=%g\n", qPrintable(comparison.name), median(ours),
           unit.constData(), median(peer), unit.constData(), ratio, comparison.limit);
    fflush(stdout);
    return ratio <= comparison.limit;
}

} // namespace

qint64 statusKibibytes(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        qFatal("No /proc/self/status");
    // A field that is not there gives 0.
    return QRegularExpression(field + QString(R"(:\s*(\d+))")).match(status.readAll()).captured(1).toLongLong();
}

void forgetPeakMemory()
{
    if (QFile reset("/proc/self/clear_refs"); !reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        qFatal("Could not reset the peak");
}

// The first comparison of a name stays; a second returns false.
bool add(const Comparison& comparison)
{
    return comparisons().emplace(comparison.name, comparison).second;
}

} // namespace bench

int main(int argc, char** argv)
{
    // The environment must be complete before QApplication is constructed, which picks the
    // platform and the event loop from it.
    const QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, home.path().toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The plain event loop says exactly when it waits and when it wakes, which the font menu's measure needs. A child
    // that stands for a host says otherwise.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");

    const QStringList names = QApplication::arguments().sliced(1);
    for (const QString& name : names) {
        if (!bench::comparisons().contains(name)) {
            qWarning("There is no comparison \"%s\".", qPrintable(name));
            return 2;
        }
    }

    bool allWithinLimits = true;
    // The &= below does not short-circuit, so a failed comparison does not keep later ones from
    // running.
    for (const auto& [name, comparison] : bench::comparisons()) {
        if (names.isEmpty() || names.contains(name))
            allWithinLimits &= bench::isWithinLimit(comparison);
    }
    return allWithinLimits ? 0 : 1;
}
