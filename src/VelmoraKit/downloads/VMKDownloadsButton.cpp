/*
 * Draws a strip near the button's bottom edge while one of the manager's downloads is running. The
 * start, failure or completion of a download and the manager's own signals lead to updateStrip(),
 * which calls restartSweep() when the answer changes. That stops the animation and, if the strip
 * is wanted and on screen, starts a delay timer whose timeout starts the sweep. The sweep repaints
 * the strip as its value changes, and paintEvent() turns that value into the bar's width.
 */
#include <VelmoraKit/downloads/VMKDownloadsButton.h>

#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QEvent>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr QSize naturalSize(40, 30);
constexpr double stripCornerRadius = 0.5;
constexpr std::chrono::milliseconds sweepDelay = 200ms;
constexpr int sweepMilliseconds = 1000;
// Running past both ends makes the bar rest a moment when empty and when full.
constexpr double sweepFrom = -0.5;
constexpr double sweepTo = 1.5;

} // namespace

VMKDownloadsButton::VMKDownloadsButton(QWidget* parent)
    : VMKButton(parent)
    , m_sweepDelay(this)
    , m_sweep(this)
{
    setButtonType(ButtonType::MomentaryChange);
    setImage(bundleImage("DownloadGlyph"));
    //: Title of the downloads list and name of its button
    setAccessibleName(VMKit::tr("Downloads"));

    m_sweep.setStartValue(sweepFrom);
    m_sweep.setEndValue(sweepTo);
    m_sweep.setDuration(sweepMilliseconds);
    m_sweep.setLoopCount(-1);
    connect(&m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(stripRect().toAlignedRect()); });
    m_sweepDelay.setSingleShot(true);
    m_sweepDelay.setInterval(sweepDelay);
    connect(&m_sweepDelay, &QTimer::timeout, this, [this] { m_sweep.start(); });

    followSharedTheme();
    observeTheme(this, [this] { followSharedTheme(); });
}

void VMKDownloadsButton::setTheme(VMKThemeManager::Theme theme)
{
    if (!theme)
        return;
    m_theme = std::move(theme);
    restartSweep();
    setContentTintColor(m_theme->textColor());
}

void VMKDownloadsButton::setDownloadManager(VMKDownloadManager* manager)
{
    // Without this the old manager would go on calling updateStrip(), and setting the same manager
    // again would connect it twice.
    if (m_manager) {
        m_manager->removeObserver(this);
        m_manager->disconnect(this);
    }
    m_manager = manager;
    if (manager) {
        manager->addObserver(this);
        connect(manager, &VMKDownloadManager::downloadQueued, this, &VMKDownloadsButton::updateStrip);
        connect(manager, &VMKDownloadManager::downloadsReplaced, this, &VMKDownloadsButton::updateStrip);
        // QObject clears its QPointers before it emits destroyed, so updateStrip() then finds
        // m_manager null and hides the strip.
        connect(manager, &QObject::destroyed, this, &VMKDownloadsButton::updateStrip);
    }
    updateStrip();
}

QRectF VMKDownloadsButton::stripRect() const
{
    // At 40 by 30 the strip is 20 wide and 3 high, at x 10 and y 21.
    const double stripHeight = height() / 10.0;
    return {width() / 4.0, height() - 3 * stripHeight, width() / 2.0, stripHeight};
}

QSize VMKDownloadsButton::sizeHint() const
{
    return text().isEmpty() ? naturalSize : VMKButton::sizeHint();
}

bool VMKDownloadsButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide: m_isOnScreen = event->type() == QEvent::Show; [[fallthrough]];
    case QEvent::Resize: restartSweep(); break;
    case QEvent::PaletteChange:
        // A palette change that leaves the appearance as it was must not replace a theme given to
        // setTheme().
        if (const Appearance now = effectiveAppearance(this); std::exchange(m_appearance, now) != now)
            followSharedTheme();
        break;
    default: break;
    }
    return VMKButton::event(event);
}

void VMKDownloadsButton::paintEvent(QPaintEvent* event)
{
    VMKButton::paintEvent(event);
    if (!m_showsStrip)
        return;
    const QRectF track = stripRect();
    QRectF bar = track;
    // During the delay the bar fills the strip. In a sweep of 1000 ms it is empty for 250 ms,
    // grows for 500 ms and stays full for 250 ms.
    if (m_sweep.state() == QAbstractAnimation::Running)
        bar.setWidth(track.width() * std::clamp(m_sweep.currentValue().toDouble(), 0.0, 1.0));

    QPainter painter(this);
    fill(painter, roundedRectPath(track, stripCornerRadius), m_theme->controlBrightColor());
    fill(painter, roundedRectPath(bar, stripCornerRadius), m_theme->productBrandingColor());
}

void VMKDownloadsButton::followSharedTheme()
{
    setTheme(VMKThemeManager::sharedInstance().currentTheme());
}

void VMKDownloadsButton::updateStrip()
{
    // From the newest, where the search is soonest over.
    const bool isBusy = m_manager
                        && std::any_of(m_manager->downloads().crbegin(), m_manager->downloads().crend(),
                                       std::mem_fn(&VMKDownload::isDownloading));
    // A second download beside a running one changes nothing here, so the bar keeps its rhythm.
    if (std::exchange(m_showsStrip, isBusy) != isBusy)
        restartSweep();
}

void VMKDownloadsButton::restartSweep()
{
    m_sweep.stop();
    // Starting an active timer begins its interval anew, so during a resize the sweep waits until
    // 200 ms after the last step.
    if (m_showsStrip && m_isOnScreen)
        m_sweepDelay.start();
    else
        m_sweepDelay.stop();
    update();
}

} // namespace vmk
