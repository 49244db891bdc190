#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QWidget>

#include <array>

class QLineEdit;

namespace vmk {

class NumberField;
class NumberFieldDelegate;
class VMKButton;

/// The classic picker's row of fields: red, green and blue or else the hex code, and the button that
/// switches between the two. The choice is remembered in the standard user defaults.
class ClassicValueFields : public QWidget {
    Q_OBJECT

public:
    explicit ClassicValueFields(NumberFieldDelegate* fieldDelegate, QWidget* parent = nullptr);

    /// Drops whatever is being typed.
    void updateDisplayValues(const Color& color);
    bool showsHex() const;

Q_SIGNALS:
    void colorEntered(const vmk::Color& color);

private:
    void showValueView(bool hex);
    void toggleValueViews();
    void themeDidChange();
    void rgbFieldEdited();
    void hexFieldEdited();

    Color m_color;
    VMKButton* m_toggleValueViewBtn;
    QWidget* m_rgbView;
    QWidget* m_hexView;
    std::array<NumberField*, 3> m_channels{};
    QLineEdit* m_hexValue;
};

/// A component as the nearest whole number from 0 to 255.
int floatToFixedRange(double component);

} // namespace vmk
