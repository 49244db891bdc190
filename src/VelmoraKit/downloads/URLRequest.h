#pragma once

#include <QNetworkRequest>

namespace vmk {

/// What to ask a server for. A QUrl or a QNetworkRequest converts to a GET.
struct URLRequest {
    URLRequest(const QUrl& url = {})
        : request(url)
    {
    }
    URLRequest(const QNetworkRequest& request, const QByteArray& method = "GET", const QByteArray& body = {})
        : request(request)
        , method(method)
        , body(body)
    {
    }

    /// Its transferTimeout(), if it has one, replaces the 60 seconds for which a server may be silent.
    /// Its redirect policy is ignored, and of its other attributes only Http2AllowedAttribute counts. Of its TLS
    /// configuration, the authorities that it trusts and whether it verifies the server count.
    QNetworkRequest request;
    QByteArray method = "GET";
    QByteArray body;
};

} // namespace vmk
