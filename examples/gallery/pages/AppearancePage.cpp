/*
 * Builds the page that shows the library's look: its themes, palette, gradients and checkerboards.
 * Nearly everything on it is a small canvas whose function paints at each repaint, and most of
 * these go through one swatch function that fills a rounded tile with a gradient. Plain colours
 * and checkerboard patterns take the same path as gradients with a single stop.
 */
#include "Page.h"
#include "Themes.h"

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/VMKCommonDrawing.h>
#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QGridLayout>
#include <QLabel>

using namespace vmk;
using namespace gallery;

namespace {

QPainterPath tile(const QRectF& rect, double radius)
{
    // The half pixel moves the edge to pixel centres: a width of 88 runs from 0.5 to 87.5, so a
    // border one pixel wide is not cut off at the canvas's edge.
    return roundedRectPath(inset(rect, 0.5), radius, CornerStyle::Continuous);
}

QWidget* swatch(const VMKGradient& gradient, QSize size = {88, 64}, double radius = 10)
{
    // The gradient and radius are captured by value, because painting happens long after this
    // function has returned.
    return canvas(size, [=](QPainter& painter, const QRectF& rect) {
        gradient.drawInPath(painter, tile(rect, radius), true);
        stroke(painter, tile(rect, radius), palette::border_medium());
    });
}

// A small window in the theme's colours.
QWidget* themeCard(const VMKThemeManager::Theme& shown)
{
    // The card's own colours come from the theme it shows, whichever is in force. Only its border
    // is taken from the palette. Holding the shared pointer keeps the theme alive as long as the
    // card.
    QWidget* card = canvas({152, 100}, [shown](QPainter& painter, const QRectF& rect) {
        fill(painter, tile(rect, 10), shown->mainPanelColor());
        fill(painter, roundedRectPath(QRectF(12, 62, 60, 26), 5), shown->controlBrightColor(),
             shown->defaultButtonShadow());
        // The two buttons fill the card's width evenly: 12 + 60 + 8 + 60 + 12 = 152.
        fill(painter, roundedRectPath(QRectF(80, 62, 60, 26), 5), shown->productBrandingColor(),
             shown->defaultButtonShadow());
        stroke(painter, tile(rect, 10), palette::border_medium());
        painter.setFont(systemFont(13, QFont::DemiBold));
        painter.setPen(shown->textColor().toQColor());
        painter.drawText(12, 26, "Text");
        painter.setFont(systemFont(12));
        painter.setPen(shown->textFadedColor().toQColor());
        painter.drawText(12, 45, "Faded text");
    });
    return captioned(shown->themeKey(), card);
}

QWidget* paletteChart()
{
    constexpr int columns = 28;
    auto* chart = new QWidget;
    auto* grid = new QGridLayout(chart);
    grid->setContentsMargins({});
    grid->setSpacing(4);
    grid->setColumnMinimumWidth(0, 84);
    // The column after the last token takes all spare width, so the tokens stay together at the
    // left.
    grid->setColumnStretch(columns + 1, 1);

    QString family;
    int row = -1;
    int column = 0;
    for (const QString& path : palette::assetPaths()) {
        // The family is the path's part before the first slash. A new one starts a labelled row,
        // and a full row wraps: 30 tokens give a row of 28 and one of 2 without a label. Paths of
        // one family must follow each other, or its label would appear again.
        const bool startsFamily = path.section('/', 0, 0) != family;
        if (startsFamily || column == columns) {
            ++row;
            column = 0;
        }
        if (startsFamily) {
            family = path.section('/', 0, 0);
            grid->addWidget(new QLabel(family), row, 0);
        }
        QWidget* token = swatch({{palette::named(path)}}, {22, 22}, 5);
        token->setToolTip(path);
        // The column is raised before use, so tokens take columns 1 to 28 and column 0 stays free
        // for the label.
        grid->addWidget(token, row, ++column);
    }
    return chart;
}

void build(Page& page)
{
    page.addSection("Themes");
    QList<QWidget*> cards;
    for (const auto& shown : themes())
        cards << themeCard(shown);
    page.addRow(cards);

    page.addSection("Palette");
    page.addWide(paletteChart());

    using enum VMKGradientStyle;
    const Color blue = palette::pixora_product_colors_accent();
    const Color green = palette::reelmark_product_colors_light();
    const Color orange = palette::crosshairs_base();
    page.addSection("Gradients");
    page.addRow({
        captioned("Solid", swatch({{blue}})),
        captioned("Linear, 0°", swatch({{blue, green}, linear})),
        captioned("Linear, 45°", swatch({{blue, green}, linear, 45})),
        captioned("Linear, 90°", swatch({{blue, green}, linear, 90})),
        captioned("Three colours", swatch({{orange, green, blue}, linear, 270})),
        captioned("Radial", swatch({{green, blue}, radial})),
        captioned("Translucent", swatch({{orange, orange.withAlpha(0)}, linear, 270})),
    });

    page.addSection("Checkerboards");
    page.addRow({
        captioned("Light", swatch({{checkerboardPatternWithWidth(8)}})),
        captioned("Dark", swatch({{darkCheckerboardPatternWithWidth(8)}})),
        captioned("Themed", swatch({{themedCheckerboardPatternWithWidth(8)}})),
        captioned(
            "Invalid selection",
            canvas(
                {88, 64},
                [](QPainter& painter, const QRectF& rect) {
                    // The indicator is 30 by 30 in the middle of the canvas, so in 88 by 64 it
                    // starts at 29, 17.
                    VMKCommonDrawing::renderInvalidSelectionIndicatorInRect(painter, centered({30, 30}, rect.center()));
                })),
    });
}

const bool added = addPage(
    {10, "appearance", "Appearance", "Five themes, a palette of named colours, gradients and checkerboards.", build});

} // namespace
