#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QPointer>

namespace vmk {

/// The host's store has one dictionary under this key, with the next three keys in it. Each is a list of
/// keyed archives: the presets, which only hosts write, "My Colors" and "My Gradients".
inline const QString VMC_COLOR_PICKER_PREFERENCES_DICT = QStringLiteral("VMC_COLOR_PICKER_PREFERENCES_DICT");
inline const QString CP_KEY_SWATCH_COLORS = QStringLiteral("CP_KEY_SWATCH_COLORS");
inline const QString CP_KEY_SWATCH_SAVED_COLORS = QStringLiteral("CP_KEY_SWATCH_SAVED_COLORS");
inline const QString CP_KEY_SWATCH_SAVED_GRADIENTS = QStringLiteral("CP_KEY_SWATCH_SAVED_GRADIENTS");
/// In the standard user defaults: 1 when the classic picker shows its hex field.
inline const QString CP_KEY_DISPLAY_VALUE_VIEW = QStringLiteral("CP_KEY_DISPLAY_VALUE_VIEW");

/// The saved lists of both pickers. Without user defaults it has nothing and keeps nothing.
///
/// An entry that does not decode, perhaps a newer version's, is not read and survives every write.
class VMK_EXPORT ColorPickerStore {
public:
    explicit ColorPickerStore(UserDefaults* defaults = nullptr);

    /// The twelve colours that both pickers offer unless the host or the client gives others.
    static QList<Color> defaultSwatchColors();

    /// The entries under one of the three keys, undecoded; nothing when there is no list.
    std::optional<QList<QByteArray>> archives(const QString& key) const;

    QList<Color> savedColors() const;
    void setSavedColors(const QList<Color>& colors);
    QList<VMKGradient> savedGradients() const;
    void setSavedGradients(const QList<VMKGradient>& gradients);

    /// Stores an empty list for each of the two that is absent.
    void createMissingLists();

private:
    QVariantMap dictionary() const;
    void write(const QString& key, const QVariantList& entries);

    QPointer<UserDefaults> m_defaults;
};

} // namespace vmk
