/*
 * Drives the downloads button, its popover and the list inside it with simulated mouse and key
 * events while real transfers run. Results are read back from the table's model, the records and
 * the painted pixels. The fixture connects the button to the manager once; the list is shown
 * through toggle(), and rows then come newest first, while the manager keeps the oldest first.
 * Column 0 of a row describes the download and column 1 cancels or restarts it.
 */
#include "Downloading.h"

#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Stands in for the application around the list. `selected` has to be set before a finished row is
// activated, as calling an empty std::function throws.
struct Host : VMKDownloadsAccessoryViewControllerDelegate {
    std::function<void(const VMKDownloadPtr&)> selected;
    bool takesTheClick = false;

    void downloadSelected(const VMKDownloadPtr& download) override { selected(download); }
    std::optional<QString> overrideEmptyText() override { return "<b>Nothing</b>"; }
    std::optional<QString> overrideEmptyButtonText() override { return "Shop"; }
    bool overrideEmptyButtonAction() override { return takesTheClick; }
};

// Members are destroyed in reverse order, so the controller goes before the host it points to.
// `list` and `table` are plain pointers obtained through the controller and must not be used once
// it has been reset.
struct DownloadViews : Downloading {
    QWidget window;
    VMKDownloadsButton* button = new VMKDownloadsButton(&window);
    Host host;
    std::unique_ptr<VMKDownloadsPopoverController> controller = std::make_unique<VMKDownloadsPopoverController>(&host);
    VMKDownloadsAccessoryViewController* list = controller->downloadsViewController();
    QTableView* table = list->findChild<QTableView*>();

    DownloadViews()
    {
        button->setDownloadManager(manager.get());
        window.resize(600, 100);
        button->move(280, 0);
        show(window);
    }

    void toggle() { controller->toggleDownloadsPopover(button); }
    QRect cell(int row, int column = 0) const { return table->visualRect(table->model()->index(row, column)); }
    QString status(int row) const
    {
        return table->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
    }

    QStringList names() const
    {
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names.append(table->model()->index(row, 0).data().toString());
        return names;
    }

    void click(int row, int column)
    {
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // table around it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(row, column).center());
        settle();
    }

    // True if either the timer or the animation is running, the two things that could keep the
    // button busy without need.
    bool buttonTicks() const
    {
        return button->findChild<QTimer*>()->isActive()
               || button->findChild<QVariantAnimation*>()->state() == QAbstractAnimation::Running;
    }
};

TEST_F(DownloadViews, StripSweepsOnlyWhileADownloadIsInProgressAndInView)
{
    const VMKThemeManager::Theme theme = std::make_shared<ReelmarkTheme>();
    button->setTheme(theme);
    EXPECT_EQ(button->contentTintColor(), theme->textColor());
    EXPECT_EQ(button->stripRect(), QRectF(10, 21, 20, 3));
    EXPECT_FALSE(buttonTicks());

    const auto download = begin(stalled());
    // Samples one pixel inside the strip, which spans x 10 to 30 and y 21 to 24, until it has the
    // given colour. Seeing two colours in turn at the same spot shows that the strip moves.
    const auto stripShows = [&](const Color& color) {
        return eventually([&] { return looksLike(color).Matches(pixel(*button, {20, 22})); });
    };
    EXPECT_TRUE(stripShows(theme->controlBrightColor()));
    EXPECT_TRUE(stripShows(theme->productBrandingColor()));

    // The download goes on while the window is hidden, but nothing may tick for a strip that
    // nobody sees.
    window.hide();
    EXPECT_FALSE(buttonTicks());
    window.show();
    EXPECT_TRUE(buttonTicks());
    manager->cancelDownload(download);
    ended(download);
    EXPECT_FALSE(button->showsStrip() || buttonTicks());

    manager->retryDownload(download);
    EXPECT_TRUE(button->showsStrip());
    // The button outlives the manager here, in the middle of a download, and has to drop its strip
    // without a final event for that download.
    manager.reset();
    EXPECT_FALSE(button->showsStrip() || buttonTicks());
}

TEST_F(DownloadViews, ListIsUpToDateAtEachOpeningAnswerAndFailure)
{
    const QUrl silent = server.route("/silent", [](auto&, auto&) {});
    begin(silent, "A");
    toggle();
    EXPECT_THAT(names(), ElementsAre("A"));
    ended(begin(QUrl("http://127.0.0.1:1"), "B"));
    EXPECT_THAT(names(), ElementsAre("B", "A"));
    halfway(begin(stalled(), "C"));
    EXPECT_THAT(names(), ElementsAre("C", "B", "A"));

    // D begins while the list is closed, so its row has to be there when the popover opens again.
    toggle();
    EXPECT_FALSE(list->isVisible());
    begin(silent, "D");
    toggle();
    EXPECT_THAT(names(), ElementsAre("D", "C", "B", "A"));

    // The manager holds A, B, C, D in this order; leaving out the first three keeps D.
    manager->setDownloads(manager->downloads().sliced(3));
    EXPECT_THAT(names(), ElementsAre("D"));
    manager.reset();
    EXPECT_FALSE(table->isVisible());
}

TEST_F(DownloadViews, RowsCancelRestartAndHandOverByPointerAndKeyboard)
{
    QList<VMKDownloadPtr> selected;
    host.selected = [&](const VMKDownloadPtr& download) { selected.append(download); };
    const auto finished = ended(begin(server.serve("/a", "abc"), "finished"));
    const auto running = halfway(begin(stalled(), "running"));
    toggle();

    // The running download is newer and so is row 0. A click on its text does nothing; the first
    // click in column 1 cancels it and the second starts it again.
    click(0, 0);
    EXPECT_TRUE(running->isDownloading());
    click(0, 1);
    ended(running);
    EXPECT_EQ(status(0), "8 bytes - Canceled");
    click(0, 1);
    EXPECT_TRUE(running->isDownloading());
    EXPECT_FALSE(status(0).contains("Canceled"));

    table->setFocus();
    // Moving the current row by keyboard must not hand the file over; Return does. The click and
    // the selection made in code below are two more ways, which gives three hand-overs of the same
    // download.
    QTest::keyClick(table, Qt::Key_Down);
    settle();
    EXPECT_THAT(selected, IsEmpty());
    QTest::keyClick(table, Qt::Key_Return);
    click(1, 0);
    table->selectionModel()->select(table->model()->index(1, 0), QItemSelectionModel::Select);
    settle();
    EXPECT_THAT(selected, ElementsAre(finished, finished, finished));
    // The selection is cleared after each hand-over; a row that stayed selected would give no new
    // selection change the next time.
    EXPECT_FALSE(table->selectionModel()->hasSelection());

    // The host may destroy the controller from inside the callback, so no code that runs after it
    // in the click may touch the list.
    host.selected = [&](const VMKDownloadPtr&) { controller.reset(); };
    click(1, 0);
    EXPECT_FALSE(controller);
}

TEST_F(DownloadViews, StatusOfARunningDownloadIsThrottledButCatchesUp)
{
    const auto download = halfway(begin(stalled({"Content-Length: 100"})));
    toggle();
    QSet<QString> texts;
    QElapsedTimer clock;
    clock.start();
    for (int size = 5; size <= 40; ++size) {
        held->write("x");
        // Waits for each byte to be counted, so that the 36 writes give 36 separate updates
        // instead of a few merged ones.
        ASSERT_TRUE(eventually([&] { return download->downloadSizeSoFar() == size; }));
        texts.insert(status(0));
    }
    // One text for each 200 ms, plus one for the start and one for a partly elapsed interval:
    // after 1000 ms at most 1000 / 200 + 2 = 7.
    EXPECT_LE(texts.size(), clock.elapsed() / 200 + 2);
    // No data follows the last byte, so the update held back by the throttle must still arrive: 4
    // + 36 = 40 bytes.
    EXPECT_TRUE(eventually([&] { return status(0) == "40 bytes of 100 bytes"; }));
}

TEST_F(DownloadViews, UnknownLengthShowsABusyBarAndTheSizeSoFar)
{
    toggle();
    const auto download = halfway(begin(stalled({})));
    EXPECT_TRUE(eventually([&] { return status(0) == "4 bytes"; }));
    EXPECT_EQ(download->progress(), 0);
    // Progress stays at 0 without a length, so only a moving bar can make two pictures of the
    // table differ.
    const QImage before = table->grab().toImage();
    EXPECT_TRUE(eventually([&] { return table->grab().toImage() != before; }));

    held->write("done");
    // With no length announced, closing the connection is what tells the client that the body is
    // complete.
    held->disconnectFromHost();
    ended(download);
    EXPECT_EQ(status(0), "8 bytes - Finished");
}

TEST_F(DownloadViews, EmptyStateOpensTheStoreUnlessTheHostTakesTheClick)
{
    toggle();
    auto* shop = list->findChild<VMKButton*>();
    const auto* text = shop->parentWidget()->findChild<QLabel*>();
    EXPECT_TRUE(shop->isVisible() && !table->isVisible());
    EXPECT_EQ(shop->title(), "Shop");
    EXPECT_EQ(text->text(), "<b>Nothing</b>");
    // Plain text shows the host's markup literally instead of rendering it.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);

    shop->click();
    host.takesTheClick = true;
    shop->click();
    // One URL after two clicks: the first opened the store, the second was taken by the host.
    EXPECT_THAT(workspace().openedURLs, ElementsAre(manager->assetStoreURL()));

    halfway(begin(stalled()));
    EXPECT_TRUE(table->isVisible() && !shop->isVisible() && !shop->isEnabled());
}

TEST_F(DownloadViews, ListCanBeReadUnderEveryTheme)
{
    ended(begin(server.serve("/a", "abc"), "A finished file"));
    ended(begin(server.serve("/b", "abc"), "Another one"));
    toggle();
    const VMKThemeManager::Theme themes[] = {VMKThemeManager::darkTheme(), std::make_shared<ReelmarkTheme>()};
    for (const VMKThemeManager::Theme& theme : themes) {
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);
        // Between the rows a faint line, and none below the last.
        const QImage rows = table->grab(cell(0).united(cell(1))).toImage();
        const int background = qGray(rows.pixel(2, 2));
        EXPECT_LT(std::abs(qGray(rows.pixel(2, cell(0).height() - 1)) - background), 16)
            << qPrintable(theme->themeKey());
        EXPECT_EQ(qGray(rows.pixel(2, rows.height() - 1)), background) << qPrintable(theme->themeKey());
        PopoverBalloon* balloon = controller->downloadsPopover()->balloon();
        // A point level with the button's centre and two pixels above the balloon's content, so
        // inside the arrow.
        const QPoint arrow(balloon->mapFromGlobal(button->mapToGlobal(button->rect().center())).x(),
                           balloon->viewport()->y() - 2);
        EXPECT_THAT(pixel(*balloon, arrow), looksLike(theme->popoverBackgroundColor()));
        EXPECT_THAT(pixel(*table, {2, 2}), looksLike(theme->popoverSecondaryColor()));

        // The row is cut two pixels short to keep the separator out of the measurement; the other
        // part is the top 30 pixels of the list.
        for (const QPixmap& part :
             {table->grab(cell(0).adjusted(0, 0, 0, -2)), list->grab({0, 0, list->width(), 30})}) {
            const QImage picture = part.toImage();
            int contrast = 0;
            // Visits the pixels row by row: in a picture 200 wide, i = 450 is x 50, y 2. The
            // corner pixel serves as background, and the strongest difference from it must exceed
            // half the grey scale.
            for (int i = 0; i < picture.width() * picture.height(); ++i) {
                const QRgb ink = picture.pixel(i % picture.width(), i / picture.width());
                contrast = std::max(contrast, std::abs(qGray(ink) - qGray(picture.pixel(0, 0))));
            }
            EXPECT_GT(contrast, 128) << qPrintable(theme->themeKey());
        }
    }
}

} // namespace
