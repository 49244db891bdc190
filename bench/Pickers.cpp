/*
 * Compares the colour picker with Qt's own colour dialog in opening and in following a hue slider,
 * its hue plane with one drawn pixel by pixel, and its opening with many saved colours against
 * few. All hosts share one picker, so a measure points it at its host's store, opens it, and
 * closes it again before the next side's turn. Nothing here runs an event loop; the helpers
 * process pending events by hand.
 */
#include "Bench.h"

#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/picker/VMKColorPicker.h>
#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPickerController.h>
#include <VelmoraKit/picker/parts/CPUtilities.h>

#include <QApplication>
#include <QColorDialog>
#include <QSlider>
#include <QTemporaryDir>

using namespace vmk;
using namespace bench;

namespace {

VMKColorPicker& picker()
{
    return VMKColorPicker::sharedColorPicker();
}

// Showing, laying out and painting each queue the next.
void paintPending()
{
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
}

// processEvents leaves objects given to deleteLater alone while no event loop runs, so they are
// asked for by type; otherwise they would pile up from run to run.
void deletePending()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window with a well that takes everything, and a store of its own.
struct Host {
    Host(bool advanced, int savedColorCount)
    {
        QList<Color> saved;
        // Colours differ, and green stays in range, for up to 1280 of them: i = 300 gives (44, 60,
        // 128).
        for (int i = 0; i < savedColorCount; ++i)
            saved.append(Color::rgb8(i % 256, i / 256 * 60, 128));
        ColorPickerStore(&defaults).setSavedColors(saved);

        well.setColor(Color::rgb8(200, 60, 40));
        well.setUseAdvancedColorPicker(advanced);
        well.setSupportsGradients(true);
        well.setAllowsTransparentOption(true);
        well.show();
        paintPending();
    }

    void open()
    {
        // Needed at each opening: with two hosts taking turns, the picker may still use the
        // other's store.
        picker().setDefaultsForSavedColors(&defaults);
        well.showColorPicker();
        paintPending();
    }

    // The folder comes first because the path of the defaults needs it, and it is removed only
    // after they are gone.
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("colors.ini")};
    VMKColorWell well;
};

std::shared_ptr<QColorDialog> openStockDialog()
{
    auto dialog = std::make_shared<QColorDialog>();
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->show();
    paintPending();
    return dialog;
}

Measure openingOf(bool advanced, int savedColorCount)
{
    return [host = std::make_shared<Host>(advanced, savedColorCount)] {
        // The host and its well exist already, and closing comes after the clock has stopped, so
        // only the opening counts.
        const double time = milliseconds([&] { host->open(); });
        picker().uninitializeColorPickerWindow();
        deletePending();
        return time;
    };
}

double stockOpening()
{
    // Declared outside the timed call, so that destroying the dialog is not timed.
    std::shared_ptr<QColorDialog> dialog;
    return milliseconds([&] { dialog = openStockDialog(); });
}

Sides huePlane()
{
    constexpr int width = 230;
    constexpr int height = 120;
    // Saturation rises from 0 to 1 across and value falls from 1 to 0 downwards; dividing by the
    // size less one makes the last column and row reach the ends exactly.
    const auto pixelByPixel = [] {
        QImage plane(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                plane.setPixel(x, y, QColor::fromHsvF(0.3f, float(x) / (width - 1), 1 - float(y) / (height - 1)).rgb());
        }
    };
    // The repeats may differ, since each side returns the mean for one plane.
    return {[] { return milliseconds([] { CPUtilities::imageWithHue(0.3, width, height); }, 200); },
            [=] { return milliseconds(pixelByPixel, 10); }};
}

// Each side is open only while it is measured: showing a window would close our popover.
Sides hueStep()
{
    constexpr int steps = 50;
    const auto ours = [host = std::make_shared<Host>(true, 16)] {
        host->open();
        auto* slider = picker().advancedColorPickerController()->hostingController()->findChild<QSlider*>("hueSlider");
        int step = 0;
        const double time = milliseconds(
            [&] {
                // Multiplies before the integer division, which would otherwise give 0 at every
                // step. With a maximum of 360, the steps run from 7 to 352 and stay clear of both
                // ends.
                slider->setValue(++step * slider->maximum() / (steps + 1));
                paintPending();
            },
            steps);
        picker().hideColorPicker();
        deletePending();
        return time;
    };
    const auto peer = [] {
        const auto dialog = openStockDialog();
        int step = 0;
        return milliseconds(
            [&] {
                dialog->setCurrentColor(QColor::fromHsvF(float(++step) / (steps + 1), 0.8f, 0.8f));
                paintPending();
            },
            steps);
    };
    return {ours, peer};
}

const bool added = add({"hue-plane", 0.05, huePlane})
                   && add({"classic-open", 1.0,
                           [] {
                               return Sides{openingOf(false, 16), stockOpening};
                           }})
                   && add({"advanced-open", 1.0,
                           [] {
                               return Sides{openingOf(true, 16), stockOpening};
                           }})
                   && add({"hue-step", 1.0, hueStep})
                   && add({"saved-colors-growth", 10, [] {
                               return Sides{openingOf(true, 1000), openingOf(true, 100)};
                           }});

} // namespace
