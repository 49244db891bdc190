#include <VelmoraKit/controls/menus/VMKMultiColumnPopupContentView.h>

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QMouseEvent>

namespace vmk {

VMKMultiColumnPopupContentView::VMKMultiColumnPopupContentView(const QList<Image>& images, const QStringList& tooltips,
                                                               int numColumns, QWidget* parent)
    : QWidget(parent)
    , m_images(images)
    , m_tooltips(tooltips)
    , m_numColumns(std::max(numColumns, 1))
{
    for (const Image& image : images)
        m_itemSize = m_itemSize.expandedTo(image.size());
    resize(VMKMultiColumnPopupContentView::sizeHint());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    observeTheme(this, [this] { update(); });
}

void VMKMultiColumnPopupContentView::setImages(const QList<Image>& images)
{
    m_images = images;
    updateGeometry();
    update();
}

void VMKMultiColumnPopupContentView::setNumColumns(int count)
{
    m_numColumns = std::max(count, 1);
    updateGeometry();
    update();
}

void VMKMultiColumnPopupContentView::setItemSize(const QSizeF& size)
{
    m_itemSize = size;
    updateGeometry();
    update();
}

void VMKMultiColumnPopupContentView::setImagePadding(const QPointF& padding)
{
    m_imagePadding = padding;
    update();
}

void VMKMultiColumnPopupContentView::setSelectedIndex(std::optional<int> index)
{
    m_selectedIndex = index;
    update();
}

void VMKMultiColumnPopupContentView::setLastMouseOverPoint(std::optional<QPointF> point)
{
    m_lastMouseOverPoint = point;
    update();
}

QRectF VMKMultiColumnPopupContentView::cellRect(int index) const
{
    const int row = index / m_numColumns;
    return {QPointF(m_itemSize.width() * (index % m_numColumns), m_itemSize.height() * row), m_itemSize};
}

QSize VMKMultiColumnPopupContentView::sizeHint() const
{
    const qsizetype rows = (m_images.size() + m_numColumns - 1) / m_numColumns;
    return {wholePoints(m_itemSize.width() * m_numColumns), wholePoints(m_itemSize.height() * rows)};
}

void VMKMultiColumnPopupContentView::showEvent(QShowEvent*)
{
    setLastMouseOverPoint({});
}

void VMKMultiColumnPopupContentView::mouseMoveEvent(QMouseEvent* event)
{
    setLastMouseOverPoint(event->position());
    setToolTip(plainToolTip(m_tooltips.value(indexAt(event->position()).value_or(-1))));
}

void VMKMultiColumnPopupContentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    if (const auto index = indexAt(event->position()))
        setSelectedIndex(index);
    if (m_delegate)
        m_delegate->vmkMultiColumnPopupContentViewDidHandleClick();
}

void VMKMultiColumnPopupContentView::paintEvent(QPaintEvent*)
{
    constexpr double hoverLightening = 0.3;
    QPainter painter(this);
    const Color highlight = theme().pixoraBlueColor().resolved(effectiveAppearance(this));
    const std::optional<int> hovered = indexAt(m_lastMouseOverPoint);
    for (int index = 0; index < m_images.size(); ++index) {
        const QRectF cell = cellRect(index);
        if (index == m_selectedIndex)
            fill(painter, cell, highlight);
        else if (index == hovered)
            fill(painter, cell, blendedColor(highlight, Color::white(), hoverLightening));
        m_images[index].draw(painter, inset(cell, m_imagePadding.x(), m_imagePadding.y()));
    }
}

std::optional<int> VMKMultiColumnPopupContentView::indexAt(std::optional<QPointF> point) const
{
    for (int index = 0; point && index < m_images.size(); ++index) {
        if (isPointInRect(*point, cellRect(index)))
            return index;
    }
    return {};
}

} // namespace vmk
