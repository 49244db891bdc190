#pragma once

#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/downloads/list/DownloadListColors_p.h>

class QLabel;

namespace vmk {

/// What the downloads list shows in place of rows: a picture, a text and a button.
class DownloadsEmptyState : public ColoredBackgroundView {
public:
    explicit DownloadsEmptyState(QWidget* parent = nullptr);

    VMKButton* button() const { return m_button; }
    /// Nothing gives the standard text.
    void setTexts(const std::optional<QString>& text, const std::optional<QString>& buttonTitle);
    void setColors(const DownloadListColors& colors);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_picture;
    QWidget* m_pictureArea;
    QLabel* m_text;
    VMKButton* m_button;
};

} // namespace vmk
