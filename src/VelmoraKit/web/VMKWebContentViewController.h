#pragma once

#include <VelmoraKit/Export.h>

#include <QUrl>
#include <QWebEngineView>

#include <optional>

class QTimer;
class QWebEngineLoadingInfo;

namespace vmk {

class VMKWebView;

/// One web page, as tall as its content. Link with VelmoraKit::Web.
///
/// A link that the user clicks and that asks for a new window goes to the user's browser or mail program, and the
/// page stays. Only http, https and mailto URLs ever leave the view, and mail links without their attachments.
class VMK_EXPORT VMKWebContentViewController : public QWidget {
    Q_OBJECT

public:
    /// Until a page has been measured.
    static constexpr double initialHeight = 150;
    /// The whole view is one texture, which has its limits. A taller page scrolls inside the view.
    static constexpr double largestHeight = 8192;

    explicit VMKWebContentViewController(QWidget* parent = nullptr);

    /// Loaded when the view is first shown; an empty URL loads nothing. To change pages, see updateURL().
    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url) { m_url = url; }
    /// Stores the URL and loads it; before the view is first shown, the load waits for that.
    void updateURL(const QUrl& url);

    QWebEngineView* webView() const;

    /// The web view's height, which every loaded page sets to its own. Without one, it is the layout's to choose.
    std::optional<double> heightConstraint() const { return m_heightConstraint; }
    void setHeightConstraint(std::optional<double> height);

    /// When true, the wheel scrolls the page as far as it goes, and then the enclosing scroll area; when false, only
    /// the enclosing area. True at first.
    bool isWebViewMouseWheelScrollingEnabled() const;
    void setIsWebViewMouseWheelScrollingEnabled(bool enabled);

Q_SIGNALS:
    /// A page has loaded, or has been laid out for another width, and is this tall: from 0 to largestHeight.
    void pageMeasured(double height);
    /// A page has loaded but cannot be measured, as one without a body.
    void measuringFailed(const QString& error);
    /// The load failed, or made no progress for a minute. The height stays as it was.
    void loadFailed();

protected:
    void showEvent(QShowEvent*) override;

private:
    void loadingChanged(const QWebEngineLoadingInfo& load);
    void measurePage();
    void applyMeasurement(const QVariant& result);

    VMKWebView* const m_webView;
    QTimer* const m_timeout;
    QUrl m_url;
    std::optional<double> m_heightConstraint;
    bool m_wasShown = false;
    bool m_isLoaded = false;
    /// The width of the page's viewport when it was last measured.
    std::optional<int> m_measuredWidth;
};

struct VMK_EXPORT VMKWebContent {
    static VMKWebContentViewController* vmkWebContentViewControllerWithUrl(const QUrl& url, QWidget* parent = nullptr);
};

} // namespace vmk
