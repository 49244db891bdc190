#include <VelmoraKit/downloads/VMKDownload.h>

#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>
#include <VelmoraKit/downloads/transfer/FileNames_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <QLocale>

namespace vmk {

namespace {

// Whole kilobytes, tenths of a megabyte and hundredths from there on, with their zeros so that the text holds still.
QString byteCount(qint64 bytes)
{
    const int decimals = bytes < 1'000'000 ? 0 : bytes < 1'000'000'000 ? 1 : 2;
    return QLocale().formattedDataSize(bytes, decimals, QLocale::DataSizeSIFormat);
}

QString failureFormat(const std::optional<VMKDownloadError>& error)
{
    switch (error ? error->code : 0) {
    case VMKDownload::errorCodeProcessingFailed:
        //: Download failed status from bad file type
        return VMKit::tr("%@ - Failed (import error)");
    case VMKDownload::errorCodeLowDiskSpace:
        //: Download failed status from low disk space
        return VMKit::tr("%@ - Failed (low disk space)");
    default:
        //: Download failed status
        return VMKit::tr("%@ - Failed");
    }
}

} // namespace

VMKDownload::VMKDownload(qint64 downloadTaskId, const QUrl& fileURL)
    : m_downloadTaskId(downloadTaskId)
    , m_fileURL(fileURL)
    , m_type(determineType(fileURL))
    , m_file(std::make_unique<DestinationFile>())
{
}

VMKDownload::~VMKDownload() = default;

VMKDownloadType VMKDownload::determineType(const QUrl& url)
{
    static const QStringList audioExtensions{"mp3", "wav", "aac", "m4a"};
    static const QStringList videoExtensions{"mov", "mp4", "vmrc", "m4v", "mts", "m2ts"};

    const QString extension = pathExtension(url.fileName()).toLower();
    if (extension == "libzip")
        return VMKDownloadType::libzip;
    if (audioExtensions.contains(extension))
        return VMKDownloadType::audio;
    return videoExtensions.contains(extension) ? VMKDownloadType::video : VMKDownloadType::image;
}

QString VMKDownload::statusText() const
{
    const bool lengthIsKnown = m_expectedDownloadSize >= 0;
    const QString size = byteCount(lengthIsKnown ? m_expectedDownloadSize : m_receivedSize);
    switch (m_status) {
    case VMKDownloadStatus::cancelled:
        //: Download canceled status
        return formatted(VMKit::tr("%@ - Canceled"), size);
    case VMKDownloadStatus::downloading:
        if (!lengthIsKnown)
            return byteCount(m_downloadSizeSoFar);
        //: Downloading status
        return formatted(VMKit::tr("%@ of %@"), byteCount(m_downloadSizeSoFar), size);
    case VMKDownloadStatus::failed: return formatted(failureFormat(m_ownError), size);
    case VMKDownloadStatus::finished:
        //: Download finished status
        return formatted(VMKit::tr("%@ - Finished"), size);
    }
    return {};
}

Image VMKDownload::image() const
{
    switch (m_type) {
    case VMKDownloadType::audio: return bundleImage("MediaTypeAudio");
    case VMKDownloadType::image: return bundleImage("MediaTypeImage");
    case VMKDownloadType::libzip: return bundleImage("MediaTypeLibZip");
    case VMKDownloadType::video: return bundleImage("MediaTypeVideo");
    }
    return {};
}

void VMKDownload::setDownloadSizeSoFar(qint64 size)
{
    m_downloadSizeSoFar = size;
    const float progress = m_expectedDownloadSize > 0 ? float(size) / float(m_expectedDownloadSize) : 0;
    if (std::exchange(m_progress, progress) != progress)
        Q_EMIT progressChanged(progress);
}

void VMKDownload::setExpectedDownloadSize(qint64 size)
{
    m_expectedDownloadSize = size;
    m_receivedSize = 0;
}

bool VMKDownload::writeData(QByteArrayView data)
{
    const bool written = (m_file->isOpen() || m_file->create(m_fileURL, m_downloadTaskId)) && m_file->append(data);
    countReceived(m_downloadSizeSoFar + data.size());
    return written;
}

bool VMKDownload::updateFileURL(const QUrl& url)
{
    // Unfinished, it takes the name when it is whole.
    if (m_file->isOpen() || !m_file->hasFile()) {
        m_fileURL = url;
        return true;
    }
    if (!m_file->isAt(m_file->location()))
        return false;
    if (isTaken(url))
        return true;
    if (!m_file->moveTo(url, DestinationFile::Replacing::no))
        return false;
    m_fileURL = url;
    return true;
}

void VMKDownload::countReceived(qint64 size)
{
    m_receivedSize = size;
    // Last, because whoever hears of the progress may start the download over.
    setDownloadSizeSoFar(size);
}

} // namespace vmk
