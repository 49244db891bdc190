/*
 * Lines up the library's smaller views in rows of captioned samples: backgrounds, page dots, a
 * scroller, pickers, number fields and QR codes. The helpers each make one configured widget
 * without a parent, and build captions them and gives them to the page. The accent colour comes
 * from one function, so the samples that use a host colour agree with one another.
 */
#include "Page.h"

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/controls/fields/ControlFormatterErrorHandler.h>
#include <VelmoraKit/controls/pickers/VMKShadowPickerViewAdapter.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/controls/views/GradientBackgroundView.h>
#include <VelmoraKit/controls/views/QRCodeGenerator.h>
#include <VelmoraKit/controls/views/VMKDotControl.h>
#include <VelmoraKit/controls/views/VMKScroller.h>

using namespace vmk;
using namespace gallery;

namespace {

Color accent()
{
    return palette::pixora_product_colors_accent();
}

// Fixes the size of views that are shown here without any content to give them one.
QWidget* sized(QWidget* widget, QSize size = {120, 48})
{
    widget->setFixedSize(size);
    return widget;
}

QWidget* background(const Color& color, double radius, double strokeWidth)
{
    auto* view = new ColoredBackgroundView;
    view->setBackgroundColor(color);
    view->setCornerRadius(radius);
    view->setStrokeColor(palette::border_stronger());
    view->setStrokeWidth(strokeWidth);
    return sized(view);
}

// The selection counts from 0, so the fourth of six dots is dots(6, 3).
QWidget* dots(int count, int selected)
{
    auto* control = new VMKDotControl;
    control->setNumberOfDots(count);
    control->setSelectedDot(selected);
    control->setDotEnabledColor(accent());
    control->setDotDisabledColor(palette::border_strong());
    return control;
}

QWidget* scroller()
{
    auto* bar = new VMKScroller(Qt::Horizontal);
    bar->setPageStep(50);
    bar->setValue(30);
    bar->setFixedWidth(240);
    return bar;
}

// Takes the base class, so it serves the plain, rounded and corner pickers alike. An empty list of
// parts leaves the picker with the selection it was made with, as in the disabled sample, which
// keeps its bottom right.
QWidget* withSelection(VMKShadowPickerView* picker, const QList<int>& parts, bool enabled = true)
{
    // The same host colour as the rounded pickers', which take theirs when they are made.
    picker->setSelectedPartColor(accent());
    for (const int part : parts)
        picker->selectShadowPart(part);
    picker->setControlEnabled(enabled);
    return picker;
}

// Each call makes a binding of its own, so that a choice in one rounded picker does not move the
// other.
VMKShadowPickerView* roundedPicker()
{
    return new VMKShadowPickerViewAdapter(Binding<VMKShadowSelectionEnum>::state(VMKShadowSelectionEnum::BottomRight),
                                          {48, 48}, palette::border_weak(), accent());
}

QWidget* numberField(const NumberFormatter& formatter, double value)
{
    // The field gets just the address of its delegate. A static handler outlives the fields and
    // can serve all of them.
    static ControlFormatterErrorHandler handler;
    auto* field = new NumberField(formatter);
    field->setDelegate(&handler);
    field->setDoubleValue(value);
    field->setFixedWidth(80);
    return field;
}

QWidget* qrCode(const Color& foreground, const Color& background, const QImage& logo = {})
{
    // Some four points for each module, with pixels enough for a screen of twice the density.
    const QImage code =
        QRCodeGenerator::generateQRCode(QUrl("https://example.com"), foreground, background, logo, 0, 8);
    // The image has two pixels for each point, so the canvas is half its size: a code of 232
    // pixels takes 116 points. The lambda owns its copy of the image, because it paints long after
    // this function has returned.
    return canvas(code.size() / 2,
                  [image = Image(code)](QPainter& painter, const QRectF& rect) { image.draw(painter, rect); });
}

void build(Page& page)
{
    // Used twice, for the gradient sample here and for the logo in the last QR code.
    const Color green = palette::reelmark_product_colors_light();
    auto* gradient = new GradientBackgroundView;
    gradient->setLeftColor(accent());
    gradient->setRightColor(green);
    page.addSection("Backgrounds");
    page.addRow({
        captioned("Flat", background(accent(), 0, 0)),
        captioned("Rounded", background(accent(), 12, 0)),
        captioned("Bordered", background(palette::surface_high(), 12, 2)),
        captioned("Gradient", sized(gradient)),
    });

    page.addSection("Page dots and scroller");
    page.addRow({
        captioned("First of three", dots(3, 0)),
        captioned("Fourth of six", dots(6, 3)),
        captioned("Scroller, coloured by the Reelmark themes", scroller()),
    });

    page.addSection("Shadow and corner pickers");
    page.addRow({
        captioned("Flat", withSelection(new VMKShadowPickerView, {6})),
        captioned("Rounded", roundedPicker()),
        captioned("Disabled", withSelection(roundedPicker(), {}, false)),
        captioned("Corners", withSelection(new VMKCornerPicker, {1, 3})),
    });

    page.addSection("Number fields");
    // Each formatter names only the settings that matter to its sample. The third sets no bounds
    // and shows a negative value, -1.25, which fills both of its fraction digits.
    page.addRow({
        captioned("0 to 255", numberField({.minimum = 0, .maximum = 255, .allowsFloats = false}, 128)),
        captioned("Degrees", numberField({.minimum = 0, .maximum = 359, .positiveSuffix = "°", .lenient = true}, 45)),
        captioned("Fractions", numberField({.maximumFractionDigits = 2}, -1.25)),
    });

    // The logo is drawn here from the same two colours as the gradient sample, so the page needs
    // no image file.
    const QImage logo = imageWithGradient({{accent(), green}, VMKGradientStyle::linear, 45}, {64, 64}).toImage();
    page.addSection("QR codes");
    page.addRow({
        captioned("Plain", qrCode(Color::black(), Color::white())),
        captioned("Coloured", qrCode(Color::rgb8(24, 64, 112), Color::rgb8(222, 238, 252))),
        captioned("With a logo", qrCode(Color::black(), Color::white(), logo)),
    });
}

// Runs addPage during static initialisation; build itself is only handed over here, and makes its
// widgets when it is called.
const bool added =
    addPage({50, "views", "Views", "Backgrounds, page dots, the scroller, direction pickers and QR codes.", build});

} // namespace
