#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/picker/ColorPickerClientDelegate.h>

#include <QPointer>

namespace vmk {

/// What the classic picker edits, and what it tells its client. It needs no window.
///
/// Any call to the client may destroy the model, so every step after one checks that it is still there.
class VMK_INTERNAL ClassicColorModel : public QObject {
    Q_OBJECT

public:
    /// Which colour is being edited: the solid one, or an end of the gradient.
    enum class Mode { Solid, FirstColor, LastColor };

    explicit ClassicColorModel(QObject* parent = nullptr);

    Weak<ColorPickerClientDelegate> client;
    Weak<FrameworkUsageTracker> usageTracker;
    /// While it says so, only forced changes are sent.
    std::function<bool()> isOutOfSight = [] { return false; };
    /// The selected preset, or −1.
    std::function<qint64()> selectedSwatchIndex = [] { return -1; };

    Mode colorPickerMode() const { return m_mode; }
    void updateColorPickerMode(Mode mode);

    /// In sRGB, unless it is still the client's own gradient colour.
    Color currentColor() const;
    /// Stores it and sends nothing. A clear colour ends the editing of a gradient.
    void setCurrentColor(const Color& color);
    /// Stores and sends it, unless it is the current one.
    void updateCurrentColor(const Color& color);
    /// Stores and sends it in any case.
    void updateCurrentColor(const Color& color, bool forcefully);

    /// Always has two colours or more.
    const VMKGradient& vmkGradient() const { return m_gradient; }
    Color lastColor() const { return m_gradient.colors.last(); }

    /// Starts from the client's colour and gradient.
    void open();
    /// Falls back on the client's solid colour if it takes no gradients. Tells whether it does.
    bool adoptGradientSupport();

    // What the user does.
    void chooseSwatch(const Color& color);
    void chooseGradient(bool gradient);
    void chooseStyle(VMKGradientStyle style);
    void chooseAngle(double angle);

Q_SIGNALS:
    /// Before the client hears of the change.
    void changed();
    void modeChanged();

private:
    void setVmkGradient(const VMKGradient& gradient);
    void send();

    Mode m_mode = Mode::Solid;
    Color m_solidColor;
    VMKGradient m_gradient;
};

} // namespace vmk
