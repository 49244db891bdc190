#include <VelmoraKit/picker/classic/ClassicLook_p.h>

#include <QEvent>

namespace vmk {

namespace {

// A widget's look comes with its palette, from the nearest ancestor that sets one.
class LookWatch : public QObject {
public:
    LookWatch(QWidget* widget, std::function<void()> handler)
        : QObject(widget)
        , m_look(effectiveAppearance(widget))
        , m_handler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool mayChange = event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange;
        if (mayChange && watched == parent()) {
            const Appearance look = effectiveAppearance(static_cast<QWidget*>(watched));
            if (std::exchange(m_look, look) != look)
                m_handler();
        }
        return false;
    }

private:
    Appearance m_look;
    const std::function<void()> m_handler;
};

} // namespace

// The picker's colours are the popover colour's theme. A balloon keeps the look that it opened with while the
// theme follows the desktop, so where the two differ the balloon's look decides.
VMKThemeManager::Theme themeForLookOf(const QWidget* widget)
{
    const Appearance look = effectiveAppearance(widget);
    if (look == VMKThemeManager::sharedInstance().popoverAppearance())
        return VMKThemeManager::themeForCurrentPopoverColor();
    return look == Appearance::Dark ? VMKThemeManager::darkTheme() : VMKThemeManager::lightTheme();
}

void observeLook(QWidget* widget, std::function<void()> handler)
{
    observeTheme(widget, handler);
    new LookWatch(widget, std::move(handler));
}

} // namespace vmk
