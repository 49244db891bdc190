#pragma once

#include <VelmoraKit/picker/classic/CPColorSwatch.h>

namespace vmk {

class VMK_EXPORT ColorSelectedDelegate : public WeakTarget {
public:
    virtual void colorSelected(const Color& color) = 0;
    /// With the clear colour for the transparent swatch.
    virtual void colorSwatchSelected(const Color& color) = 0;
    /// Follows a click on any swatch but the transparent one.
    virtual void positionColorCursor() = 0;
};

/// The preset swatches, twelve at first, in as many rows as its height holds. A click selects a swatch,
/// and a second one deselects it.
class VMK_EXPORT CPColorSwatchGrid : public QWidget, public ColorSwatchSelectionDelegate {
    Q_OBJECT

public:
    explicit CPColorSwatchGrid(QWidget* parent = nullptr);

    void setDelegate(ColorSelectedDelegate* delegate) { m_delegate = delegate; }

    const QList<CPColorSwatch*>& swatches() const { return m_swatches; }
    /// Replaces the swatches with new ones.
    void setNumberOfColors(int count);

    /// Swatches past the end of the list keep their colours. Nothing makes an empty slot.
    void setSwatchColorsFromArray(const QList<std::optional<Color>>& colors);
    /// An archive that does not decode is logged, and its swatch keeps its colour.
    void unarchiveAndSetSwatchColorsFromArray(const QList<QByteArray>& archives);
    QList<QByteArray> getSwatchColorArray() const;
    /// Recolours the selected swatch, if there is one.
    void setCurrentColor(const Color& color);

    bool hasGradient() const { return m_hasGradient; }
    void setHasGradient(bool on);
    bool shouldShowTransparentSwatch() const { return m_shouldShowTransparentSwatch; }
    void setShouldShowTransparentSwatch(bool on);
    /// The last clear swatch, else the last one.
    CPColorSwatch* preferredTransparentSwatch() const;

    CPColorSwatch* selectedSwatch() const { return m_swatches.value(m_selectedIndex); }
    /// −1 for none.
    qint64 selectedSwatchIndex() const { return m_selectedIndex; }
    void deselectSwatch();
    void colorSwatchSelected(qint64 index) override;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override { setSwatchFrame(); }
    void paintEvent(QPaintEvent* event) override;

private:
    void setSwatchFrame();
    void markTransparentSwatch();

    Weak<ColorSelectedDelegate> m_delegate;
    QList<CPColorSwatch*> m_swatches;
    qint64 m_selectedIndex = -1;
    bool m_hasGradient = false;
    bool m_shouldShowTransparentSwatch = false;
};

} // namespace vmk
