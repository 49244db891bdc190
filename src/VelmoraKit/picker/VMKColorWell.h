#pragma once

#include <VelmoraKit/controls/menus/BidirectionalBinding.h>
#include <VelmoraKit/picker/ColorPickerClientDelegate.h>
#include <VelmoraKit/picker/parts/ColorShading.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QAbstractButton>

namespace vmk {

enum VMKColorWellDrawingStyle : quint64 {
    VMKColorWellDrawingStyleNone,
    VMKColorWellDrawingStyleRing,
    VMKColorWellDrawingStyleT,
    VMKColorWellDrawingStyleCircle,
    VMKColorWellDrawingStyleFilledSquare,
    VMKColorWellDrawingStyleStrokedSquare,
    VMKColorWellDrawingStylePopup,
};

/// The width of the stroked square's frame.
constexpr float strokedSquareLineWidth = 6;

/// The owner of a VMKColorWell. It hears of what the user picks, not of what the host assigns.
class VMK_EXPORT VMKColorWellDelegate : public WeakTarget {
public:
    /// The well took a solid colour that differs from the one it had.
    virtual void colorWasSelected(const Color& color) = 0;
    /// The well took a value that came as a gradient, solid ones included. It follows colorWasSelected().
    virtual void gradientWasSelected(const VMKGradient&) {}
    virtual void colorWellOpened() {}
};

/// Shows a colour or a gradient, and opens the shared VMKColorPicker on it when it is clicked.
class VMK_EXPORT VMKColorWell : public QAbstractButton, public ColorPickerClientDelegate {
    Q_OBJECT
    Q_PROPERTY(vmk::Color color READ color WRITE setColor NOTIFY colorChanged USER true)

public:
    explicit VMKColorWell(QWidget* parent = nullptr);

    /// White at first. A solid gradient follows it; a linear or radial one keeps its own colours.
    Color color() const { return m_color; }
    void setColor(const Color& color);
    /// Shows a grey cross until the next colour arrives, as for a selection of several colours.
    void setColor(BindingSelectionMarker marker);
    bool colorIsIncorrectType() const { return m_marker.has_value(); }
    bool colorIsValid() const { return !m_marker; }
    /// The colour that is drawn: the gradient's first, or light grey under the cross.
    Color validatedColor() const;
    bool supportsAlpha() const { return true; }

    /// Nothing until a colour or a gradient has been set.
    std::optional<VMKGradient> vmkGradient() const { return m_gradient; }
    void setVmkGradient(const VMKGradient& gradient);

    VMKColorWellDelegate* delegate() const { return m_delegate; }
    void setDelegate(VMKColorWellDelegate* delegate);
    /// Gets the advanced picker's usage events.
    FrameworkUsageTracker* analyticsDelegate() const { return m_analyticsDelegate; }
    void setAnalyticsDelegate(FrameworkUsageTracker* tracker) { m_analyticsDelegate = tracker; }

    // The look.

    VMKColorWellDrawingStyle drawingStyle() const { return m_drawingStyle; }
    void setDrawingStyle(VMKColorWellDrawingStyle style);
    /// Shades the circle, the squares and the classic picker's presets.
    bool hasGradient() const { return m_hasGradient; }
    void setHasGradient(bool on);
    bool hasShadow() const { return m_hasShadow; }
    void setHasShadow(bool on);
    /// Stands before the value in the tooltip, in place of "Color".
    QString tooltipPrefix() const { return m_tooltipPrefix; }
    void setTooltipPrefix(const QString& prefix);

    virtual Color colorWellInnerStrokeColor() const;
    virtual Color arrowColor() const;
    virtual Color colorWellBackgroundColor() const;
    virtual Color colorWellOutlineColor() const;

    // The picker that it opens.

    bool useAdvancedColorPicker() const { return m_useAdvancedColorPicker; }
    void setUseAdvancedColorPicker(bool on) { m_useAdvancedColorPicker = on; }
    bool supportsGradients() const { return m_supportsGradients; }
    void setSupportsGradients(bool on) { m_supportsGradients = on; }
    /// Without it the well refuses clear colours and translucent gradients.
    bool allowsTransparentOption() const { return m_allowsTransparentOption; }
    void setAllowsTransparentOption(bool on) { m_allowsTransparentOption = on; }
    QList<Color> customOverrideColors() const { return m_customOverrideColors; }
    void setCustomOverrideColors(const QList<Color>& colors) { m_customOverrideColors = colors; }
    /// On at first.
    bool hidesDuringEyedropper() const { return m_hidesDuringEyedropper; }
    void setHidesDuringEyedropper(bool on) { m_hidesDuringEyedropper = on; }
    bool disablePopoverCloseAnimation() const { return m_disablePopoverCloseAnimation; }
    void setDisablePopoverCloseAnimation(bool on) { m_disablePopoverCloseAnimation = on; }
    /// What the picker points at instead of the well.
    QWidget* relativePositioningView() const { return m_relativePositioningView; }
    void setRelativePositioningView(QWidget* view) { m_relativePositioningView = view; }

    void showColorPicker();

    // As the picker's client.

    Color startingColor() override { return validatedColor(); }
    std::optional<VMKGradient> startingVMKGradient() override { return m_gradient; }
    bool shouldSupportGradients() override { return m_supportsGradients; }
    bool shouldShowTransparentColor() override { return m_allowsTransparentOption; }
    QList<Color> overrideColors() override { return m_customOverrideColors; }
    bool displaySwatchesWithGradient() override { return m_hasGradient; }
    bool isInInitialState() override { return m_isInInitialState; }
    void setIsInInitialState(bool on) override { m_isInInitialState = on; }
    void colorSwatchSelected() override;
    void colorSelected(const Color& color) override;
    bool colorsSelected(const VMKGradient& gradient) override;
    bool colorSwatchWasSelected() const { return m_colorSwatchWasSelected; }
    bool proposedColorWillCauseColorChange(const Color& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    /// By the user or by the host.
    void colorChanged(const vmk::Color& color);

protected:
    /// While it asks the picker to show: what the picker says then is no choice of the user's.
    bool isOpeningPicker() const { return m_isOpeningPicker; }

    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The drawing steps, in Qt's coordinates. All but the pop-up and the cross get the working rectangle.
    virtual QRectF prepareToRender(const QRectF& bounds) const;
    virtual Shadow buildShadow() const;
    virtual void renderRing(QPainter& painter, const QRectF& rect) const;
    virtual void renderT(QPainter& painter) const;
    virtual void renderCircle(QPainter& painter, const QRectF& rect) const;
    virtual void renderFilledSquare(QPainter& painter, const QRectF& rect) const;
    virtual void renderStrokedSquare(QPainter& painter, const QRectF& rect) const;
    virtual void drawColorWellPopupInRect(QPainter& painter, const QRectF& bounds) const;
    virtual void renderControlBackgroundInRect(QPainter& painter, const QRectF& rect) const;
    virtual QRectF prepareToRenderColor(const QRectF& rect) const;
    virtual void renderColorInRect(QPainter& painter, const QRectF& rect) const;
    virtual void renderArrowInRect(QPainter& painter, const QRectF& rect) const;
    virtual void renderInvalidColorIndicatorInRect(QPainter& painter, const QRectF& bounds) const;
    void addStrokeToPath(QPainter& painter, const QPainterPath& path, float lineWidth) const;
    static QRectF alignFrameToNearestPixel(const QRectF& frame);

private:
    void togglePicker();
    void ensureColorPickerIsHidden();
    void updateTooltip(const QString& value);
    void updateAccessibleDescription();

    Color paint() const;
    void castShadow(QPainter& painter, const QPainterPath& shape) const;
    void fillWithValue(QPainter& painter, const QPainterPath& shape) const;
    void renderSquare(QPainter& painter, const QPainterPath& shape) const;

    Color m_color = Color::white();
    std::optional<VMKGradient> m_gradient;
    std::optional<BindingSelectionMarker> m_marker;
    Weak<VMKColorWellDelegate> m_delegate;
    QMetaObject::Connection m_delegateWatch;
    Weak<FrameworkUsageTracker> m_analyticsDelegate;

    VMKColorWellDrawingStyle m_drawingStyle = VMKColorWellDrawingStyleStrokedSquare;
    bool m_hasGradient = false;
    bool m_hasShadow = false;
    QString m_tooltipPrefix;
    QString m_tooltipValue;

    bool m_useAdvancedColorPicker = false;
    bool m_supportsGradients = false;
    bool m_allowsTransparentOption = false;
    QList<Color> m_customOverrideColors;
    bool m_hidesDuringEyedropper = true;
    bool m_disablePopoverCloseAnimation = false;
    QPointer<QWidget> m_relativePositioningView;

    bool m_isInInitialState = false;
    bool m_colorSwatchWasSelected = false;
    bool m_isOpeningPicker = false;
};

} // namespace vmk
