/*
 * Draws a rounded badge with white text, sets it as the image of menu actions, and stores
 * per-feature flags in the user defaults. Both addNewFeatureTag() overloads build their badge with
 * generateNewFeatureTag(). The flags do not affect the badges here: a caller reads
 * hasUsedFeature() and decides for itself.
 */
#include <VelmoraKit/controls/menus/VMKNewFeatureTag.h>

#include <VelmoraKit/controls/menus/MenuHelpers.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/UserDefaults.h>
#include <VelmoraKit/platform/graphics/AttributedString.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

namespace {

constexpr double fontSize = 12;
constexpr double sidePadding = 4;
constexpr double cornerRadius = 3;

Color& defaultColor()
{
    static Color color = Qt::blue;
    return color;
}

} // namespace

Color VMKNewFeatureTag::color()
{
    return defaultColor();
}

void VMKNewFeatureTag::setColor(const Color& color)
{
    defaultColor() = color;
}

Image VMKNewFeatureTag::generateNewFeatureTag(const std::optional<QString>& customText,
                                              const std::optional<Color>& customColor)
{
    //: new label on menu items
    const QString title = customText.value_or(VMKit::tr("New!"));
    const AttributedString text(title, {systemFont(fontSize), Color::white()});
    const QSizeF size = text.size();
    // Room is added at the sides alone: a text 30 wide gives a badge 38 wide, with the text 4 in
    // from the left. customColor is captured by value, while color() is called when the badge is
    // painted, so a later setColor() shows at the next drawing.
    return Image::uncached(
        size + QSizeF(2 * sidePadding, 0), [=](QPainter& painter, const QRectF& rect, Appearance appearance) {
            fill(painter, roundedRectPath(rect, cornerRadius), customColor.value_or(color()).resolved(appearance));
            text.draw(painter, rect.adjusted(sidePadding, 0, 0, 0));
        });
}

bool VMKNewFeatureTag::hasUsedFeature(const QString& key)
{
    return UserDefaults::standard().boolForKey(key);
}

void VMKNewFeatureTag::setHasUsedFeature(const QString& key, bool on)
{
    UserDefaults::standard().setValue(key, on);
}

void addNewFeatureTag(QAction* item, const std::optional<Color>& color)
{
    setMenuItemImage(item, VMKNewFeatureTag::generateNewFeatureTag({}, color));
}

void addNewFeatureTag(QAction* item, const QString& text, const Color& color)
{
    setMenuItemImage(item, VMKNewFeatureTag::generateNewFeatureTag(text, color));
}

} // namespace vmk
