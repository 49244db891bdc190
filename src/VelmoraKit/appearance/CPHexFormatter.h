#pragma once

#include <VelmoraKit/Export.h>

#include <QValidator>

#include <optional>

namespace vmk {

/// The validator of a hex-code field: an optional "#" and up to six hex digits, or eight with alpha.
/// It beeps at what it rejects. Its values are texts, never colours.
class VMK_EXPORT CPHexFormatter : public QValidator {
    Q_OBJECT
    Q_PROPERTY(bool supportsAlpha READ supportsAlpha WRITE setSupportsAlpha NOTIFY changed)

public:
    explicit CPHexFormatter(bool supportsAlpha = false, QObject* parent = nullptr);

    bool supportsAlpha() const { return m_supportsAlpha; }
    void setSupportsAlpha(bool supportsAlpha);

    /// The check itself, without the beep. The empty text passes.
    bool validate(const QString& text) const;
    State validate(QString& text, int& position) const override;

    bool isPartialStringValid(const QString& text) const;
    /// The value of a finished text, which always begins with "#"; nothing when it is rejected.
    std::optional<QString> getObjectValue(const QString& text) const;
    QString stringForObjectValue(const QString& value) const { return value; }

private:
    bool m_supportsAlpha;
};

} // namespace vmk
