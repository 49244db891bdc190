/*
 * Switches the theme in force and tells listeners about it. Hosts and the desktop observation both
 * go through setCurrentTheme(), which stores the theme first and then announces it by signals and
 * a notification. Drawing code reads the result through theme(), which is the shared manager
 * itself, so a reference to it stays good across changes of theme.
 */
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>

#include <VelmoraKit/appearance/themes/DarkTheme.h>
#include <VelmoraKit/appearance/themes/LightTheme.h>
#include <VelmoraKit/platform/core/NotificationCenter.h>
#include <VelmoraKit/platform/desktop/SystemTheme.h>
#include <VelmoraKit/platform/graphics/Appearance_p.h>

#include <QMetaProperty>
#include <QPointer>

namespace vmk {

// From here on m_theme is never null, since setCurrentTheme() refuses null; the forwarding
// operations rely on that.
VMKThemeManager::VMKThemeManager(QObject* parent)
    : QObject(parent)
    , m_theme(lightTheme())
{
}

VMKThemeManager::~VMKThemeManager()
{
    // QObject would drop the connection by itself, but not this manager's share in
    // observingManagers.
    stopObservingSystemTheme();
}

VMKThemeManager& VMKThemeManager::sharedInstance()
{
    // Never deleted, so theme() still works while static objects are being destroyed.
    static auto* manager = new VMKThemeManager;
    return *manager;
}

VMKThemeManager::Theme VMKThemeManager::lightTheme()
{
    static const Theme theme = std::make_shared<LightTheme>();
    return theme;
}

VMKThemeManager::Theme VMKThemeManager::darkTheme()
{
    static const Theme theme = std::make_shared<DarkTheme>();
    return theme;
}

VMKThemeManager::Theme VMKThemeManager::themeForCurrentPopoverColor()
{
    return sharedInstance().popoverAppearance() == Appearance::Dark ? darkTheme() : lightTheme();
}

bool VMKThemeManager::isSystemDarkMode()
{
    return SystemTheme::shared().isDark();
}

void VMKThemeManager::setCurrentTheme(Theme theme)
{
    // A manager that asked itself would never answer.
    if (!theme || theme.get() == this)
        return;
    m_theme = std::move(theme);

    // A listener may delete this manager. The pointer then turns null, which ends the loop and
    // skips the last signal.
    const QPointer self(this);
    const auto announceKeys = [&self](auto signal) {
        // Starting at propertyOffset() leaves out the properties of QObject, such as objectName.
        for (int i = staticMetaObject.propertyOffset(); self && i < staticMetaObject.propertyCount(); ++i)
            Q_EMIT std::invoke(signal, self.data(), staticMetaObject.property(i).name());
    };
    announceKeys(&VMKThemeManager::willChangeValueForKey);
    NotificationCenter::defaultCenter().post(VMKThemeDidChangeNotification);
    announceKeys(&VMKThemeManager::didChangeValueForKey);
    if (self)
        Q_EMIT currentThemeChanged();
}

bool VMKThemeManager::isCurrentThemeForKey(const QString& key) const
{
    return themeKey().compare(key, Qt::CaseInsensitive) == 0;
}

namespace {

// Of all managers; the application's appearance follows the desktop while any does.
int observingManagers = 0;

} // namespace

void VMKThemeManager::observeSystemThemeSetting()
{
    if (m_systemObservation)
        return;
    // The queued call reads the setting when it runs, not when the change was signalled. It
    // assigns to the shared manager, whichever manager observes.
    m_systemObservation = connect(
        &SystemTheme::shared(), &SystemTheme::changed, this,
        [] { sharedInstance().setCurrentTheme(isSystemDarkMode() ? darkTheme() : lightTheme()); },
        Qt::QueuedConnection);
    if (++observingManagers == 1)
        setApplicationAppearanceFollowsDesktop(true);
}

void VMKThemeManager::stopObservingSystemTheme()
{
    if (!m_systemObservation)
        return;
    disconnect(std::exchange(m_systemObservation, {}));
    // With two managers observing, the first stop takes the count from 2 to 1 and changes nothing;
    // the second reaches 0 and ends the following.
    if (--observingManagers == 0)
        setApplicationAppearanceFollowsDesktop(false);
}

const VMKThemeColorProtocol& theme()
{
    return VMKThemeManager::sharedInstance();
}

void observeTheme(QObject* receiver, std::function<void()> handler)
{
    // The notification names no sender, so assignments to managers other than the shared one call
    // the handler too.
    NotificationCenter::defaultCenter().addObserver(receiver, VMKThemeManager::VMKThemeDidChangeNotification,
                                                    [handler = std::move(handler)](const Notification&) { handler(); });
}

} // namespace vmk
