#include "harness/Testing.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKTestTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/windows/Popover.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

using namespace vmk;
using namespace vmk::test;

namespace {

// The stock widgets of a balloon's form, shown as a balloon of the theme shows them: in the application's look, on
// the balloon's own background or on the one that the pickers give theirs.
struct Balloon {
    QWidget window;
    QWidget* anchor = new QWidget(&window);
    QWidget content;
    QLineEdit* field = new QLineEdit("Selected");
    QComboBox* choice = new QComboBox;
    QSpinBox* number = new QSpinBox;
    QCheckBox* check = new QCheckBox("Stays open");
    Popover popover;

    Balloon(const VMKThemeManager::Theme& theme, const std::optional<Color>& background)
    {
        setApplicationAppearance(theme->popoverAppearance());
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);
        window.setGeometry(100, 100, 400, 300);
        anchor->setGeometry(180, 20, 40, 20);
        show(window);
        choice->addItems({"Solid", "Gradient"});
        auto* row = new QHBoxLayout(&content);
        for (QWidget* widget : widgets())
            row->addWidget(widget);
        content.resize(content.sizeHint());
        popover.setContentViewController(&content);
        popover.setAppearance(applicationAppearance());
        popover.setBackgroundColor(background);
        popover.showRelativeToRect({}, anchor, RectEdge::MaxY);
        settle();
    }
    ~Balloon() { popover.close(); }

    std::array<QWidget*, 4> widgets() const { return {field, choice, number, check}; }
};

const VMKThemeManager::Theme themes[] = {
    VMKThemeManager::lightTheme(),     VMKThemeManager::darkTheme(),     std::make_shared<ReelmarkLightTheme>(),
    std::make_shared<ReelmarkTheme>(), std::make_shared<VMKTestTheme>(),
};

template <class Check>
void inEveryBalloon(const Check& check)
{
    for (const auto& theme : themes) {
        for (const std::optional<Color>& background : {std::optional<Color>(), std::optional(palette::surface_low())}) {
            SCOPED_TRACE(theme->themeKey().toStdString() + (background ? " on the pickers' background" : ""));
            Balloon balloon(theme, background);
            check(balloon);
        }
    }
}

// Along the middle row from the left: the first pixel that the focus changes, and its neighbours on both sides.
struct Frame {
    QColor outside, frame, inside;
};

std::optional<Frame> crossTheFocusFrame(QWidget& widget)
{
    constexpr int margin = 4;
    widget.clearFocus();
    settle();
    const QImage before = grabAround(widget, margin);
    focusAsTabDoes(widget);
    const QImage after = grabAround(widget, margin);
    const int y = after.height() / 2;
    for (int x = 1; x + 1 < after.width() / 2; ++x) {
        if (before.pixel(x, y) != after.pixel(x, y))
            return Frame{after.pixel(x - 1, y), after.pixel(x, y), after.pixel(x + 1, y)};
    }
    return std::nullopt;
}

// A focus indicator stands out by 3:1 from what lies next to it on both sides.
TEST(StockWidgets, FocusFramesInABalloonStandOutOnBothSidesInEveryTheme)
{
    inEveryBalloon([](Balloon& balloon) {
        for (QWidget* widget : balloon.widgets()) {
            SCOPED_TRACE(widget->metaObject()->className());
            const std::optional<Frame> crossing = crossTheFocusFrame(*widget);
            ASSERT_TRUE(crossing.has_value()) << "No focus frame";
            EXPECT_GE(contrastRatio(crossing->frame, crossing->outside), 3)
                << qPrintable(crossing->frame.name() + " on " + crossing->outside.name());
            EXPECT_GE(contrastRatio(crossing->frame, crossing->inside), 3)
                << qPrintable(crossing->frame.name() + " on " + crossing->inside.name());
        }
    });
}

// Selected text reads on the selection as body text must: by 4.5:1.
TEST(StockWidgets, SelectedTextInABalloonReadsInEveryTheme)
{
    inEveryBalloon([](Balloon& balloon) {
        balloon.field->setFocus();
        balloon.field->selectAll();
        settle();
        const QImage shown = grabAround(*balloon.field, 0);
        const QRgb selection = balloon.field->palette().color(QPalette::Highlight).rgb();
        QRect selected;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                selected |= shown.pixel(x, y) == selection ? QRect(x, y, 1, 1) : QRect();
        }
        ASSERT_GT(selected.width(), 20) << "No selection shown";
        double inkOnSelection = 1;
        for (int y = selected.top(); y <= selected.bottom(); ++y) {
            for (int x = selected.left(); x <= selected.right(); ++x)
                inkOnSelection = std::max(inkOnSelection, contrastRatio(QColor(shown.pixel(x, y)), QColor(selection)));
        }
        EXPECT_GE(inkOnSelection, 4.5) << qPrintable(QColor(selection).name());
    });
}

} // namespace

namespace {

// Stock widgets select in the dark look with the palette's accent, the colour of the themes' branding, so that a
// selection and what marks a control as on are of one family.
TEST(StockWidgets, SelectInTheDarkLookWithThePalettesAccent)
{
    const QColor selection = widgetPalette(Appearance::Dark).color(QPalette::Highlight);
    EXPECT_EQ(selection, palette::pixora_product_colors_accent().resolved(Appearance::Dark).toQColor());
    EXPECT_EQ(selection, VMKThemeManager::darkTheme()->productBrandingColor().toQColor());
}

} // namespace

namespace {

// The contrast of an unchecked box's edge with what lies around the box, drawn at the given scale: the least, over
// its four sides, of the most that the pixels across the middle of a side show. At a scale between whole pixels a
// side may fall across two rows of pixels.
double edgeContrast(QCheckBox& box, qreal scale)
{
    constexpr int margin = 3;
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator =
        box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).translated(margin, margin);
    // The whole window, as its pixels lie on the screen: where a side falls depends on the box's place in it.
    QWidget* window = box.window();
    QImage shown((QSizeF(window->size()) * scale).toSize(), QImage::Format_RGB32);
    shown.setDevicePixelRatio(scale);
    window->render(&shown);
    const QPoint offset = box.mapTo(window, QPoint(-margin, -margin));
    const auto pixel = [&](double x, double y) {
        return QColor(shown.pixel(int((x + offset.x()) * scale), int((y + offset.y()) * scale)));
    };

    double least = 21;
    const QPointF centre = QRectF(indicator).center();
    // Each side: where it lies, and the way out of the box.
    for (const auto& [from, out] : {std::pair{QPointF(indicator.left(), centre.y()), QPointF(-1, 0)},
                                    {QPointF(indicator.right() + 1, centre.y()), QPointF(1, 0)},
                                    {QPointF(centre.x(), indicator.top()), QPointF(0, -1)},
                                    {QPointF(centre.x(), indicator.bottom() + 1), QPointF(0, 1)}}) {
        const QPointF outside = from + 2 * out;
        const QColor around = pixel(outside.x(), outside.y());
        double most = 1;
        for (double step = -1.5; step <= 1; step += 1 / scale / 2) {
            const QPointF at = from + step * out;
            most = std::max(most, contrastRatio(pixel(at.x(), at.y()), around));
        }
        least = std::min(least, most);
    }
    return least;
}

// A control's boundary stands out by 3:1 from what lies around it: the box of an unchecked check box in a balloon
// and on a window of the application.
TEST(StockWidgets, UncheckedCheckBoxesHaveAnEdgeThatStandsOutInEveryTheme)
{
    inEveryBalloon([](Balloon& balloon) {
        balloon.check->clearFocus();
        settle();
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
            EXPECT_GE(edgeContrast(*balloon.check, scale), 3) << "at " << scale;
    });
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->themeKey().toStdString() + " on a window");
        setApplicationAppearance(theme->popoverAppearance());
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);
        QWidget window;
        window.resize(200, 80);
        auto* box = new QCheckBox("Stays open", &window);
        show(window);
        // At a scale between whole pixels, where a side falls depends on where the box is.
        for (const int place : {20, 21, 22, 23}) {
            box->move(place, place);
            for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
                EXPECT_GE(edgeContrast(*box, scale), 3) << "at " << scale << ", " << place;
        }
    }
}

// The edge is given only where a look of ours is: a check box with a palette of its host's own keeps it, and one in
// the application's own palette again is drawn with that.
TEST(StockWidgets, CheckBoxesKeepTheHostsPaletteAndGetTheirOwnBack)
{
    setApplicationAppearance(Appearance::Dark);
    QWidget window;
    auto* own = new QCheckBox("Own", &window);
    QPalette hosts;
    hosts.setColor(QPalette::Window, Qt::red);
    own->setPalette(hosts);
    auto* plain = new QCheckBox("Plain", &window);
    plain->move(0, 30);
    show(window);
    EXPECT_EQ(own->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_NE(plain->palette().color(QPalette::Window), widgetPalette(Appearance::Dark).color(QPalette::Window));

    setApplicationAppearance(std::nullopt);
    settle();
    EXPECT_EQ(own->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(plain->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetPalette));
}

} // namespace
