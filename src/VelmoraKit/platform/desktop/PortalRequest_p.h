#pragma once

#include <VelmoraKit/platform/desktop/Bus_p.h>

namespace vmk::bus {

/// A call of the desktop portal that may ask the user, and is answered later by a signal.
/// Destroying it before then withdraws the question.
class PortalRequest : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Granted, Refused, Failed };

    /// The method's last argument, its options, is added here.
    PortalRequest(const Endpoint& portal, const QString& method, QVariantList arguments, QObject* parent = nullptr);
    ~PortalRequest() override;

    /// Why it failed, in plain words: the bus's error, or that the portal went away. Empty otherwise.
    QString failure() const { return m_failure; }

Q_SIGNALS:
    /// Once, and never from the constructor. Failed also stands for a portal that is missing or goes away.
    void finished(vmk::bus::PortalRequest::Outcome outcome, const QVariantMap& results);

private Q_SLOTS:
    void respond(uint code, const QVariantMap& results);

private:
    void listenAt(const QString& path);
    void finish(Outcome outcome, const QVariantMap& results = {});

    Endpoint m_request;
    QString m_failure;
    bool m_isFinished = false;
};

} // namespace vmk::bus
