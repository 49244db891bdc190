#pragma once

#include <VelmoraKit/platform/graphics/Image.h>

#include <QMenu>
#include <QProxyStyle>

namespace vmk {

/// Shows the images of menu items at their own size, between the checkmark and the title. The stock styles
/// squeeze them into a small square that takes the checkmark's place. The column of images is as wide as the
/// menu's widest, so that all titles of a menu start at one place, those of items without an image too.
class ImageMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    /// Installed at the first call.
    static ImageMenuStyle& of(QMenu* menu);

    /// Also names the item after its tooltip for assistive technology where it has no title.
    static void setImage(QAction* item, const Image& image);
    static Image image(const QAction* item);

    /// Lays out the items like those with an image also in a menu where none has one.
    bool coversAllItems = false;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    using QProxyStyle::QProxyStyle;

    static void installAccessibleItems();

    /// Nothing for an item that is left to the base style.
    std::optional<Image> imageToShow(const QStyleOption* option, const QWidget* menu) const;
};

} // namespace vmk
