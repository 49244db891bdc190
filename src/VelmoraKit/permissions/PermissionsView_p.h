#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/permissions/PermissionsViewModel_p.h>

class QLabel;
class QScrollArea;

namespace vmk {

/// A bordered, scrolling list of rows on alternating backgrounds.
class VMK_INTERNAL PermissionsScrollView : public QWidget {
    Q_OBJECT

public:
    explicit PermissionsScrollView(QWidget* parent = nullptr);

    void setPermissions(const PermissionList& permissions);

Q_SIGNALS:
    /// A row has read its status.
    void permissionsUpdated();

private:
    QScrollArea* m_scrollArea;
};

/// The content of the permissions window.
class VMK_INTERNAL PermissionsView : public ColoredBackgroundView {
    Q_OBJECT

public:
    using Callback = VMKPermission::Callback;

    /// Takes over the model. Without a `helpBlock` there is no help button.
    PermissionsView(const QString& title, const QString& subText, PermissionsViewModel* model, Callback helpBlock,
                    Callback completion, Callback closeBlock, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* makeDownloadsSection();
    QLayout* makeBottomBar(Callback helpBlock, Callback completion, Callback closeBlock);
    void showPermissions();
    void showCount();
    void orderTabs();

    PermissionsViewModel* const m_model;
    PermissionsScrollView* const m_systemList;
    PermissionsScrollView* const m_downloadList;
    QLabel* const m_countLine;
    /// The help button, where there is one, and "Done".
    QList<QWidget*> m_footer;
};

} // namespace vmk
