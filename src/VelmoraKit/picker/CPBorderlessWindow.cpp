#include <VelmoraKit/picker/CPBorderlessWindow.h>

#include <VelmoraKit/platform/core/NotificationCenter.h>

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace vmk {

CPBorderlessWindow::CPBorderlessWindow(const QRect& contentRect, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // A window gets its alpha channel when it is made, so it has one in case it turns transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(contentRect);
}

void CPBorderlessWindow::makeTransparent(bool transparent)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, transparent ? Qt::transparent : Qt::black);
    setPalette(colors);
    setWindowOpacity(1);
}

void CPBorderlessWindow::keyPressEvent(QKeyEvent* event)
{
    const QPointer self(this);
    if (event->key() == Qt::Key_Escape)
        NotificationCenter::defaultCenter().post(escapeNotification, this);
    if (self)
        QWidget::keyPressEvent(event);
}

void CPBorderlessWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), palette().window());
}

} // namespace vmk
