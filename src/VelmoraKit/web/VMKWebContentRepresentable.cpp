/*
 * Couples a web view controller to two bindings. A URL written to the first is loaded unless its
 * page is already showing; the height measured for a page goes into the second, from which
 * sizeHint() derives the height that the layout gives this widget.
 */
#include <VelmoraKit/web/VMKWebContentRepresentable.h>

#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/graphics/Geometry.h>

#include <QBoxLayout>
#include <QWebEngineNavigationRequest>

namespace vmk {

VMKWebContentRepresentable::VMKWebContentRepresentable(Binding<QUrl> url, Binding<double> height, bool enableScrolling,
                                                       bool transparentBackground, QWidget* parent)
    : QWidget(parent)
    , m_controller(VMKWebContent::vmkWebContentViewControllerWithUrl(url.get(), this))
    , m_url(std::move(url))
    , m_height(std::move(height))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_controller);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QWebEnginePage* page = m_controller->webView()->page();
    // Without a constraint the controller fills this widget and leaves its own height alone after
    // measuring, so the height is decided by sizeHint() alone.
    m_controller->setHeightConstraint(std::nullopt);
    m_controller->setIsWebViewMouseWheelScrollingEnabled(enableScrolling);
    if (transparentBackground)
        page->setBackgroundColor(Qt::transparent);

    connect(m_controller, &VMKWebContentViewController::pageMeasured, this, [this](double measured) {
        updateGeometry();
        m_height.set(measured);
    });
    connect(m_controller, &VMKWebContentViewController::measuringFailed, this, logLine);
    m_height.subscribe(this, [this](double) { updateGeometry(); });

    connect(m_controller, &VMKWebContentViewController::loadFailed, this, [this] { m_showsUrl = false; });
    connect(page, &QWebEnginePage::navigationRequested, this, [this](const QWebEngineNavigationRequest& request) {
        using enum QWebEngineNavigationRequest::NavigationType;
        // Redirects and loads through updateURL() are not among these, so they leave m_showsUrl as
        // it is.
        const QList byTheUser{LinkClickedNavigation, FormSubmittedNavigation, BackForwardNavigation};
        if (request.isMainFrame() && byTheUser.contains(request.navigationType()))
            m_showsUrl = false;
    });
    m_url.subscribe(this, [this](const QUrl& wanted) {
        // The exchange comes first so that the flag is set again in every case. After a failed
        // load it yields false, and writing the same URL once more loads it anew.
        if (!std::exchange(m_showsUrl, true) || wanted != m_controller->url())
            m_controller->updateURL(wanted);
    });
}

QSize VMKWebContentRepresentable::sizeHint() const
{
    using Controller = VMKWebContentViewController;
    const double height = m_height.get();
    // A height of 0 or less counts as not measured yet and gives initialHeight; larger values are
    // capped at largestHeight.
    return {QWidget::sizeHint().width(),
            wholePoints(height > 0 ? std::min(height, Controller::largestHeight) : Controller::initialHeight)};
}

} // namespace vmk
