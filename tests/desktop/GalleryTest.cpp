#include "Desktop.h"

#include "GalleryWindow.h"
#include "Page.h"
#include "Themes.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/menus/MenuHelpers.h>
#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <map>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

// The share of the pixels in the rectangle that are the same in both pictures.
double sameShare(const QImage& one, const QImage& other, const QRect& rect)
{
    const QRect area = rect & one.rect();
    int same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            same += one.pixel(x, y) == other.pixel(x, y);
    }
    return area.isEmpty() ? 0 : double(same) / (area.width() * area.height());
}

// Its position in the gallery's list; -1 for a name that no page has.
int pageIndex(const QString& name)
{
    const auto entry = std::ranges::find(gallery::pages(), name, &gallery::PageEntry::name);
    return entry == gallery::pages().end() ? -1 : int(entry - gallery::pages().begin());
}

// A page as the gallery's pictures show it; null for a name that no page has.
std::unique_ptr<gallery::Page> openPage(const QString& name)
{
    const int index = pageIndex(name);
    if (index < 0)
        return nullptr;
    std::unique_ptr<gallery::Page> page(gallery::pages().at(index).create());
    page->resize(900, page->sizeHint().height());
    show(*page);
    return page;
}

// What the page shows above its caption.
QWidget* captionedBy(const QWidget& page, const QString& caption)
{
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text() == caption)
            return label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0);
    }
    ADD_FAILURE() << "no caption " << qPrintable(caption);
    return nullptr;
}

// The contrast of a badge's text, the colour farthest from its fill, with its fill, the colour of most of its
// pixels. Its rounded corners, where the page shows through, are left out. Where `isText` is given, only the colours
// that it accepts are taken for text.
double textContrast(const QImage& badge, const std::function<bool(const QColor&)>& isText = {})
{
    constexpr int corner = 3;
    const QRect inside = badge.rect().adjusted(corner, corner, -corner, -corner);
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[badge.pixel(x, y)];
    }
    const QRgb fill = std::ranges::max(counts.keys(), {}, [&](QRgb color) { return counts[color]; });
    double most = 1;
    for (const QRgb color : counts.keys()) {
        if (!isText || isText(QColor(color)))
            most = std::max(most, contrastRatio(QColor(fill), QColor(color)));
    }
    return most;
}

QWidget* shownWindowBesides(const QWidget* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != window && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// On the pages of both pickers each well has the form it opens held still beside it. The real form that a click
// opens must show as something new, also without a compositor, and leave the still forms in sight.
TEST(DesktopGallery, APickerThatAWellOpensShowsBesideTheOneHeldStill)
{
    gallery::GalleryWindow window;
    window.move(0, 0);
    show(window);
    for (const QString name : {"classic-picker", "advanced-picker"}) {
        ASSERT_GE(pageIndex(name), 0) << qPrintable(name);
        window.showPage(pageIndex(name));
        settle();
        const QList<PopoverBalloon*> stillForms = window.findChildren<PopoverBalloon*>();
        ASSERT_FALSE(stillForms.isEmpty()) << qPrintable(name);
        for (const PopoverBalloon* stillForm : stillForms) {
            const auto* well = stillForm->parentWidget()->findChild<VMKColorWell*>();
            ASSERT_TRUE(well);
            const QImage before = screenshot();
            click(at(well));
            QWidget* popover = nullptr;
            ASSERT_TRUE(eventually([&] { return (popover = shownWindowBesides(&window)); })) << qPrintable(name);
            const QImage after = screenshot();

            EXPECT_LT(sameShare(before, after, popover->frameGeometry()), 0.5)
                << qPrintable(name) << ": the form opened over what looks like it";
            for (const PopoverBalloon* other : stillForms)
                EXPECT_GT(sameShare(before, after, onScreen(other)), 0.6)
                    << qPrintable(name) << ": the form opened over a still one";

            pressKey("Escape");
            ASSERT_TRUE(eventually([&] { return !shownWindowBesides(&window); }));
        }
    }
}

TEST(DesktopGallery, TheTextOfEveryBadgeOnTheMenusPageReads)
{
    for (const QString theme : {"Light", "Dark"}) {
        gallery::useTheme(theme);
        const std::unique_ptr<gallery::Page> page = openPage("menus");
        ASSERT_TRUE(page);
        for (const QString caption : {"Standard", "Custom"})
            EXPECT_GE(textContrast(captionedBy(*page, caption)->grab().toImage()), 4.5)
                << qPrintable(theme + ' ' + caption);
        const auto* button = static_cast<QPushButton*>(captionedBy(*page, "In a menu"));
        const QList<QAction*> items = button->menu()->actions();
        EXPECT_EQ(std::ranges::count_if(items, [](const QAction* item) { return !menuItemImage(item).isNull(); }), 2);
        for (const QAction* item : items) {
            if (const Image badge = menuItemImage(item)) {
                EXPECT_GE(textContrast(badge.toImage()), 4.5) << qPrintable(theme + ' ' + item->text());
            }
        }
    }
}

// Links read on the page as body text must, by 4.5:1, in every theme. A link is the blue among the page's greys.
TEST(DesktopGallery, TheLinksOnTheButtonsPageReadInEveryTheme)
{
    const auto isBlue = [](const QColor& color) { return color.blue() - color.red() > 60; };
    for (const auto& theme : gallery::themes()) {
        const QString key = theme->themeKey();
        gallery::useTheme(key);
        const std::unique_ptr<gallery::Page> page = openPage("buttons");
        ASSERT_TRUE(page);
        for (const QString caption : {"A link", "With a warning"}) {
            const double contrast = textContrast(captionedBy(*page, caption)->grab().toImage(), isBlue);
            EXPECT_GT(contrast, 1.5) << qPrintable(key + ' ' + caption) << ": no link";
            EXPECT_GE(contrast, 4.5) << qPrintable(key + ' ' + caption);
        }
    }
}

// The first and last columns of the picture, within the rectangle, where something stands out from the page's
// colour more than a soft shadow does.
std::pair<int, int> inkBetween(const QImage& picture, const QRect& rect, const QColor& page)
{
    const auto isInk = [&](int x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const QColor color = picture.pixelColor(x, y);
            if (std::abs(color.red() - page.red()) + std::abs(color.green() - page.green())
                    + std::abs(color.blue() - page.blue())
                > 90)
                return true;
        }
        return false;
    };
    int left = rect.left();
    while (left < rect.right() && !isInk(left))
        ++left;
    int right = rect.right();
    while (right > left && !isInk(right))
        --right;
    return {left, right};
}

// A caption starts where its button's plate does, not where the room for its shadow does, and neighbours stand as
// far apart as the row's spacing, from what each shows: its plate or its caption, whichever reaches farther.
TEST(DesktopGallery, CaptionsStartAtTheButtonsTheyNameAndNeighboursStandEvenlyApart)
{
    const std::unique_ptr<gallery::Page> page = openPage("buttons");
    ASSERT_TRUE(page);
    // A page of a colour that no button has, against which a shadow is faint.
    QPalette colours = page->palette();
    colours.setColor(QPalette::Window, Qt::green);
    page->setPalette(colours);
    const QImage picture = page->grab().toImage();

    std::map<int, std::map<int, std::pair<int, int>>> rows; // by top and left, what each shows
    for (const VMKButton* button : page->findChildren<VMKButton*>()) {
        const QWidget* box = button->parentWidget();
        const auto* caption = box->findChild<QLabel*>({}, Qt::FindDirectChildrenOnly);
        if (!caption)
            continue;
        const QPoint origin = box->mapTo(page.get(), QPoint());
        const auto [plateLeft, plateRight] = inkBetween(picture, button->geometry().translated(origin), Qt::green);
        const auto [captionLeft, captionRight] = inkBetween(picture, caption->geometry().translated(origin), Qt::green);
        // A glyph stands off its own edge by a point.
        EXPECT_NEAR(captionLeft, plateLeft + 1, 1) << qPrintable(caption->text());
        rows[origin.y()][origin.x()] = {plateLeft, std::max(plateRight, captionRight)};
    }
    ASSERT_EQ(rows.size(), 2);
    for (const auto& [top, row] : rows) {
        ASSERT_GE(row.size(), 5);
        for (auto next = std::next(row.begin()); next != row.end(); ++next)
            EXPECT_NEAR(next->second.first - std::prev(next)->second.second - 1, 16, 2) << "at " << next->first;
    }
}

// A caption says how its control stands, and a reader still says the control's own name and value.
TEST(DesktopGallery, CaptionsDescribeTheirControlsAndLeaveThemTheirNames)
{
    const std::unique_ptr<gallery::Page> buttons = openPage("buttons");
    const std::unique_ptr<gallery::Page> menus = openPage("menus");
    ASSERT_TRUE(buttons && menus);
    EXPECT_EQ(run("/usr/bin/python3", {VMK_SOURCE_DIR "/tests/desktop/speak.py", "--labels", "Snap", "Triangle"}),
              "check box 'Snap' described 'On': checked\ncombo box 'Triangle' described 'Standard': focused\n");
}

} // namespace
