#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/downloads/VMKDownloadManager.h>

#include <QTimer>
#include <QVariantAnimation>

namespace vmk {

/// A toolbar button with the download glyph and, while any download is in progress, a strip on which a bar sweeps.
/// What a click does is the host's business; see VMKDownloadsPopoverController.
class VMK_EXPORT VMKDownloadsButton : public VMKButton, public VMKDownloadObserver {
    Q_OBJECT

public:
    explicit VMKDownloadsButton(QWidget* parent = nullptr);

    VMKThemeManager::Theme theme() const { return m_theme; }
    /// Holds until the shared theme or the button's appearance changes. Null is ignored.
    void setTheme(VMKThemeManager::Theme theme);

    VMKDownloadManager* downloadManager() const { return m_manager; }
    /// The manager stays the host's.
    void setDownloadManager(VMKDownloadManager* manager);

    QRectF stripRect() const;
    bool showsStrip() const { return m_showsStrip; }

    QSize sizeHint() const override;

    void downloadStarted(const VMKDownloadPtr&) override { updateStrip(); }
    void downloadProgress(const VMKDownloadPtr&) override {}
    void downloadFailed(const VMKDownloadPtr&, const VMKDownloadError&) override { updateStrip(); }
    void downloadCompleted(const VMKDownloadPtr&) override { updateStrip(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followSharedTheme();
    void updateStrip();
    void restartSweep();

    VMKThemeManager::Theme m_theme;
    Appearance m_appearance = effectiveAppearance(this);
    QPointer<VMKDownloadManager> m_manager;
    bool m_showsStrip = false;
    // Unlike isVisible(), false in a minimised window.
    bool m_isOnScreen = false;
    QTimer m_sweepDelay;
    // The bar's width as a fraction of the strip's.
    QVariantAnimation m_sweep;
};

} // namespace vmk
