#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>

#include <QWidget>

namespace vmk {

/// A flat colour behind other widgets, with optional round corners and a border inside its edge.
/// A new one shows nothing.
class VMK_EXPORT ColoredBackgroundView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(vmk::Color backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth)

public:
    explicit ColoredBackgroundView(QWidget* parent = nullptr);

    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color& color);

    /// No gradient is drawn: its first colour, if it has one, becomes the background colour.
    std::optional<VMKGradient> backgroundGradient() const { return m_backgroundGradient; }
    void setBackgroundGradient(const std::optional<VMKGradient>& gradient);

    /// The border shows when it has both a colour and a width.
    std::optional<Color> strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const std::optional<Color>& color);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    void updateLayer() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshOpacity();

    Color m_backgroundColor = Color::clear();
    std::optional<VMKGradient> m_backgroundGradient;
    std::optional<Color> m_strokeColor;
    double m_strokeWidth = 0;
    double m_cornerRadius = 0;
};

} // namespace vmk
