/*
 * Runs real transfers against HTTP servers in the same process and checks the files left in the
 * folder, the record's state and the story of events the listener saw. The helpers at the top
 * build either a server's answer or a request with special settings. Tests that must act in
 * mid-transfer use a stalled route: it sends "half", and the test later writes the rest, or cuts
 * the connection, through `held`. That pointer follows the latest stalled connection, so a test
 * that runs two of them has to save the first.
 */
#include "Downloading.h"

#include <VelmoraKit/downloads/transfer/DestinationFile_p.h>

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSslConfiguration>

#include <csignal>
#include <sys/resource.h>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The fixed seed gives the same bytes on every run. A word is four bytes, so 1,500,000 words make
// a body of 6,000,000 bytes. The returned array holds its own copy, as `values` dies with the
// call.
QByteArray noise(qsizetype words)
{
    QList<quint32> values(words);
    QRandomGenerator(7).fillRange(values.data(), words);
    return {reinterpret_cast<const char*>(values.data()), words * 4};
}

// The handler captures by value because it runs long after this call has returned, once for each
// request to its route.
HttpServer::Handler answer(int status, const QByteArray& body, const QByteArrayList& headers = {})
{
    return [=](const HttpRequest&, QTcpSocket& socket) { HttpServer::respond(socket, status, body, headers); };
}

// Compressed when the client accepts gzip, as a stock server sends a text file.
HttpServer::Handler compressible(const QByteArray& body)
{
    return [=](const HttpRequest& request, QTcpSocket& socket) {
        if (request.headers.value("accept-encoding").contains("gzip"))
            HttpServer::respond(socket, 200, run("gzip", {}, body), {"Content-Encoding: gzip"});
        else
            HttpServer::respond(socket, 200, body);
    };
}

// The target may be relative; the client resolves it against the URL it asked for, so "big" sent
// from /moved leads to /big.
HttpServer::Handler redirect(const QUrl& target, int status = 302)
{
    return answer(status, "Moved", {"Location: " + target.toEncoded()});
}

// The body as it stands, whatever the headers promise, and then at once the end of the connection.
HttpServer::Handler raw(const QByteArrayList& headers, const QByteArray& body)
{
    // beginResponse adds no Content-Length, so the client sees only the framing given in
    // `headers`. disconnectFromHost still sends what was written before it closes.
    return [=](const HttpRequest&, QTcpSocket& socket) {
        HttpServer::beginResponse(socket, 200, headers);
        socket.write(body);
        socket.disconnectFromHost();
    };
}

// Makes the server's self-signed certificate the only authority for this request. Verification
// stays on and succeeds, which the redirect from https to http needs in order to fail for its own
// reason.
QNetworkRequest trusting(const HttpServer& server, const QUrl& url)
{
    QNetworkRequest request(url);
    QSslConfiguration configuration = request.sslConfiguration();
    configuration.setCaCertificates({server.certificate()});
    request.setSslConfiguration(configuration);
    return request;
}

// Switches off the peer check for this one request, so the certificate is accepted without being
// listed as an authority.
QNetworkRequest unverified(const QUrl& url)
{
    QNetworkRequest request(url);
    QSslConfiguration configuration = request.sslConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    request.setSslConfiguration(configuration);
    return request;
}

// Qt aborts the transfer with TimeoutError when no bytes move for this long.
QNetworkRequest impatient(const QUrl& url, std::chrono::milliseconds silence)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(silence.count()));
    return request;
}

using DownloadTransfer = Downloading;

TEST_F(DownloadTransfer, ReplacesTheDestinationWithExactlyTheBody)
{
    const QByteArray big = noise(1'500'000);
    const QByteArray text = noise(100'000).toHex();
    HttpServer secure(HttpServer::Scheme::Https);
    // The cases differ in how the end of the body is known: by its length, by the close of the
    // connection ("/until-closed"), or by the chunk of size 0. The chunked body is "ab" (2 bytes)
    // and "c" (1 byte), hence "abc".
    const std::pair<URLRequest, QByteArray> cases[] = {
        {server.serve("/big", big), big},
        {trusting(secure, secure.serve("/secure", big)), big},
        {unverified(secure.serve("/unverified", "abc")), "abc"},
        {server.route("/moved", redirect(QUrl("big"))), big},
        {server.route("/until-closed", raw({}, big)), big},
        {server.route("/chunked", raw({"Transfer-Encoding: chunked"}, "2\r\nab\r\n1\r\nc\r\n0\r\n\r\n")), "abc"},
        {server.route("/compressible", compressible(text)), text},
        // Stored as it is sent, as a server that holds a compressed file may label it.
        {server.route("/labelled", answer(200, "plain text", {"Content-Encoding: gzip"})), "plain text"},
        {server.serve("/empty", ""), ""},
    };
    for (const auto& [request, body] : cases) {
        SCOPED_TRACE(qPrintable(request.request.url().path()));
        // Written anew for each case, so that the result of the case before cannot pass for this
        // one's.
        write("file", "what lay there before");
        listener.react = [](const QString&, const VMKDownloadPtr& download) {
            EXPECT_THAT(download->progress(), testing::AllOf(testing::Ge(0), testing::Le(1)));
        };
        EXPECT_EQ(ended(begin(request))->status(), VMKDownloadStatus::finished)
            << qPrintable(listener.lastError.description);
        EXPECT_TRUE(contents("file") == body);
    }
}

TEST_F(DownloadTransfer, AsksForTheFileAsTheServerHoldsIt)
{
    // Large enough for Qt's guard against decompression bombs, were it to unpack it.
    const QByteArray text = QByteArray("line\n").repeated(4'000'000);
    // The route would send gzip to a client that accepts it, and the announced length would then
    // be the compressed one. With "identity" the expected size is that of the text, 5 * 4,000,000
    // = 20,000,000 bytes. The reaction captures `download`, so it is installed after begin has
    // returned.
    const auto download = begin(server.route("/text", compressible(text)));
    listener.react = [&](const QString& event, const VMKDownloadPtr&) {
        if (event == "progress") {
            EXPECT_EQ(download->expectedDownloadSize(), text.size());
        }
    };
    EXPECT_EQ(story(ended(download)), "started, progress, completed");
    EXPECT_TRUE(contents("file") == text);
    EXPECT_EQ(server.requests().last().headers["accept-encoding"], "identity");
}

TEST_F(DownloadTransfer, BadInputFailsOnceLeavesNoFileAndHarmsNoOtherDownload)
{
    HttpServer secure(HttpServer::Scheme::Https);
    HttpServer untrusted(HttpServer::Scheme::Https);
    const QUrl good = server.serve("/good", "abc");
    // Promises 8 bytes, sends 4 and drops the connection with a TCP reset instead of an orderly
    // close.
    const auto reset = [](const HttpRequest&, QTcpSocket& socket) {
        HttpServer::beginResponse(socket, 200, {"Content-Length: 8"});
        socket.write("half");
        HttpServer::reset(socket);
    };
    // Stays half done while every bad case runs. Its partial file is the only one that may remain
    // in the folder, and since no case uses a stalled route, `held` still points to its connection
    // after the loop.
    const auto bystander = halfway(begin(stalled(), "bystander"));

    // The number is the code expected in the failure event: a QNetworkReply error, an HTTP status,
    // or 1002 for a length that cannot be stored. 9223372036854775807 is the largest signed 64-bit
    // value and the next case is one more, so an overflow while parsing must not turn it into a
    // small, negative or unknown length.
    const std::pair<URLRequest, int> cases[] = {
        {QUrl("http://127.0.0.1:1/refused"), QNetworkReply::ConnectionRefusedError},
        {server.route("/reset", reset), QNetworkReply::RemoteHostClosedError},
        {server.route("/short", raw({"Content-Length: 8"}, "half")), QNetworkReply::RemoteHostClosedError},
        {server.route("/long-short", raw({"Content-Length: 9000000"}, noise(1'000'000))),
         QNetworkReply::RemoteHostClosedError},
        {server.route("/no-last-chunk", raw({"Transfer-Encoding: chunked"}, "4\r\nhalf\r\n")),
         QNetworkReply::RemoteHostClosedError},
        {server.route("/mid-chunk", raw({"Transfer-Encoding: chunked"}, "8\r\nhalf")),
         QNetworkReply::RemoteHostClosedError},
        {impatient(server.route("/silent", [](auto&, auto&) {}), 100ms), QNetworkReply::TimeoutError},
        {server.route("/loop", redirect(QUrl("/loop"))), QNetworkReply::TooManyRedirectsError},
        {trusting(secure, secure.route("/down", redirect(good))), QNetworkReply::InsecureRedirectError},
        {untrusted.serve("/untrusted", "abc"), QNetworkReply::SslHandshakeFailedError},
        {file("bystander"), QNetworkReply::ProtocolUnknownError},
        {server.route("/to-file", redirect(file("bystander"))), QNetworkReply::ProtocolUnknownError},
        {QUrl("data:,abc"), QNetworkReply::ProtocolUnknownError},
        {server.route("/huge", raw({"Content-Length: 9223372036854775807"}, "half")), 1002},
        {server.route("/huger", raw({"Content-Length: 9223372036854775808"}, "half")), 1002},
        {server.route("/304", answer(304, "")), 304},
        {server.route("/401", answer(401, "Who?", {"WWW-Authenticate: Basic realm=\"a\""})), 401},
        {server.route("/404", answer(404, "Not found")), 404},
        {server.route("/500", answer(500, "Sorry")), 500},
    };
    for (const auto& [request, code] : cases) {
        SCOPED_TRACE(qPrintable(request.request.url().toString()));
        const auto download = ended(begin(request));
        EXPECT_EQ(download->status(), VMKDownloadStatus::failed);
        // ElementsAre with one element also proves that the failure was reported once and not
        // again by a later signal of the same reply.
        EXPECT_THAT(listener.events[download.get()].filter("failed"), ElementsAre("failed " + QString::number(code)));
        EXPECT_THAT(files(), ElementsAre(partialOf("bystander")));
        // The size is the file's, which no error page tells.
        if (code >= 300 && code < 600) {
            EXPECT_EQ(download->statusText(), "0 bytes - Failed");
        }
    }
    // Holds because the last case in the table is an HTTP status; a new case appended with a
    // network error would change the domain seen here.
    EXPECT_EQ(listener.lastError.domain, VMKDownloadError::httpDomain);

    held->write("done");
    EXPECT_EQ(story(ended(bystander)), "started, progress, completed");
    EXPECT_EQ(contents("bystander"), "halfdone");
}

TEST_F(DownloadTransfer, FailsWhereItCannotWrite)
{
    // 100,000 words are 400,000 bytes, the "400 kB" that the status text shows further down.
    const QUrl url = server.serve("/a", noise(100'000));
    const auto homeless = ended(begin(url, "missing/file"));
    // A missing folder ends the download at once with 1002. The record keeps its destination, so
    // the same one succeeds on retry as soon as the folder exists.
    EXPECT_EQ(story(homeless), "started, failed 1002");
    folder.mkdir("missing");
    manager->retryDownload(homeless);
    EXPECT_EQ(ended(homeless)->status(), VMKDownloadStatus::finished);

    // "missing" is now a folder, which a file cannot replace. This, a destination that is not a
    // local file, and an empty body bound for the folder all end with 1001 and no progress event.
    EXPECT_EQ(story(ended(begin(url, "missing"))), "started, failed 1001");
    const auto remote = ended(manager->startDownload(url, QUrl("https://elsewhere.example/file"), {}));
    EXPECT_EQ(story(remote), "started, failed 1001");
    EXPECT_EQ(remote->statusText(), "400 kB - Failed");
    EXPECT_EQ(story(ended(begin(server.serve("/empty", ""), "missing"))), "started, failed 1001");

    // The disk fills after the first block.
    const auto filling = halfway(begin(stalled()));
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    // Four bytes are on disk and the limit is six, so the next four ("done") would make eight and
    // the write fails. Only the soft limit is lowered, which lets the process raise it again.
    const rlimit tight{6, before.rlim_max};
    // Without this the signal sent for exceeding the limit would kill the process instead of
    // letting the write return an error.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    held->write("done");
    ended(filling);
    // The limit applies to every file the process writes, so it is lifted before anything is
    // checked, and before the old signal handler returns.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(story(filling), "started, progress, failed 1001");
    EXPECT_THAT(files(), IsEmpty());

    // With 50,000,000 as second argument the answer turns at 152,400,000, a difference of
    // 102,400,000 bytes. Exactly that much is enough, one byte less is not.
    EXPECT_FALSE(leavesReserve(152'399'999, 50'000'000));
    EXPECT_TRUE(leavesReserve(152'400'000, 50'000'000));
}

TEST_F(DownloadTransfer, LeavesTheFileThatLayThereUntilItsBodyIsWhole)
{
    // Both act on the newest transfer: `held` is its connection, and downloads() lists the oldest
    // first, so last() is its record. A cancelled download also reaches the listener as a failure,
    // with code -999.
    const auto cut = [this] { held->disconnectFromHost(); };
    const auto cancel = [this] { manager->cancelDownload(manager->downloads().last()); };
    const std::tuple<QString, std::function<void()>, QString> cases[] = {
        {"cut", cut, "started, progress, failed " + QString::number(QNetworkReply::RemoteHostClosedError)},
        {"cancelled", cancel, "started, progress, failed -999"},
    };
    for (const auto& [name, end, outcome] : cases) {
        SCOPED_TRACE(qPrintable(name));
        write("kept", "the user's");
        const auto download = halfway(begin(stalled(), "kept"));
        EXPECT_EQ(contents("kept"), "the user's");
        end();
        EXPECT_EQ(story(ended(download)), outcome);
        EXPECT_EQ(contents("kept"), "the user's");
        EXPECT_THAT(files(), ElementsAre("kept"));
    }
    // No route exists for this path, so the server answers 404. The next download fails over its
    // announced size. Neither may touch the file at the destination.
    ended(begin(server.url("/missing"), "kept"));
    ended(begin(server.route("/huge.pdf", raw({"Content-Length: 9000000000000000000"}, "")), "kept"));
    EXPECT_EQ(contents("kept"), "the user's");

    const auto whole = halfway(begin(stalled(), "kept"));
    held->write("done");
    EXPECT_EQ(ended(whole)->status(), VMKDownloadStatus::finished);
    EXPECT_EQ(contents("kept"), "halfdone");
    EXPECT_THAT(files(), ElementsAre("kept"));
}

// A file already on disk is replaced, but a path that a running download has claimed is not
// shared. The second download therefore looks for a free name: "report.pdf" is claimed, "report
// (2).pdf" exists, so it takes "report (3).pdf".
TEST_F(DownloadTransfer, ASecondDownloadToTheSamePathGetsAFreeNameBesideIt)
{
    // Which of the two ends first, and whether the first is cancelled.
    const std::pair<bool, bool> cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const auto& [firstEndsFirst, firstIsCancelled] : cases) {
        SCOPED_TRACE(testing::Message() << "first ends first: " << firstEndsFirst
                                        << ", cancelled: " << firstIsCancelled);
        // Clears the files of the round before, whose "report (3).pdf" would otherwise push the
        // second download on to the next number.
        for (const QString& name : files())
            folder.remove(name);
        write("report.pdf", "the user's");
        write("report (2).pdf", "also the user's");
        const auto first = halfway(begin(stalled(), "report.pdf"));
        // `held` moves on to the second connection below, so the first is saved here. QPointer
        // becomes null if the socket is deleted meanwhile.
        const QPointer firstServer = held;
        const auto second = halfway(begin(stalled(), "report.pdf"));
        EXPECT_EQ(first->fileURL(), file("report.pdf"));
        EXPECT_EQ(second->fileURL(), file("report (3).pdf"));

        const auto endFirst = [&] {
            if (firstIsCancelled)
                manager->cancelDownload(first);
            else
                firstServer->write("1111");
            ended(first);
        };
        const auto endSecond = [&] {
            held->write("2222");
            ended(second);
        };
        if (firstEndsFirst) {
            endFirst();
            endSecond();
        } else {
            endSecond();
            endFirst();
        }
        EXPECT_EQ(first->status(), firstIsCancelled ? VMKDownloadStatus::cancelled : VMKDownloadStatus::finished);
        EXPECT_EQ(second->status(), VMKDownloadStatus::finished);
        // A cancelled first download leaves the user's file as it was. The second keeps the name
        // it was given at the start, even if "report.pdf" is no longer claimed when it ends.
        EXPECT_EQ(contents("report.pdf"), firstIsCancelled ? "the user's" : "half1111");
        EXPECT_EQ(contents("report (2).pdf"), "also the user's");
        EXPECT_EQ(contents("report (3).pdf"), "half2222");
        EXPECT_THAT(files(), ElementsAre("report (2).pdf", "report (3).pdf", "report.pdf"));
    }
}

TEST_F(DownloadTransfer, FailsWhereItsOwnFileIsGoneBeforeTheEnd)
{
    // The path alone does not prove that the file is the transfer's own. In the second case a file
    // of the same name lies there, but it is another one, and moving it to the destination would
    // pass off foreign content as the download.
    const std::pair<QString, std::function<void(const QString&)>> cases[] = {
        {"removed", [this](const QString& partial) { folder.remove(partial); }},
        {"replaced",
         [this](const QString& partial) {
             write("other", "someone else's");
             folder.remove(partial);
             folder.rename("other", partial);
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(qPrintable(name));
        const auto download = halfway(begin(stalled(), "file"));
        const QString partial = partialOf("file");
        change(partial);
        held->write("done");
        EXPECT_EQ(story(ended(download)), "started, progress, failed 1004");
        EXPECT_EQ(contents("file"), "(missing)");
        // Removes the foreign file left by the second case; after the first there is nothing to
        // remove.
        folder.remove(partial);
    }
}

TEST_F(DownloadTransfer, TakesOnlyAPlainExtensionFromTheSuggestedName)
{
    // Only the extension is taken; the base name "report" stays. In the third case the "filename="
    // inside the quoted title must not count, and the real parameter is found although it is in
    // capitals. In the fourth, filename* wins over filename and is percent-decoded, so %2E is the
    // dot before "mov". From "README" on, the suggestion has no usable extension, and the name
    // stays as it was instead of falling back to the URL's "png".
    const std::pair<QByteArray, QString> cases[] = {
        {"inline", "report.png"}, // that of the URL
        {"attachment; filename=other.pdf", "report.pdf"},
        {R"(attachment; title="x; filename=a.exe"; FILENAME="a; \"b\".tar.gz")", "report.gz"},
        {"attachment; filename=a.txt; filename*=UTF-8''%C3%A4%2Emov", "report.mov"},
        {"attachment; filename=../../up.pdf", "report.pdf"},
        {"attachment; filename=README", "report.tmp"},
        {"attachment; filename=a.", "report.tmp"},
        {"attachment; filename=a.b/c", "report.tmp"},
        {"attachment; filename*=UTF-8''a.pdf%0A", "report.tmp"},
        {"attachment; filename=a." + QByteArray(40, 'x'), "report.tmp"},
    };
    for (const auto& [disposition, name] : cases) {
        // The server matches routes on the whole request target, so the query belongs to the key.
        // The ".c" in it must not be taken for the extension.
        const QUrl url = server.route("/a.png?b.c", answer(200, "abc", {"Content-Disposition: " + disposition}));
        EXPECT_EQ(ended(begin(url, "report.tmp"))->fileURL(), file(name)) << disposition.constData();
        EXPECT_THAT(files(), ElementsAre(name));
        folder.remove(name);
    }

    // A name that ends in a dot has an empty extension.
    EXPECT_EQ(ended(begin(server.serve("/a.bin", "abc"), "trailing.dot."))->fileURL(), file("trailing.dot.bin"));
}

TEST_F(DownloadTransfer, KeepsItsNameWhenTheNewOneIsTaken)
{
    const QUrl url = server.serve("/a.pdf", "ours");
    write("report.pdf", "the user's");
    // The URL asks for "report.pdf", but unlike a destination chosen by the caller, a name reached
    // by changing the extension may not replace an existing file.
    const auto download = ended(begin(url, "report.tmp"));
    EXPECT_EQ(download->fileURL(), file("report.tmp"));
    EXPECT_EQ(contents("report.tmp"), "ours");
    // Discards the finished file by the name the record really has. Had the record moved on to
    // "report.pdf", this would delete the user's file.
    manager->processingDownloadFailed(download);
    settle();
    EXPECT_THAT(files(), ElementsAre("report.pdf"));
    EXPECT_EQ(contents("report.pdf"), "the user's");

    // Also by a download that has yet to write there.
    begin(server.route("/silent", [](auto&, auto&) {}), "next.pdf");
    // "next.pdf" is not on disk yet, but the silent download has claimed it, so this one stays at
    // "next.tmp".
    EXPECT_EQ(ended(begin(url, "next.tmp"))->fileURL(), file("next.tmp"));
}

TEST_F(DownloadTransfer, RenamesItsFinishedFileOnlyWhereItLies)
{
    const auto download = ended(begin(server.serve("/a", "ours"), "a"));
    EXPECT_TRUE(download->updateFileURL(file("b")));
    EXPECT_EQ(download->fileURL(), file("b"));
    EXPECT_EQ(contents("b"), "ours");

    // With the file gone there is nothing to rename: the call returns false, the record keeps its
    // old URL and no file appears under either name.
    folder.remove("b");
    EXPECT_FALSE(download->updateFileURL(file("c")));
    EXPECT_EQ(download->fileURL(), file("b"));
    EXPECT_THAT(files(), IsEmpty());
}

// The path is /first, /second, then /away on the other server, then back to /end. The 307 keeps
// POST and the 303 turns it into GET. Another port is another origin, so Authorization and Cookie
// are dropped there, and the way back to the first server must not restore them. Other headers
// such as X-Plain stay.
TEST_F(DownloadTransfer, CredentialsFollowRedirectsOnlyWithinTheOrigin)
{
    HttpServer other;
    server.route("/end", answer(200, "abc"));
    other.route("/away", redirect(server.url("/end")));
    server.route("/second", redirect(other.url("/away"), 303));
    QNetworkRequest request(server.route("/first", redirect(QUrl("/second"), 307)));
    request.setRawHeader("Authorization", "Bearer secret");
    request.setRawHeader("Cookie", "session=secret");
    request.setRawHeader("X-Plain", "kept");
    request.setRawHeader("Content-Type", "text/plain");
    ended(begin({request, "POST", "query"}));
    EXPECT_EQ(contents("file"), "abc");

    QByteArrayList seen;
    // The first server's log comes first, so /end is listed before /away although it was requested
    // after it.
    for (const HttpRequest& got : server.requests() + other.requests()) {
        seen.append(QByteArrayList{got.method, got.path, got.headers["authorization"], got.headers["cookie"],
                                   got.headers["x-plain"]}
                        .join('|'));
    }
    EXPECT_THAT(seen,
                ElementsAre("POST|/first|Bearer secret|session=secret|kept",
                            "POST|/second|Bearer secret|session=secret|kept", "GET|/end|||kept", "GET|/away|||kept"));
}

TEST_F(DownloadTransfer, GoesThroughTheApplicationsProxy)
{
    // The server stands in for the proxy, which is asked for the whole URL of a host that no name server knows (Qt
    // takes no proxy for a loopback address).
    const QUrl url("http://origin.invalid/file");
    // A client sends a proxy the absolute URL as request target, so the route's key is the whole
    // URL and not just its path.
    server.route(url.toEncoded(), answer(200, "abc"));
    QNetworkProxy::setApplicationProxy({QNetworkProxy::HttpProxy, "127.0.0.1", quint16(server.url("/").port())});
    const auto download = ended(begin(url));
    // The setting holds for the whole process, so it is put back as soon as the transfer has
    // ended.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy);
    EXPECT_EQ(download->status(), VMKDownloadStatus::finished) << qPrintable(listener.lastError.description);
    EXPECT_EQ(contents("file"), "abc");
}

TEST_F(DownloadTransfer, WaitingForAConnectionIsNotSilence)
{
    // Qt opens at most six connections to one host at a time over HTTP/1.1. These six occupy all
    // of them and the next request has to queue.
    for (int i = 0; i < 6; ++i)
        halfway(begin(stalled(), QString::number(i)));
    const auto seventh = begin(impatient(stalled(), 50ms));
    // Four times the allowed silence. A clock that started with the request instead of its
    // connection would have ended the download by now.
    QTest::qWait(200);
    EXPECT_TRUE(seventh->isDownloading());

    // Its turn comes, and then the server is silent after all.
    manager->cancelDownload(manager->downloads().first());
    // Cancelling the oldest download freed a connection. Now the 50 ms count, and the server's
    // silence after its first bytes ends the transfer.
    ended(seventh);
    EXPECT_EQ(listener.lastError.code, QNetworkReply::TimeoutError);
    EXPECT_EQ(contents("file"), "(missing)");
}

} // namespace
