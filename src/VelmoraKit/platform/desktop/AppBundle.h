#pragma once

#include <VelmoraKit/Export.h>

#include <QString>

#include <optional>

namespace vmk {

/// An application's folder, described by the XML property list "Info.plist" in it.
class VMK_EXPORT AppBundle {
public:
    explicit AppBundle(QString path);

    /// The folder of the running program.
    static const AppBundle& main();

    QString path() const { return m_path; }
    /// The bundle that lies that many folders up.
    AppBundle enclosing(int levels) const;

    /// Nothing when there is no list, no such entry, or one that is not a string.
    std::optional<QString> infoString(const QString& key) const;
    /// The program that "CFBundleExecutable" names, relative to the bundle; empty when there is none.
    QString executablePath() const;

private:
    QString m_path;
};

} // namespace vmk
