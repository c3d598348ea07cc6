/*
 * Fetches one web address and blocks until it is done, by running a local event loop around Qt's
 * asynchronous request. The handlers share local flags and the result: whichever meets a limit or
 * a cancel sets its flag and aborts the reply, and the finished signal then ends the loop.
 * Afterwards the remaining data is read, and the flags, the HTTP status and Qt's error are weighed
 * in that order to give one FetchError.
 */
#include "ui/platform/QtWebFetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace radovaru {

namespace {

// QNetworkAccessManager also opens other schemes, such as file: and qrc:, so the scheme is checked
// before the request.
bool webScheme(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

// fetch() asks this last, after its own flags, the time-out and the HTTP status have been judged;
// errors not listed become Other.
FetchError errorOf(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::NoError:
        return FetchError::None;
    case QNetworkReply::HostNotFoundError:
        return FetchError::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return FetchError::NoNetwork;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return FetchError::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return FetchError::Certificate;
    case QNetworkReply::TooManyRedirectsError:
        return FetchError::TooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
        return FetchError::InsecureRedirect;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return FetchError::NotFound;
    case QNetworkReply::OperationCanceledError:
        return FetchError::Cancelled;
    case QNetworkReply::ProtocolUnknownError:
        return FetchError::BadUrl;
    default:
        return FetchError::Other;
    }
}

} // namespace

QtWebFetcher::QtWebFetcher() : manager_(std::make_unique<QNetworkAccessManager>())
{
    // Redirects may go from http to https but not back; a step down ends in InsecureRedirectError.
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtWebFetcher::~QtWebFetcher() = default;

FetchResult QtWebFetcher::fetch(const FetchRequest& request, const FetchProgress& progress)
{
    FetchResult result;
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    if (!url.isValid() || !webScheme(url) || url.host().isEmpty()) {
        result.error = FetchError::BadUrl;
        return result;
    }
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(request.maxRedirects);
    req.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("RADOVARU/1.02.01 (recipe import)"));
    req.setRawHeader("Accept", "text/html,application/xhtml+xml,image/*;q=0.9,*/*;q=0.5");
    req.setRawHeader("Accept-Language", "ja,en;q=0.5");
    // The transfer time-out restarts with every byte that arrives.
    req.setTransferTimeout(request.timeoutMs);

    QNetworkReply* reply = manager_->get(req);
    // The reply holds no more than this ahead of our reads.
    reply->setReadBufferSize(256 * 1024);
    // The loop also handles the program's other events, so user actions can run code while fetch()
    // is still on the stack.
    QEventLoop loop;
    bool tooLarge = false, cancelled = false, certificate = false;
    std::string detail;

    // abort() emits finished before it returns, so callers set their flag first. A reply that has
    // already ended is left alone.
    auto stop = [&] {
        if (reply->isRunning())
            reply->abort();
    };
    auto readSome = [&] {
        while (reply->bytesAvailable() > 0 && !tooLarge && !cancelled) {
            const QByteArray chunk = reply->read(64 * 1024);
            if (chunk.isEmpty())
                break;
            // Checked before appending, so the result never exceeds maxBytes: with a limit of
            // 100000 and 65536 bytes held, a chunk of 40000 would make 105536 and stops the
            // transfer.
            if (result.bytes.size() + std::size_t(chunk.size()) > request.maxBytes) {
                tooLarge = true;
                stop();
                return;
            }
            result.bytes.append(chunk.constData(), std::size_t(chunk.size()));
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            // A false return from progress means cancel. The total is -1 when the server declares
            // no length.
            if (progress && !progress((long long)result.bytes.size(), length.isValid() ? length.toLongLong() : -1)) {
                cancelled = true;
                stop();
                return;
            }
        }
    };
    // With loop as context object, the connections end when it is destroyed on return. The
    // handlers capture locals by reference and must not run later, while the reply still awaits
    // its deletion.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        // A declared length beyond the limit is refused before the body comes.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Redirects and error answers are not judged by their declared length. An answer without a
        // length passes here and is counted in readSome().
        if (status < 300 && length.isValid() && length.toLongLong() > qint64(request.maxBytes)) {
            tooLarge = true;
            stop();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, readSome);
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        // Never ignored: the reply fails with the handshake error.
        certificate = true;
        for (const QSslError& e : errors)
            detail += e.errorString().toStdString() + "; ";
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The progress is asked also while nothing arrives, so that a cancel
    // works during the connection and a silent server.
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (progress && !cancelled && !progress((long long)result.bytes.size(), -1)) {
            cancelled = true;
            stop();
        }
    });
    tick.start();
    // A reply that has already finished will not emit finished again, and waiting for it would
    // never end.
    if (!reply->isFinished())
        loop.exec(); // the progress window's cancel button must work
    // Picks up data that is still buffered when the reply ends. It can still set tooLarge or
    // cancelled, so it must come before the flags are evaluated.
    readSome();

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
    result.finalUrl = reply->url().toString().toStdString();
    const QNetworkReply::NetworkError err = reply->error();
    result.detail = detail + reply->errorString().toStdString();
    reply->deleteLater();

    // The flags come first because our own aborts also appear as OperationCanceledError; without a
    // flag, that error is taken as the time-out. The status precedes errorOf() so that an answer
    // of 500 gives HttpError and not a general network error.
    if (tooLarge)
        result.error = FetchError::TooLarge;
    else if (cancelled)
        result.error = FetchError::Cancelled;
    else if (certificate)
        result.error = FetchError::Certificate;
    else if (err == QNetworkReply::OperationCanceledError)
        result.error = FetchError::Timeout; // the transfer time-out aborts the reply
    else if (result.httpStatus == 404 || result.httpStatus == 410)
        result.error = FetchError::NotFound;
    else if (result.httpStatus >= 400)
        result.error = FetchError::HttpError;
    else if (err != QNetworkReply::NoError)
        result.error = errorOf(err);
    else if (result.httpStatus >= 300 && result.httpStatus < 400)
        result.error = FetchError::Other; // a redirect without a place to go
    // A partial body or an error page is not handed on as content. Status, content type, final
    // address and detail stay filled in for the caller's message.
    if (result.error != FetchError::None)
        result.bytes.clear();
    return result;
}

} // namespace radovaru
