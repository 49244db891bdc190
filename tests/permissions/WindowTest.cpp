/*
 * Puts real permissions windows on screen, filled with permissions whose status the test controls,
 * and checks their texts, sizes, colours, tab order, callbacks and lifetimes. A test builds a
 * Window, which opens the real one at construction and deletes it at the end, then reaches its
 * rows by index and clicks what they offer. The rows take up a status some time after it is set,
 * so a test waits with eventually or comesToShow before it relies on a row's content. Where a fake
 * desktop, a latch or a list of calls is shared with the window, it is declared first and so
 * outlives it.
 */
#include "harness/ShownTexts.h"
#include "harness/StandIns.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKTestTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/permissions/PermissionCell_p.h>
#include <VelmoraKit/permissions/PermissionKinds.h>
#include <VelmoraKit/permissions/PermissionsWindowController.h>
#include <VelmoraKit/platform/core/Tasks.h>

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>

#include <latch>

using namespace vmk;
using namespace vmk::test;
using enum PermissionStatus;
using testing::UnorderedElementsAre;

namespace {

std::shared_ptr<VMKPermission> permission(const QString& title, PermissionStatus status, bool isDownload = false)
{
    auto made = std::make_shared<VMKPermission>();
    made->setTitle(title);
    made->setStatus(status);
    made->setRequiresDownload(isDownload);
    return made;
}

// Owns one shown permissions window for the length of a test. Both callbacks may be left empty.
struct Window {
    explicit Window(const PermissionList& permissions, VMKPermission::Callback help = {},
                    VMKPermission::Callback done = {})
        : widget(PermissionsWindowController::showAndReturnPermissionsWindow("<b>Title", "Why", permissions, nullptr,
                                                                             help, done))
    {
    }
    ~Window() { delete widget; }

    // The index counts rows in the order of the widget tree, where downloads come after all other
    // permissions, whatever their place in the list. It must be in range, as at() does not check
    // it in a release build.
    PermissionCell* row(int index) const { return widget->findChildren<PermissionCell*>().at(index); }
    // Matches a whole text, not a part of one, so "1 of 2 Enabled" has to be spelled out in full.
    bool comesToShow(const QString& text) const
    {
        return eventually([&] { return shownTexts(widget).contains(text); });
    }

    // Turns null when the window is deleted by someone else, such as a done callback, and deleting
    // null in the destructor then does nothing. A plain pointer would be deleted twice.
    const QPointer<QWidget> widget;
};

TEST(PermissionsWindow, RowsShowWhatTheirStatusCallsFor)
{
    const auto parent = permission("Parent", disabled);
    const auto child = permission("Child", enabled);
    parent->addChild(child);
    // Eight entries become seven rows: the null gets none, and the child, which is both listed and
    // added to its parent, gets one.
    const Window window({permission("New", notRequested), permission("Driver", notRequested, true),
                         permission("Denied", disabled), permission("Unsure", unknown), parent, child,
                         permission("Codec", enabled, true), nullptr});
    ASSERT_TRUE(eventually([&] {
        // A row keeps the status it last read, so the wait ends when each row's copy equals what
        // its permission now says.
        return std::ranges::all_of(window.widget->findChildren<PermissionCell*>(), [](const PermissionCell* row) {
            return row->permissionStatus() == row->permission().status();
        });
    }));
    settle();

    // In row order: Driver was listed second but is row 5, because it is a download. Parent is
    // disabled, yet shows neither a status nor a button, as it has a child.
    const QStringList expected[] = {
        {"New", "Enable"},
        {"Denied", "Disabled", "Edit System Permissions"},
        {"Unsure", "Edit System Permissions"},
        {"Parent"},
        {"Child", "Enabled!"},
        {"Driver", "Download"},
        {"Codec", "Enabled!"},
    };
    for (int row = 0; const QStringList& texts : expected)
        EXPECT_THAT(shownTexts(window.row(row++)), testing::UnorderedElementsAreArray(texts));
    // Child and Codec are the two enabled ones. Parent is counted among the seven although its row
    // shows only a title.
    EXPECT_THAT(shownTexts(window.widget),
                testing::IsSupersetOf<QString>({"Recommended Downloads:", "2 of 7 Enabled"}));

    EXPECT_EQ(window.row(4)->height(), 50);
    // Neighbouring rows take turns between two background colours.
    EXPECT_THAT(pixel(*window.row(1), {5, 5}), looksLike(palette::surface_base()));
    EXPECT_THAT(pixel(*window.row(2), {5, 5}), looksLike(palette::surface_low()));
    const QScrollArea* downloads = window.widget->findChildren<QScrollArea*>().at(1);
    EXPECT_EQ(downloads->height(), 70);
    // The maximum of a scroll bar is the length that does not fit, so 70 beyond a view of 70 means
    // that the two download rows take 140 together.
    EXPECT_EQ(downloads->verticalScrollBar()->maximum(), 70);
}

TEST(PermissionsWindow, RowAndCountFollowAskingAndFixing)
{
    FakePrivacy desktop;
    const auto driver = permission("Driver", notRequested, true);
    const Window window({std::make_shared<VMKMicrophonePermission>(), driver});
    window.row(0)->enablePermissionButton()->click();
    // The answer has to be in place before the prompt ends, since the row reads the status
    // afterwards.
    desktop.audio = CaptureAuthorization::Denied;
    desktop.endPrompt();
    ASSERT_TRUE(window.comesToShow("Disabled"));

    // Access is granted without a prompt this time, as it would be in the system settings, and the
    // row has to notice after its link was clicked.
    desktop.audio = CaptureAuthorization::Authorized;
    window.row(0)->editSystemPermissionsLink()->click();
    EXPECT_TRUE(window.comesToShow("1 of 2 Enabled"));
    EXPECT_EQ(desktop.panes.size(), 1);

    // The status changes off the main thread, and the row and the count must still follow. The
    // task holds its own share of the driver.
    inBackground([driver] { driver->setStatus(enabled); });
    EXPECT_TRUE(window.comesToShow("2 of 2 Enabled"));
}

TEST(PermissionsWindow, TabGoesThroughTheRowsInReadingOrderAndThenTheFooter)
{
    const Window window(
        {permission("New", notRequested), permission("Denied", disabled), permission("Driver", notRequested, true)},
        [] {});
    show(*window.widget);
    // The rows show their buttons once they have read their status.
    ASSERT_TRUE(window.comesToShow("Download") && window.comesToShow("Edit System Permissions"));
    // Done is the last stop, so the first Tab wraps round to the first row and five steps make one
    // full circle.
    buttonTitled(window.widget, "Done")->setFocus();
    QStringList visited;
    for (int step = 0; step < 5; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focused = QApplication::focusWidget();
        const auto* button = qobject_cast<const QAbstractButton*>(focused);
        // The accessible name is compared because the help button shows just "?". Focus on
        // something other than a button is recorded by its class, so that a failure tells where it
        // went.
        visited << (button ? QAccessible::queryAccessibleInterface(const_cast<QAbstractButton*>(button))
                                 ->text(QAccessible::Name)
                    : focused ? focused->metaObject()->className()
                              : "nothing");
    }
    EXPECT_THAT(visited, testing::ElementsAre("Enable", "Edit System Permissions", "Download", "Help", "Done"));
}

TEST(PermissionsWindow, OnlyDoneCompletesAndOnlyAfterClosing)
{
    QStringList calls;
    const Window plain({}, {}, [&] { calls << "closed otherwise"; });
    EXPECT_THAT(shownTexts(plain.widget), UnorderedElementsAre("<b>Title", "Why", "0 of 0 Enabled", "Done"));
    EXPECT_EQ(plain.widget->maximumSize(), QSize(770, 700));
    // Closing by other means than Done must not call the done callback, and it deletes the window,
    // as the last check shows.
    plain.widget->close();

    const Window window(
        {}, [&] { calls << "help"; },
        [&] {
            // The callback refers to the window it is passed to, which works because it runs only
            // after construction, on the click. It also deletes that window, so whoever calls it
            // may not touch the window afterwards.
            calls << (window.widget->isVisible() ? "too early" : "done");
            delete window.widget;
        });
    buttonTitled(window.widget, "?")->click();
    buttonTitled(window.widget, "Done")->click();
    settle();
    EXPECT_THAT(calls, testing::ElementsAre("help", "done"));
    EXPECT_FALSE(plain.widget);
}

TEST(PermissionsWindow, MayBeClosedDuringAPromptAPollAndARead)
{
    // Its status blocks in a background read until the gate opens, but returns at once on the main
    // thread, which has to open that gate. The destructor checks that a background read does not
    // drop the last reference on its own thread.
    struct Slow : VMKPermission {
        explicit Slow(std::latch& gate)
            : gate(gate)
        {
        }
        ~Slow() override { EXPECT_TRUE(isMainThread()); }
        PermissionStatus status() const override
        {
            if (!isMainThread())
                gate.wait();
            return enabled;
        }
        std::latch& gate;
    };
    FakePrivacy desktop;
    std::latch gate(1);
    PermissionList permissions{std::make_shared<VMKWebcamPermission>(), std::make_shared<VMKScreenCapturePermission>(),
                               std::make_shared<Slow>(gate)};
    const std::vector<std::weak_ptr<VMKPermission>> watched(permissions.cbegin(), permissions.cend());
    // The exchange leaves the test's own list empty. Any strong reference kept here would stop the
    // weak pointers from expiring.
    const Window window(std::exchange(permissions, {}));
    window.row(0)->enablePermissionButton()->click();
    window.row(1)->enablePermissionButton()->click();
    window.widget->close();
    settle();

    // The read and the prompt finish only now, after the window was closed, and must still let go
    // of every permission.
    gate.count_down();
    desktop.endPrompt();
    EXPECT_TRUE(eventually([&] { return std::ranges::all_of(watched, &std::weak_ptr<VMKPermission>::expired); }));
}

TEST(PermissionsWindow, MayBeShownFromAnotherThread)
{
    const auto shown =
        backgroundResult([] { return PermissionsWindowController::showAndReturnPermissionsWindow("", "", {}); });
    // Qt widgets belong to the main thread, so blocking here in result() before the task is
    // finished could keep the window from being made.
    ASSERT_TRUE(eventually([&] { return shown.isFinished(); }));
    EXPECT_TRUE(shown.result()->isVisible());
    EXPECT_EQ(shown.result()->windowTitle(), "System Permissions");
    delete shown.result();
}

// The contrast of the text in a part of the window with what it stands on, the colour of most of its pixels.
double textContrast(QWidget& part)
{
    const QImage shown = grabAround(part, 0);
    QHash<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            ++counts[shown.pixel(x, y)];
    }
    // The image must have at least one pixel, since the maximum of an empty range is undefined.
    const QRgb ground = std::ranges::max(counts.keys(), {}, [&](QRgb color) { return counts[color]; });
    // 1 is the lowest ratio there is, so a part without visible text fails the check. Smoothed
    // edges of letters lie between text and ground, and the highest ratio therefore stands for the
    // text itself.
    double most = 1;
    for (const QRgb color : counts.keys())
        most = std::max(most, contrastRatio(QColor(color), QColor(ground)));
    return most;
}

// The link reads as body text must, by 4.5:1, on the rows of both colours and in every theme.
TEST(PermissionsWindow, TheLinkReadsOnEveryRowInEveryTheme)
{
    for (const auto& theme : {VMKThemeManager::lightTheme(), VMKThemeManager::darkTheme(),
                              VMKThemeManager::Theme(std::make_shared<ReelmarkLightTheme>()),
                              VMKThemeManager::Theme(std::make_shared<ReelmarkTheme>()),
                              VMKThemeManager::Theme(std::make_shared<VMKTestTheme>())}) {
        SCOPED_TRACE(theme->themeKey().toStdString());
        // Appearance and theme are set before the window is built, so that it starts out in them.
        setApplicationAppearance(theme->popoverAppearance());
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);
        const Window window(
            {permission("First", enabled), permission("Denied", disabled), permission("Unsure", unknown)});
        ASSERT_TRUE(window.comesToShow("Disabled"));
        ASSERT_TRUE(window.comesToShow("Edit System Permissions"));
        settle();
        // Rows 1 and 2 both show the link and, being neighbours, cover both row colours. Row 0 is
        // enabled and has no link.
        for (const int row : {1, 2}) {
            SCOPED_TRACE(row);
            EXPECT_GE(textContrast(*window.row(row)->editSystemPermissionsLink()), 4.5);
        }
    }
}

} // namespace
