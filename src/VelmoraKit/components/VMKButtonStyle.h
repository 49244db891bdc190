#pragma once

#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QPushButton>

namespace vmk {

/// The library's look for a plain button: a padded label on a filled shape, a border and a shadow.
///
///     new StyledButton("Done", {.backgroundColor = fill, .horizontalTextPadding = 16, .verticalTextPadding = 4});
struct VMK_EXPORT VMKButtonStyle {
    /// While on. Without it the background stays.
    std::optional<Color> backgroundAlternateColor;
    Color backgroundColor;
    /// palette::text_strong() unless given.
    std::optional<Color> textColor;
    /// While on; palette::text_weak() unless given. Clear stands for the text colour less `highlightOpacity`.
    std::optional<Color> textAlternateColor;
    double horizontalTextPadding = 0;
    double verticalTextPadding = 0;
    /// The border is a plain rectangle, whatever the background's shape.
    std::optional<Color> strokeColor;
    double strokeWidth = 1;
    double cornerRadius = 3;
    double highlightOpacity = 0.1;
    double disabledOpacity = 0.5;
    /// The theme's defaultButtonShadow() unless given. A clear background and a disabled button cast none.
    std::optional<Shadow> buttonShadow;
    bool hasShadow = true;
    /// A circle, with 8 points of padding all round.
    bool helpButton = false;
    /// Has no effect: the disabled look follows the widget alone.
    bool disabled = false;
    /// Only Qt::Checked is on.
    Qt::CheckState state = Qt::Unchecked;
};

/// A push button whose icon and text are drawn in a VMKButtonStyle. A checked button is on.
class VMK_EXPORT StyledButton : public QPushButton {
    Q_OBJECT

public:
    StyledButton(const QString& text, const VMKButtonStyle& style, QWidget* parent = nullptr);

    const VMKButtonStyle& buttonStyle() const { return m_style; }
    void setButtonStyle(const VMKButtonStyle& style);

    /// The padded label, and around it the room for the shadow, which is the contents margins.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& position) const override;

private:
    QSize labelSize() const;
    void drawLabel(QPainter& painter, const Color& color) const;
    void restyle();

    VMKButtonStyle m_style;
};

} // namespace vmk
