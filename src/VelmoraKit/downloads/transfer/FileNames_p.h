#pragma once

#include <QUrl>

namespace vmk {

/// What follows the last dot of a file name. A dot at its start begins no extension.
QString pathExtension(const QString& fileName);

/// The name in a Content-Disposition header, else the last component of the URL. Not to be trusted.
QString suggestedFilename(const QByteArray& contentDisposition, const QUrl& url);

/// The file's URL with the extension of the suggested name, if that has a plain one; else the URL as it is.
QUrl withSuggestedExtension(const QUrl& fileURL, const QString& suggestedName);

} // namespace vmk
