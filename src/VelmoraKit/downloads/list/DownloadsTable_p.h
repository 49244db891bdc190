#pragma once

#include <VelmoraKit/downloads/list/DownloadsModel_p.h>
#include <VelmoraKit/downloads/list/VMKDownloadTableCellView_p.h>

#include <QTableView>

namespace vmk {

/// The rows of the downloads list. Its cells act like buttons: a row is selected only while it is pressed.
class DownloadsTable : public QTableView {
    Q_OBJECT

public:
    explicit DownloadsTable(QWidget* parent = nullptr);

    DownloadsModel* downloads() const { return m_model; }
    void setColors(const DownloadListColors& colors);

    /// Typing a name would select, and so choose, a download.
    void keyboardSearch(const QString&) override {}

Q_SIGNALS:
    /// By a click, by Return or Space, or by being selected in any other way.
    void chosen(const QModelIndex& index);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The second click would restart what the first has cancelled.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    /// A reader learns the texts of the cell that takes the focus.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void wakeBusyBars();
    void animateBusyBars();
    void announceChangedTexts(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    DownloadsModel* m_model;
    VMKDownloadTableCellView* m_cell;
    QPersistentModelIndex m_pressed;
    /// What assistive technology was last told of each cell: its name and its description.
    QHash<QPersistentModelIndex, std::pair<QString, QString>> m_toldTexts;
    QTimer m_busyFrame;
};

} // namespace vmk
