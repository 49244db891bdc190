#pragma once

#include <VelmoraKit/downloads/VMKDownload.h>
#include <VelmoraKit/downloads/list/DownloadListColors_p.h>
#include <VelmoraKit/downloads/list/VMKCustomColorTableRowView.h>

namespace vmk {

/// Paints the cells of a DownloadsModel.
class VMKDownloadTableCellView : public VMKCustomColorTableRowView {
public:
    static constexpr int rowHeight = 62;
    static constexpr int actionWidth = 40;

    using VMKCustomColorTableRowView::VMKCustomColorTableRowView;

    void setColors(const DownloadListColors& colors);
    /// Whether its bar moves by itself, for want of a length.
    static bool isBusy(const VMKDownload& download);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void drawDownload(QPainter& painter, const QRectF& cell, const QModelIndex& index, const Color& ink) const;
    void drawProgress(QPainter& painter, const QRectF& area, const VMKDownload& download, const Color& ink) const;
    void drawGlyph(QPainter& painter, const Image& image, const QPointF& center, const Color& ink) const;

    DownloadListColors m_colors;
    struct Glyph {
        Image source;
        Color ink;
        Image tinted;
    };
    // Kept because an image holds its rendered pixels.
    mutable QList<Glyph> m_glyphs;
};

} // namespace vmk
