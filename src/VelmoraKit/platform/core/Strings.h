#pragma once

#include <VelmoraKit/Export.h>

#include <QCoreApplication>
#include <QStringList>

#include <type_traits>

namespace vmk {

/// The strings table: the translation context "VMKit", whose keys are the English texts.
///
///     //: a comment for the translator
///     formatted(VMKit::tr("Color: %@"), hex)
class VMKit {
    Q_DECLARE_TR_FUNCTIONS(VMKit)
};

/// Fills the placeholders %@, %i, %d, %ld and %lld of `format` in order; a translation may reorder them
/// as %2$@. %% is a percent sign. Arguments are never read as formats themselves.
VMK_EXPORT QString formatted(const QString& format, const QStringList& arguments);

/// The same with texts and whole numbers as arguments.
template <class... Arguments>
QString formatted(const QString& format, const Arguments&... arguments)
{
    const auto text = []<class T>(const T& argument) {
        if constexpr (std::is_integral_v<T>)
            return QString::number(argument);
        else
            return QString(argument);
    };
    return formatted(format, QStringList{text(arguments)...});
}

/// `text` in a form that a tooltip shows as it stands, even when it looks like markup.
VMK_EXPORT QString plainToolTip(const QString& text);

/// `text` in a form that a button or a menu item shows as it stands: no "&" marks a mnemonic.
VMK_EXPORT QString plainTitle(QString text);

/// What a button or a menu item shows of its text. It undoes plainTitle().
VMK_EXPORT QString shownTitle(QString text);

} // namespace vmk
