/*
 * Shows pop-up controls filled from one list of shapes, then a font menu and badges for new
 * features. The names in the list and the drawn polygons are matched by index, which the title,
 * image and grid pop-ups rely on. The font menu works through a label that acts as its delegate:
 * the label stores the chosen name, shows itself in that face and then reports the change.
 */
#include "Page.h"

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/controls/menus/VMKFontMenuController.h>
#include <VelmoraKit/controls/menus/VMKImagePopup.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopup.h>
#include <VelmoraKit/controls/menus/VMKNewFeatureTag.h>
#include <VelmoraKit/controls/menus/VMKPopUpButton.h>
#include <VelmoraKit/controls/menus/VMKSliderPopUpButton.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QLabel>

#include <numbers>

using namespace vmk;
using namespace gallery;

namespace {

// The order matters: shape() draws index + 3 corners, so Triangle at 0 has 3 and Heptagon at 4 has
// 7.
const QStringList shapeNames{"Triangle", "Diamond", "Pentagon", "Hexagon", "Heptagon"};

// A badge colour of the host's own: the brand's green, darkened until white text on it reads (5:1).
Color betaColor()
{
    return blendedColor(palette::reelmark_product_colors_accent(), Color::black(), 0.25);
}

Image shape(int index, double side)
{
    const int corners = index + 3;
    const Image polygon({side, side}, [=](QPainter& painter, const QRectF& rect, Appearance) {
        QPainterPath path;
        QPolygonF points;
        for (int corner = 0; corner < corners; ++corner) {
            // Angle 0 points straight up, as y grows downwards, so four corners make a diamond and
            // not an upright square. The radius is 0.42 of the side: 13.44 for a side of 32, which
            // leaves a margin of about 2.5 around the shape.
            const double angle = 2 * std::numbers::pi * corner / corners;
            points << rect.center() + QPointF(std::sin(angle), -std::cos(angle)) * side * 0.42;
        }
        path.addPolygon(points);
        fill(painter, path, Color::black());
    });
    // Black serves only as the shape's mask; the colour seen comes from the palette.
    return imageTinted(polygon, palette::text_strong());
}

// The items are added before configure runs, so it can count them, give them icons or insert more.
// An empty function is tested for, since calling one throws.
QWidget* popUp(const QString& caption, const std::function<void(VMKPopUpButton&)>& configure = {})
{
    auto* button = new VMKPopUpButton;
    button->addItems(shapeNames);
    if (configure)
        configure(*button);
    return captioned(caption, button);
}

QWidget* sizedPopUp(const QString& caption, ControlSize size, int height)
{
    return popUp(caption, [=](VMKPopUpButton& button) {
        button.cell().setControlSize(size);
        button.setFont(systemFont(systemFontSizeForControlSize(size)));
        button.setViewHeight(height);
    });
}

VMKImagePopup* imagePopup(const QVariant& value)
{
    // Images and names are passed as parallel lists. The value is a variant because it is either
    // an index or a marker for several values, and it is set after the entries it refers to.
    QVariantList images;
    for (int index = 0; index < shapeNames.size(); ++index)
        images << QVariant::fromValue(shape(index, 32));
    auto* popup = new VMKImagePopup;
    popup->setupWithObjects(images, shapeNames, 0.75);
    popup->setFixedSize(32, 32);
    popup->setIndexValue(value);
    return popup;
}

VMKMultiColumnPopup* gridPopup(const QVariant& value)
{
    QList<VMKMultiColumnPopupItem> items;
    // The index is each item's represented object, so gridPopup(3) selects Hexagon and an empty
    // variant selects nothing.
    for (int index = 0; index < shapeNames.size(); ++index)
        items.append({shape(index, 32), index, shapeNames[index]});
    auto* popup = new VMKMultiColumnPopup;
    popup->setupWithItems(items);
    popup->setSelectedRepresentedObject(value);
    return popup;
}

QWidget* sliderButton()
{
    auto* button = new VMKSliderPopUpButton;
    // Connected before the value is set, so that a change signalled by setSliderValue() also
    // reaches the text.
    QObject::connect(button, &VMKSliderPopUpButton::sliderValueChanged, button, [button](const QVariant& value) {
        button->setText(button->sliderController()->numberFormatter().stringFromNumber(value.toDouble()));
    });
    button->setSliderValue(12.5);
    return button;
}

class Specimen : public QLabel, public VMKFontPropertiesDelegate {
public:
    using QLabel::QLabel;

    QVariant getFontName() const override { return m_fontName; }
    double getFontSize() const override { return 18; }
    void setFontName(const QString& name) override
    {
        // The name is kept even if no face has it; the label then falls back to the system face.
        // The change is announced last, so whoever reads getFontName() in response gets the new
        // name.
        m_fontName = name;
        setFont(fontFaceWithName(name).value_or(systemFontFace()).font(getFontSize()));
        didChangeFontName();
    }

private:
    QString m_fontName;
};

void addFontMenu(Page& page)
{
    auto* families = new VMKPopUpButton;
    auto* faces = new VMKPopUpButton;
    families->setFixedWidth(200);
    faces->setFixedWidth(140);
    auto* specimen = new Specimen("Sphinx of black quartz, judge my vow");
    // Set before the controller is made, so that it finds a font name from the start.
    specimen->setFontName(systemFontFace().fontName());
    new VMKFontMenuController(families, faces, specimen, specimen);
    page.addRow({families, faces, specimen});
}

QWidget* badge(const Image& image)
{
    return canvas(image.size().toSize(), [image](QPainter& painter, const QRectF& rect) { image.draw(painter, rect); });
}

QWidget* menuWithBadges()
{
    auto* button = new QPushButton("Share");
    // The button is made the menu's parent because setMenu() does not take ownership.
    auto* menu = new QMenu(button);
    menu->addAction("Save as File");
    addNewFeatureTag(menu->addAction("Copy Link"));
    addNewFeatureTag(menu->addAction("Publish"), "Beta", betaColor());
    button->setMenu(menu);
    return button;
}

void build(Page& page)
{
    page.addSection("Pop-up button");
    page.addRow({
        popUp("Standard"),
        popUp("Bordered", [](VMKPopUpButton& button) { button.cell().setBordered(true); }),
        popUp("With images",
              [](VMKPopUpButton& button) {
                  for (int index = 0; index < button.count(); ++index)
                      button.setItemIcon(index, shape(index, 16).toIcon());
              }),
        popUp("Pull-down",
              [](VMKPopUpButton& button) {
                  // Goes in ahead of the shapes, as the title that a pull-down shows in place of a
                  // choice.
                  button.insertItem(0, "Insert");
                  button.cell().setPullsDown(true);
              }),
        popUp("Disabled", [](VMKPopUpButton& button) { button.setEnabled(false); }),
    });
    page.addRow({
        sizedPopUp("Small", ControlSize::Small, 24),
        sizedPopUp("Mini", ControlSize::Mini, 22),
        popUp("Coloured",
              [](VMKPopUpButton& button) {
                  button.cell().setBackgroundColor(palette::pixora_product_colors_accent());
                  button.cell().setTextColor(Color::white());
                  button.cell().setCornerRadius(6);
                  button.setViewHeight(32);
              }),
    });

    page.addSection("Image, grid and slider pop-ups");
    VMKImagePopup* padded = imagePopup(1);
    padded->setIconPaddingPercentage(0.8);
    page.addRow({
        captioned("Image menu", imagePopup(2)),
        captioned("Padded", padded),
        captioned("Several values", imagePopup(QVariant::fromValue(BindingSelectionMarker::MultipleValues))),
        captioned("Grid", gridPopup(3)),
        captioned("No value", gridPopup({})),
        captioned("Slider", sliderButton()),
    });

    page.addSection("Font menu");
    addFontMenu(page);

    page.addSection("New-feature badge");
    page.addRow({
        captioned("Standard", badge(VMKNewFeatureTag::generateNewFeatureTag())),
        captioned("Custom", badge(VMKNewFeatureTag::generateNewFeatureTag("Beta", betaColor()))),
        captioned("In a menu", menuWithBadges()),
    });
}

const bool added = addPage({30, "menus", "Menus", "Pop-ups of titles, images, grids, sliders and fonts.", build});

} // namespace
