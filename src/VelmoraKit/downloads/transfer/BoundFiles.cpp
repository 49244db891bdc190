/*
 * Hands out the files that unfinished downloads will write, so that no two of them hold the same
 * key. bind() enters a key in m_held and gives a FileBinding that stands for the entry; moveTo()
 * swaps it for another, and the binding's destructor takes it out. The binding points back weakly,
 * so it may outlive the BoundFiles, which must itself be owned by a shared_ptr.
 */
#include <VelmoraKit/downloads/transfer/BoundFiles_p.h>

#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>
#include <VelmoraKit/downloads/transfer/FileNames_p.h>

namespace vmk {

namespace {

// The path without the extension of its name, and the extension with its dot.
std::pair<QString, QString> splitExtension(const QString& path, const QString& fileName)
{
    const QString extension = pathExtension(fileName);
    return extension.isEmpty() ? std::pair{path, QString()}
                               : std::pair{path.chopped(extension.size() + 1), '.' + extension};
}

} // namespace

FileBinding::FileBinding(std::weak_ptr<BoundFiles> files, QUrl url, QString key, QString family)
    : m_files(std::move(files))
    , m_url(std::move(url))
    , m_key(std::move(key))
    , m_family(std::move(family))
{
}

FileBinding::~FileBinding()
{
    if (const std::shared_ptr<BoundFiles> files = m_files.lock())
        files->release(m_key, m_family);
}

bool FileBinding::moveTo(const QUrl& url)
{
    const QString key = fileKey(url);
    // Another spelling of the same file. The check below would find the key held, by this very
    // binding, and refuse.
    if (key == m_key) {
        m_url = url;
        return true;
    }
    const std::shared_ptr<BoundFiles> files = m_files.lock();
    if (!files || key.isEmpty() || files->m_held.contains(key) || isTaken(url))
        return false;
    // m_family stays, as release() must count down the family that bind() counted up.
    files->m_held.remove(m_key);
    files->m_held.insert(key);
    m_key = key;
    m_url = url;
    m_replaces = false;
    return true;
}

std::unique_ptr<FileBinding> BoundFiles::bind(const QUrl& url)
{
    const QString wanted = fileKey(url);
    if (wanted.isEmpty())
        return std::unique_ptr<FileBinding>(new FileBinding(weak_from_this(), url, {}, {}));

    QUrl chosen = url;
    QString key = wanted;
    Family& family = m_families[wanted];
    if (m_held.contains(wanted)) {
        const auto [stem, extension] = splitExtension(url.toLocalFile(), url.fileName());
        const QString keyStem = splitExtension(wanted, url.fileName()).first;
        // With a.zip held, this tries "a (2).zip", then "a (3).zip". A numbered name must also be
        // free on the disk, whereas the wanted one is given even if a file is there.
        for (;; ++family.nextNumber) {
            const QString number = QString(" (%1)").arg(family.nextNumber) + extension;
            key = keyStem + number;
            if (!m_held.contains(key) && !isTaken(QUrl::fromLocalFile(key))) {
                chosen = QUrl::fromLocalFile(stem + number);
                ++family.nextNumber;
                break;
            }
        }
    }
    ++family.members;
    m_held.insert(key);
    return std::unique_ptr<FileBinding>(new FileBinding(weak_from_this(), chosen, key, wanted));
}

bool BoundFiles::isBound(const QUrl& url) const
{
    return m_held.contains(fileKey(url));
}

void BoundFiles::release(const QString& key, const QString& family)
{
    if (!key.isEmpty())
        m_held.remove(key);
    // A binding without a file has an empty family, which bind() never enters. Once the last
    // member goes, numbering starts again at 2.
    if (const auto found = m_families.find(family); found != m_families.end() && --found->members == 0)
        m_families.erase(found);
}

} // namespace vmk
