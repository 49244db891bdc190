#pragma once

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/web/VMKWebContentViewController.h>

namespace vmk {

/// The web-content view on bindings: it shows the page at `url` and writes each loaded page's height into
/// `height`, which is also its own natural height. Writing the URL already shown loads nothing.
class VMK_EXPORT VMKWebContentRepresentable : public QWidget {
    Q_OBJECT

public:
    /// Without `enableScrolling` the wheel scrolls the enclosing scroll area. With `transparentBackground`
    /// what lies behind shows wherever the page paints nothing.
    VMKWebContentRepresentable(Binding<QUrl> url, Binding<double> height, bool enableScrolling,
                               bool transparentBackground, QWidget* parent = nullptr);

    VMKWebContentViewController* controller() const { return m_controller; }

    QSize sizeHint() const override;

private:
    VMKWebContentViewController* const m_controller;
    const Binding<QUrl> m_url;
    const Binding<double> m_height;
    /// False once the load has failed or the user has left the page.
    bool m_showsUrl = true;
};

} // namespace vmk
