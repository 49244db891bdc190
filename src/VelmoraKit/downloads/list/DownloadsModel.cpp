#include <VelmoraKit/downloads/list/DownloadsModel_p.h>

#include <VelmoraKit/platform/core/Strings.h>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr std::chrono::milliseconds frameInterval = 33ms;
constexpr std::chrono::milliseconds statusInterval = 200ms;

QString actionName(const VMKDownload& download)
{
    if (download.status() == VMKDownloadStatus::finished)
        return {};
    if (download.isDownloading())
        //: Tooltip of the button that cancels a download
        return VMKit::tr("Cancel Download");
    //: Tooltip of the button that restarts a download
    return VMKit::tr("Restart Download");
}

} // namespace

bool DownloadsModel::Entry::updateStatusIfNecessary()
{
    const bool isRunning = download->isDownloading();
    if (isRunning && !statusHold.hasExpired())
        return false;
    statusText = download->statusText();
    statusHold = isRunning ? QDeadlineTimer(statusInterval, Qt::PreciseTimer) : QDeadlineTimer();
    return true;
}

DownloadsModel::DownloadsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(frameInterval);
    connect(&m_frame, &QTimer::timeout, this, [this] {
        for (const int place : std::exchange(m_stalePlaces, {}))
            reloadEntry(place);
    });
}

void DownloadsModel::clear()
{
    beginResetModel();
    m_entries.clear();
    m_places.clear();
    m_stalePlaces.clear();
    endResetModel();
}

void DownloadsModel::catchUpWith(const QList<VMKDownloadPtr>& oldestFirst)
{
    if (oldestFirst.size() <= m_entries.size())
        return;
    beginInsertRows({}, 0, int(oldestFirst.size() - m_entries.size()) - 1);
    for (const VMKDownloadPtr& download : oldestFirst.sliced(m_entries.size())) {
        m_places.insert(download.get(), rowCount());
        m_entries.append({download, download->statusText()});
    }
    endInsertRows();
}

void DownloadsModel::reload(const VMKDownloadPtr& download)
{
    if (const auto place = m_places.constFind(download.get()); place != m_places.cend())
        reloadEntry(*place);
    // The expected size is set only after the start has been reported.
    if (download && download->isDownloading())
        reloadSoon(download);
}

void DownloadsModel::reloadSoon(const VMKDownloadPtr& download)
{
    if (const auto place = m_places.constFind(download.get()); place != m_places.cend())
        markStale(*place);
}

void DownloadsModel::reloadEntry(int place)
{
    if (!m_entries[place].updateStatusIfNecessary())
        markStale(place);
    // Cell by cell, because a view repaints everything for a range.
    for (const Column column : {DownloadColumn, ActionColumn}) {
        const QModelIndex cell = index(mirrored(place), column);
        Q_EMIT dataChanged(cell, cell);
    }
}

void DownloadsModel::markStale(int place)
{
    m_stalePlaces.insert(place);
    if (!m_frame.isActive())
        m_frame.start();
}

QVariant DownloadsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Entry& entry = m_entries[mirrored(index.row())];
    const auto name = [&] {
        return index.column() == ActionColumn ? actionName(*entry.download) : entry.download->fileURL().fileName();
    };
    switch (role) {
    case Qt::DisplayRole: return name();
    case Qt::ToolTipRole: return plainToolTip(name());
    case StatusRole: return entry.statusText;
    default: return {};
    }
}

QVariant DownloadsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    //: Title of the column of the downloads list with each download's file, read by screen readers
    case DownloadColumn: return VMKit::tr("Download");
    //: Title of the column of the downloads list with each download's cancel or restart button, read by screen readers
    case ActionColumn: return VMKit::tr("Action");
    default: return {};
    }
}

Qt::ItemFlags DownloadsModel::flags(const QModelIndex& index) const
{
    const bool isEmpty = index.isValid() && index.column() == ActionColumn
                         && actionName(*m_entries[mirrored(index.row())].download).isEmpty();
    return isEmpty ? Qt::ItemNeverHasChildren : QAbstractTableModel::flags(index);
}

} // namespace vmk
