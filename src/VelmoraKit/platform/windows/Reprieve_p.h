#pragma once

#include <QWidget>

namespace vmk {

/// For the scope in which a stock widget reports to its parent. QMenu and QSlider go on using themselves after
/// their signals, so when a host destroys the parent meanwhile, the widget is let go only later.
class Reprieve {
public:
    explicit Reprieve(QWidget* widget)
    {
        if (!widget->parent())
            return;
        m_connection = QObject::connect(widget->parent(), &QObject::destroyed, widget, [widget] {
            widget->setParent(nullptr);
            widget->deleteLater();
        });
    }
    ~Reprieve() { QObject::disconnect(m_connection); }
    Q_DISABLE_COPY_MOVE(Reprieve)

private:
    QMetaObject::Connection m_connection;
};

} // namespace vmk
