#pragma once

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/downloads/VMKDownloadManager.h>
#include <VelmoraKit/downloads/list/ColoredPopoverBackgroundView.h>

class QLabel;

namespace vmk {

class DownloadsEmptyState;
class DownloadsModel;
class DownloadsTable;

class VMK_EXPORT VMKDownloadsAccessoryViewControllerDelegate : public WeakTarget {
public:
    /// The user chose a finished download.
    virtual void downloadSelected(const VMKDownloadPtr& download) = 0;
    /// For the empty state, asked whenever the list is shown. Nothing keeps the standard text.
    virtual std::optional<QString> overrideEmptyText() { return std::nullopt; }
    virtual std::optional<QString> overrideEmptyButtonText() { return std::nullopt; }
    /// True when the host has handled the click; else the manager's asset-store URL is opened.
    virtual bool overrideEmptyButtonAction() { return false; }
};

/// A manager's downloads, newest first, each with a button that cancels or restarts it; or an empty state.
/// A new download enters when its server answers, when it fails, or when the list is next shown.
class VMK_EXPORT VMKDownloadsAccessoryViewController : public ColoredPopoverBackgroundView, public VMKDownloadObserver {
    Q_OBJECT

public:
    explicit VMKDownloadsAccessoryViewController(QWidget* parent = nullptr);

    VMKThemeManager::Theme theme() const { return m_theme; }
    /// Holds until the list is shown or resized, or the shared theme changes. Null is ignored.
    void setTheme(VMKThemeManager::Theme theme);

    VMKDownloadManager* downloadManager() const { return m_manager; }
    /// The manager stays the host's.
    void setDownloadManager(VMKDownloadManager* manager);

    VMKDownloadsAccessoryViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VMKDownloadsAccessoryViewControllerDelegate* delegate) { m_delegate = delegate; }

    QSize sizeHint() const override;

    void downloadStarted(const VMKDownloadPtr& download) override { refresh(download); }
    void downloadProgress(const VMKDownloadPtr& download) override;
    void downloadFailed(const VMKDownloadPtr& download, const VMKDownloadError&) override { refresh(download); }
    void downloadCompleted(const VMKDownloadPtr& download) override { refresh(download); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followSharedTheme();
    void rebuild();
    void refresh(const VMKDownloadPtr& changed = nullptr);
    void askForEmptyTexts();
    void cellChosen(const QModelIndex& index);
    void emptyStateButtonClicked();

    VMKThemeManager::Theme m_theme;
    QPointer<VMKDownloadManager> m_manager;
    Weak<VMKDownloadsAccessoryViewControllerDelegate> m_delegate;
    QLabel* m_header;
    DownloadsTable* m_table;
    DownloadsModel* m_model;
    DownloadsEmptyState* m_emptyState;
};

} // namespace vmk
