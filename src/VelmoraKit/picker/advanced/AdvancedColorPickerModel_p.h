#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/picker/ColorPickerClientDelegate.h>
#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/picker/advanced/ColorPickerPopoverDelegate.h>
#include <VelmoraKit/picker/advanced/PaletteItems_p.h>
#include <VelmoraKit/picker/advanced/SingleColorModel_p.h>

namespace vmk {

/// The state of one opening of the advanced picker, and what its client is told. It needs no window.
///
/// It must outlive its own calls to the client: see deleteWhenIdle().
class VMK_INTERNAL AdvancedColorPickerModel : public QObject, public SingleColorDelegate {
    Q_OBJECT

public:
    static constexpr int solidTab = 0;
    static constexpr int gradientTab = 1;

    /// Asks the client how to start, and may already send it a value.
    AdvancedColorPickerModel(ColorPickerClientDelegate* delegate, FrameworkUsageTracker* analyticsDelegate,
                             const ColorPickerStore& store = ColorPickerStore(), QObject* parent = nullptr);

    Weak<ColorPickerPopoverDelegate> popoverDelegate;

    bool supportsGradients() const { return m_supportsGradients; }
    bool supportsTransparency() const { return m_supportsTransparency; }

    int selectedIndex() const { return m_selectedIndex; }
    /// Going from Solid to Gradient starts a gradient of two stops from the solid colour.
    void setSelectedIndex(int index);

    /// The Solid tab's colour.
    SingleColorModel* singleColorModel() const { return m_singleColorModel; }
    /// A stop's colour; null for an index that is no stop's.
    SingleColorModel* singleColorModel(qsizetype index);

    VMKGradient gradient() const { return m_gradient; }
    /// A translucent one is refused unless the client takes transparency; the old one is then sent again.
    void setGradient(const VMKGradient& gradient);

    // Setting one of the gradient's parts sets the gradient. The angle is kept in whole degrees.
    QList<Color> gradientColors() const { return m_gradient.colors; }
    void setGradientColors(const QList<Color>& colors) { setGradient({colors, gradientStyle(), gradientAngle()}); }
    VMKGradientStyle gradientStyle() const { return m_gradient.style; }
    void setGradientStyle(VMKGradientStyle style);
    double gradientAngle() const { return gradientAngleInt(); }
    void setGradientAngle(double angle);
    int gradientAngleInt() const;
    void setGradientAngleInt(int angle);

    QList<VUIColorItem> themeColors() const { return m_themeColors; }
    /// These two end with their add button, and are saved whenever they are set.
    QList<VUIColorItem> userColors() const { return m_userColors; }
    void setUserColors(const QList<VUIColorItem>& items);
    QList<VUIGradientItem> myGradients() const { return m_myGradients; }
    void setMyGradients(const QList<VUIGradientItem>& items);

    void colorSelected(const Color& color, std::optional<qsizetype> index) override;

    /// Lets go of the client, and has `owner` deleted once no call to the host is under way, even if that
    /// call runs an event loop of its own.
    void deleteWhenIdle(QObject* owner);

Q_SIGNALS:
    void selectedIndexChanged();
    void gradientChanged();
    void userColorsChanged();
    void myGradientsChanged();

private:
    void callHost(const std::function<void()>& call);
    void send(const VMKGradient& gradient);
    void updateColor();
    void addSecondColorStop();
    void updateSingleColorModels();
    void requestPopoverFit();
    void loadLists(const QList<Color>& overrideColors);

    Weak<ColorPickerClientDelegate> m_delegate;
    Weak<FrameworkUsageTracker> m_analyticsDelegate;
    ColorPickerStore m_store;
    bool m_supportsGradients = false;
    bool m_supportsTransparency = false;

    int m_selectedIndex = solidTab;
    SingleColorModel* m_singleColorModel = nullptr;
    QList<SingleColorModel*> m_singleColorModels;
    VMKGradient m_gradient;

    QList<VUIColorItem> m_themeColors;
    QList<VUIColorItem> m_userColors;
    QList<VUIGradientItem> m_myGradients;

    int m_callsUnderWay = 0;
    QPointer<QObject> m_doomedOwner;
};

} // namespace vmk
