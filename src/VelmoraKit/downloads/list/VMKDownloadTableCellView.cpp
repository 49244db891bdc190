/*
 * Paints the cells of the download list by hand: a picture, the name, a status line and, while the
 * download runs, a bar in the download column, and a glyph to cancel or restart in any other.
 * paint() lays the selection first and takes from it the ink that the text, the glyphs and the
 * bar's track share. Positions are worked out from the cell at each call and a busy bar takes its
 * place from the clock, so painting stores nothing but the tinted glyphs.
 */
#include <VelmoraKit/downloads/list/VMKDownloadTableCellView_p.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/downloads/list/DownloadsModel_p.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <cmath>
#include <numbers>

namespace vmk {

namespace {

constexpr double pictureWidth = 52;
constexpr double nameHeight = 16;
constexpr double statusHeight = 14;
constexpr double runningProgressHeight = 18;
constexpr double restingProgressHeight = 5;
constexpr double barThickness = 6;
constexpr double barShade = 0.75;
constexpr double trackOpacity = 0.18;
constexpr double busyBarFraction = 0.3;
constexpr int busyPeriodMilliseconds = 1400;

const VMKDownload& downloadAt(const QModelIndex& index)
{
    // The cast is unchecked: the view must show a DownloadsModel itself, not a proxy over one, and
    // the index must be of a row that it has.
    return *static_cast<const DownloadsModel*>(index.model())->download(index.row());
}

Color shaded(const Color& color)
{
    const Color rgb = convertToSRGBColorSpace(color);
    return Color::rgb(rgb.red() * barShade, rgb.green() * barShade, rgb.blue() * barShade);
}

void drawLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Qt::TextElideMode elision)
{
    // The font must be set before fontMetrics() is asked, or the elision would be measured with
    // the font of the line before. Line breaks in the text become spaces, which keeps it on one
    // line.
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     painter.fontMetrics().elidedText(text.simplified(), elision, int(rect.width())));
}

} // namespace

void VMKDownloadTableCellView::setColors(const DownloadListColors& colors)
{
    m_colors = colors;
    // Glyphs in the former inks would otherwise stay in the list, as nothing else removes them.
    m_glyphs.clear();
}

bool VMKDownloadTableCellView::isBusy(const VMKDownload& download)
{
    return download.isDownloading() && download.expectedDownloadSize() < 0;
}

void VMKDownloadTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const PainterState state(*painter);
    const QRectF cell = option.rect;
    const Color ink = drawSelection(*painter, option).value_or(m_colors.text);
    // Below the last row there is nothing to part it from, or the popover's edge with a line of its own.
    if (index.row() + 1 < index.model()->rowCount())
        fill(*painter, QRectF(cell.left(), cell.bottom() - 1, cell.width(), 1), m_colors.grid);

    const VMKDownload& download = downloadAt(index);
    if (index.column() == DownloadsModel::DownloadColumn)
        drawDownload(*painter, cell, index, ink);
    else if (download.status() != VMKDownloadStatus::finished)
        drawGlyph(*painter, bundleImage(download.isDownloading() ? "Cancel_Download" : "Restart_Download"),
                  cell.center(), ink);
    if (option.state & QStyle::State_HasFocus)
        drawFocusRing(*painter, option.widget, inset(cell, 2), 4);
}

void VMKDownloadTableCellView::drawDownload(QPainter& painter, const QRectF& cell, const QModelIndex& index,
                                            const Color& ink) const
{
    const VMKDownload& download = downloadAt(index);
    const bool isRunning = download.isDownloading();
    drawGlyph(painter, download.image(), {cell.left() + pictureWidth / 2, cell.center().y()}, ink);

    const double progressHeight = isRunning ? runningProgressHeight : restingProgressHeight;
    // The lines are centred as one block. In a cell from 0 to 62, a running download needs 16 + 18
    // + 14 = 48 and starts at 7; a resting one needs 35 and would start at 13.5, which is rounded
    // down to 13.
    const double top = std::floor(cell.center().y() - (nameHeight + progressHeight + statusHeight) / 2);
    const QRectF name(cell.left() + pictureWidth, top, cell.width() - pictureWidth, nameHeight);
    const QRectF progress(name.bottomLeft(), QSizeF(name.width(), progressHeight));
    const QRectF status(progress.bottomLeft(), QSizeF(name.width(), statusHeight));

    QFont statusFont = systemFont(smallSystemFontSize);
    statusFont.setItalic(!isRunning);
    painter.setPen(ink.toQColor(effectiveAppearance(painter)));
    drawLine(painter, name, index.data().toString(), systemFont(), Qt::ElideMiddle);
    drawLine(painter, status, index.data(DownloadsModel::StatusRole).toString(), statusFont, Qt::ElideRight);
    if (isRunning)
        drawProgress(painter, progress, download, ink);
}

void VMKDownloadTableCellView::drawProgress(QPainter& painter, const QRectF& area, const VMKDownload& download,
                                            const Color& ink) const
{
    const QRectF track = centered({area.width(), barThickness}, area.center());
    QRectF bar = track;
    if (isBusy(download)) {
        // The phase runs from 0 to 1 in each period, and the cosine makes a swing with soft ends
        // of it. On a track 100 wide the bar is 30 wide and lies at 0 for phase 0, at 35 for 0.25
        // and at 70 for 0.5, then comes back. Nothing here asks for the next repaint.
        const double phase =
            double(QDeadlineTimer::current().deadline() % busyPeriodMilliseconds) / busyPeriodMilliseconds;
        bar.setWidth(track.width() * busyBarFraction);
        bar.translate((track.width() - bar.width()) * (1 - std::cos(2 * std::numbers::pi * phase)) / 2, 0);
    } else {
        bar.setWidth(track.width() * std::clamp(download.progress(), 0.0f, 1.0f));
    }
    fill(painter, roundedRectPath(track, barThickness / 2), ink.withAlpha(trackOpacity));
    fill(painter, roundedRectPath(bar, barThickness / 2), shaded(m_colors.accent));
}

void VMKDownloadTableCellView::drawGlyph(QPainter& painter, const Image& image, const QPointF& center,
                                         const Color& ink) const
{
    // An image is tinted once for each ink it is drawn in. A selected row may have another ink
    // than the rest, so one picture can have several entries.
    auto glyph =
        std::ranges::find_if(m_glyphs, [&](const Glyph& kept) { return kept.source == image && kept.ink == ink; });
    if (glyph == m_glyphs.end())
        glyph = m_glyphs.insert(m_glyphs.cend(), {image, ink, imageTinted(image, ink)});
    glyph->tinted.draw(painter, centered(image.size(), center));
}

} // namespace vmk
