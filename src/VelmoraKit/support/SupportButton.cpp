/*
 * Draws a tile with a picture above a title and turns a click into one asynchronous run of an
 * action. A click reaches start(), which queues runAction() and enters the processing state; a
 * watcher on the action's future later leads back to setProcessing(false). m_isProcessing ties the
 * parts together: it stops a second start, makes hitButton() refuse the mouse, and selects what
 * paintEvent() draws.
 */
#include <VelmoraKit/support/SupportButton.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/graphics/TextLines.h>

#include <QFutureWatcher>
#include <QPointer>
#include <QVariantAnimation>

namespace vmk {

namespace {

constexpr double symbolSide = 40;
constexpr double symbolSpacing = 8;
constexpr double spinnerSide = 32;
constexpr double spinnerSpacing = 10;
constexpr int titleLines = 2;
constexpr int spokes = 8;
constexpr int turnMilliseconds = 800;
constexpr double dimmedOpacity = 0.5;
constexpr double focusRingRadius = 6;

// Each spoke lies an eighth of a turn counterclockwise of the one before and is an eighth fainter,
// so opacity runs from 1 through 0.875 down to 0.125. A leadingSpoke of 2 turns the start by 90
// degrees.
void drawSpinner(QPainter& painter, const QRectF& frame, int leadingSpoke, const Color& color)
{
    const PainterState state(painter);
    const double radius = frame.width() / 2;
    const QPainterPath spoke = roundedRectPath({-radius / 10, -radius, radius / 5, radius / 2}, radius);
    painter.translate(frame.center());
    painter.rotate(360.0 * leadingSpoke / spokes);
    for (int behind = 0; behind < spokes; ++behind) {
        painter.setOpacity(1 - double(behind) / spokes);
        fill(painter, spoke, color);
        painter.rotate(-360.0 / spokes);
    }
}

} // namespace

SupportButton::SupportButton(const QString& title, const QString& icon, Action action, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_symbol(systemSymbol(icon, symbolSide))
    , m_action(std::move(action))
    , m_spin(new QVariantAnimation(this))
{
    // A single ampersand would mark a shortcut key, so "R&D" is set as "R&&D"; m_title keeps the
    // plain form for painting.
    setText(QString(title).replace('&', "&&"));
    setFont(systemFont());
    setFixedSize(SupportButton::sizeHint());
    setAttribute(Qt::WA_Hover);

    m_spin->setStartValue(0);
    // The values are whole numbers, so 800 ms over 8 spokes moves the spinner on every 100 ms.
    m_spin->setEndValue(spokes);
    m_spin->setDuration(turnMilliseconds);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, &SupportButton::start);
}

void SupportButton::start()
{
    // hitButton() holds back only the mouse; a key press or click() can still arrive here.
    if (m_isProcessing)
        return;
    defer(this, [this] { runAction(); });
    setProcessing(true);
}

void SupportButton::runAction()
{
    const QPointer self(this);
    // The action may destroy the tile and m_action with it, so a copy is run and the pointer tells
    // whether the tile is still there.
    const Action action = m_action;
    const QFuture<void> future = action ? action() : QFuture<void>();
    if (!self)
        return;
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before setFuture(), so that the end of a future already finished is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        setProcessing(false);
    });
    watcher->setFuture(future);
}

void SupportButton::setProcessing(bool isProcessing)
{
    m_isProcessing = isProcessing;
    if (isProcessing)
        m_spin->start();
    else
        m_spin->stop();
    update();
    Q_EMIT processingChanged(isProcessing);
}

bool SupportButton::hitButton(const QPoint& position) const
{
    return !m_isProcessing && QAbstractButton::hitButton(position);
}

void SupportButton::paintEvent(QPaintEvent*)
{
    const double side = m_isProcessing ? spinnerSide : symbolSide;
    const double spacing = m_isProcessing ? spinnerSpacing : symbolSpacing;
    const double titleHeight = titleLines * fontMetrics().lineSpacing();
    // Room is kept for two lines whatever the title. At a line spacing of 15 the idle tile has 80
    // - 40 - 8 - 30 = 2 left, so top is 1; a large font makes the rest negative, and the picture
    // then stays at the upper edge.
    const double top = std::max(0.0, std::floor((height() - side - spacing - titleHeight) / 2));
    const QRectF picture((width() - side) / 2, top, side, side);
    const Color color = m_isProcessing || (underMouse() && isEnabled()) ? palette::text_strong() : palette::text_weak();

    QPainter painter(this);
    drawFocusRing(painter, this, rect(), focusRingRadius);
    if (m_isProcessing) {
        drawSpinner(painter, picture, m_spin->currentValue().toInt(), color);
    } else {
        // This opacity stays set for the title below, which fades with the symbol.
        painter.setOpacity(isDown() || !isEnabled() ? dimmedOpacity : 1);
        imageTinted(m_symbol, color).draw(painter, picture);
    }

    // The block of lines is centred; within it they start at the leading edge, except under the spinner.
    const QString title = wrappedLines(m_title, font(), width(), titleLines).join('\n');
    const double titleWidth = fontMetrics().size(0, title).width();
    painter.setPen(color.toQColor(this));
    painter.drawText(QRectF((width() - titleWidth) / 2, picture.bottom() + spacing, titleWidth, titleHeight),
                     Qt::TextDontClip | int(m_isProcessing ? Qt::AlignHCenter : Qt::AlignLeading), title);
}

} // namespace vmk
