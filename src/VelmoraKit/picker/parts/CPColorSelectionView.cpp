#include <VelmoraKit/picker/parts/CPColorSelectionView.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/controls/fields/AccessibleSlider_p.h>
#include <VelmoraKit/picker/parts/CPUtilities.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace vmk {

namespace {

// How much of each pixel the rounded shape covers, one byte a pixel.
QImage shapeCoverage(const QSize& pixels, double pixelRatio, const QRectF& shape, double radius)
{
    QImage coverage(pixels, QImage::Format_Alpha8);
    coverage.fill(0);
    coverage.setDevicePixelRatio(pixelRatio);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRectPath(shape, radius), Qt::black);
    return coverage;
}

constexpr QRgb scaled(QRgb premultiplied, uint coverage)
{
    quint32 redBlue = (premultiplied & 0xFF00FF) * coverage;
    redBlue = ((redBlue + (redBlue >> 8 & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    quint32 alphaGreen = (premultiplied >> 8 & 0xFF00FF) * coverage;
    alphaGreen = (alphaGreen + (alphaGreen >> 8 & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return alphaGreen | redBlue;
}

// Cuts the plane to the shape by touching only the corners, which is much cheaper than filling the shape with the
// plane as a pattern at each step of a drag.
void cutCorners(QImage& plane, const QImage& coverage, double radius)
{
    const int half = std::min(plane.width(), plane.height()) / 2;
    const double corner = radius * plane.devicePixelRatio();
    const int reach = corner < half ? std::min(qCeil(corner) + 1, half) : half;
    for (int y = 0; y < plane.height(); ++y) {
        if (y == reach)
            y = std::max(reach, plane.height() - reach);
        auto* row = reinterpret_cast<QRgb*>(plane.scanLine(y));
        const uchar* covered = coverage.constScanLine(y);
        for (int x = 0; x < plane.width(); ++x) {
            if (x == reach)
                x = std::max(reach, plane.width() - reach);
            row[x] = scaled(row[x], covered[x]);
        }
    }
}

} // namespace

// To assistive technology the square is a control that the arrows move, which reads its point as the user sees it.
// A value has one number, and a reader speaks only that: the number is the saturation after Left or Right and the
// brightness after Up or Down, in percent, as a reader hears it change under the arrow that the user pressed.
class AccessibleColorSelection : public AccessibleValueWidget {
public:
    explicit AccessibleColorSelection(CPColorSelectionView* square)
        : AccessibleValueWidget(square, QAccessible::Slider)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::text(kind);
        const Color color = square()->currentColorForHue(0);
        //: accessibility value of the saturation and brightness square: its two percentages
        return formatted(VMKit::tr("saturation %@, brightness %@"),
                         QString("%1%").arg(qRound(color.saturation() * 100)),
                         QString("%1%").arg(qRound(color.brightness() * 100)));
    }

    QVariant currentValue() const override
    {
        const Color color = square()->currentColorForHue(0);
        return std::round((square()->m_readsBrightness ? color.brightness() : color.saturation()) * 1000) / 10;
    }
    QVariant minimumValue() const override { return 0.0; }
    QVariant maximumValue() const override { return 100.0; }
    // A point of the square moves either by less than a percent.
    QVariant minimumStepSize() const override { return 0.1; }

    void setCurrentValue(const QVariant& value) override
    {
        CPColorSelectionView* view = square();
        if (!view->isEnabled())
            return;
        QPointF point = view->selectionPoint();
        const double fraction = std::clamp(value.toDouble(), 0.0, 100.0) / 100;
        const QSizeF extent = view->extent();
        (view->m_readsBrightness ? point.ry() : point.rx()) =
            fraction * (view->m_readsBrightness ? extent.height() : extent.width());
        // As the arrows do, which a reader may stand in for.
        view->moveSelection(point);
    }

private:
    CPColorSelectionView* square() const { return static_cast<CPColorSelectionView*>(widget()); }
};

namespace {

QAccessibleInterface* makeAccessible(const QString&, QObject* object)
{
    auto* square = qobject_cast<CPColorSelectionView*>(object);
    return square ? new AccessibleColorSelection(square) : nullptr;
}

} // namespace

CPColorSelectionView::CPColorSelectionView(QWidget* parent)
    : QWidget(parent)
{
    static const bool described = (QAccessible::installFactory(makeAccessible), true);
    Q_UNUSED(described)
    // It takes Tab, as the arrows work it.
    setFocusPolicy(Qt::StrongFocus);
    //: accessibility label of the square that picks a colour's saturation and brightness
    setAccessibleName(VMKit::tr("Saturation and brightness"));
}

double CPColorSelectionView::hueStep(const QWheelEvent& event)
{
    constexpr double linesForEachNotch = 3;
    return event.angleDelta().y() * linesForEachNotch / int(QWheelEvent::DefaultDeltasPerStep) / 255;
}

void CPColorSelectionView::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

void CPColorSelectionView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void CPColorSelectionView::setBackgroundImageWithCurrentColor(const Color&, double hue)
{
    if (std::exchange(m_hue, hue) != hue)
        update();
}

void CPColorSelectionView::setSelectionPoint(const QPointF& point)
{
    const auto within = [](double value, double highest) { return value > 0 ? std::min(value, highest) : 0; };
    const QPointF old = std::exchange(
        m_selectionPoint, QPointF(within(point.x(), extent().width()), within(point.y(), extent().height())));
    update();
    if (m_selectionPoint != old && QAccessible::isActive()) {
        if (auto* element = dynamic_cast<AccessibleColorSelection*>(QAccessible::queryAccessibleInterface(this))) {
            QAccessibleValueChangeEvent change(this, element->currentValue());
            QAccessible::updateAccessibility(&change);
        }
    }
}

void CPColorSelectionView::setSelectionPointForCurrentColor(const Color& color)
{
    if (rect().isEmpty())
        return;
    const double brightness = color.brightness();
    setSelectionPoint({brightness > 0 ? color.saturation() * extent().width() : m_selectionPoint.x(),
                       brightness * extent().height()});
}

Color CPColorSelectionView::currentColorForHue(double hue) const
{
    return Color::hsb(hue, m_selectionPoint.x() / extent().width(), m_selectionPoint.y() / extent().height());
}

QPointF CPColorSelectionView::convertPointForSelection(const QPointF& position) const
{
    const QPointF point = flipped(position, extent().height());
    return {std::clamp(point.x(), 0.0, extent().width()), std::clamp(point.y(), 0.0, extent().height())};
}

// Never 0, so that it can be divided by.
QSizeF CPColorSelectionView::extent() const
{
    return (size() - QSize(1, 1)).expandedTo({1, 1});
}

void CPColorSelectionView::keyPressEvent(QKeyEvent* event)
{
    const double step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPointF by;
    switch (event->key()) {
    case Qt::Key_Left: by = {-step, 0}; break;
    case Qt::Key_Right: by = {step, 0}; break;
    // Its points have y upward.
    case Qt::Key_Up: by = {0, step}; break;
    case Qt::Key_Down: by = {0, -step}; break;
    default: return QWidget::keyPressEvent(event);
    }
    m_readsBrightness = by.y() != 0;
    moveSelection(m_selectionPoint + by);
}

void CPColorSelectionView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    m_isTracking = true;
    select(event);
}

void CPColorSelectionView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_isTracking || !(event->buttons() & Qt::LeftButton))
        return event->ignore();
    select(event);
}

void CPColorSelectionView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_isTracking || event->button() != Qt::LeftButton)
        return event->ignore();
    m_isTracking = false;
    select(event);
}

void CPColorSelectionView::select(QMouseEvent* event)
{
    moveSelection(convertPointForSelection(event->position()));
}

void CPColorSelectionView::moveSelection(const QPointF& point)
{
    setSelectionPoint(point);
    if (m_delegate)
        m_delegate->selectionPointChanged(QPointF(m_selectionPoint));
}

void CPColorSelectionView::wheelEvent(QWheelEvent* event)
{
    if (m_delegate)
        m_delegate->adjustSliderFromScrollingEvent(*event);
}

// The cursor stays on its colour.
void CPColorSelectionView::resizeEvent(QResizeEvent* event)
{
    const QSizeF old = event->oldSize() - QSize(1, 1);
    if (!old.isEmpty()) {
        setSelectionPoint({m_selectionPoint.x() / old.width() * extent().width(),
                           m_selectionPoint.y() / old.height() * extent().height()});
    }
}

void CPColorSelectionView::paintEvent(QPaintEvent*)
{
    // Made anew each time: it takes less long than putting it on the screen.
    QPainter painter(this);
    QImage plane = CPUtilities::imageWithHue(m_hue, width(), height(), pixelRatio(painter));
    if (plane.isNull())
        return;
    {
        QPainter over(&plane);
        if (m_bordered)
            stroke(over, rectPath(rect()), palette::border_weak().resolved(effectiveAppearance(this)));
        const Image cursor = CPUtilities::imageFromBundle("hue.color.cursor");
        cursor.draw(over, centered(cursor.size(), flipped(m_selectionPoint, extent().height()) + QPointF(0.5, 0.5)));
    }

    if (m_cornerRadius > 0) {
        if (m_coverage.size() != plane.size() || m_coverage.devicePixelRatio() != plane.devicePixelRatio()
            || m_coverageRadius != m_cornerRadius) {
            m_coverage = shapeCoverage(plane.size(), plane.devicePixelRatio(), rect(), m_cornerRadius);
            m_coverageRadius = m_cornerRadius;
        }
        // Opaque until now, the plane's pixels are already premultiplied.
        plane.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        cutCorners(plane, m_coverage, m_cornerRadius);
    }
    painter.drawImage(QPointF(), plane);
    drawFocusRing(painter, this, rect(), m_cornerRadius);
}

} // namespace vmk
