#pragma once

#include <QWebEngineView>

namespace vmk {

/// A web view that can leave the mouse wheel to the views around it.
class VMKWebView : public QWebEngineView {
public:
    explicit VMKWebView(QWidget* parent = nullptr);

    /// When true, the wheel scrolls the page as long as the page can go further that way, and the views around
    /// it after that. When false, it always scrolls the views around it.
    bool isMouseWheelScrollingEnabled = true;

    /// The base class answers with the size of the page, which in turn follows the view and starts at nothing.
    QSize sizeHint() const override { return {480, 320}; }

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// As far as the engine has told us where the page stands.
    bool pageCanScroll(QPoint angleDelta) const;
};

} // namespace vmk
