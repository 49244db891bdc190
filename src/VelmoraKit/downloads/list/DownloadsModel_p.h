#pragma once

#include <VelmoraKit/downloads/VMKDownload.h>

#include <QAbstractTableModel>
#include <QDeadlineTimer>
#include <QSet>
#include <QTimer>

namespace vmk {

/// The list's own copy of a manager's downloads, newest first. No change costs more for a longer list.
class DownloadsModel : public QAbstractTableModel {
public:
    /// The button has a column, so that the keyboard and screen readers reach it.
    enum Column { DownloadColumn, ActionColumn, ColumnCount };
    static constexpr int StatusRole = Qt::AccessibleDescriptionRole;

    explicit DownloadsModel(QObject* parent);

    const VMKDownloadPtr& download(int row) const { return m_entries[mirrored(row)].download; }

    void clear();
    /// Takes those beyond the ones that it has.
    void catchUpWith(const QList<VMKDownloadPtr>& oldestFirst);
    /// These ignore a download that is not listed.
    void reload(const VMKDownloadPtr& download);
    /// For changes that come faster than the screen shows them.
    void reloadSoon(const VMKDownloadPtr& download);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    /// The titles by which assistive technology tells the columns; the list shows none.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// A finished download's action cell holds no button: neither the keys nor assistive technology stop there.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Entry {
        /// False when the text of a running download has to stand a little longer.
        bool updateStatusIfNecessary();

        VMKDownloadPtr download;
        QString statusText;
        QDeadlineTimer statusHold;
    };

    // Between a row and its place among the entries, in either direction.
    int mirrored(int position) const { return rowCount() - 1 - position; }
    void reloadEntry(int place);
    void markStale(int place);

    // Oldest first, so that a place never changes.
    QList<Entry> m_entries;
    QHash<const VMKDownload*, int> m_places;
    QSet<int> m_stalePlaces;
    QTimer m_frame;
};

} // namespace vmk
