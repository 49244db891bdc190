/*
 * Runs the font menu controller against two plain combo boxes and a small delegate that holds the
 * font. Picks go from a combo box through the controller to the delegate, which stores the name
 * and reports the change, and that report brings the menus up to date. The families load in the
 * background, so tests either wait for the signal or check what is there before it. The recent
 * fonts live in the user defaults, which the tests read and write directly.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/menus/VMKFontMenuController.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QFontDatabase>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

struct Text : VMKFontPropertiesDelegate {
    QVariant font = "DejaVu Sans-Bold";
    // Counts only what the controller writes; a change made through become() leaves it alone. A
    // count of 0 therefore proves that the controller has not touched the font.
    int edits = 0;

    QVariant getFontName() const override { return font; }
    double getFontSize() const override { return 20; }
    void setFontName(const QString& name) override
    {
        ++edits;
        become(name);
    }
    // Plays a change from elsewhere in the program. It takes a QVariant because the value can also
    // be the marker for several fonts, which is no name.
    void become(const QVariant& name)
    {
        font = name;
        didChangeFontName();
    }
};

struct FontMenu : testing::Test {
    static QStringList titles(const QComboBox& popup)
    {
        // Separators are rows too and show up as empty strings.
        QStringList all;
        for (int row = 0; row < popup.count(); ++row)
            all << popup.itemText(row);
        return all;
    }

    static void pick(QComboBox& popup, const QString& title)
    {
        ASSERT_TRUE(titles(popup).contains(title));
        // Setting the text selects the first row that matches, so a recent font wins over its row
        // in the full list. It doesn't emit activated, which Qt sends only for a user's choice, so
        // the signal is sent by hand.
        popup.setCurrentText(title);
        Q_EMIT popup.activated(popup.currentIndex());
        settle();
    }

    static bool loads(VMKFontMenuController& controller)
    {
        // The spy hears only signals sent after it is made, so this must be called before the
        // event loop has had time to finish the loading. It gives up after 30 seconds.
        return QSignalSpy(&controller, &VMKFontMenuController::familiesLoaded).wait(30000);
    }

    QComboBox families;
    QComboBox faces;
    Text text;
};

TEST_F(FontMenu, ShowsTheFontAtOnceAndAppliesPicks)
{
    VMKFontMenuController controller(&families, &faces, &text);
    // Before the loading ends there is just the current family and a separator. The full list
    // follows from row 2, hence mid(2) below.
    EXPECT_EQ(titles(families), QStringList({"DejaVu Sans", ""}));
    EXPECT_EQ(faces.currentText(), "Bold");
    ASSERT_TRUE(loads(controller));
    EXPECT_EQ(titles(families).mid(2), installedFontFamilies());
    EXPECT_EQ(text.edits, 0);

    // Picking the family already in use keeps its bold face instead of falling back to the regular
    // one.
    pick(families, "DejaVu Sans");
    EXPECT_EQ(text.font, "DejaVu Sans-Bold");
    pick(families, "Inter");
    EXPECT_EQ(text.font, "Inter-Regular");
    EXPECT_EQ(families.currentData(Qt::FontRole).value<QFont>().family(), "Inter");
    pick(faces, "Bold");
    EXPECT_EQ(QFontInfo(controller.fontWithName(text.font)).styleName(), "Bold");
    // The latest pick stands first.
    EXPECT_EQ(UserDefaults::standard().value("recentFontsList").toStringList(), QStringList({"Inter", "DejaVu Sans"}));

    text.become("No Such Font");
    EXPECT_EQ(families.currentText(), systemFontFace().familyName);
}

TEST(FontFamilies, AreListedOnceEachByTheNameTheirUsersKnow)
{
    const QStringList families = installedFontFamilies();
    const QStringList known = QFontDatabase::families();
    EXPECT_LT(families.size(), known.size()); // C059 comes as "C059 [UKWN]" and "C059 [urw]"
    EXPECT_EQ(QSet(families.begin(), families.end()).size(), families.size());
    for (const QString& family : known) {
        // Cuts the foundry off: "C059 [urw]" becomes "C059", and a name without brackets stays
        // whole.
        const QString name = family.section(" [", 0, 0);
        EXPECT_TRUE(families.contains(name)) << qPrintable(family);
        EXPECT_EQ(fontFaceWithName(name)->familyName, name) << qPrintable(family);
    }
    for (const QString& family : families)
        EXPECT_FALSE(family.contains('[') || family.endsWith(' ')) << qPrintable(family);
}

TEST_F(FontMenu, MarksSeveralFontsWithoutEverApplyingTheMarker)
{
    VMKFontMenuController controller(&families, &faces, &text);
    QComboBox familiesAlone;
    // Both controllers serve the same delegate, so a pick in one menu has to show in the other's
    // popups.
    VMKFontMenuController withoutFaces(&familiesAlone, nullptr, &text);
    ASSERT_TRUE(loads(withoutFaces));
    pick(familiesAlone, "DejaVu Sans");

    text.become(QVariant::fromValue(BindingSelectionMarker::MultipleValues));
    EXPECT_EQ(families.currentText(), "-");
    EXPECT_EQ(titles(faces), QStringList{"-"});
    pick(familiesAlone, "-");
    pick(faces, "-");
    // Covers the earlier pick of "DejaVu Sans" as well: choosing the current family again writes
    // nothing.
    EXPECT_EQ(text.edits, 0);

    pick(familiesAlone, "Inter");
    // Without a faces popup the bare family name is written, where the pair of popups writes
    // "Inter-Regular".
    EXPECT_EQ(text.font, "Inter");
    EXPECT_EQ(faces.currentText(), "Regular");
    EXPECT_FALSE(titles(families).contains("-"));
}

TEST_F(FontMenu, CutsALongStoredListToFiveAtTheNextPick)
{
    // The point among the names is no string and has to be skipped. The seven names left are more
    // than the list keeps.
    UserDefaults::standard().setValue("recentFontsList", QVariantList{"A", QPoint(), "B", "C", "D", "E", "F", "G"});
    VMKFontMenuController controller(&families, nullptr, nullptr);
    // The two spaces before the dash surround the separator's empty title. With no delegate there
    // is no font to show, so the dash stands there.
    EXPECT_EQ(titles(families).join(' '), "A B C D E F G  -");
    EXPECT_FALSE(families.itemData(0, Qt::FontRole).isValid());

    controller.maintainRecentItemsWithLastSelectedFamily("C");
    // C moves to the front, the others keep their order, and F and G fall off after the fifth.
    EXPECT_EQ(titles(families).join(' '), "C A B D E  -");
    EXPECT_EQ(UserDefaults::standard().value("recentFontsList").toStringList().join(' '), "C A B D E");
}

TEST_F(FontMenu, SurvivesTheEndOfAnyPartyWhileTheFamiliesLoad)
{
    auto popup = std::make_unique<QComboBox>();
    auto edited = std::make_unique<Text>();
    VMKFontMenuController controller(popup.get(), &faces, edited.get());
    settle(); // starts the reader
    // The order matters: the popup goes first, then the delegate reports a change to a controller
    // without its families popup, then the delegate goes too and a face is picked with nobody to
    // receive it.
    popup.reset();
    edited->become("Inter");
    edited.reset();
    pick(faces, "Bold");

    delete new VMKFontMenuController(&families, nullptr, &text);
    // The controller is already deleted, yet its popup still has to receive the whole list. The
    // rows above the list make the count larger than the number of families.
    EXPECT_TRUE(eventually([&] { return families.count() > installedFontFamilies().size(); }));
}

} // namespace
