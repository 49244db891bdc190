/*
 * Strips a line edit of its own frame and background and paints the rounded box that replaces
 * them, which has to be drawn before the text that lies on it.
 */
#include <VelmoraKit/picker/controls/BoxedField.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

void makeFieldBare(QLineEdit* field)
{
    field->setFrame(false);
    QPalette colors;
    colors.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(colors);
}

void drawFieldBox(QWidget* widget)
{
    QPainter painter(widget);
    const QPainterPath box = roundedRectPath(inset(widget->rect(), 0.5), 6, CornerStyle::Continuous);
    fill(painter, box, palette::surface_low());
    stroke(painter, box, palette::border_strong());
}

} // namespace vmk
