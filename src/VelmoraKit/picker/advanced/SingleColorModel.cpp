#include <VelmoraKit/picker/advanced/SingleColorModel_p.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/platform/desktop/ColorSampler.h>

namespace vmk {

namespace {

constexpr int fullChannel = 255;
constexpr int opaque = 100;
constexpr qsizetype hexLength = 7;

// 0.29 times 100 is a hair less than 29, also after a journey through single precision.
int truncated(double fraction, int scale)
{
    constexpr double hair = 1e-4;
    return int(fraction * scale + hair);
}

Color asRgb(const Color& color)
{
    return color.numberOfComponents() > 3 ? color : convertToSRGBColorSpace(color);
}

} // namespace

SingleColorModel::SingleColorModel(const Color& color, SingleColorDelegate* delegate, std::optional<qsizetype> index,
                                   QObject* parent)
    : QObject(parent)
    , delegate(delegate)
    , index(index)
    , m_color(convertToSRGBColorSpace(color))
{
    refreshFields(Hue::FollowsColor);
}

void SingleColorModel::setColor(const Color& color)
{
    changeColor(color, Hue::FollowsColor);
}

void SingleColorModel::adoptColor(const Color& color)
{
    if (isEqualToColor(color, m_color))
        return;
    m_color = convertToSRGBColorSpace(color);
    refreshFields(Hue::FollowsColor);
    Q_EMIT changed();
}

void SingleColorModel::changeColor(const Color& color, Hue hue)
{
    // A refused colour leaves the previous one as it was, off the grid of whole channels or not.
    const bool isRefused = !supportsTransparency && color.alpha() < 1 && m_alpha == opaque;
    if (!isRefused)
        m_color = asRgb(color);
    if (isRefused || !isEqualToColor(m_color, m_shownColor)) {
        if (delegate)
            delegate->colorSelected(Color(m_color), index);
        refreshFields(hue);
    }
    Q_EMIT changed();
}

void SingleColorModel::refreshFields(Hue hue)
{
    m_shownColor = m_color;
    // The channels are the bytes of the hex text, so that the two agree for every colour.
    m_hexString = hexadecimalValue(m_color);
    m_red = hexByte(m_color.red());
    m_green = hexByte(m_color.green());
    m_blue = hexByte(m_color.blue());
    m_alpha = truncated(m_color.alpha(), opaque);
    if (hue == Hue::FollowsColor && m_color.saturation() > 0)
        m_hue = m_color.hue();
}

Color SingleColorModel::colorFromChannels() const
{
    return Color::rgb8(m_red, m_green, m_blue, m_color.alpha());
}

void SingleColorModel::setChannel(int& channel, int value)
{
    value = std::clamp(value, 0, fullChannel);
    if (std::exchange(channel, value) != value)
        changeColor(colorFromChannels(), Hue::FollowsColor);
}

void SingleColorModel::setAlpha(int percent)
{
    percent = std::clamp(percent, 0, opaque);
    // Only the opacity changes: rebuilt from the channels, a colour off their grid would move.
    if (std::exchange(m_alpha, percent) != percent)
        changeColor(m_color.withAlpha(double(percent) / opaque), Hue::Stays);
}

void SingleColorModel::setHexString(const QString& text)
{
    const QString code = text.left(hexLength);
    if (std::exchange(m_hexString, code) != code)
        setColor(colorFromHexString(code).withAlpha(supportsTransparency ? m_color.alpha() : 1));
}

void SingleColorModel::setHue(double hue)
{
    if (std::isnan(hue))
        return;
    hue = std::clamp(hue, 0.0, 1.0);
    if (std::exchange(m_hue, hue) != hue)
        changeColor(Color::hsb(hue, m_color.saturation(), m_color.brightness(), m_color.alpha()), Hue::Stays);
}

void SingleColorModel::setPopoverShowing(bool showing)
{
    if (std::exchange(m_popoverShowing, showing) != showing)
        Q_EMIT changed();
}

void SingleColorModel::showEyeDropper()
{
    // Sampling begins in a later turn; asking first lets everyone see that it is under way.
    ColorSampler::shared().showSamplerWithSelectionHandler(this, [this](const std::optional<Color>& color) {
        if (color)
            setColor(*color);
        else if (!ColorSampler::shared().canSample())
            Q_EMIT eyeDropperCannotSample();
    });
    if (isGradientStop)
        setPopoverShowing(false);
    else
        Q_EMIT eyeDropperWillShow();
}

} // namespace vmk
