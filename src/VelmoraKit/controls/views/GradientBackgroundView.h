#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QWidget>

namespace vmk {

/// A gradient of two colours, from left to right.
class VMK_EXPORT GradientBackgroundView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(vmk::Color leftColor READ leftColor WRITE setLeftColor)
    Q_PROPERTY(vmk::Color rightColor READ rightColor WRITE setRightColor)

public:
    explicit GradientBackgroundView(QWidget* parent = nullptr);

    /// A light/dark pair is stored as the sRGB colour that it has now, and a pattern as white.
    Color leftColor() const { return m_leftColor; }
    void setLeftColor(const Color& color);
    Color rightColor() const { return m_rightColor; }
    void setRightColor(const Color& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void store(Color& side, const Color& color);

    Color m_leftColor = Qt::red;
    Color m_rightColor = Qt::blue;
};

} // namespace vmk
