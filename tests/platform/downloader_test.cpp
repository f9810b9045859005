/*
 * Runs real downloads from a local HTTPS server into a temporary folder and checks the one result
 * each reports, along with what is left on disk. A test first tells the server how to answer a
 * path, then starts the download and waits in the event loop until the callback has stored a
 * result. Failures are told apart by kind, status and reason, and several tests put an earlier
 * archive at the destination first to show that a failed download leaves it untouched. The
 * parameterised suites share the same fixture and vary the status, the server's certificate or the
 * limits.
 */
#include "platform/downloader.h"
#include "support/file_size_limit.h"
#include "support/https_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

const QByteArray archivePath = "/client/installer/steamcmd.zip";

// A file that cannot be opened gives the same empty result as an empty file, so absence is checked
// with QFileInfo::exists instead.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DownloaderTest : public ::testing::Test {
protected:
    // Downloads `url` into the test's file and waits for the outcome.
    std::optional<DownloadResult> download(const QUrl &url, std::chrono::milliseconds stallTimeout = 10s)
    {
        // The limits are given by position: the longest silence, the longest whole download, the
        // largest size in bytes (here 64 MB), and last the time that the progress test shortens to
        // get frequent reports.
        return download(url, {stallTimeout, 20s, 64 << 20, 5s});
    }

    std::optional<DownloadResult> download(const QUrl &url, const DownloadLimits &limits,
                                           const DownloadProgress &progress = {})
    {
        // Declared before the context, so it is destroyed after it: the callback writes here by
        // reference and must not outlive it.
        std::optional<DownloadResult> result;
        QObject context;
        downloadFile(
            url, target(), limits, &context, [&result](const DownloadResult &r) { result = r; }, progress);
        // An ASSERT cannot be used in a function that returns a value. After a time-out the result
        // stays empty, which is why callers assert on it before they look inside.
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 20000));
        return result;
    }

    QString target() const { return dir.filePath(QStringLiteral("steamcmd.zip")); }

    QTemporaryDir dir;
};

TEST_F(DownloaderTest, SavesTheBodyOfA200AndSendsNoHeadersOfItsOwn)
{
    HttpsServer server;
    // The different ending shows that the tail arrived too, not just the right number of repeated
    // bytes.
    const QByteArray body = QByteArray(300000, 'z') + "end";
    server.serve(archivePath, HttpResponse::ok(body));
    const std::optional<DownloadResult> result = download(server.url(archivePath));
    // Two questions in one: whether the callback ran at all, and whether the download it reports
    // succeeded.
    ASSERT_TRUE(result && *result) << (result ? result->failure().reason.toStdString() : "no result");
    EXPECT_EQ(contentOf(target()), body);

    // Has to stop the test when it fails, because front() needs a request to be there.
    ASSERT_EQ(server.requests().size(), 1);
    const HttpRequest &request = server.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, archivePath);
    // Only what the HTTP client sends on every request.
    const QList<QByteArray> standard{"host", "connection", "accept-encoding", "accept-language", "user-agent"};
    for (const QByteArray &name : request.headers.keys())
        EXPECT_TRUE(standard.contains(name)) << name.toStdString();
}

struct StatusCase {
    const char *name;
    HttpResponse response;
};

void PrintTo(const StatusCase &row, std::ostream *out) { *out << row.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DownloaderStatusTest : public DownloaderTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(DownloaderStatusTest, OnlyStatus200Counts)
{
    HttpsServer server;
    server.serve(archivePath, GetParam().response);
    // Gives the redirects somewhere to lead: a client that followed one would get a 200 and leave
    // a second request in the server's list.
    server.serve("/moved.zip", HttpResponse::ok("the redirect was followed"));
    QFile earlier(target());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier archive");
    // Closing writes the buffered text to disk before the download starts.
    earlier.close();

    const std::optional<DownloadResult> result = download(server.url(archivePath));
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->failure().kind, DownloadFailure::Kind::BadStatus);
    EXPECT_EQ(result->failure().status, GetParam().response.status);
    EXPECT_EQ(contentOf(target()), "earlier archive");
    EXPECT_EQ(server.requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Statuses, DownloaderStatusTest,
                         ::testing::Values(StatusCase{"NotFound", HttpResponse::withStatus(404, "missing")},
                                           StatusCase{"ServerError", HttpResponse::withStatus(500, "broken")},
                                           StatusCase{"NoContent", HttpResponse::withStatus(204)},
                                           StatusCase{"Found", HttpResponse::redirect(302, "/moved.zip")},
                                           StatusCase{"MovedPermanently", HttpResponse::redirect(301, "/moved.zip")}),
                         [](const auto &info) { return std::string(info.param.name); });

struct CertificateCase {
    const char *name;
    // Points to a member instead of holding an identity, so the table can be built without the
    // certificates, which are fetched from instance() when the test runs.
    ServerIdentity TestCertificates::*identity;
};

void PrintTo(const CertificateCase &row, std::ostream *out) { *out << row.name; }

class DownloaderCertificateTest : public DownloaderTest, public ::testing::WithParamInterface<CertificateCase> {};

TEST_P(DownloaderCertificateTest, RefusesAServerItCannotVerify)
{
    HttpsServer server(TestCertificates::instance().*GetParam().identity);
    server.serve(archivePath, HttpResponse::ok("from an impostor"));
    const std::optional<DownloadResult> result = download(server.url(archivePath));
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->failure().kind, DownloadFailure::Kind::Failed);
    EXPECT_FALSE(result->failure().reason.isEmpty());
    // The client gives up during the TLS handshake, before it has sent any request.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target()));
}

INSTANTIATE_TEST_SUITE_P(Certificates, DownloaderCertificateTest,
                         ::testing::Values(CertificateCase{"UnknownAuthority", &TestCertificates::untrusted},
                                           CertificateCase{"OtherHostName", &TestCertificates::wrongHost}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DownloaderTest, AStalledServerEndsTheDownload)
{
    HttpsServer server;
    server.serve(archivePath, HttpResponse::stalled());
    // Half a second of silence is far below the 20 seconds allowed for the whole download, so the
    // stall limit is the one that ends it.
    const std::optional<DownloadResult> result = download(server.url(archivePath), 500ms);
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->failure().kind, DownloadFailure::Kind::Failed);
    EXPECT_TRUE(result->failure().reason.contains("stalled")) << result->failure().reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target()));
}

// Returns nothing because ASSERT_TRUE needs a void function; when it fails it leaves only this
// helper, and the calling test goes on. The file is closed, and so written out, when it goes out
// of scope.
void writeEarlierArchive(const QString &path)
{
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier archive");
}

struct LimitCase {
    const char *name;
    // A function, so that large bodies are built when their test runs and not while the table is
    // set up.
    std::function<HttpResponse()> response;
    DownloadLimits limits;
    QString errorPart;
};

void PrintTo(const LimitCase &row, std::ostream *out) { *out << row.name; }

class DownloaderLimitTest : public DownloaderTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DownloaderLimitTest, EndsWithOneClearErrorAndNoFile)
{
    HttpsServer server;
    server.serve(archivePath, GetParam().response());
    writeEarlierArchive(target());
    const std::optional<DownloadResult> result = download(server.url(archivePath), GetParam().limits);
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->failure().kind, DownloadFailure::Kind::Failed);
    EXPECT_TRUE(result->failure().reason.contains(GetParam().errorPart)) << result->failure().reason.toStdString();
    EXPECT_EQ(contentOf(target()), "earlier archive");
}

// Changes its own copy of the response, so a case can add a header in a single expression.
HttpResponse withHeader(HttpResponse response, const QByteArray &name, const QByteArray &value)
{
    response.headers.append({name, value});
    return response;
}

// Each row is meant to trip one limit alone. The trickling body is exactly 1 MB, so it is not too
// large, and its 50 ms gaps stay well below the 10 second stall limit; at 100 bytes a time it
// would need over 10,000 pieces, far more than fit into 1 second.
INSTANTIATE_TEST_SUITE_P(
    Limits, DownloaderLimitTest,
    ::testing::Values(
        LimitCase{"TooLargeByItsLength",
                  [] {
                      HttpResponse response = HttpResponse::ok(QByteArray(1000, 'z'));
                      // Only the declared length, 1 GB, exceeds the 1 MB limit; the 1000 bytes of
                      // the body do not.
                      response.declaredLength = qint64(1) << 30;
                      return response;
                  },
                  {10s, 20s, 1 << 20, 5s},
                  "The download from 127.0.0.1 was stopped: it is larger than 1.0 MB"},
        LimitCase{"TooLargeWithoutALength",
                  [] {
                      HttpResponse response = HttpResponse::ok(QByteArray(3 << 20, 'z'));
                      // With no length to go by, the excess can be noticed only by counting the
                      // bytes that arrive: 3 MB against a limit of 1 MB.
                      response.withoutLength = true;
                      return response;
                  },
                  {10s, 20s, 1 << 20, 5s},
                  "The download from 127.0.0.1 was stopped: it is larger than 1.0 MB"},
        LimitCase{"TricklingBeyondTheTimeLimit",
                  [] { return HttpResponse::trickling(QByteArray(1 << 20, 'z'), 100, 50ms); },
                  {10s, 1s, 1 << 20, 5s},
                  "The download from 127.0.0.1 did not finish within 1 second ("},
        LimitCase{
            "DamagedCompression",
            [] { return withHeader(HttpResponse::ok("this is not gzip data at all"), "Content-Encoding", "gzip"); },
            {10s, 20s, 1 << 20, 5s},
            "Decompression failed: the server sent the file compressed (gzip), but the compressed data is "
            "damaged"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DownloaderTest, TellsHowMuchHasArrivedAsItGoes)
{
    HttpsServer server;
    const QByteArray body = QByteArray(200 * 1024, 'z') + "end";
    // 204,803 bytes in pieces of 10,240 make 21 pieces, about 400 ms at 20 ms apart, which leaves
    // room for several reports at 50 ms.
    server.serve(archivePath, HttpResponse::trickling(body, 10 * 1024, 20ms));
    QList<std::pair<qint64, qint64>> reports;
    const std::optional<DownloadResult> result =
        download(server.url(archivePath), {10s, 20s, 1 << 20, 50ms}, [&reports](qint64 received, qint64 total) {
            reports.append({received, total});
        });
    ASSERT_TRUE(result && *result) << (result ? result->failure().reason.toStdString() : "no result");
    EXPECT_EQ(contentOf(target()), body);
    // Also guards the calls to last() below, which need a non-empty list.
    ASSERT_GE(reports.size(), 2);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        // Unknown until the response's head has come.
        EXPECT_TRUE(reports[i].second == -1 || reports[i].second == body.size()) << reports[i].second;
        EXPECT_LE(reports[i].first, body.size());
        if (i > 0) {
            EXPECT_GE(reports[i].first, reports[i - 1].first);
        }
    }
    // The last report may come before the last bytes do, so it is not required to show the full
    // size.
    EXPECT_GT(reports.last().first, 0);
    EXPECT_EQ(reports.last().second, body.size());
}

TEST_F(DownloaderTest, AFullDiskEndsTheDownloadSayingWhy)
{
    if (!FileSizeLimit::available())
        GTEST_SKIP() << "needs a per-process file size limit";
    HttpsServer server;
    server.serve(archivePath, HttpResponse::ok(QByteArray(300000, 'z')));
    writeEarlierArchive(target());
    std::optional<DownloadResult> result;
    {
        // Lasts only for this block, so the limit covers the download but neither the earlier
        // archive written before it nor the checks after it. The body of 300,000 bytes cannot fit
        // into 100,000.
        const FileSizeLimit full(100000);
        result = download(server.url(archivePath));
    }
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->failure().kind, DownloadFailure::Kind::Failed);
    EXPECT_TRUE(result->failure().reason.startsWith("Cannot write " + target() + ": "))
        << result->failure().reason.toStdString();
    // The system's own reason, as it stands on Linux.
    EXPECT_TRUE(result->failure().reason.endsWith(": the file would be larger than the system allows"))
        << result->failure().reason.toStdString();
    EXPECT_EQ(contentOf(target()), "earlier archive");
    // A partly written file under another name would show up in this listing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"steamcmd.zip"}) << "nothing left beside it";
}

TEST_F(DownloaderTest, NoServerIsAFailure)
{
    quint16 closedPort = 0;
    {
        HttpsServer server;
        // The server picks the port and is destroyed at the end of the block, which leaves a port
        // number that nothing listens on.
        closedPort = QUrl(server.url("/")).port();
    }
    const std::optional<DownloadResult> result =
        download(QUrl(QStringLiteral("https://127.0.0.1:%1/client/installer/steamcmd.zip").arg(closedPort)));
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->failure().kind, DownloadFailure::Kind::Failed);
    EXPECT_FALSE(result->failure().reason.isEmpty());
}

TEST_F(DownloaderTest, AnUnwritableDestinationIsAFailure)
{
    HttpsServer server;
    server.serve(archivePath, HttpResponse::ok("archive"));
    std::optional<DownloadResult> result;
    QObject context;
    const QString intoMissingFolder = dir.filePath(QStringLiteral("missing/steamcmd.zip"));
    // Calls downloadFile directly because the fixture's helper saves to target(), whose folder
    // exists.
    downloadFile(server.url(archivePath), intoMissingFolder, {10s, 20s, 1 << 20, 5s}, &context,
                 [&result](const DownloadResult &r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 20000));
    ASSERT_FALSE(*result);
    EXPECT_EQ(result->failure().kind, DownloadFailure::Kind::Failed);
    EXPECT_TRUE(result->failure().reason.contains(intoMissingFolder)) << result->failure().reason.toStdString();
}

TEST_F(DownloaderTest, NothingHappensOnceTheContextIsGone)
{
    HttpsServer server;
    server.serve(archivePath, HttpResponse::stalled());
    QSignalSpy received(&server, &HttpsServer::requestReceived);
    bool called = false;
    // Held by pointer so that the test can destroy it while the transfer is still running.
    auto context = std::make_unique<QObject>();
    downloadFile(server.url(archivePath), target(), {300ms, 20s, 1 << 20, 5s}, context.get(),
                 [&called](const DownloadResult &) { called = true; });
    // Waits until the server has the request, so that the context goes away in the middle of a
    // transfer and not before it began.
    ASSERT_TRUE(received.wait(20000));
    // Set up before the context is destroyed, so the closing of the connection cannot be missed.
    QSignalSpy closed(&server, &HttpsServer::connectionClosed);
    context.reset();
    // The transfer is abandoned with its context, not left to run into its time-out.
    ASSERT_TRUE(closed.wait(20000));
    // Gives a callback that is already queued its chance to run, so that the next check would
    // catch it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

}  // namespace
