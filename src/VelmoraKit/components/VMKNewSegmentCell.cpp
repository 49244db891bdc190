#include <VelmoraKit/components/VMKNewSegmentCell_p.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QKeyEvent>

namespace vmk {

namespace {

constexpr int underlineHeight = 2;
// Only the natural size has it; a narrow segment gives all its room to the title.
constexpr QMargins breathingRoom(12, 6, 12, 6);

Color backgroundColor()
{
    return Color::dynamic(Color::rgb8(232, 240, 245), Color::rgb8(35, 40, 47));
}

Color defaultUnderlineColor()
{
    return Color::dynamic(Color::rgb8(70, 69, 92), Color::rgb8(216, 222, 227));
}

} // namespace

VMKNewSegmentCell::VMKNewSegmentCell(std::shared_ptr<const VMKNewSegment> segment,
                                     const std::optional<Color>& underlineColor, QWidget* parent)
    : QAbstractButton(parent)
    , m_segment(std::move(segment))
    , m_underlineColor(underlineColor.value_or(defaultUnderlineColor()))
{
    setCheckable(true);
    // One choice of several: assistive technology sees a radio button.
    setAutoExclusive(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Assistive tools check a radio button instead of clicking it; the one that this unchecks tells nothing.
    connect(
        this, &QAbstractButton::toggled, this,
        [this](bool checked) {
            if (checked)
                click();
        },
        Qt::QueuedConnection);
}

void VMKNewSegmentCell::refresh(bool isSelected)
{
    m_image = m_segment->image.isEmpty() ? Image() : imageNamed(m_segment->image);
    setToolTip(plainToolTip(m_segment->tooltip));
    setAccessibleName(m_segment->accessibilityLabel.isEmpty() ? m_segment->title : m_segment->accessibilityLabel);
    setHidden(m_segment->isHidden);
    const QSignalBlocker blocker(this);
    // The control checks each cell, and none where its selection lies beyond them.
    setAutoExclusive(false);
    setChecked(isSelected);
    setAutoExclusive(true);
    update();
}

QSizeF VMKNewSegmentCell::contentSize() const
{
    const QSizeF title =
        m_segment->title.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextSingleLine, m_segment->title);
    return {std::max(title.width(), m_image.size().width()), title.height() + m_image.size().height()};
}

QSize VMKNewSegmentCell::sizeHint() const
{
    return contentSize().toSize().grownBy(breathingRoom);
}

void VMKNewSegmentCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fill(painter, QRectF(rect()), backgroundColor());

    const QColor textColor = palette().color(QPalette::WindowText);
    const QSizeF imageSize = m_image.size();
    const int top = qRound((height() - contentSize().height()) / 2);
    imageTinted(m_image, Color(textColor), QPainter::CompositionMode_SourceIn)
        .draw(painter, QRectF(QPoint(qRound((width() - imageSize.width()) / 2), top), imageSize));
    painter.setPen(textColor);
    painter.drawText(QRectF(0, top + imageSize.height(), width(), fontMetrics().height()),
                     Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_segment->title, Qt::ElideRight, width()));

    drawFocusRing(painter, this, rect());
    if (isChecked())
        fill(painter, QRectF(0, height() - underlineHeight, width(), underlineHeight), m_underlineColor);
}

void VMKNewSegmentCell::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys are the control's.
    if (event->key() == Qt::Key_Space)
        QAbstractButton::keyPressEvent(event);
    else
        event->ignore();
}

} // namespace vmk
