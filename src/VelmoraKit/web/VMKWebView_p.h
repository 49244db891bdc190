#pragma once

#include <QWebEngineView>

namespace vmk {

/// A web view that can leave the mouse wheel to the views around it.
class VMKWebView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

    bool isMouseWheelScrollingEnabled = true;

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vmk
