#pragma once

#include <VelmoraKit/components/VMKNewSegmentedControl.h>
#include <VelmoraKit/platform/graphics/Image.h>

#include <QAbstractButton>

namespace vmk {

/// The button of one segment. It is checked by its control alone.
class VMKNewSegmentCell : public QAbstractButton {
public:
    VMKNewSegmentCell(std::shared_ptr<const VMKNewSegment> segment, const std::optional<Color>& underlineColor,
                      QWidget* parent);

    /// Reads the segment again.
    void refresh(bool isSelected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}

private:
    QSizeF contentSize() const;

    const std::shared_ptr<const VMKNewSegment> m_segment;
    const Color m_underlineColor;
    Image m_image;
};

} // namespace vmk
