#pragma once

#include <QString>

namespace vmk {

/// Why a download ended without its file. The manager's own errors have VMKDownload::errorDomain.
struct VMKDownloadError {
    /// The code is a QNetworkReply::NetworkError, or cancelledCode.
    static inline const QString networkDomain = QStringLiteral("VMKNetworkErrorDomain");
    /// The code is the status of the server's answer.
    static inline const QString httpDomain = QStringLiteral("VMKHTTPErrorDomain");
    static constexpr int cancelledCode = -999;

    QString domain;
    int code = 0;
    /// For a log. The manager's own errors have none.
    QString description;
};

} // namespace vmk
