#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QListWidget>

class QBoxLayout;

namespace vmk {

/// The advanced picker's rounded tile of a colour or a gradient.
struct Swatch {
    static constexpr int swatchSize = 22;
    /// The base shows as a rim around the face.
    static constexpr int baseSize = swatchSize + 1;

    /// A colour, which may also show its opaque form in one half, or a gradient. Nothing is the "+" cell.
    std::variant<std::monostate, Color, VMKGradient> content;
    QString toolTip;

    static QPainterPath basePath(const QRectF& base);
    /// Also that of the picker's other raised controls.
    static Shadow shadow(double radius = 2);
    /// The base and, over a checkerboard where it is needed, the face.
    static void drawFrame(QPainter& painter, const QRectF& base, const Color& baseColor, const QBrush& face,
                          bool isTranslucent);

    void draw(QPainter& painter, const QRectF& base) const;
};

/// Swatches in eight columns. It is as tall as its rows, and makes no widget for any of them.
class VMK_EXPORT SwatchGrid : public QListWidget {
    Q_OBJECT

public:
    static constexpr int columns = 8;

    explicit SwatchGrid(bool allowsDeleting, QWidget* parent = nullptr);

    const QList<Swatch>& swatches() const { return m_swatches; }
    void setSwatches(const QList<Swatch>& swatches);

    /// Adds it so that the swatches, not the room for their shadows, line up with the column's other items.
    void addTo(QBoxLayout* column);

Q_SIGNALS:
    void swatchChosen(int index);
    void deletionRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QList<Swatch> m_swatches;
    bool m_allowsDeleting;
    int m_pressedIndex = -1;
};

} // namespace vmk
