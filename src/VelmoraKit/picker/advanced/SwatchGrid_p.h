#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QListWidget>
#include <QStyledItemDelegate>

class QBoxLayout;

namespace vmk {

/// The advanced picker's rounded tile of a colour or a gradient.
struct Swatch {
    static constexpr int swatchSize = 22;
    /// The base shows as a rim around the face.
    static constexpr int baseSize = swatchSize + 1;

    /// A colour or a gradient; nothing is the "+" cell.
    std::variant<std::monostate, Color, VMKGradient> content;
    QString toolTip;

    static QPainterPath basePath(const QRectF& base);
    static QPainterPath facePath(const QRectF& base);
    /// Also that of the picker's other raised controls.
    static Shadow shadow(double radius = 2);
    /// The base and, over a checkerboard where it is needed, the face.
    static void drawFrame(QPainter& painter, const QRectF& base, const Color& baseColor, const QBrush& face,
                          bool isTranslucent);
    /// A palette's swatch: its shadow, a grey base, the face and its border.
    static void drawTile(QPainter& painter, const QRectF& base, const QBrush& face, bool isTranslucent);
};

class SwatchGrid;

/// Paints and measures the cells of a SwatchGrid: the "+" cell here, the swatches of one kind in a subclass.
class VMK_INTERNAL SwatchCell : public QStyledItemDelegate {
    Q_OBJECT

public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    /// Draws a swatch, shadow and all, on its base.
    virtual void drawSwatch(QPainter& painter, const Swatch& swatch, const QRectF& base) const = 0;

private:
    friend class SwatchGrid;
    const SwatchGrid* m_grid = nullptr;
};

/// Swatches in eight columns. It is as tall as its rows, and makes no widget for any of them.
class VMK_INTERNAL SwatchGrid : public QListWidget {
    Q_OBJECT

public:
    static constexpr int columns = 8;

    /// Takes the cell that paints its swatches, which it owns.
    SwatchGrid(SwatchCell* cell, bool allowsDeleting, QWidget* parent = nullptr);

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
