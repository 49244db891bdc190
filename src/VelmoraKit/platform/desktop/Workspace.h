#pragma once

#include <VelmoraKit/Export.h>

#include <QFuture>
#include <QUrl>

namespace vmk {

/// What the library asks of the desktop at large.
class VMK_EXPORT Workspace {
public:
    virtual ~Workspace() = default;

    static Workspace& shared();

    /// Hands a URL, file or folder to its default program. False when none could be started.
    virtual bool openURL(const QUrl& url) = 0;
    /// Shows a file or folder in its default program; main thread only. The result is false when the desktop found
    /// no program that shows it, which it may tell only some time after it started looking. By default, what
    /// openURL() answers.
    virtual QFuture<bool> showFile(const QString& path);
    /// The sound that tells of rejected input. Silent where the application has no widgets.
    virtual void beep() = 0;
};

} // namespace vmk
