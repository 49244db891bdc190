#pragma once

#include <VelmoraKit/Export.h>

#include <QWidget>

namespace vmk {

/// A window without a frame that can be active. While it is, clicks outside the shared colour picker
/// do not close that; Escape in the window does.
class VMK_EXPORT CPBorderlessWindow : public QWidget {
    Q_OBJECT

public:
    /// Posted with the window as object. The shared picker hides when it hears it.
    static inline const QString escapeNotification = QStringLiteral("CPBorderlessWindowEscapeNotification");

    explicit CPBorderlessWindow(const QRect& contentRect, QWidget* parent = nullptr);

    /// A clear background, or else a black one.
    void makeTransparent(bool transparent);

    /// Kept for the host.
    QRectF launchViewRect() const { return m_launchViewRect; }
    void setLaunchViewRect(const QRectF& rect) { m_launchViewRect = rect; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_launchViewRect;
};

} // namespace vmk
