#pragma once

#include <VelmoraKit/platform/graphics/Image.h>

#include <QAbstractButton>
#include <QFuture>

class QVariantAnimation;

namespace vmk {

/// A tile of a support tool: a symbol above a title of two lines at most. A click runs its action,
/// and until that has finished the tile shows a spinner and takes no further click.
class VMK_EXPORT SupportButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool processing READ isProcessing NOTIFY processingChanged)

public:
    /// It has finished when its future has; one that is done when it returns gives `{}`. It may destroy the tile.
    using Action = std::function<QFuture<void>()>;

    /// `icon` is a name for systemSymbol(). The title is shown as it stands.
    SupportButton(const QString& title, const QString& icon, Action action, QWidget* parent = nullptr);

    bool isProcessing() const { return m_isProcessing; }

    QSize sizeHint() const override { return {120, 80}; }

Q_SIGNALS:
    void processingChanged(bool isProcessing);

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& position) const override;

private:
    void start();
    void runAction();
    void setProcessing(bool isProcessing);

    const QString m_title;
    const Image m_symbol;
    const Action m_action;
    QVariantAnimation* const m_spin;
    bool m_isProcessing = false;
};

} // namespace vmk
