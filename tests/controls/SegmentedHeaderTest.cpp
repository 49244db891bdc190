/*
 * Clicks, draws, edits and configures a segmented header, and checks its selection, sort arrow,
 * borders and titles. The fixture's three segments share 300 pixels, so each is 100 wide and a
 * click's x tells its segment. The menu tests store their choices in the standard user defaults
 * and read the segments back through the titles.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/buttons/VMKSegmentedControl.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QMenu>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

struct SegmentedHeader : testing::Test {
    VMKSegmentedControl header;

    SegmentedHeader()
    {
        header.resize(300, 24);
        for (const char* title : {"A", "B", "D"})
            header.addButtonSegment(title);
    }

    QString titles() const
    {
        QString joined;
        for (const Segment& segment : header.buttons())
            joined += segment.title;
        return joined;
    }
};

TEST_F(SegmentedHeader, TurnsItsArrowAtTheFirstAndAtARepeatedSelection)
{
    // Each click or Space reaches segmentSelected() through this connection, and that is where
    // selection and arrow are checked.
    QObject::connect(&header, &QAbstractButton::clicked, &header, &VMKSegmentedControl::segmentSelected);
    // Each entry is x, segment, arrow. The second click on segment 2 turns the arrow from 0 to 1,
    // while moving to another segment keeps it. The click at 100 falls on a border and changes
    // nothing, or the repeated segment 0 would have turned the arrow.
    const std::tuple<int, int, int> clicks[] = {{250, 2, 0}, {250, 2, 1}, {50, 0, 1}, {100, 0, 1}, {150, 1, 1}};
    for (const auto& [x, segment, arrow] : clicks) {
        QTest::mouseClick(&header, Qt::LeftButton, {}, {x, 12});
        EXPECT_EQ(header.selectedSegment(), segment) << x;
        EXPECT_EQ(header.sortArrowState(), arrow) << x;
    }
    const QImage down = header.grab().toImage();
    QTest::keyClick(&header, Qt::Key_Space);
    EXPECT_EQ(header.sortArrowState(), 0);
    EXPECT_NE(header.grab().toImage(), down);
    EXPECT_EQ(header.accessibleName(), "Segmented Control, B selected");

    header.setSelectedSegment(9);
    EXPECT_EQ(header.accessibleName(), "");
    EXPECT_EQ(header.adjustedSelectedSegment(), VMKSegmentedControl::notFound);
}

TEST_F(SegmentedHeader, ShowsItsBorderAroundAndBetweenTheSegments)
{
    const auto borderColumns = [&] {
        const QImage image = header.grab().toImage();
        QList<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, 1) == Qt::black)
                columns.append(x);
        }
        return columns;
    };
    EXPECT_EQ(borderColumns(), QList({0, 100, 200, 299}));
    header.resize(302, 24);
    // The segments keep whole widths of 100, and the last one takes the two extra pixels.
    EXPECT_EQ(borderColumns(), QList({0, 100, 200, 301}));
    header.setDrawsBorderOutline(false);
    EXPECT_EQ(borderColumns(), QList({99, 199}));

    VMKSegmentedControl empty;
    empty.resize(40, 24);
    // With no segments there is nothing to select, and the call must still return normally.
    empty.segmentSelected();
    EXPECT_THAT(pixel(empty, {5, 5}), looksLike(Qt::black));
}

TEST_F(SegmentedHeader, EditsSegmentsByPosition)
{
    header.setButtontitle1("B"); // in use
    header.setButtontitle2("X");
    // The numbered setters count from 1. There is no fifth segment, so the title goes to the end,
    // as the fourth. Below, setButtonTitle() counts from 0 and refuses 4.
    header.setButtontitle5("E"); // appended
    EXPECT_EQ(titles(), "AXDE");
    EXPECT_FALSE(header.setButtonHasBadge(true, -1));
    EXPECT_FALSE(header.setButtonTitle("F", 4));
    header.setButtonToolTip4("Last");
    // Four segments are 75 wide each, so x = 230 lies in the last, which starts at 225.
    EXPECT_EQ(header.toolTipAt({230, 5}), "Last");
}

TEST_F(SegmentedHeader, ShowsAndHidesSegmentsFromItsMenu)
{
    header.setAllButtonsOrdered({"A", "B", "C", "D"});
    header.setConfigurationMenuItems({{"C", "showsC"}, {"B", "showsB"}});
    header.setSelectedSegment(2);
    // D is third among the shown segments but fourth in the full order, which still counts the
    // hidden C.
    EXPECT_EQ(header.adjustedSelectedSegment(), 3);
    QSignalSpy actions(&header, &QAbstractButton::clicked);
    // The items follow the full order and not the list given above, so 0 is B and 1 is C.
    const auto choose = [&](int item) { header.menuForEvent()->actions().at(item)->trigger(); };

    choose(1);
    EXPECT_EQ(titles(), "ABCD");
    EXPECT_TRUE(UserDefaults::standard().boolForKey("showsC"));
    EXPECT_TRUE(header.menuForEvent()->actions().at(1)->isChecked());
    EXPECT_TRUE(actions.isEmpty());
    choose(1); // the selected one
    EXPECT_FALSE(UserDefaults::standard().boolForKey("showsC"));
    choose(0);
    // With B hidden, position 2, C's place in the full order, is the end of "AD".
    choose(1);
    EXPECT_EQ(titles(), "ADC");
    EXPECT_EQ(actions.size(), 1);
}

TEST_F(SegmentedHeader, MayBeDestroyedByAChoiceInItsMenu)
{
    const QPointer doomed = new VMKSegmentedControl;
    doomed->addButtonSegment("A");
    doomed->setAllButtonsOrdered({"A"});
    doomed->setConfigurationMenuItems({{"A", "showsA"}});
    QObject::connect(doomed, &QAbstractButton::clicked, [&] { delete doomed; });
    show(*doomed);
    QContextMenuEvent request(QContextMenuEvent::Mouse, {5, 5}, doomed->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(doomed, &request);

    const QPointer menu = doomed->findChild<QMenu*>();
    menu->setActiveAction(menu->actions().first());
    // The choice deletes the header while the menu is still handling this key. The menu has to
    // outlive its parent until the event loop runs again.
    QTest::keyPress(menu, Qt::Key_Return);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(menu) << "it was still in use";
    settle();
    EXPECT_FALSE(menu);
}

} // namespace
