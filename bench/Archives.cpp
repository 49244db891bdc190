/*
 * Measures how the time to archive a gradient grows with its colours, and the peak memory that
 * writing and reading a large archive add, beside a Python peer. For memory, the program starts
 * itself again with a comparison's name as argument and the work in an environment variable. That
 * child measures while it prepares the comparison, prints one number and exits; the parent parses
 * the number.
 */
#include "Bench.h"

#include <VelmoraKit/appearance/Archiving.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vmk;
using namespace bench;

namespace {

// Spreads i in base 256 over red, green and blue, so that up to 2^24 colours all differ: i = 300
// gives (44, 1, 0).
VMKGradient gradientOf(int colorCount)
{
    QList<Color> colors;
    colors.reserve(colorCount);
    for (int i = 0; i < colorCount; ++i)
        colors.append(Color::rgb8(i % 256, i / 256 % 256, i / 65536));
    return {colors, VMKGradientStyle::linear, 90};
}

// Storing a gradient takes time in proportion to its colours: ten times the colours, about ten times the time.
Measure storing(int colorCount)
{
    // The gradient is built once, with the closure, and stays out of the time.
    return [gradient = gradientOf(colorCount)] { return milliseconds([&] { archivedDataWithObject(gradient); }); };
}

// What writing or reading an archive adds to a fresh process's peak memory, in MB: ours in a child of this program,
// the peer's in Python. Each starts from what a caller has: the colours, or the archive's bytes.
constexpr auto childVariable = "VMK_BENCH_ARCHIVE";
constexpr int largeColorCount = 200'000;

double peakMegabytes(const QString& program, const QStringList& arguments, const QString& work = {})
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!work.isEmpty())
        environment.insert(childVariable, work);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    child.waitForFinished(-1);
    bool isNumber = false;
    const double kibibytes = child.readAllStandardOutput().trimmed().toDouble(&isNumber);
    if (child.exitCode() != 0 || !isNumber)
        qFatal("The measure of %s failed", qPrintable(program));
    // The output counts as KiB, the result in millions of bytes: 1000 becomes 1.024.
    return kibibytes * 1024 / 1e6;
}

[[noreturn]] void measureIfAsked()
{
    const QStringList words = qEnvironmentVariable(childVariable).split(' ');
    QFile file(words.value(1));
    if (words.size() != 2 || !file.open(QIODevice::ReadOnly))
        qFatal("Nothing to measure");
    qint64 before = 0;
    if (words[0] == "write") {
        // The gradient exists before the first reading, so that only archiving it counts; below,
        // the archive's bytes are read first for the same reason.
        const VMKGradient gradient = gradientOf(largeColorCount);
        before = statusKibibytes("VmRSS");
        forgetPeakMemory();
        if (!archivedDataWithObject(gradient))
            qFatal("Not written");
    } else {
        const QByteArray data = file.readAll();
        before = statusKibibytes("VmRSS");
        forgetPeakMemory();
        if (unarchivedGradient(data)->colors.size() != largeColorCount)
            qFatal("Not read");
    }
    printf("%lld\n", std::max<qint64>(1, statusKibibytes("VmHWM") - before));
    // _exit does not flush stdio's buffers, so the number would be lost without this.
    fflush(stdout);
    _exit(0);
}

Sides memory(const QString& work)
{
    if (qEnvironmentVariableIsSet(childVariable))
        measureIfAsked();
    const auto folder = std::make_shared<QTemporaryDir>();
    const QString path = folder->filePath("large");
    if (QFile file(path);
        !file.open(QIODevice::WriteOnly) || !file.write(*archivedDataWithObject(gradientOf(largeColorCount))))
        qFatal("Could not write the archive");
    // Must match the names added below, since main in the child refuses a name that it does not
    // know.
    const QString name = work == "write" ? "archive-write-memory" : "archive-read-memory";
    // The body does not use the folder, so [=] alone would not capture it, and the archive would
    // be deleted as soon as memory() returns.
    return {[=, folder = folder] {
                return peakMegabytes(QCoreApplication::applicationFilePath(), {name}, work + ' ' + path);
            },
            [=] {
                return peakMegabytes("python3", {VMK_BENCH_DIR "/archive_peer.py", work, path});
            }};
}

const bool added = add({"archive-growth", 15,
                        [] {
                            return Sides{storing(40000), storing(4000)};
                        },
                        5})
                   && add({"archive-write-memory", 0.6, [] { return memory("write"); }, 3, "MB"})
                   && add({"archive-read-memory", 0.5, [] { return memory("read"); }, 3, "MB"});

} // namespace
