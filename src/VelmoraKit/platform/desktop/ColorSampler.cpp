/*
 * Runs one color picking at a time and hands its result to the caller's handler. Each picking is a
 * child object of the receiver that starts on a later turn of the event loop, then either grabs
 * the pointer and reads the pixel itself or sends a request to the portal. Both ways, and a
 * cancellation by a newer picking, end in the same finishing step, where the first result wins.
 * The handler runs deferred from there, after the grab is gone.
 */
#include <VelmoraKit/platform/desktop/ColorSampler.h>

#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/desktop/PortalRequest_p.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/desktop/Session_p.h>

#include <QDBusArgument>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace vmk {

namespace {

using SelectionHandler = ColorSampler::SelectionHandler;

// Learnt from the desktop's answer, for the rest of the session.
bool desktopOffersNoSampling = false;

std::optional<Color> screenColorAt(const QPointF& position)
{
    // Rounds down rather than towards zero, since a screen left of or above the primary one has
    // negative coordinates: -3.5 becomes -4, which leaves 0.5 as the part within the point.
    const QPoint point(qFloor(position.x()), qFloor(position.y()));
    QScreen* screen = QGuiApplication::screenAt(point);
    // On a scaled screen a point is several pixels.
    const QImage pixels =
        screen ? screen->grabWindow(0, point.x() - screen->geometry().x(), point.y() - screen->geometry().y(), 1, 1)
                     .toImage()
               : QImage();
    if (pixels.isNull()) {
        logLine(QString("The eye-dropper cannot pick a color: the screen at (%1, %2) cannot be read")
                    .arg(point.x())
                    .arg(point.y()));
        return std::nullopt;
    }
    // The part within the point is at least 0 and below 1, so the index stays inside the image. At
    // a scale of 2 the position (10.5, 20.25) gives the point (10, 20), an image of 2 by 2 pixels
    // and the pixel (1, 0).
    const QPointF within = position - point;
    return Color(pixels.pixelColor(int(within.x() * pixels.width()), int(within.y() * pixels.height())));
}

std::optional<Color> portalColor(const QVariantMap& results)
{
    // A missing color, or one that is not a structure of three doubles, counts as no color. The
    // signature is checked first because the extraction below relies on it.
    const QVariant value = results.value("color");
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto triple = value.value<QDBusArgument>();
    if (triple.currentSignature() != "(ddd)")
        return std::nullopt;

    double red = 0, green = 0, blue = 0;
    triple.beginStructure();
    triple >> red >> green >> blue;
    triple.endStructure();
    return Color::rgb(red, green, blue);
}

// A popup beside the screen. Being a popup it has the pointer and the keyboard, also over an open popover.
class PointerGrab : public QWidget {
public:
    explicit PointerGrab(SelectionHandler finish)
        : QWidget(nullptr, Qt::Popup)
        , m_finish(std::move(finish))
    {
        // Keeps Qt from passing the press on to the widget below when the popup closes.
        setAttribute(Qt::WA_NoMouseReplay);
        setCursor(Qt::CrossCursor);
        setGeometry(-16, -16, 1, 1);
    }

protected:
    // Replaces the base class's handling, which closes a popup when the press falls outside it;
    // here that would cancel the picking at the first click.
    void mousePressEvent(QMouseEvent*) override { m_isPressed = true; }

    // Waiting for the release keeps all of the click from the window below.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release without a press seen here, such as the end of the click that opened the
        // eye-dropper, is ignored. A button other than the left one cancels.
        if (m_isPressed)
            m_finish(event->button() == Qt::LeftButton ? screenColorAt(event->globalPosition()) : std::nullopt);
    }

    // Escape closes a popup.
    void closeEvent(QCloseEvent*) override { m_finish(std::nullopt); }

private:
    SelectionHandler m_finish;
    bool m_isPressed = false;
};

// One sampling, as a child of its receiver.
class Sampling : public QObject {
public:
    Sampling(QObject* receiver, SelectionHandler handler)
        : QObject(receiver)
        , m_handler(std::move(handler))
    {
        // The caller may be about to close a popover, which would take the grab with it.
        defer(this, [this] { start(); });
    }

    bool isRunning() const { return !m_isFinished; }

    // May be called several times, for instance by a click and then by the popup closing; only the
    // first call counts.
    void finish(const std::optional<Color>& color)
    {
        if (std::exchange(m_isFinished, true))
            return;
        // The call can come from the grab's own event handler, so the grab must not be destroyed
        // before that has returned. Bound to this object, the step is dropped if the receiver goes
        // first.
        defer(this, [this, color] {
            // Moved to a local, so that it outlives this object should the handler destroy the
            // receiver. The grab goes before the call, so the handler finds pointer and keyboard
            // free.
            const SelectionHandler handler = std::move(m_handler);
            m_grab.reset();
            deleteLater();
            handler(color);
        });
    }

    ~Sampling() override
    {
        // Set first, so that a call of `finish` while the grab is being destroyed returns at once.
        m_isFinished = true;
        m_grab.reset();
    }

private:
    void start()
    {
        // A newer picking may have cancelled this one before its deferred start.
        if (m_isFinished)
            return;
        if (canReadTheScreen()) {
            m_grab = std::make_unique<PointerGrab>([this](const std::optional<Color>& color) { finish(color); });
            m_grab->show();
            return;
        }
        using bus::PortalRequest;
        // A child of this object, so it goes when the sampling does, which withdraws a question
        // still open.
        const auto* request = new PortalRequest(bus::portal("Screenshot"), "PickColor", {QString()}, this);
        connect(request, &PortalRequest::finished, this,
                [this, request](PortalRequest::Outcome outcome, const QVariantMap& results) {
                    // The user who cancels knows why; one whose desktop cannot pick colours would not.
                    if (outcome == PortalRequest::Outcome::Failed) {
                        desktopOffersNoSampling = true;
                        logLine("The eye-dropper cannot pick a color: the desktop offers no color picking ("
                                + request->failure() + ")");
                    }
                    finish(outcome == PortalRequest::Outcome::Granted ? portalColor(results) : std::nullopt);
                });
    }

    SelectionHandler m_handler;
    std::unique_ptr<PointerGrab> m_grab;
    bool m_isFinished = false;
};

class DesktopColorSampler : public ColorSampler {
public:
    void showSamplerWithSelectionHandler(QObject* receiver, SelectionHandler handler) override
    {
        // The older handler still gets its empty result, but later, not within this call.
        if (m_sampling)
            m_sampling->finish(std::nullopt);
        m_sampling = new Sampling(receiver, std::move(handler));
    }

    // False as soon as a result is settled, even before the handler has run.
    bool isSampling() const override { return m_sampling && m_sampling->isRunning(); }
    bool canSample() const override { return !desktopOffersNoSampling; }

private:
    // Becomes null by itself when the sampling is deleted, whether after its result or together
    // with its receiver.
    QPointer<Sampling> m_sampling;
};

} // namespace

ColorSampler& ColorSampler::shared()
{
    return sharedService<ColorSampler, DesktopColorSampler>();
}

} // namespace vmk
