#pragma once

#include <QHash>
#include <QSet>
#include <QUrl>

#include <memory>

namespace vmk {

class BoundFiles;

/// One file that an unfinished download will write, held for it until this goes. No other download of the manager
/// gets that file, however its path is spelt.
class FileBinding {
public:
    FileBinding(const FileBinding&) = delete;
    FileBinding& operator=(const FileBinding&) = delete;
    ~FileBinding();

    /// As the download's record spells it.
    const QUrl& url() const { return m_url; }
    /// Whether it is the destination that the host gave, whose file the body is to replace. A name that the download
    /// takes on the way never replaces anything.
    bool replaces() const { return m_replaces; }
    /// Holds `url` in place of its own, unless a file or another download of the manager has it. False when it keeps
    /// its own.
    bool moveTo(const QUrl& url);

private:
    friend class BoundFiles;
    FileBinding(std::weak_ptr<BoundFiles> files, QUrl url, QString key, QString family);

    std::weak_ptr<BoundFiles> m_files;
    QUrl m_url;
    QString m_key;
    QString m_family;
    bool m_replaces = true;
};

/// The files that the unfinished downloads of one manager will write, each known by its fileKey().
class BoundFiles : public std::enable_shared_from_this<BoundFiles> {
public:
    /// Holds `url`, or where another download holds it, the first free name beside it, as "name (2).ext". What
    /// cannot be a file of this system is given as it is, and holds nothing.
    std::unique_ptr<FileBinding> bind(const QUrl& url);
    bool isBound(const QUrl& url) const;

private:
    friend class FileBinding;

    // The downloads that asked for one name, and the number that the next of them tries first. The numbers only grow
    // while any of them runs, so that each name is tried once however many ask for it.
    struct Family {
        int members = 0;
        int nextNumber = 2;
    };

    void release(const QString& key, const QString& family);

    QSet<QString> m_held;
    QHash<QString, Family> m_families;
};

} // namespace vmk
