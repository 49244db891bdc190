/*
 * Renders gallery pages to PNG files, theme by theme, and stops at the first failure. Each page is
 * created afresh after its theme is in force, shown, given its size while events run, and grabbed
 * once it is ready.
 */
#include "Screenshots.h"

#include "Themes.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

using namespace std::chrono_literals;

namespace gallery {

namespace {

constexpr int pageWidth = 900;

void letEventsRun()
{
    QEventLoop loop;
    QTimer::singleShot(50ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool writeScreenshot(const PageEntry& entry, const QString& path)
{
    const std::unique_ptr<Page> page(entry.create());
    page->show();
    const QDeadlineTimer deadline(30s);
    do {
        letEventsRun();
        // A page is 900 wide unless its content needs more: a minimum of 1000 gives 1000.
        const int width = std::max(pageWidth, page->minimumSizeHint().width());
        page->resize(width, page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height());
        letEventsRun();
    } while (!page->isReady() && !deadline.hasExpired());

    // The first focus is the window's doing, not the page's.
    if (QWidget* focused = page->focusWidget())
        focused->clearFocus();
    // The loop also ends when the 30 seconds are over, so readiness is asked again: a page still
    // waiting counts as a failure and leaves no picture.
    return page->isReady() && page->grab().save(path);
}

} // namespace

bool writeScreenshots(const QList<PageEntry>& entries, const QStringList& themeKeys, const QDir& folder)
{
    folder.mkpath(".");
    for (const QString& key : themeKeys) {
        useTheme(key);
        for (const PageEntry& entry : entries) {
            const QString path = folder.filePath(entry.name + '-' + key.toLower() + ".png");
            if (!writeScreenshot(entry, path)) {
                qWarning("Could not write %s", qPrintable(path));
                return false;
            }
        }
    }
    printf("The pictures are in %s\n", qPrintable(folder.absolutePath()));
    return true;
}

} // namespace gallery
