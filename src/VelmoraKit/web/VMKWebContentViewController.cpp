#include <VelmoraKit/web/VMKWebContentViewController.h>

#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/desktop/Workspace.h>
#include <VelmoraKit/platform/graphics/Geometry.h>
#include <VelmoraKit/web/VMKWebView_p.h>

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineSettings>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr auto loadTimeout = 60s;

// Gives the height, or the text of an error. A body that merely fills the view (one of 100%, or any in a
// page without a doctype) would never let the view shrink, so that one is measured at its content's height.
constexpr auto heightScript = R"js((() => {
    try {
        const height = document.body.scrollHeight;
        if (Math.abs(height - visualViewport.height) > 1)
            return height;

        const boxes = [document.documentElement, document.body];
        const styles = boxes.map(box => box.style.cssText);
        for (const box of boxes) {
            if (box.computedStyleMap().get("height").unit !== "px")
                box.style.setProperty("height", "fit-content", "important");
            box.style.setProperty("min-height", "0", "important");
        }
        const fitted = document.compatMode === "BackCompat" ? boxes[0].scrollHeight : boxes[1].scrollHeight;
        boxes.forEach((box, index) => box.style.cssText = styles[index]);
        return fitted || height;
    } catch (error) {
        return String(error);
    }
})())js";

// Some mail programs attach the local file that such a field names.
QUrl withoutAttachments(QUrl mail)
{
    QStringList kept;
    for (const QString& field : mail.query(QUrl::FullyEncoded).split('&', Qt::SkipEmptyParts)) {
        const QString name = QUrl::fromPercentEncoding(field.section('=', 0, 0).toUtf8()).trimmed().toLower();
        if (name != "attach" && name != "attachment")
            kept.append(field);
    }
    mail.setQuery(kept.isEmpty() ? QString() : kept.join('&'), QUrl::StrictMode);
    return mail;
}

// Any page can ask for this, so it must not reach files, start whatever program claims a scheme, or open
// programs without the user's say.
void openOutside(const QWebEngineNewWindowRequest& request)
{
    const QUrl url = request.requestedUrl();
    if (url.isEmpty())
        return;
    if (!request.isUserInitiated())
        logLine("A page asked to open " + url.toDisplayString() + " without a click of the user's. It stays closed.");
    else if (!url.isValid() || !QStringList{"http", "https", "mailto"}.contains(url.scheme()))
        logLine(QString("A page asked to open a URL of the scheme \"%1\", which is not allowed.").arg(url.scheme()));
    else
        Workspace::shared().openURL(url.scheme() == "mailto" ? withoutAttachments(url) : url);
}

} // namespace

VMKWebContentViewController::VMKWebContentViewController(QWidget* parent)
    : QWidget(parent)
    , m_webView(new VMKWebView(this))
    , m_timeout(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_webView);
    setHeightConstraint(initialHeight);

    QWebEnginePage* page = m_webView->page();
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Left alone, the engine itself hands a clicked link of an unknown scheme to the desktop.
    page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    connect(page, &QWebEnginePage::newWindowRequested, this, openOutside);
    connect(page, &QWebEnginePage::loadingChanged, this, &VMKWebContentViewController::loadingChanged);
    connect(page, &QWebEnginePage::contentsSizeChanged, this, &VMKWebContentViewController::measurePage);

    m_timeout->setSingleShot(true);
    m_timeout->setInterval(loadTimeout);
    connect(page, &QWebEnginePage::loadProgress, m_timeout, [this] {
        if (m_timeout->isActive())
            m_timeout->start();
    });
    connect(m_timeout, &QTimer::timeout, this, [this] {
        m_webView->stop();
        Q_EMIT loadFailed();
    });
}

QWebEngineView* VMKWebContentViewController::webView() const
{
    return m_webView;
}

void VMKWebContentViewController::updateURL(const QUrl& url)
{
    m_url = url;
    if (!m_wasShown || url.isEmpty())
        return;
    m_isLoaded = false;
    m_webView->load(url);
}

// Only now has the view the width for which the page is to be measured.
void VMKWebContentViewController::showEvent(QShowEvent*)
{
    if (!std::exchange(m_wasShown, true))
        updateURL(m_url);
}

void VMKWebContentViewController::setHeightConstraint(std::optional<double> height)
{
    m_heightConstraint = height;
    m_webView->setMinimumHeight(wholePoints(height.value_or(0)));
    m_webView->setMaximumHeight(height ? wholePoints(*height) : QWIDGETSIZE_MAX);
    layout()->setAlignment(m_webView, height ? Qt::AlignTop : Qt::Alignment());
    setSizePolicy(QSizePolicy::Expanding, height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
}

bool VMKWebContentViewController::isWebViewMouseWheelScrollingEnabled() const
{
    return m_webView->isMouseWheelScrollingEnabled;
}

void VMKWebContentViewController::setIsWebViewMouseWheelScrollingEnabled(bool enabled)
{
    m_webView->isMouseWheelScrollingEnabled = enabled;
}

// Hosts hear of a load in a later turn: the engine does not survive losing its page in the middle of a call.
void VMKWebContentViewController::loadingChanged(const QWebEngineLoadingInfo& load)
{
    m_isLoaded = false;
    m_measuredWidth.reset();
    if (load.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return m_timeout->start();
    m_timeout->stop();

    // A server's own error page is a page like any other.
    const bool isServersPage = load.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && !load.isErrorPage();
    m_isLoaded = load.status() == QWebEngineLoadingInfo::LoadSucceededStatus || isServersPage;
    if (m_isLoaded)
        measurePage();
    else if (load.status() == QWebEngineLoadingInfo::LoadFailedStatus)
        defer(this, [this] { Q_EMIT loadFailed(); });
}

void VMKWebContentViewController::measurePage()
{
    if (!m_isLoaded)
        return;
    // In a world of its own the script is out of reach of the page's scripts.
    const auto evaluate = [this](const QString& script, std::function<void(const QVariant&)> completion) {
        m_webView->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                         [self = QPointer<QObject>(this), completion](const QVariant& result) {
                                             if (self && result.isValid())
                                                 defer(self, std::bind(completion, result));
                                         });
    };
    // A change of height alone is no reason to measure: a page sized by its viewport would grow for ever.
    evaluate("innerWidth", [this, evaluate](const QVariant& width) {
        if (std::exchange(m_measuredWidth, width.toInt()) != width.toInt())
            evaluate(heightScript, [this](const QVariant& result) { applyMeasurement(result); });
    });
}

void VMKWebContentViewController::applyMeasurement(const QVariant& result)
{
    // The answer of a page that is being replaced.
    if (!m_isLoaded)
        return;
    if (result.typeId() == QMetaType::QString) {
        Q_EMIT measuringFailed(result.toString());
        return;
    }
    bool isNumber = false;
    const double height = std::min(result.toDouble(&isNumber), largestHeight);
    if (!isNumber || !(height >= 0))
        return;
    if (m_heightConstraint)
        setHeightConstraint(height);
    Q_EMIT pageMeasured(height);
}

VMKWebContentViewController* VMKWebContent::vmkWebContentViewControllerWithUrl(const QUrl& url, QWidget* parent)
{
    auto* controller = new VMKWebContentViewController(parent);
    controller->setUrl(url);
    return controller;
}

} // namespace vmk
