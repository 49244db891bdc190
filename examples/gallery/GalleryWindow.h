#pragma once

#include <QWidget>

class QListWidget;

namespace gallery {

/// The page list and the theme switcher beside the page that is chosen.
class GalleryWindow : public QWidget {
public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    void showPage(int index);

private:
    QListWidget* m_pageList;
};

} // namespace gallery
