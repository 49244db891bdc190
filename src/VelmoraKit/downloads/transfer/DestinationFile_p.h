#pragma once

#include <QFile>
#include <QUrl>

#include <optional>

namespace vmk {

/// The file that a download writes. It knows that file from any other that comes to have its name.
class DestinationFile {
public:
    /// Puts a new empty file in the place of a file or a link. It never writes through a link.
    bool create(const QUrl& url);
    bool isOpen() const { return m_file.isOpen(); }
    bool append(QByteArrayView data);
    /// False when the system reports a failed write only now.
    bool close();

    /// Whether the file of the last create() lies there.
    bool isAt(const QUrl& url) const;
    /// Closes it, and deletes it if it lies there.
    void discard(const QUrl& url);

private:
    // With the time of birth, since the number of a deleted file is soon given to another.
    using Identity = std::tuple<quint32, quint32, quint64, qint64, quint32>;
    static std::optional<Identity> identity(int descriptor, const QByteArray& path);

    QFile m_file;
    std::optional<Identity> m_identity;
};

/// Whether anything has that name, a broken link included.
bool isTaken(const QUrl& url);
bool moveWithoutReplacing(const QUrl& from, const QUrl& to);

/// The free bytes of the volume that holds the path; 0 when that cannot be told.
qint64 availableDiskSpace(const QString& path);

/// Whether a download of that size leaves the volume its reserve.
constexpr bool leavesReserve(qint64 freeSpace, qint64 expectedSize)
{
    constexpr qint64 reserve = 102'400'000;
    return freeSpace - reserve >= expectedSize;
}

} // namespace vmk
