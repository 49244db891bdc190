#pragma once

#include <VelmoraKit/Export.h>

#include <QUrl>

namespace vmk {

/// What the library asks of the desktop at large.
class VMK_EXPORT Workspace {
public:
    virtual ~Workspace() = default;

    static Workspace& shared();

    /// Hands a URL, file or folder to its default program. False when none could be started.
    virtual bool openURL(const QUrl& url) = 0;
    /// The sound that tells of rejected input. Silent where the application has no widgets.
    virtual void beep() = 0;
};

} // namespace vmk
