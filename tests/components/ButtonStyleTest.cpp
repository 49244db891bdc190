/*
 * Paints styled buttons into a transparent image and compares single pixels with the colours that
 * their style and state should give. BlockButton puts a solid block in place of a text, so that
 * label() and background() each hit one flat colour. Opacity is read from the alpha, which is how
 * pressed, disabled and shadowed looks are told apart.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/VMKButtonStyle.h>

using namespace vmk;
using namespace vmk::test;

namespace {

const VMKButtonStyle blue{.backgroundColor = Qt::blue,
                          .textColor = Qt::red,
                          .horizontalTextPadding = 16,
                          .verticalTextPadding = 4,
                          .hasShadow = false};

// Over nothing, so that the alpha tells the opacity.
QColor painted(QWidget& widget, QPoint point)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the image
    // and hide the button's own alpha.
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image.pixelColor(point);
}

// Its label is a solid block.
struct BlockButton : StyledButton {
    explicit BlockButton(const VMKButtonStyle& style)
        : StyledButton({}, style)
    {
        QPixmap block(20, 20);
        // The black is never what shows: the button uses the icon as a mask and paints it in the
        // text colour, so label() finds red.
        block.fill(Qt::black);
        setIcon(block);
        setIconSize(block.size());
        adjustSize();
    }
    QColor label() { return painted(*this, rect().center()); }
    // The block reaches 10 pixels from the centre, so 15 to the left lies clear of it but still
    // inside the 16 pixels of padding.
    QColor background() { return painted(*this, contentsRect().center() - QPoint(15, 0)); }
};

TEST(ButtonStyle, ColoursFollowTheState)
{
    VMKButtonStyle style = blue;
    style.backgroundAlternateColor = Qt::green;
    style.state = Qt::PartiallyChecked;
    style.disabled = true;
    BlockButton button(style);
    // A partly checked button counts as off and keeps the plain background, and the style's
    // disabled flag does not dim it.
    EXPECT_THAT(button.background(), looksLike(Qt::blue));
    EXPECT_THAT(button.label(), looksLike(Qt::red));

    button.setDown(true);
    EXPECT_THAT(button.background(), looksLike(Color::rgb(0, 0, 1, 0.5)));
    EXPECT_THAT(button.label(), looksLike(Qt::red));
    button.setEnabled(false);
    // Disabling a QAbstractButton also releases it, so it is pressed again. Both effects then
    // multiply: 0.5 for down times 0.5 for disabled gives 0.25.
    button.setDown(true);
    EXPECT_THAT(button.background(), looksLike(Color::rgb(0, 0, 1, 0.25), 2));

    style.state = Qt::Checked;
    BlockButton on(style);
    EXPECT_THAT(on.background(), looksLike(Qt::green));
    EXPECT_THAT(on.label(), looksLike(palette::text_weak()));

    // A clear alternate text colour means none, so the label falls back to the text colour at 0.9,
    // and disabling halves that to 0.45.
    style.backgroundAlternateColor = style.textAlternateColor = Color::clear();
    on.setButtonStyle(style);
    EXPECT_THAT(on.label(), looksLike(Color::rgb(1, 0, 0, 0.9)));
    on.setEnabled(false);
    EXPECT_THAT(on.label(), looksLike(Color::rgb(1, 0, 0, 0.45), 2));
}

TEST(ButtonStyle, HelpButtonIsACircleInASquareBorder)
{
    // The block of 20 with 16 on either side is 52 wide, and with 4 above and below 28 high.
    EXPECT_EQ(BlockButton(blue).size(), QSize(52, 28));

    VMKButtonStyle style = blue;
    style.helpButton = true;
    style.strokeColor = Qt::green;
    BlockButton button(style);
    EXPECT_EQ(button.size(), QSize(36, 36));
    EXPECT_THAT(painted(button, {1, 0}), looksLike(Qt::green));
    // This point is about 20.5 pixels from the centre of the 36 pixel square, beyond any circle
    // that fits in it, and so lies between circle and border.
    EXPECT_EQ(painted(button, {3, 3}).alpha(), 0);
    EXPECT_THAT(button.background(), looksLike(Qt::blue));
}

TEST(ButtonStyle, ShadowFallsOppositeItsOffsetAtHalfStrength)
{
    VMKButtonStyle style = blue;
    style.hasShadow = true;
    style.buttonShadow = Shadow{Color::black(), 0, {4, -4}};
    BlockButton button(style);
    // An offset of 4, -4 moves the shadow left and down, so it shows in the strip at the left
    // edge, and the same row at the right edge stays empty.
    const QPoint lowerLeft(2, button.height() - 6);
    EXPECT_THAT(painted(button, lowerLeft), looksLike(Color::gray(0, 0.5)));
    EXPECT_EQ(painted(button, {button.width() - 2, lowerLeft.y()}).alpha(), 0);

    button.setEnabled(false);
    EXPECT_EQ(painted(button, lowerLeft).alpha(), 0);
    button.setEnabled(true);
    EXPECT_GT(painted(button, lowerLeft).alpha(), 0);

    // A button without a background casts no shadow, even with one set in its style.
    style.backgroundColor = Color::clear();
    button.setButtonStyle(style);
    EXPECT_EQ(painted(button, lowerLeft).alpha(), 0);

    style.backgroundColor = Qt::blue;
    style.buttonShadow.reset();
    // With no shadow of its own but hasShadow still set, the style must still give one just below
    // the contents.
    BlockButton themed(style);
    EXPECT_GT(painted(themed, {26, themed.contentsRect().bottom() + 1}).alpha(), 0);
}

} // namespace
