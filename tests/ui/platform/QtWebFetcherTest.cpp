// The Qt Network fetcher against a small HTTP server inside the test:
// redirects, endless redirects, a server that never answers, 404, a
// Shift_JIS page, a page of 50 MB, and HTTPS with a certificate nobody
// vouches for.

#include "ui/platform/QtWebFetcher.h"

#include "core/platform/Cp932.h"
#include "core/search/WebPageLoad.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace radovaru {
namespace {

// Answers every request by its path; closes the connection after each answer.
class TinyHttpServer {
public:
    using Handler = std::function<void(QTcpSocket*, const QByteArray& path)>;

    explicit TinyHttpServer(Handler handler) : handler_(std::move(handler))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    buffer->append(s->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0 || buffer->isEmpty())
                        return;
                    const QByteArray line = buffer->left(buffer->indexOf("\r\n"));
                    buffer->clear();
                    ++requests;
                    handler_(s, line.split(' ').value(1));
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    int requests = 0;

private:
    QTcpServer server_;
    Handler handler_;
};

void answer(QTcpSocket* s, const QByteArray& status, const QByteArray& headers, const QByteArray& body)
{
    s->write("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
             "\r\n" + headers + "\r\n" + body);
    s->disconnectFromHost();
}

constexpr long long kHugePage = 50LL * 1024 * 1024;

class QtWebFetcherTest : public ::testing::Test {
protected:
    QtWebFetcherTest()
        : server([this](QTcpSocket* s, const QByteArray& path) { serve(s, path); })
    {
    }
    void SetUp() override { setWebFetcher(&fetcher); }
    void TearDown() override { setWebFetcher(nullptr); }

    void serve(QTcpSocket* s, const QByteArray& path)
    {
        if (path == "/page") {
            answer(s, "200 OK", "Content-Type: text/html; charset=utf-8\r\n", "<html><body>本文</body></html>");
        } else if (path.startsWith("/hop/")) {
            const int n = path.mid(5).toInt();
            answer(s, "302 Found", "Location: " + (n > 0 ? "/hop/" + QByteArray::number(n - 1) : "/page") + "\r\n", {});
        } else if (path == "/loop") {
            answer(s, "301 Moved Permanently", "Location: /loop\r\n", {});
        } else if (path == "/gone") {
            answer(s, "404 Not Found", "Content-Type: text/html\r\n", "<h1>404</h1>");
        } else if (path == "/broken") {
            answer(s, "500 Internal Server Error", {}, "oops");
        } else if (path == "/silent") {
            // Never answers.
        } else if (path == "/sjis") {
            const std::string page =
                "<html><head><title>t</title><script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"ソース焼きそば\","
                "\"recipeIngredient\":[\"中華そば 2玉\",\"キャベツ 1/8個\"]}</script></head></html>";
            answer(s, "200 OK", "Content-Type: text/html; charset=Shift_JIS\r\n",
                   QByteArray::fromStdString(encodeCp932(page).bytes));
        } else if (path == "/huge" || path == "/huge-declared") {
            // A body sent as it is read: 256 KB whenever the last piece left.
            const bool declared = path == "/huge-declared";
            s->write(QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n") +
                     (declared ? "Content-Length: " + QByteArray::number(kHugePage) + "\r\n" : QByteArray()) + "\r\n");
            auto sendMore = [this, s] {
                if (s->bytesToWrite() > 0 || hugeSent >= kHugePage)
                    return;
                const QByteArray piece(256 * 1024, 'x');
                s->write(piece);
                hugeSent += piece.size();
                if (hugeSent >= kHugePage)
                    s->disconnectFromHost();
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, sendMore);
            sendMore();
        }
    }

    FetchResult get(const std::string& url, int timeoutMs = 5000)
    {
        FetchRequest r;
        r.url = url;
        r.timeoutMs = timeoutMs;
        r.maxRedirects = 5;
        return fetcher.fetch(r, {});
    }

    TinyHttpServer server;
    QtWebFetcher fetcher;
    long long hugeSent = 0;
};

TEST_F(QtWebFetcherTest, AnswersOfTheServer)
{
    struct Row {
        const char* path;
        FetchError error;
        int status;
    };
    const Row rows[] = {
        {"/page", FetchError::None, 200},
        {"/hop/3", FetchError::None, 200},          // three redirects and the page
        {"/hop/9", FetchError::TooManyRedirects, 0}, // beyond the limit of five
        {"/loop", FetchError::TooManyRedirects, 0},
        {"/gone", FetchError::NotFound, 404},
        {"/broken", FetchError::HttpError, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const FetchResult r = get(server.url(row.path));
        EXPECT_EQ(r.error, row.error) << r.detail;
        if (row.status) {
            EXPECT_EQ(r.httpStatus, row.status);
        }
        if (row.error == FetchError::None) {
            EXPECT_EQ(r.bytes, "<html><body>本文</body></html>");
            EXPECT_EQ(r.finalUrl, server.url("/page"));
        } else {
            EXPECT_TRUE(r.bytes.empty());
            EXPECT_FALSE(fetchErrorMessage(r).empty());
        }
    }
}

TEST_F(QtWebFetcherTest, ServerThatNeverAnswersTimesOut)
{
    const FetchResult r = get(server.url("/silent"), 300);
    EXPECT_EQ(r.error, FetchError::Timeout) << r.detail;
    // The user need not wait for the time-out: a cancel ends the wait.
    FetchRequest req;
    req.url = server.url("/silent");
    req.timeoutMs = 60000;
    int asked = 0;
    const FetchResult cancelled = fetcher.fetch(req, [&](long long, long long) { return ++asked < 3; });
    EXPECT_EQ(cancelled.error, FetchError::Cancelled);
}

TEST_F(QtWebFetcherTest, NoServerAndNoWebAddress)
{
    std::string closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = std::to_string(probe.serverPort());
    }
    EXPECT_EQ(get("http://127.0.0.1:" + closedPort + "/").error, FetchError::NoNetwork);
    for (const char* bad : {"ftp://127.0.0.1/", "file:///etc/passwd", "http://", "not a url"})
        EXPECT_EQ(get(bad).error, FetchError::BadUrl) << bad;
}

// 50 MB: refused once the bound is passed, reading as it comes; a declared
// length beyond the bound is refused before the body.
TEST_F(QtWebFetcherTest, HugePageStopsAtTheSizeLimit)
{
    for (const char* path : {"/huge", "/huge-declared"}) {
        SCOPED_TRACE(path);
        hugeSent = 0;
        FetchRequest req;
        req.url = server.url(path);
        req.maxBytes = 4u * 1024 * 1024;
        long long seen = 0;
        const FetchResult r = fetcher.fetch(req, [&](long long received, long long) {
            seen = received;
            return true;
        });
        EXPECT_EQ(r.error, FetchError::TooLarge) << r.detail;
        EXPECT_TRUE(r.bytes.empty());
        EXPECT_LT(hugeSent, kHugePage / 2) << "the server was not stopped";
        EXPECT_LE(seen, 16LL * 1024 * 1024);
    }
}

TEST_F(QtWebFetcherTest, CancelFromTheProgress)
{
    FetchRequest req;
    req.url = server.url("/huge");
    const FetchResult r = fetcher.fetch(req, [](long long received, long long) { return received < 1024 * 1024; });
    EXPECT_EQ(r.error, FetchError::Cancelled);
}

TEST_F(QtWebFetcherTest, ShiftJisPageByAddress)
{
    const WebRecipe web = fetchWebRecipe(server.url("/sjis"), {});
    ASSERT_TRUE(web.import.ok) << web.import.message;
    EXPECT_EQ(web.import.values.title, "ソース焼きそば");
    EXPECT_EQ(web.import.values.ingredients, "中華そば 2玉\nキャベツ 1/8個");
}

// A page behind HTTPS whose certificate the system does not trust (made
// for the test, signed by itself): the fetch must end at the handshake
// and hand back nothing of what the server would send.
TEST_F(QtWebFetcherTest, UntrustedCertificateEndsTheFetch)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS library";
    QTemporaryDir dir;
    const QString key = dir.filePath("key.pem"), cert = dir.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    ASSERT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(key), certFile(cert);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));

    QSslServer server;
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int handshakes = 0, requests = 0;
    QObject::connect(&server, &QSslServer::startedEncryptionHandshake, [&](QSslSocket*) { ++handshakes; });
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [&, s] {
                if (!s->readAll().contains("\r\n\r\n"))
                    return;
                ++requests;
                answer(s, "200 OK", "Content-Type: text/html; charset=utf-8\r\n", "<html><body>秘密</body></html>");
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });

    const FetchResult r = get("https://127.0.0.1:" + std::to_string(server.serverPort()) + "/page");
    EXPECT_EQ(r.error, FetchError::Certificate) << r.detail;
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_GE(handshakes, 1) << "the fetch never reached the server";
    EXPECT_EQ(requests, 0) << "a request went over a connection that was not trusted";
    EXPECT_FALSE(fetchErrorMessage(r).empty());
}

} // namespace
} // namespace radovaru
