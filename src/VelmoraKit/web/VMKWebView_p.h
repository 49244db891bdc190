#pragma once

#include <QWebEngineView>

namespace vmk {

/// A web view that can leave the mouse wheel to the views around it.
class VMKWebView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

    bool isMouseWheelScrollingEnabled = true;

    /// The base class answers with the size of the page, which in turn follows the view and starts at nothing.
    QSize sizeHint() const override { return {480, 320}; }

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vmk
