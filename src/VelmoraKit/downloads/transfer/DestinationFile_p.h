#pragma once

#include <VelmoraKit/platform/core/Descriptors_p.h>

#include <QUrl>

#include <optional>

namespace vmk {

/// The file that a download writes. While the body comes it is hidden beside the destination, under a name of its
/// own that tells the destination and the download, and it takes the destination's name only once the body is
/// whole. It knows its file from any other that comes to have its name.
class DestinationFile {
public:
    DestinationFile() = default;
    DestinationFile(const DestinationFile&) = delete;
    DestinationFile& operator=(const DestinationFile&) = delete;
    ~DestinationFile();

    /// Makes a new empty hidden file beside the destination, which is not touched; an unfinished one that it had
    /// made before is deleted. False where the destination cannot be a file of this system (a folder, a remote URL)
    /// or nothing can be made there.
    bool create(const QUrl& destination, qint64 downloadId);
    bool isOpen() const { return m_descriptor >= 0; }
    /// While it is open.
    int descriptor() const { return m_descriptor; }
    bool append(QByteArrayView data);
    /// False when the system reports a failed write only now.
    bool close();

    /// Whether it made a file that it has not discarded since.
    bool hasFile() const { return m_identity.has_value(); }
    /// Where its file lies: the hidden name, and after moveTo() the new one.
    const QUrl& location() const { return m_location; }
    /// Whether its file lies at `url`.
    bool isAt(const QUrl& url) const;

    enum class Replacing { no, yes };
    /// Gives its file the name `to`. A regular file that it replaces leaves it its permissions, and its owner where
    /// this process may give it. False when its file is no longer where it put it, or the move fails.
    bool moveTo(const QUrl& to, Replacing replacing);
    /// Closes it, and deletes its file if that lies where it put it.
    void discard();

private:
    // With the time of birth, since the number of a deleted file is soon given to another.
    using Identity = std::tuple<quint32, quint32, quint64, qint64, quint32>;
    static std::optional<Identity> identity(int descriptor, const QByteArray& path);
    void takeModeAndOwnerOf(const QUrl& replaced) const;

    int m_descriptor = -1;
    QUrl m_location;
    std::optional<Identity> m_identity;
};

/// Whether anything has that name, a broken link included.
bool isTaken(const QUrl& url);
/// How a file is known, however its path is spelt: the canonical location of its folder (else that folder's cleaned
/// path) and its name. Empty for what cannot be a file of this system.
QString fileKey(const QUrl& url);
/// A URL of a file of this system, with a relative path taken against the current folder.
QUrl absoluteFileURL(const QUrl& url);
bool moveWithoutReplacing(const QUrl& from, const QUrl& to);

/// The free bytes of the volume that holds the path, which is missing or cannot be queried where there are none.
std::optional<qint64> availableDiskSpace(const QString& path);

/// Whether a download of that size leaves the volume its reserve.
constexpr bool leavesReserve(qint64 freeSpace, qint64 expectedSize)
{
    constexpr qint64 reserve = 102'400'000;
    return freeSpace - reserve >= expectedSize;
}

} // namespace vmk
