#pragma once

#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/Color.h>

#include <QAbstractButton>

namespace vmk {

class VMK_EXPORT ColorSwatchSelectionDelegate : public WeakTarget {
public:
    virtual void colorSwatchSelected(qint64 index) = 0;
    /// Swatches offer "Delete" only to a delegate that says yes here.
    virtual bool canDeleteColorSwatches() const { return false; }
    virtual void colorSwatchDeleted(qint64 /*index*/) {}
};

/// One colour of the classic picker's grids. It reports its index as soon as it is pressed.
class VMK_EXPORT CPColorSwatch : public QAbstractButton {
    Q_OBJECT

public:
    /// Its side, and the distance from one to the next in a grid.
    static constexpr int side = 18;
    static constexpr int pitch = 24;

    /// With a random colour.
    explicit CPColorSwatch(QWidget* parent = nullptr);

    void setDelegate(ColorSwatchSelectionDelegate* delegate) { m_delegate = delegate; }

    /// Without a colour it is an empty slot, which draws nothing and ignores clicks.
    std::optional<Color> swatchColor() const { return m_swatchColor; }
    void setSwatchColor(const std::optional<Color>& color);
    int swatchIndex() const { return m_swatchIndex; }
    void setSwatchIndex(int index) { m_swatchIndex = index; }

    /// Shades the colour; see gradientForColor().
    bool hasGradient() const { return m_hasGradient; }
    void setHasGradient(bool on);
    /// A checkerboard in place of an unshaded colour.
    bool drawAsTransparent() const { return m_drawAsTransparent; }
    void setDrawAsTransparent(bool on);

    void deleteItem();

    QSize sizeHint() const override { return {side, side}; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    virtual void drawColorWithRect(QPainter& painter, const QRectF& rect) const;

private:
    void report();

    Weak<ColorSwatchSelectionDelegate> m_delegate;
    std::optional<Color> m_swatchColor;
    int m_swatchIndex = 0;
    bool m_hasGradient = false;
    bool m_drawAsTransparent = false;
};

} // namespace vmk
