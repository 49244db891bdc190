/*
 * Shows a web view that grows and shrinks with its content. Data passes through two bindings: the
 * chosen article becomes a data URL in one, the view loads it and reports the page's height in the
 * other, and the readout follows that. The colours are written into the HTML, so a change of theme
 * has to build the URL anew.
 */
#include "Page.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/web/VMKWebContentRepresentable.h>

#include <QComboBox>
#include <QLabel>

using namespace vmk;
using namespace gallery;

namespace {

constexpr auto shortArticle = "<h2>A short page</h2><p>The view shrinks to fit it.</p>";
constexpr auto longArticle = R"(<h2>What is new</h2>
<p>This is a web page without a background of its own. The view is exactly as tall as the page.</p>
<ul>
<li>The mouse wheel scrolls the gallery, not the page.
<li>Choose the other page above, and the height follows.
<li><a href="https://example.org" target="_blank">A link to a new window</a> opens in your browser.
</ul>)";

QUrl pageURL(const QString& article)
{
    // The four values are filled in with a single call, so a percent sign with a digit inside the
    // article would not be taken for a placeholder.
    const QString html = QString("<!doctype html><body style='margin: 0; padding: 6px 20px 8px; font: 14px/22px Inter; "
                                 "color: %1; border-radius: 10px; box-shadow: inset 0 0 0 1px %2'>"
                                 "<style>a { color: %3 } h2 { margin: 14px 0 }</style>%4")
                             .arg(palette::text_strong().toQColor().name(), palette::border_strong().toQColor().name(),
                                  QPalette().link().color().name(), article);
    // Base64 keeps characters such as # and %, which the colours and styles contain, from being
    // read as URL syntax.
    return QUrl("data:text/html;base64," + html.toUtf8().toBase64());
}

void build(Page& page)
{
    auto* chooser = new QComboBox;
    chooser->setAccessibleName("Page");
    chooser->addItem("Release notes", longArticle);
    chooser->addItem("A short page", shortArticle);

    const Binding<QUrl> url;
    const auto showChosen = [=] { url.set(pageURL(chooser->currentData().toString())); };
    // Called once by hand, because the first item was already current before the signal was
    // connected. The view made below thus starts with a page.
    showChosen();
    QObject::connect(chooser, &QComboBox::currentIndexChanged, chooser, showChosen);
    // Put off until the theme's notification is over, so that pageURL reads the new colours.
    observeTheme(chooser, [=] { defer(chooser, showChosen); });

    const Binding<double> height;
    auto* readout = new QLabel("Loading…");
    height.subscribe(readout, [=](double points) { readout->setText(QString("%1 points tall").arg(points)); });
    auto* view = new VMKWebContentRepresentable(url, height, false, true);

    page.addSection("Sized to its content");
    page.addRow({chooser});
    page.addWide(view);
    page.addRow({readout});

    // The engine paints some time after it has loaded. It is done when the page's outline ends the view.
    page.isReady = [=, &page] {
        // A strip one point wide and two high: the last row of the view, and the row of the
        // gallery page under it. It lies 20 points in from the right, clear of the corner with its
        // radius of 10.
        const QPoint corner = view->mapTo(&page, QPoint(view->width() - 20, view->height() - 1));
        const QImage edge = page.grab({corner, QSize(1, 2)}).toImage();
        // The height is compared as well, since a view not yet resized would be judged at the
        // wrong place. On a screen of twice the density the strip is four pixels high, hence the
        // last row rather than row 1.
        return view->height() == height.get() && edge.pixel(0, 0) != edge.pixel(0, edge.height() - 1);
    };
}

const bool added = addPage({70, "web", "Web content", "A web view that is as tall as its page.", build});

} // namespace
