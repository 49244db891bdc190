#pragma once

#include <VelmoraKit/Export.h>

#include <QObject>

namespace vmk {

/// The desktop's light or dark setting, as the desktop portal tells it. Main thread only.
class VMK_EXPORT SystemTheme : public QObject {
    Q_OBJECT

public:
    static SystemTheme& shared();

    /// False where there is no portal. The first call may wait a moment for the portal to start.
    virtual bool isDark() = 0;

Q_SIGNALS:
    void changed();
};

} // namespace vmk
