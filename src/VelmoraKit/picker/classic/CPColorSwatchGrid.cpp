/*
 * Manages a set of preset swatches with at most one selected and at most one marked as
 * transparent. A press comes in through colorSwatchSelected(), which updates the selection and
 * then calls the delegate. Recolouring or replacing swatches is followed by working out the
 * transparent mark again, since that depends on their colours. The frames depend on the height and
 * are recomputed on a resize.
 */
#include <VelmoraKit/picker/classic/CPColorSwatchGrid.h>

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/parts/CPUtilities.h>
#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QPointer>

namespace vmk {

namespace {

constexpr int presetCount = 12;
constexpr int margin = 6;
constexpr int pitch = CPColorSwatch::pitch;

} // namespace

CPColorSwatchGrid::CPColorSwatchGrid(QWidget* parent)
    : QWidget(parent)
{
    setNumberOfColors(presetCount);
}

QSize CPColorSwatchGrid::sizeHint() const
{
    return {margin + pitch * int(m_swatches.size() + 1) / 2, margin + pitch * 2};
}

void CPColorSwatchGrid::setNumberOfColors(int count)
{
    deselectSwatch();
    // The old widgets are deleted later, because a swatch may still be handling the press that led
    // here. The new ones have random colours until they are given others.
    for (CPColorSwatch* swatch : std::exchange(m_swatches, {})) {
        swatch->hide();
        swatch->deleteLater();
    }
    for (int index = 0; index < count; ++index) {
        auto* swatch = new CPColorSwatch(this);
        swatch->setDelegate(this);
        swatch->setSwatchIndex(index);
        swatch->setHasGradient(m_hasGradient);
        swatch->show();
        m_swatches.append(swatch);
    }
    markTransparentSwatch();
    setSwatchFrame();
    updateGeometry();
}

void CPColorSwatchGrid::setSwatchFrame()
{
    // At a height of 54 there are (54 - 6) / 24 = 2 rows, and 12 swatches make 6 in each. Both
    // values are kept at 1 or more, since a low widget or a short list would otherwise lead to a
    // division by zero.
    const int rows = std::max(1, (height() - margin) / pitch);
    const int perRow = std::max(1, int(m_swatches.size()) / rows);
    for (int i = 0; i < m_swatches.size(); ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // The frame is reckoned upwards from the bottom edge: at a height of 54 with two rows, row
        // 0 gets y = 30, which flipped() turns into 6 from the top.
        const QRectF frame(margin + pitch * column, margin + pitch * (rows - 1 - row), CPColorSwatch::side,
                           CPColorSwatch::side);
        m_swatches[i]->setGeometry(flipped(frame, height()).toRect());
    }
}

void CPColorSwatchGrid::setSwatchColorsFromArray(const QList<std::optional<Color>>& colors)
{
    for (qsizetype i = 0; i < std::min(colors.size(), m_swatches.size()); ++i)
        m_swatches[i]->setSwatchColor(colors[i]);
    markTransparentSwatch();
}

void CPColorSwatchGrid::unarchiveAndSetSwatchColorsFromArray(const QList<QByteArray>& archives)
{
    for (qsizetype i = 0; i < std::min(archives.size(), m_swatches.size()); ++i) {
        if (const auto color = unarchivedColor(archives[i]))
            m_swatches[i]->setSwatchColor(color);
        else
            logLine(formatted("Error unarchiving color swatch: %@", formatted("entry %i is not a color", i)));
    }
    markTransparentSwatch();
}

QList<QByteArray> CPColorSwatchGrid::getSwatchColorArray() const
{
    // An empty slot keeps its place, as an entry that does not decode.
    QList<QByteArray> archives;
    for (const CPColorSwatch* swatch : m_swatches)
        archives.append(archivedDataWithObject(swatch->swatchColor()).value_or(QByteArray()));
    return archives;
}

void CPColorSwatchGrid::setCurrentColor(const Color& color)
{
    if (CPColorSwatch* swatch = selectedSwatch())
        swatch->setSwatchColor(color);
    markTransparentSwatch();
}

void CPColorSwatchGrid::setHasGradient(bool on)
{
    m_hasGradient = on;
    for (CPColorSwatch* swatch : std::as_const(m_swatches))
        swatch->setHasGradient(on);
}

void CPColorSwatchGrid::setShouldShowTransparentSwatch(bool on)
{
    m_shouldShowTransparentSwatch = on;
    markTransparentSwatch();
}

CPColorSwatch* CPColorSwatchGrid::preferredTransparentSwatch() const
{
    // Searched from the end: with clear colours at 3 and 7 the one at 7 is taken, and with none
    // the last swatch. An empty grid gives null, as value(-1) is out of range.
    const auto clear = std::find_if(m_swatches.rbegin(), m_swatches.rend(), [](const CPColorSwatch* swatch) {
        return isEqualToColor(swatch->swatchColor(), Color::clear());
    });
    return clear != m_swatches.rend() ? *clear : m_swatches.value(m_swatches.size() - 1);
}

void CPColorSwatchGrid::markTransparentSwatch()
{
    // Without the option this is null, which matches no swatch, so every mark is taken off.
    const CPColorSwatch* transparent = m_shouldShowTransparentSwatch ? preferredTransparentSwatch() : nullptr;
    for (CPColorSwatch* swatch : std::as_const(m_swatches))
        swatch->setDrawAsTransparent(swatch == transparent);
}

void CPColorSwatchGrid::deselectSwatch()
{
    m_selectedIndex = -1;
    update();
}

void CPColorSwatchGrid::colorSwatchSelected(qint64 index)
{
    const CPColorSwatch* swatch = m_swatches.value(index);
    // Read before deselectSwatch() resets the index. A second press on the same swatch then ends
    // below with nothing selected and no call to the delegate.
    const bool wasSelected = index == m_selectedIndex;
    deselectSwatch();
    if (!swatch || !swatch->swatchColor() || wasSelected)
        return;

    const bool isTransparent = swatch->drawAsTransparent();
    // The repaint requested by deselectSwatch() happens later, so it already draws the ring at the
    // new index.
    if (!isTransparent)
        m_selectedIndex = index;
    // The first call may destroy the grid or the delegate, so what follows uses locals and checks
    // the weak reference again.
    const Weak delegate = m_delegate;
    if (delegate)
        delegate->colorSwatchSelected(isTransparent ? Color::clear() : *swatch->swatchColor());
    if (delegate && !isTransparent)
        delegate->positionColorCursor();
}

// The ring lies in the gap around its swatch.
void CPColorSwatchGrid::paintEvent(QPaintEvent*)
{
    const CPColorSwatch* swatch = selectedSwatch();
    if (!swatch)
        return;
    QPainter painter(this);
    const Image ring = imageTinted(CPUtilities::imageFromBundle("swatch.editing.overlay"), palette::text_strong());
    ring.draw(painter, centered(ring.size(), QRectF(swatch->geometry()).center()));
}

} // namespace vmk
