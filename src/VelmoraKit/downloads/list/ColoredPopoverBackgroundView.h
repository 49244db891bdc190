#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QWidget>

namespace vmk {

/// Content of one flat colour that gives the popover around it, arrow and all, the same.
class VMK_EXPORT ColoredPopoverBackgroundView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(vmk::Color backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    using QWidget::QWidget;

    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color& color);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void colorBalloon();

    Color m_backgroundColor = Color::black();
};

} // namespace vmk
