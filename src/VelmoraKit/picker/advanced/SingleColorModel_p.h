#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/Color.h>

namespace vmk {

class VMK_INTERNAL SingleColorDelegate : public WeakTarget {
public:
    /// `index` is that of the gradient stop; nothing for the Solid tab.
    virtual void colorSelected(const Color& color, std::optional<qsizetype> index) = 0;
};

/// One colour of the advanced picker, seen as channels, opacity, hex text and hue. Whichever is set,
/// the others follow, and the delegate hears of each distinct colour. It needs no window.
class VMK_INTERNAL SingleColorModel : public QObject {
    Q_OBJECT

public:
    SingleColorModel(const Color& color, SingleColorDelegate* delegate, std::optional<qsizetype> index,
                     QObject* parent = nullptr);

    Weak<SingleColorDelegate> delegate;
    std::optional<qsizetype> index;
    /// Without it a translucent colour offered to an opaque model is turned back.
    bool supportsTransparency = false;
    bool isGradientStop = false;

    Color color() const { return m_color; }
    void setColor(const Color& color);
    /// For the owner, who knows of the colour already: nothing is refused or reported.
    void adoptColor(const Color& color);

    /// From 0 to 255, the bytes of the hex text.
    int red() const { return m_red; }
    void setRed(int value) { setChannel(m_red, value); }
    int green() const { return m_green; }
    void setGreen(int value) { setChannel(m_green, value); }
    int blue() const { return m_blue; }
    void setBlue(int value) { setChannel(m_blue, value); }
    /// In percent. Setting it changes the opacity alone.
    int alpha() const { return m_alpha; }
    void setAlpha(int percent);

    QString hexString() const { return m_hexString; }
    void setHexString(const QString& text);

    /// From 0 to 1. It outlasts a grey, which has none.
    double hue() const { return m_hue; }
    void setHue(double hue);

    /// Whether a stop's own editor is open.
    bool popoverShowing() const { return m_popoverShowing; }
    void setPopoverShowing(bool showing);

    void showEyeDropper();

    /// `model->bind(&SingleColorModel::red, &SingleColorModel::setRed)`
    template <class T, class Set>
    Binding<T> bind(T (SingleColorModel::*get)() const, Set set)
    {
        return {this, get, set, &SingleColorModel::changed};
    }

Q_SIGNALS:
    void changed();
    /// The Solid tab's colour asks the picker to step aside.
    void eyeDropperWillShow();
    /// The desktop said that it offers no colour picking.
    void eyeDropperCannotSample();

private:
    enum class Hue { FollowsColor, Stays };

    void setChannel(int& channel, int value);
    /// With the colour's own opacity.
    Color colorFromChannels() const;
    void changeColor(const Color& color, Hue hue);
    void refreshFields(Hue hue);

    Color m_color;
    /// What the delegate and the fields have; m_color may have crept up to half a step away.
    Color m_shownColor;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_alpha = 0;
    QString m_hexString;
    double m_hue = 0;
    bool m_popoverShowing = false;
};

} // namespace vmk
