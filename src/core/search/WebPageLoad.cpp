/*
 * Turns an address or a path into page text, and that text into a recipe with its picture.
 * loadWebPage fetches from the web or reads from disk, then unpacks an MHTML archive or decodes
 * the bytes directly into a LoadedPage. fetchWebRecipe hands that page's text and address to the
 * import, then passes the same LoadedPage to loadWebPicture, which relies on its parts and its
 * local flag. Failures travel as a message or a null image.
 */
#include "core/search/WebPageLoad.h"

#include "core/platform/Cp932.h"
#include "core/platform/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace radovaru {

namespace {

// Fills out only on success; each failure sets message and leaves out as it was.
bool readLocalFile(const QString& path, std::size_t maxBytes, std::string& out, std::string& message)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        message = "ファイル[" + path.toStdString() + "]が見つかりません";
        return false;
    }
    if (!info.isFile()) { // a device or a pipe must not hang the program
        message = "[" + path.toStdString() + "]はファイルではありません";
        return false;
    }
    // Refuses by the reported size before anything is read into memory.
    if (std::size_t(info.size()) > maxBytes) {
        FetchResult big;
        big.error = FetchError::TooLarge;
        message = fetchErrorMessage(big);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        message = "ファイル[" + path.toStdString() + "]を読めません";
        return false;
    }
    // Asks for one byte beyond the limit, because the size checked above may be stale by now: with
    // a limit of 100, a file that has grown returns 101 bytes and is refused instead of being cut
    // short unnoticed.
    const QByteArray bytes = f.read(qint64(maxBytes) + 1);
    if (std::size_t(bytes.size()) > maxBytes) {
        FetchResult big;
        big.error = FetchError::TooLarge;
        message = fetchErrorMessage(big);
        return false;
    }
    out.assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

// Through the program's one picture reader, scaled to what prints sharply.
QImage decodePicture(const std::string& bytes)
{
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const LoadedPicture picture = LoadPictureDevice(buffer, kPictureSharpSide);
    if (!picture.ok())
        return {};
    // A bitmap of 24 bits: what the recipe's picture file holds.
    return picture.image.convertToFormat(QImage::Format_RGB32);
}

bool isWebAddress(const std::string& s)
{
    return looksLikeWebAddress(s);
}

std::string trimSpacesOf(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

} // namespace

// page.ok becomes true only at the very end, so each early return hands back a failed page with
// its message.
LoadedPage loadWebPage(const std::string& urlOrPath, const FetchProgress& progress)
{
    LoadedPage page;
    const std::string given(trimSpacesOf(urlOrPath));
    std::string bytes, contentType;
    if (isWebAddress(given)) {
        FetchRequest request;
        request.url = given;
        request.maxBytes = kMaxWebPageBytes;
        const FetchResult r = webFetcher().fetch(request, progress);
        if (r.error != FetchError::None) {
            page.message = fetchErrorMessage(r);
            return page;
        }
        bytes = r.bytes;
        contentType = r.contentType;
        page.pageUrl = r.finalUrl.empty() ? given : r.finalUrl;
        const std::string type = asciiLower(contentType);
        // A missing content type is let through, since servers may omit it.
        // "application/xhtml+xml" passes, "image/png" does not.
        if (!type.empty() && type.find("html") == std::string::npos && type.find("xml") == std::string::npos &&
            type.find("text/plain") == std::string::npos) {
            page.message = kNotARecipePageMessage;
            return page;
        }
    } else {
        QString path = QString::fromStdString(given);
        if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            path = QUrl(path).toLocalFile();
        if (path.isEmpty() || (given.find("://") != std::string::npos && asciiLower(given).rfind("file:", 0) != 0)) {
            FetchResult bad;
            bad.error = FetchError::BadUrl;
            page.message = fetchErrorMessage(bad);
            return page;
        }
        if (!readLocalFile(path, kMaxWebPageBytes, bytes, page.message))
            return page;
        page.local = true;
        page.pageUrl = QFileInfo(path).absoluteFilePath().toStdString();
    }

    if (looksLikeMhtml(bytes)) {
        std::vector<MhtmlPart> parts = readMhtml(bytes);
        bool found = false;
        // The first HTML part becomes the page.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (asciiLower(parts[i].contentType).find("text/html") == std::string::npos)
                continue;
            const DecodedPage d = decodePageBytes(parts[i].body, parts[i].contentType);
            page.html = d.utf8;
            page.charset = d.charset;
            // The address the page was saved from replaces the file path; without one, pageUrl
            // keeps the value set above.
            if (looksLikeWebAddress(parts[i].location))
                page.pageUrl = parts[i].location;
            // Erasing shifts the later parts, so the loop must end here. The text has already been
            // copied out, and what remains goes to loadWebPicture.
            parts.erase(parts.begin() + std::ptrdiff_t(i));
            found = true;
            break;
        }
        if (!found) {
            page.message = kNotARecipePageMessage;
            return page;
        }
        page.parts = std::move(parts);
    } else {
        const DecodedPage d = decodePageBytes(bytes, contentType);
        page.html = d.utf8;
        page.charset = d.charset;
    }
    page.ok = true;
    return page;
}

QImage loadWebPicture(const std::string& url, const LoadedPage& page, const FetchProgress& progress)
{
    if (url.empty())
        return {};
    // Compares the whole address text exactly. A matching part settles the result: if its bytes do
    // not decode, the image is null and nothing is fetched.
    for (const MhtmlPart& p : page.parts)
        if (p.location == url)
            return decodePicture(p.body);
    const QUrl u(QString::fromStdString(url));
    if (u.isLocalFile()) {
        // Only a saved page may name a picture on this computer.
        if (!page.local)
            return {};
        std::string bytes, message;
        if (!readLocalFile(u.toLocalFile(), kMaxWebPictureBytes, bytes, message))
            return {};
        return decodePicture(bytes);
    }
    // Relative addresses and other schemes stop here, before the fetcher.
    if (!looksLikeWebAddress(url))
        return {};
    FetchRequest request;
    request.url = url;
    request.maxBytes = kMaxWebPictureBytes;
    const FetchResult r = webFetcher().fetch(request, progress);
    if (r.error != FetchError::None)
        return {};
    return decodePicture(r.bytes);
}

WebRecipe fetchWebRecipe(const std::string& urlOrPath, const FetchProgress& progress)
{
    WebRecipe out;
    const LoadedPage page = loadWebPage(urlOrPath, progress);
    if (!page.ok) {
        out.import.message = page.message;
        return out;
    }
    out.import = importRecipePage(page.html, page.pageUrl);
    // A picture that cannot be had leaves the imported recipe valid, with a null picture beside
    // it.
    if (out.import.ok && !out.import.pictureUrl.empty())
        out.picture = loadWebPicture(out.import.pictureUrl, page, progress);
    return out;
}

} // namespace radovaru
