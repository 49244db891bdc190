#pragma once

#include <VelmoraKit/Export.h>

#include <QLocale>

#include <optional>

namespace vmk {

/// Turns numbers into the text of a field and back, with the digits and signs of the locale and no grouping.
///
///     const NumberFormatter angle{.minimum = 0, .maximum = 359, .positiveSuffix = "°", .lenient = true};
struct VMK_EXPORT NumberFormatter {
    /// Percent stands for the multiplier 100 and the locale's percent sign, where no others are given.
    enum class Style { None, Percent };

    /// What is read must lie within the limits that are set. What is printed need not.
    std::optional<double> minimum = std::nullopt;
    std::optional<double> maximum = std::nullopt;
    /// Zeros at the end are left out.
    int maximumFractionDigits = 0;
    bool allowsFloats = true;
    std::optional<QString> positiveSuffix = std::nullopt;
    std::optional<QString> negativeSuffix = std::nullopt;
    /// Also reads a number without its suffix, or with blanks before it.
    bool lenient = false;
    Style numberStyle = Style::None;
    /// The text shows the number times this. 0 counts as none.
    std::optional<double> multiplier = std::nullopt;
    /// Nothing follows the application's default locale.
    std::optional<QLocale> locale = std::nullopt;

    /// Empty for what is not a finite number.
    QString stringFromNumber(double number) const;
    /// Nothing unless the whole text, blanks at its ends aside, is an acceptable number.
    std::optional<double> numberFromString(const QString& text) const;

    /// The number that the text begins with, whatever follows it and whatever the settings but the locale.
    std::optional<double> scanNumber(const QString& text) const;
};

} // namespace vmk
