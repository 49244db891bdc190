#pragma once

#include "harness/Testing.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/picker/VMKColorPicker.h>
#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/platform/desktop/ColorSampler.h>
#include <VelmoraKit/platform/desktop/Service.h>

#include <QLineEdit>
#include <QSlider>

namespace vmk::test {

/// "#FF0000", or "#FF000080" when it is translucent.
inline QString described(const Color& color)
{
    return color.alpha() < 1 ? RGBAhexadecimalValue(color) : hexadecimalValue(color);
}

/// "linear 45 #FF0000 #0000FF"
inline QString described(const VMKGradient& gradient)
{
    // The style is used as an index, so the enum has to keep solid, linear and radial at 0, 1 and
    // 2.
    QStringList words{QStringList{"solid", "linear", "radial"}[int(gradient.style)], QString::number(gradient.angle)};
    for (const Color& color : gradient.colors)
        words << described(color);
    return words.join(' ');
}

/// Writes down what it is told, as a picker's client, a well's owner and a usage tracker.
struct Recorder : ColorPickerClientDelegate, VMKColorWellDelegate, FrameworkUsageTracker {
    // Answers to the picker's questions, which a test may change at any time. Being asked is not
    // recorded.
    Color color = Qt::red;
    std::optional<VMKGradient> gradient;
    bool takesGradients = false;
    bool takesTransparency = false;
    QList<Color> overrides;
    /// Runs after each message.
    std::function<void()> afterwards;

    /// The messages since the last call.
    QStringList take() { return std::exchange(m_heard, {}); }

    Color startingColor() override { return color; }
    std::optional<VMKGradient> startingVMKGradient() override { return gradient; }
    bool shouldSupportGradients() override { return takesGradients; }
    bool shouldShowTransparentColor() override { return takesTransparency; }
    QList<Color> overrideColors() override { return overrides; }

    void colorSelected(const Color& value) override { hear(described(value)); }
    bool colorsSelected(const VMKGradient& value) override
    {
        // Copied because hear() runs the test's own action, which may change takesGradients. The
        // answer returned has to match what was recorded.
        const bool takes = takesGradients;
        if (takes)
            hear(described(value));
        return takes;
    }
    void colorSwatchSelected() override { hear("swatch"); }
    void setSwatchColor(const Color&, qint64 index) override { hear(QString("preset %1").arg(index)); }
    void setIsInInitialState(bool) override { hear("initial"); }
    void willShowColorPicker(QWidget*) override { hear("will show"); }
    void willCloseColorPicker(QWidget*) override { hear("will close"); }

    void colorWasSelected(const Color& value) override { hear(described(value)); }
    void gradientWasSelected(const VMKGradient& value) override { hear(described(value)); }
    void colorWellOpened() override { hear("opened"); }

    void logSharingEventWithKey(const QString& key, const QString& category) override { hear(category + ": " + key); }
    // No test expects this longer form, so a call to it counts as a failure.
    void logSharingEventWithKey(const QString&, const QString&, const QString&) override { ADD_FAILURE(); }

    void hear(const QString& message)
    {
        m_heard << message;
        // The copy keeps the action alive while it runs, even if it replaces or clears afterwards.
        if (const auto action = afterwards)
            action();
    }

private:
    QStringList m_heard;
};

/// Samples when the test says so.
struct ManualSampler : ColorSampler {
    void showSamplerWithSelectionHandler(QObject* receiver, SelectionHandler handler) override
    {
        // Held weakly: if the receiver is destroyed, sampling counts as over and a later answer is
        // dropped.
        m_receiver = receiver;
        m_handler = std::move(handler);
    }
    bool isSampling() const override { return m_receiver; }
    bool canSample() const override { return samples; }

    /// Whether the desktop offers colour picking.
    bool samples = true;

    void answer(const std::optional<Color>& color)
    {
        // The receiver is cleared first, so isSampling() is already false inside the handler and a
        // second answer does nothing.
        if (std::exchange(m_receiver, nullptr))
            m_handler(color);
    }

private:
    QPointer<QObject> m_receiver;
    SelectionHandler m_handler;
    // Declared last, so it is destroyed first, while the handler and receiver still exist.
    ServiceReplacement<ColorSampler> m_replacement{*this};
};

/// A shown window with a well, and the shared picker with an empty store.
struct PickerTest : testing::Test {
    PickerTest()
    {
        picker.setDefaultsForSavedColors(&defaults);
        picker.setUseAdvancedColorPicker(false);
        picker.setHidesDuringEyedropper(false);
        well->setColor(Qt::red);
        well->setDelegate(&owner);
        show(*window);
    }
    ~PickerTest() override
    {
        // Has to happen in the destructor's body, while the window, the recorders and the defaults
        // are still alive.
        picker.uninitializeColorPickerWindow();
        settle();
    }

    /// In whichever popover is on top.
    template <class Widget = QWidget>
    static Widget* find(const QString& name = {})
    {
        const QWidget* popup = QApplication::activePopupWidget();
        for (Widget* widget : popup ? popup->findChildren<Widget*>(name) : QList<Widget*>()) {
            // Hidden widgets of the same name are passed over.
            if (widget->isVisible())
                return widget;
        }
        // Throwing spares callers a null check. With no popup open the list is empty and the
        // search ends here too.
        throw std::runtime_error("Nothing shown is named " + name.toStdString());
    }

    // QTest takes a null point for the widget's centre, so (0, 0) does not click the corner.
    static void click(QWidget* widget, QPoint point = {}) { QTest::mouseClick(widget, Qt::LeftButton, {}, point); }

    static void enter(const QString& fieldName, const QString& text)
    {
        auto* field = find<QLineEdit>(fieldName);
        // Selecting everything makes the typed text replace the old one instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Members are destroyed from the bottom up: the window goes before the recorders, the sampler
    // and the defaults, so whatever the well does as it ends finds them alive.
    UserDefaults defaults{temporaryFolder() + "/colors.ini"};
    VMKColorPicker& picker = VMKColorPicker::sharedColorPicker();
    ManualSampler sampler;
    Recorder owner;
    Recorder client;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The window owns the well. The pointer turns null if a test destroys either.
    QPointer<VMKColorWell> well = new VMKColorWell(window.get());
};

} // namespace vmk::test
