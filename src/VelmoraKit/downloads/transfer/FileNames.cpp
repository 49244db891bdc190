/*
 * Finds a download's name in the server's header or the URL, and gives a local file URL the
 * extension of a suggested name. Both names are split by pathExtension, and the suggested
 * extension must match a strict pattern before it joins the path.
 */
#include <VelmoraKit/downloads/transfer/FileNames_p.h>

#include <QRegularExpression>

namespace vmk {

QString pathExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > 0 ? fileName.sliced(dot + 1) : QString();
}

QString suggestedFilename(const QByteArray& contentDisposition, const QUrl& url)
{
    // A quoted value may hold semicolons, and the possessive quantifiers keep a malformed one from
    // backtracking.
    static const QRegularExpression parameter(R"re((?:^|;)\s*([\w*-]++)\s*=\s*(?:"((?:[^"\\]|\\.)*+)"|([^;]*)))re");
    static const QRegularExpression quotedPair(R"(\\(.))");

    QString plain;
    for (const QRegularExpressionMatch& match : parameter.globalMatch(QString::fromUtf8(contentDisposition))) {
        const QString key = match.captured(1).toLower();
        // At least one of the two captures is empty, so their sum is the value, quoted or bare.
        const QString value = match.captured(2).replace(quotedPair, "\\1") + match.captured(3).trimmed();
        // The extended form, charset'language'name, wins wherever it stands.
        if (const QString name = value.section('\'', 2); key == "filename*" && !name.isEmpty())
            return QUrl::fromPercentEncoding(name.toUtf8());
        if (key == "filename" && plain.isEmpty())
            plain = value;
    }
    return plain.isEmpty() ? url.fileName() : plain;
}

QUrl withSuggestedExtension(const QUrl& fileURL, const QString& suggestedName)
{
    // No slash, dot or space passes, and \z, unlike $, refuses a trailing newline.
    static const QRegularExpression plainExtension(R"(\A[A-Za-z0-9][A-Za-z0-9_+-]{0,15}\z)");

    const QString extension = pathExtension(suggestedName);
    const QString present = pathExtension(fileURL.fileName());
    if (extension == present || fileURL.fileName().isEmpty() || !fileURL.isLocalFile()
        || !plainExtension.match(extension).hasMatch())
        return fileURL;
    // A name that ends in a dot has an empty extension, which that dot begins.
    const QString path = fileURL.toLocalFile();
    const bool hasDot = fileURL.fileName().lastIndexOf('.') > 0;
    // With "b.pdf" suggested, "/d/a.txt" loses four characters and becomes "/d/a.pdf".
    return QUrl::fromLocalFile((hasDot ? path.chopped(present.size() + 1) : path) + '.' + extension);
}

} // namespace vmk
