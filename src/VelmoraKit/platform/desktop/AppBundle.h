#pragma once

#include <VelmoraKit/Export.h>

#include <QString>

#include <optional>

namespace vmk {

/// An application's folder, described by the XML property list "Info.plist" in it.
///
/// Only a trusted bundle is read: one that this user or root owns and nobody else may write, with a list of the same
/// kind. Anybody can put a folder with a list where they may write, such as below /tmp, and what it says must not
/// decide which programs are signalled or started.
class VMK_EXPORT AppBundle {
public:
    explicit AppBundle(QString path);

    /// The folder of the running program.
    static const AppBundle& main();

    QString path() const { return m_path; }
    /// The bundle that lies that many folders up.
    AppBundle enclosing(int levels) const;
    /// That one, where it and every folder on the way up to it are trusted.
    std::optional<AppBundle> trustedEnclosing(int levels) const;

    /// The folder is this user's or root's, is no link, and nobody else may write it.
    bool isTrusted() const;

    /// Nothing when the bundle or its list is not trusted or is longer than a list needs to be, and when there is no
    /// list, no such entry, or one that is not a string.
    std::optional<QString> infoString(const QString& key) const;
    /// The program that "CFBundleExecutable" names, relative to the bundle; empty when there is none.
    QString executablePath() const;

private:
    QString m_path;
};

} // namespace vmk
