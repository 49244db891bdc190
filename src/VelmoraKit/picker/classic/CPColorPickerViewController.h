#pragma once

#include <VelmoraKit/controls/fields/ControlFormatterErrorHandler.h>
#include <VelmoraKit/controls/popovers/VMKPopover.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/picker/ColorPickerClientDelegate.h>
#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/picker/classic/CPColorSaveGrid.h>
#include <VelmoraKit/picker/classic/CPColorSwatchGrid.h>
#include <VelmoraKit/picker/parts/CPColorSelectionView.h>

class QLabel;
class QScrollArea;

namespace vmk {

class CPColorHueSlider;
class ClassicColorModel;
class ClassicGradientArea;
class ClassicValueFields;

/// The height of the classic picker's gradient controls while a gradient is edited.
constexpr double kGradientViewHeight = 100;

/// The classic form of the colour picker: one solid colour or the two ends of a gradient.
///
/// VMKColorPicker shows it in a popover. A host that shows it by itself sets the client and the store, then
/// calls updateSwatches() and willShowColorPicker(). While it is hidden, only the eye-dropper reaches the client.
class VMK_EXPORT CPColorPickerViewController : public ColoredBackgroundView,
                                               public ResizableView,
                                               public ColorSaveGridDelegate,
                                               public CPColorSelectionViewDelegate,
                                               public ColorSelectedDelegate {
    Q_OBJECT

public:
    explicit CPColorPickerViewController(QWidget* parent = nullptr);
    ~CPColorPickerViewController() override;

    static QList<Color> defaultSwatchColors() { return ColorPickerStore::defaultSwatchColors(); }
    static QList<QByteArray> defaultSwatchColorData();
    static int floatToFixedRange(double component);
    /// The pixel's colour, or its left neighbour's where it looks like an antialiased edge.
    static Color getNonAliasedColor(const QImage& bitmap, const QPointF& location);

    ColorPickerClientDelegate* colorPickerDelegate() const;
    void setColorPickerDelegate(ColorPickerClientDelegate* client);
    FrameworkUsageTracker* usageTracker() const;
    void setUsageTracker(FrameworkUsageTracker* tracker);
    UserDefaults* colorPreferenceDefaults() const { return m_defaults; }
    void setColorPreferenceDefaults(UserDefaults* defaults) { m_defaults = defaults; }

    /// 0 for a solid colour, 1 and 2 for the first and the last colour of the gradient.
    int colorPickerMode() const;
    /// The colour being edited.
    Color currentColor() const;
    VMKGradient vmkGradient() const;
    /// 1 while the hex field shows, 0 while the RGB fields do.
    int colorValueDisplayState() const;

    // The steps of a showing, in their order.
    void updateSwatches();
    void updateGradientsView();
    void willShowColorPicker();
    void willCloseColorPicker();
    void didCloseColorPicker();

    /// Drops what is being typed in the fields.
    void abortEditing();

    void gridColorSelectedWithColor(const Color& color) override;
    Color addNewColor() override { return currentColor(); }
    void colorsUpdatedWithColors(const QList<QByteArray>& archives) override;
    void heightChangedWithHeight(double height) override;
    void selectionPointChanged(const QPointF& point) override;
    void adjustSliderFromScrollingEvent(const QWheelEvent& event) override;
    void colorSelected(const Color& color) override;
    void colorSwatchSelected(const Color& color) override;
    void positionColorCursor() override;

    QSize sizeHint() const override;

Q_SIGNALS:
    /// The user has picked from My Colors or is done with the eye-dropper: the picker should hide.
    void finished();
    /// The picker may step aside; the sampled colour still arrives.
    void eyeDropperDidShow();

private:
    void makeControls();
    void themeDidChange();
    void layOut();
    void loadPresets();
    void hueSliderChanged();
    void magnifierButtonPressed();
    void magnifierColorSelected(const std::optional<Color>& color);

    ClassicColorModel* m_model;
    QPointer<UserDefaults> m_defaults;
    /// The picker owns the value of each of its fields: junk gives back the one that the field showed.
    struct FieldDelegate : ControlFormatterErrorHandler {
        bool didFailToFormatString(NumberField& field, const QString& text) override;
    };

    FieldDelegate m_fieldDelegate;
    QList<std::optional<Color>> m_presets;
    int m_gradientViewHeight = 0;
    /// The sampling that belongs to the present client.
    std::unique_ptr<QObject> m_sampling;

    ClassicGradientArea* m_gradientArea = nullptr;
    QWidget* m_colorArea = nullptr;
    CPColorSelectionView* m_hueColorView = nullptr;
    CPColorHueSlider* m_colorSlider = nullptr;
    CPColorSwatchGrid* m_colorSwatchGrid = nullptr;
    VMKButton* m_eyeDropperBtn = nullptr;
    ClassicValueFields* m_valueFields = nullptr;
    QLabel* m_userColorsLabel = nullptr;
    CPColorSaveGrid* m_colorSaveGrid = nullptr;
    QScrollArea* m_userColorsArea = nullptr;
};

} // namespace vmk
