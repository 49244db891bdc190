/*
 * Checks the text of a hex-code field. The QValidator override and getObjectValue both go through
 * isPartialStringValid, which beeps on a rejection and leaves the decision to the silent check.
 */
#include <VelmoraKit/appearance/CPHexFormatter.h>

#include <VelmoraKit/platform/desktop/Workspace.h>

#include <QRegularExpression>

namespace vmk {

CPHexFormatter::CPHexFormatter(bool supportsAlpha, QObject* parent)
    : QValidator(parent)
    , m_supportsAlpha(supportsAlpha)
{
}

void CPHexFormatter::setSupportsAlpha(bool supportsAlpha)
{
    // Setting the value it already has sends no signal.
    if (std::exchange(m_supportsAlpha, supportsAlpha) != supportsAlpha)
        Q_EMIT changed();
}

bool CPHexFormatter::validate(const QString& text) const
{
    // The anchors demand the whole text, a final line break included. Only the digits are
    // captured, so the "#" does not count towards the length.
    static const QRegularExpression code(R"(\A#?([0-9A-Fa-f]*)\z)");
    const QRegularExpressionMatch match = code.match(text);
    return match.hasMatch() && match.capturedLength(1) <= (m_supportsAlpha ? 8 : 6);
}

QValidator::State CPHexFormatter::validate(QString& text, int&) const
{
    // Never Intermediate: an unfinished code such as "#12" is already acceptable.
    return isPartialStringValid(text) ? Acceptable : Invalid;
}

bool CPHexFormatter::isPartialStringValid(const QString& text) const
{
    const bool valid = validate(text);
    if (!valid)
        Workspace::shared().beep();
    return valid;
}

std::optional<QString> CPHexFormatter::getObjectValue(const QString& text) const
{
    const QString value = text.startsWith('#') ? text : '#' + text;
    return isPartialStringValid(value) ? std::optional(value) : std::nullopt;
}

} // namespace vmk
