/*
 * Caches the portal's colour scheme as one optional flag, filled by whichever comes first: the
 * asynchronous read begun in the constructor, a blocking read in isDark(), or a change signal.
 * Later signals go through change(), which tells listeners of a new value.
 */
#include <VelmoraKit/platform/desktop/SystemTheme.h>

#include <VelmoraKit/platform/desktop/Bus_p.h>
#include <VelmoraKit/platform/desktop/Service.h>

#include <QDBusVariant>

#include <optional>

namespace vmk {

namespace {

const QString settingGroup = "org.freedesktop.appearance";
const QString settingKey = "color-scheme";
constexpr uint prefersDark = 1;

class PortalSystemTheme : public SystemTheme {
    Q_OBJECT

public:
    PortalSystemTheme()
    {
        // Connected before the read is sent, so that a change made while the reply is under way is
        // heard.
        bus::portal("Settings").connect("SettingChanged", this, SLOT(settingChanged(QString, QString, QDBusVariant)));
        // Reading also starts the portal, which says nothing until someone calls it.
        bus::callAsync(readCall(), this, [this](const QDBusMessage& reply) {
            // A value that is already there came from isDark() or a signal, and the reply leaves
            // it alone unless isDark() had to guess.
            if (!m_dark)
                m_dark = saysDark(reply);
            else if (m_answerIsOverdue)
                change(saysDark(reply));
        });
    }

    bool isDark() override
    {
        if (!m_dark) {
            const QDBusMessage reply = bus::call(readCall());
            m_dark = saysDark(reply);
            m_answerIsOverdue = !bus::succeeded(reply);
        }
        return *m_dark;
    }

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
    {
        if (group == settingGroup && key == settingKey)
            change(meansDark(value.variant()));
    }

private:
    static QDBusMessage readCall() { return bus::portal("Settings").method("Read", {settingGroup, settingKey}); }
    static bool meansDark(const QVariant& scheme) { return bus::unwrapped(scheme).toUInt() == prefersDark; }
    static bool saysDark(const QDBusMessage& reply)
    {
        return bus::succeeded(reply) && meansDark(reply.arguments().value(0));
    }

    void change(bool dark)
    {
        m_answerIsOverdue = false;
        // An empty optional differs from both values, so a first signal of "light" is announced
        // too, while a repeated one is not.
        if (std::exchange(m_dark, dark) != dark)
            Q_EMIT changed();
    }

    std::optional<bool> m_dark;
    // isDark() gave up on a slow portal and said "light"; the late answer then counts as a change.
    bool m_answerIsOverdue = false;
};

} // namespace

SystemTheme& SystemTheme::shared()
{
    return sharedService<SystemTheme, PortalSystemTheme>();
}

} // namespace vmk

#include "SystemTheme.moc"
