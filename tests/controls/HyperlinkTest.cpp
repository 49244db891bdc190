#include "harness/StandIns.h"

#include <VelmoraKit/controls/views/HyperlinkTextField.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/windows/Alert.h>

#include <QAccessible>

using namespace vmk;
using namespace vmk::test;
using Field = HyperlinkTextField;

namespace {

const QString url = "https://example.com/a";

// Links in square brackets.
QString marked(const std::optional<AttributedString>& text)
{
    QString result = text ? "" : "nothing";
    // The text is named in the loop's head so that it outlives the runs taken from it. A missing
    // text reads "nothing", while one that is there but empty reads as an empty string.
    for (const AttributedString value = text.value_or(AttributedString()); const auto& run : value.runs())
        result += run.attributes.link.isEmpty() ? run.text : '[' + run.text + ']';
    return result;
}

TEST(Hyperlink, BuildsLinkedText)
{
    // An empty or missing link text falls back to the address, and an address that doesn't parse
    // leaves the text unlinked. The link text must occur in its exact case, so "see This" gives
    // nothing. When it does occur, the link goes to the first match in any case and is written as
    // given: "This or this" becomes "[this] or this".
    const std::pair<std::optional<AttributedString>, QString> cases[] = {
        {Field::createHyperlinkStringWithFirstString("a ", "b", url, " c"), "a [b] c"},
        {Field::createHyperlinkStringWithLinkString("", url), '[' + url + ']'},
        {Field::createHyperlinkStringWithLinkString("b", ""), "nothing"},
        {Field::createHyperlinkStringWithLinkString("b", "http://no url"), "b"},
        {Field::createHyperlinkStringWithString("  see this now", "this", url), "see [this] now"},
        {Field::createHyperlinkStringWithString("This or this", "this", url), "[this] or this"},
        {Field::createHyperlinkStringWithString("see This", "this", url), "nothing"},
        {Field::createHyperlinkStringWithString("unused", std::nullopt, url), '[' + url + ']'},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(marked(text), expected);
}

TEST(Hyperlink, HasItsRectanglesWhereTheLinkIsDrawnNow)
{
    Field field;
    field.resize(140, 120);
    // An earlier text with one rectangle comes first, so that rectangles kept from it would show
    // up below.
    field.setAttributedStringValue(*Field::createHyperlinkStringWithLinkString("old", url));
    ASSERT_EQ(field.hyperlinkInfos().size(), 1);
    field.setAlignment(Qt::AlignCenter);
    field.setAttributedStringValue(*Field::createHyperlinkStringWithFirstString("One\nand ", "a link that has to wrap",
                                                                                url, " end", true, Qt::red));

    const auto infos = field.hyperlinkInfos();
    // One link, but it wraps in a field 140 wide and so has a rectangle for each of its two lines.
    ASSERT_EQ(infos.size(), 2);
    const QImage image = field.grab().toImage();
    QRect ink[2];
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Picks out the red of the link's text. The limits leave room for smoothed edges but
            // shut out text in other colours.
            if (qRed(image.pixel(x, y)) > 240 && qGreen(image.pixel(x, y)) < 80 && qBlue(image.pixel(x, y)) < 80)
                ink[y >= infos[1].rect.top()] |= QRect(x, y, 1, 1);
        }
    }
    for (const int line : {0, 1}) {
        EXPECT_TRUE(infos[line].rect.toAlignedRect().contains(ink[line])) << line;
        // Containment alone would also accept a rectangle as wide as the field, so the width is
        // held to within 6 pixels of the ink.
        EXPECT_NEAR(infos[line].rect.width(), ink[line].width(), 6) << line;
    }
    field.setText("plain");
    EXPECT_TRUE(field.hyperlinkInfos().isEmpty());
}

TEST(Hyperlink, OpensOnceForAWholeClickAndWarnsUntilToldNotTo)
{
    AnsweredAlerts user;
    Field field;
    field.resize(200, 30);
    field.setText("link");
    field.setAttributedStringValueWithLinkString(url, true);
    const QPoint link = field.hyperlinkInfos().at(0).rect.center().toPoint();

    // A press beside the link and a release on it is no click, so only the full click that follows
    // may open the address.
    QTest::mousePress(&field, Qt::LeftButton, {}, {190, 15});
    QTest::mouseRelease(&field, Qt::LeftButton, {}, link);
    QTest::mouseClick(&field, Qt::LeftButton, {}, link);
    EXPECT_EQ(workspace().openedURLs, QList{QUrl(url)});

    field.setShowThirdPartyWarning(true);
    // Both numbers are running totals, and opened starts at 1 from the click above. Only answer 0
    // opens the address, and the flag to stop asking counts only together with it: the first two
    // clicks set the flag without opening, and the third still asks. After {0, true} the last
    // click opens without a question, so asked stays at 4.
    const std::tuple<AlertResponse, int, int> clicks[] = {
        {{1, true}, 1, 1}, {{-1, true}, 2, 1}, {{0, false}, 3, 2}, {{0, true}, 4, 3}, {{1, false}, 4, 4}};
    for (const auto& [answer, asked, opened] : clicks) {
        user.answer = answer;
        QTest::mouseClick(&field, Qt::LeftButton, {}, link);
        EXPECT_EQ(user.shown.size(), asked);
        EXPECT_EQ(workspace().openedURLs.size(), opened);
    }
}

// Assistive tools see each link as a link, which they press as the keys do, through the warning.
TEST(Hyperlink, ShowsItsLinksToAssistiveToolsWhichPressThem)
{
    AnsweredAlerts user;
    Field field;
    field.setAttributedStringValue(
        *HyperlinkTextField::createHyperlinkStringWithString("See the guide.", "guide", url));
    field.setShowThirdPartyWarning(true);
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(&field);
    ASSERT_EQ(text->childCount(), 1);
    QAccessibleInterface* link = text->child(0);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "guide");
    EXPECT_EQ(text->text(QAccessible::Name), "See the guide.");

    user.answer = {0, false};
    // The press returns before the alert runs, so that the assistive tool isn't held up by a
    // question to the user. The address is opened later from the event loop, hence the wait below.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(workspace().openedURLs.isEmpty()) << "The press waits for the tool's call to return";
    EXPECT_TRUE(eventually([] { return workspace().openedURLs == QList{QUrl(url)}; }));
    EXPECT_EQ(user.shown.size(), 1);
}

} // namespace
