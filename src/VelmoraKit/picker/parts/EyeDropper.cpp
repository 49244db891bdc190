#include <VelmoraKit/picker/parts/EyeDropper_p.h>

#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/ColorSampler.h>

#include <QWidget>

namespace vmk {

void showWhetherTheDesktopSamples(QWidget* eyeDropper)
{
    const bool samples = ColorSampler::shared().canSample();
    eyeDropper->setEnabled(samples);
    //: eyedropper tooltip
    const QString usable = VMKit::tr("Select a color from your display");
    //: tooltip of the eyedropper where the desktop cannot pick colors from the display
    const QString unusable = VMKit::tr("This desktop offers no picking of colors from the display");
    eyeDropper->setToolTip(samples ? usable : unusable);
    eyeDropper->setAccessibleName(usable);
    eyeDropper->setAccessibleDescription(samples ? QString() : unusable);
}

} // namespace vmk
