/*
 * Loads pages from the fixture's HttpServer into web content controllers and checks the heights
 * they report, where clicked links go, who gets the wheel, the background and destruction during a
 * load. Most tests begin with load(), which returns the measured height, and then act on the shown
 * view with scripts or synthetic input. The engine answers asynchronously, so results are awaited
 * with a long patience, and clicks wait for a blue pixel as proof that a frame was painted.
 */
#include "harness/HttpServer.h"
#include "harness/Testing.h"

#include <VelmoraKit/web/VMKWebContentRepresentable.h>

#include <QBoxLayout>
#include <QDesktopServices>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

using namespace vmk;
using namespace vmk::test;

namespace {

using Controller = VMKWebContentViewController;

// The engine's processes start slowly on a busy machine.
constexpr auto patience = 60s;

// Counts from the spy's creation, not from this call, so waiting for a second failure takes a
// count of 2.
bool arrives(const QSignalSpy& spy, qsizetype count = 1)
{
    return eventually([&] { return spy.size() >= count; }, patience);
}

QVariant evaluate(Controller& controller, const QString& script)
{
    // Shared with the callback, which may still run after the wait has timed out and this function
    // has returned. The optional tells "no answer yet" from a script whose answer is an invalid
    // QVariant.
    const auto result = std::make_shared<std::optional<QVariant>>();
    controller.webView()->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
    EXPECT_TRUE(eventually([&] { return result->has_value(); }, patience));
    return result->value_or(QVariant());
}

class SchemeHandler : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void open(const QUrl&) { wasStarted = true; }
    bool wasStarted = false;
};

struct WebContent : testing::Test {
    // The height doubles as the path: page(300) is served at "/300", so a later page of the same
    // height takes the same URL.
    QUrl page(int height, const QByteArray& content = {})
    {
        const QByteArray points = QByteArray::number(height);
        return server.serve('/' + points,
                            "<!doctype html><body style='margin: 0; height: " + points + "px'>" + content);
    }

    // Shows the page, and gives the height that is reported for it.
    double load(Controller& controller, const QUrl& url)
    {
        // Must exist before the URL is set, or an early measurement could be missed.
        QSignalSpy measured(&controller, &Controller::pageMeasured);
        controller.updateURL(url);
        controller.window()->show();
        // On a timeout, NaN equals no expected height, so the caller's comparison fails.
        return arrives(measured) ? measured[0][0].toDouble() : qQNaN();
    }

    HttpServer server;
};

TEST_F(WebContent, HeightFollowsThePage)
{
    const QByteArray box = "<div style='height: 200px'></div>";
    // The order matters, since each page meets a view sized for the one before: 300 after 1000
    // proves that the height can shrink, and the filling page meets a view of largestHeight yet
    // must give its content's 200. The same box gives 216 without a doctype, 200 plus the default
    // body margin of 8 above and below, but 200 with one, as in the 404 page.
    const std::pair<QUrl, int> cases[] = {
        {page(1000), 1000},
        {page(300), 300},
        {server.serve("/no-doctype", box), 216}, // with its margins
        {page(30'000'000), Controller::largestHeight},
        {server.serve("/filling", "<!doctype html><style>html, body { height: 100%; margin: 0 }</style>" + box), 200},
        {page(90, "<script>Object.defineProperty(document.body, 'scrollHeight', {value: -5})</script>"), 90},
        {server.route("/gone",
                      [&](const HttpRequest&, QTcpSocket& socket) {
                          HttpServer::respond(socket, 404, "<!doctype html>" + box, {"Content-Type: text/html"});
                      }),
         200},
    };
    QWidget window;
    Controller controller(&window);
    for (const auto& [url, height] : cases) {
        EXPECT_EQ(load(controller, url), height) << qPrintable(url.path());
        EXPECT_EQ(controller.webView()->height(), height);
        // The next page is to meet a view of this size.
        controller.resize(400, height);
        // A resize reaches the page's process later, so the page itself is asked whether it has
        // seen the new size.
        EXPECT_TRUE(eventually([&] { return evaluate(controller, "innerHeight") == height; }, patience));
    }

    load(controller, server.serve("/square", "<!doctype html><body style='margin: 0; height: 50vw'>"));
    // At the former width of 400 the page was 200 high; half of 300 makes 150, which takes a new
    // measurement without a new load.
    controller.resize(300, 200);
    EXPECT_TRUE(eventually([&] { return controller.heightConstraint() == 150; }, patience));
}

TEST_F(WebContent, PagesThatFailLeaveTheHeightAndAUsableView)
{
    Controller controller;
    QSignalSpy failures(&controller, &Controller::loadFailed);
    QSignalSpy unmeasurable(&controller, &Controller::measuringFailed);
    ASSERT_EQ(load(controller, page(300)), 300);

    controller.updateURL(server.route("/reset", [](const HttpRequest&, QTcpSocket& socket) { socket.abort(); }));
    ASSERT_TRUE(arrives(failures));
    // An SVG document loads successfully but has no body to measure, so it ends in the other
    // signal.
    controller.updateURL(server.serve("/no-body", "<svg xmlns='http://www.w3.org/2000/svg'/>", "image/svg+xml"));
    ASSERT_TRUE(arrives(unmeasurable));

    auto* timeout = controller.findChild<QTimer*>({}, Qt::FindDirectChildrenOnly);
    // The server never answers this request. The timeout is cut to 50 ms only once the request has
    // arrived, which keeps a slow start of the load from using it up.
    controller.updateURL(server.route("/silent", [&](const HttpRequest&, QTcpSocket&) { timeout->setInterval(50); }));
    ASSERT_TRUE(arrives(failures, 2));
    // Otherwise the last load would have just 50 ms to finish.
    timeout->setInterval(patience);

    EXPECT_EQ(controller.heightConstraint(), 300);
    EXPECT_EQ(load(controller, page(200)), 200);
}

// Links of 40 points each, one below the other.
QByteArray linksTo(const QStringList& targets)
{
    QByteArray links;
    for (const QString& target : targets) {
        links += "<a target=_blank style='display: block; height: 40px; background: blue' href='" + target.toUtf8()
                 + "'></a>";
    }
    return links;
}

void clickLinks(Controller& controller, int count)
{
    // The engine drops input until its first frame.
    EXPECT_TRUE(eventually([&] { return pixel(controller, {20, 20}) == Qt::blue; }, patience));
    // Aims at the middle of each 40-point link: the third is clicked at 20 + 80 = 100.
    for (int link = 0; link < count; ++link)
        QTest::mouseClick(controller.webView()->focusProxy(), Qt::LeftButton, {}, {20, 20 + 40 * link});
}

TEST_F(WebContent, OnlyClickedLinksLeaveOnlyForTheWebOrMailAndThePageStays)
{
    Controller controller;
    const ExpectedLog unasked("without a click");
    const ExpectedLog dropped("not allowed");
    const QByteArray popUps = "<script>for (let i = 0; i < 5; ++i) open('https://example.org/pop-up' + i)</script>";
    // Of the three links, the first two are to be opened and the smb one dropped. The mail link
    // keeps its subject and body but loses both attachment fields, one in capitals and one with
    // its first letter written as %61.
    const QUrl url = page(120, linksTo({"https://example.org/a?b",
                                        "mailto:a@example.org?subject=Hi&ATTACH=/etc/passwd&body=x&%61ttachment%20=y",
                                        "smb://host/share"})
                                   + popUps);
    load(controller, url);
    clickLinks(controller, 3);
    EXPECT_TRUE(eventually([&] { return workspace().openedURLs.size() == 2 && dropped.lines.size() == 1; }, patience));
    EXPECT_EQ(unasked.lines.size(), 5);
    EXPECT_EQ(controller.webView()->url(), url);

    // The engine itself lets only a local page name a file.
    QFile file(temporaryFolder() + "/page.html");
    // Unbuffered, so the links are on disk while the file is still open.
    ASSERT_TRUE(file.open(QFile::WriteOnly | QFile::Unbuffered) && file.write(linksTo({"/bin/sh"})));
    load(controller, QUrl::fromLocalFile(file.fileName()));
    clickLinks(controller, 1);
    EXPECT_TRUE(eventually([&] { return dropped.lines.size() == 2; }, patience));
    EXPECT_THAT(workspace().openedURLs,
                testing::ElementsAre(QUrl("https://example.org/a?b"), QUrl("mailto:a@example.org?subject=Hi&body=x")));
}

// The engine would hand such a link to QDesktopServices itself, past the workspace.
TEST_F(WebContent, AClickedLinkOfAnotherSchemeStartsNoProgram)
{
    SchemeHandler program;
    QDesktopServices::setUrlHandler("made-up", &program, "open");
    Controller controller;
    load(controller, page(100, "<a href='made-up:run' style='display: block; height: 100px; background: blue'></a>"));
    // The engine drops input until its first frame.
    EXPECT_TRUE(eventually([&] { return pixel(controller, {20, 20}) == Qt::blue; }, patience));
    QSignalSpy ended(controller.webView(), &QWebEngineView::loadFinished);
    QTest::mouseClick(controller.webView()->focusProxy(), Qt::LeftButton, {}, {20, 20});
    EXPECT_TRUE(arrives(ended));
    // A round trip to the page leaves time for a late call of the handler before the check.
    evaluate(controller, "0");
    EXPECT_FALSE(program.wasStarted);
    // URL handlers hold for the whole process, so this one must not outlast its object or reach
    // later tests.
    QDesktopServices::unsetUrlHandler("made-up");
}

TEST_F(WebContent, WheelScrollsThePageWhileItCanAndTheEnclosingAreaAfterThat)
{
    QScrollArea area;
    auto* controller = new Controller;
    area.setWidget(controller);
    area.setWidgetResizable(true);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.resize(400, 300);
    load(*controller, page(1000));
    QScrollBar& areaBar = *area.verticalScrollBar();

    const auto turnWheel = [&](int notches = -1) {
        const QPointF position(100, 100);
        QWheelEvent event(position, area.mapToGlobal(position), {}, {0, 120 * notches}, {}, {}, Qt::NoScrollPhase,
                          false);
        // Sent to the window and marked as coming from the system, the event takes Qt's usual
        // route, which picks the widget and passes an ignored wheel on to its parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(area.windowHandle(), &event);
    };
    // As tall as its page, the view has nothing to scroll.
    settle();
    turnWheel();
    EXPECT_GT(areaBar.value(), 0);
    turnWheel(1);
    EXPECT_EQ(areaBar.value(), 0);

    // The page of 1000 now has 1000 - 600 = 400 to scroll, which is why 400 is its end further
    // down.
    controller->setHeightConstraint(600);
    controller->setIsWebViewMouseWheelScrollingEnabled(false);
    settle();
    turnWheel();
    const int scrolled = areaBar.value();
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(evaluate(*controller, "scrollY"), 0);

    controller->setIsWebViewMouseWheelScrollingEnabled(true);
    ASSERT_TRUE(eventually([&] { return evaluate(*controller, "innerHeight") == 600; }, patience));
    turnWheel();
    EXPECT_EQ(areaBar.value(), scrolled);
    ASSERT_TRUE(eventually(
        [&] {
            turnWheel(); // the engine drops input until its first frame
            return evaluate(*controller, "scrollY").toDouble() > 0;
        },
        patience));
    // Again until it holds: the wheel's turns before may still be scrolling the page smoothly.
    const auto scrollPageTo = [&](int y) {
        return eventually(
            [&] {
                evaluate(*controller, QString("scrollTo(0, %1); 0").arg(y));
                return controller->webView()->page()->scrollPosition().y() == y;
            },
            patience);
    };
    ASSERT_TRUE(scrollPageTo(0));
    const int before = areaBar.value();
    turnWheel();
    EXPECT_TRUE(eventually([&] { return evaluate(*controller, "scrollY").toDouble() > 0; }, patience));
    EXPECT_EQ(areaBar.value(), before);

    // At the page's end, the wheel goes on down with the area.
    ASSERT_TRUE(scrollPageTo(400));
    turnWheel();
    EXPECT_GT(areaBar.value(), before);
}

TEST_F(WebContent, RepresentableLoadsEachURLOnceAndReportsItsHeight)
{
    ObservableValue<QUrl> url(page(400, "<a id=link href='/50'>link</a>"));
    ObservableValue<double> height;
    QWidget window;
    auto* view = new VMKWebContentRepresentable(url, height, true, false);
    (new QVBoxLayout(&window))->addWidget(view);
    const auto becomes = [&](int points) {
        return eventually([&] { return height.value() == points && view->height() == points; }, patience);
    };
    url.setValue(url.value());
    window.show();
    ASSERT_TRUE(becomes(400));

    url.setValue(url.value());
    server.serve("/marker", {});
    // A second load would have asked the server before this does.
    evaluate(*view->controller(), "fetch('/marker'); 0");
    ASSERT_TRUE(eventually([&] { return server.requestCount("/marker") == 1; }, patience));
    EXPECT_EQ(server.requestCount("/400"), 1);

    // Once the user has left the page, its URL is no longer the one shown.
    page(50);
    // The element's id makes it a global in the page's script. Its click moves the view to "/50"
    // while the url value still names "/400".
    evaluate(*view->controller(), "link.click(); 0");
    ASSERT_TRUE(becomes(50));
    // The same assignment that caused no load above must load now, because the view shows another
    // page.
    url.setValue(url.value());
    EXPECT_TRUE(becomes(400));
    url.setValue(page(120));
    EXPECT_TRUE(becomes(120));
}

TEST_F(WebContent, BackgroundCanBeTransparent)
{
    const auto url = Binding<QUrl>::constant(page(100, "<div style='width: 20px; height: 100px; background: blue'>"));
    for (const bool transparent : {true, false}) {
        QWidget window;
        window.setPalette(QPalette(Qt::red, Qt::red));
        (new VMKWebContentRepresentable(url, {}, true, transparent, &window))->resize(200, 100);
        window.show();
        // The blue strip is 20 wide, so x = 10 proves the page is painted before x = 100, beside
        // the strip, is read for the background.
        ASSERT_TRUE(eventually([&] { return pixel(window, {10, 50}) == Qt::blue; }, patience));
        EXPECT_EQ(pixel(window, {100, 50}), transparent ? Qt::red : Qt::white);
    }
}

TEST_F(WebContent, MayBeDestroyedWhileMeasuringOrWhenItReports)
{
    QPointer<QWidget> view;
    const auto destroy = [&] { delete view; };
    for (const bool whileMeasuring : {true, false}) {
        auto* controller = VMKWebContent::vmkWebContentViewControllerWithUrl(page(100));
        view = controller;
        // The queued deletion runs after loadFinished has been delivered, when measuring may be
        // under way. The other case deletes the controller directly within its own pageMeasured
        // signal.
        if (whileMeasuring)
            QObject::connect(controller->webView(), &QWebEngineView::loadFinished, qApp, destroy, Qt::QueuedConnection);
        else
            QObject::connect(controller, &Controller::pageMeasured, destroy);
        view->show();
        EXPECT_TRUE(eventually([&] { return !view; }, patience));
        // Gives late engine callbacks the chance to run against the deleted controller.
        settle();
    }
}

} // namespace

#include "WebContentTest.moc"
