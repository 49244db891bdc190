#include <VelmoraKit/downloads/VMKDownload.h>

#include <VelmoraKit/downloads/transfer/BoundFiles_p.h>
#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>
#include <VelmoraKit/downloads/transfer/FileNames_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <QLocale>

namespace vmk {

namespace {

// Whole bytes and kilobytes, tenths of a megabyte and hundredths from there on, with their zeros so that the text
// holds still.
QString byteCount(qint64 bytes)
{
    if (bytes == 1)
        //: Size of a download of exactly one byte
        return formatted(VMKit::tr("%@ byte"), QLocale().toString(bytes));
    const int decimals = bytes < 1'000'000 ? 0 : bytes < 1'000'000'000 ? 1 : 2;
    return QLocale().formattedDataSize(bytes, decimals, QLocale::DataSizeSIFormat);
}

QString failureFormat(const std::optional<VMKDownloadError>& error, bool spaceIsUnknown)
{
    switch (error ? error->code : 0) {
    case VMKDownload::errorCodeProcessingFailed:
        //: Download failed status from bad file type
        return VMKit::tr("%@ - Failed (import error)");
    case VMKDownload::errorCodeLowDiskSpace:
        if (spaceIsUnknown)
            break;
        //: Download failed status from low disk space
        return VMKit::tr("%@ - Failed (low disk space)");
    default: break;
    }
    //: Download failed status
    return VMKit::tr("%@ - Failed");
}

} // namespace

VMKDownload::VMKDownload(qint64 downloadTaskId, const QUrl& fileURL)
    : m_downloadTaskId(downloadTaskId)
    , m_fileURL(absoluteFileURL(fileURL))
    , m_type(determineType(fileURL))
    , m_file(std::make_unique<DestinationFile>())
{
}

VMKDownload::~VMKDownload()
{
    // A body that the host wrote and never ended.
    if (m_file->isOpen())
        m_file->discard();
}

void VMKDownload::setFileURL(const QUrl& url)
{
    m_fileURL = absoluteFileURL(url);
}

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
    case VMKDownloadStatus::failed: return formatted(failureFormat(m_ownError, m_spaceIsUnknown), size);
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

void VMKDownload::setNonURLSessionBasedError(const std::optional<VMKDownloadError>& error)
{
    m_ownError = error;
    m_spaceIsUnknown = false;
}

bool VMKDownload::writeData(QByteArrayView data)
{
    if (m_binding)
        return false;
    const bool written = (m_file->isOpen() || m_file->create(m_fileURL, m_downloadTaskId)) && m_file->append(data);
    countReceived(m_downloadSizeSoFar + data.size());
    return written;
}

bool VMKDownload::updateFileURL(const QUrl& newURL)
{
    const QUrl url = absoluteFileURL(newURL);
    // A manager's task writes it, and its body takes the name that is held for it when it is whole.
    if (m_binding) {
        if (m_binding->moveTo(url))
            m_fileURL = url;
        return true;
    }
    if (m_file->isOpen())
        return endWrittenBody(url);
    if (!m_file->hasFile()) {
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

// The end of a body that the host wrote: it replaces what lay at the download's name, as a manager's body does, unless
// it moves to a new name that is free.
bool VMKDownload::endWrittenBody(const QUrl& url)
{
    const bool staysHere = fileKey(url) == fileKey(m_fileURL) || isTaken(url);
    const QUrl target = staysHere ? m_fileURL : url;
    // The host still has the bytes of a body that cannot take its name; its hidden file would only be left behind.
    if (!m_file->close()
        || !m_file->moveTo(target, staysHere ? DestinationFile::Replacing::yes : DestinationFile::Replacing::no)) {
        m_file->discard();
        return false;
    }
    m_fileURL = target;
    return true;
}

void VMKDownload::countReceived(qint64 size)
{
    m_receivedSize = size;
    // Last, because whoever hears of the progress may start the download over.
    setDownloadSizeSoFar(size);
}

} // namespace vmk
