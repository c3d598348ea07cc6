#pragma once
// Fetching a web page (or its picture) over HTTP and HTTPS, behind an
// interface: the program installs the Qt Network implementation, tests a fake.

#include <cstddef>
#include <functional>
#include <string>

namespace radovaru {

struct FetchRequest {
    std::string url;
    std::size_t maxBytes = 8u * 1024 * 1024; // a longer body is refused, not read to its end
    int timeoutMs = 30000;                   // without any data for this long: given up
    int maxRedirects = 10;
};

enum class FetchError {
    None,
    BadUrl,           // not an http or https address
    NoNetwork,        // no connection to the host (refused, unreachable, offline)
    HostNotFound,     // the name does not resolve
    NotFound,         // 404 or 410
    HttpError,        // another status of 400 or above
    Timeout,
    TooLarge,
    TooManyRedirects,
    InsecureRedirect, // an https page sending the request to plain http
    Certificate,      // the server's certificate is not trusted: never accepted
    Cancelled,
    Other,
};

struct FetchResult {
    FetchError error = FetchError::None;
    int httpStatus = 0;
    std::string bytes;       // the body, at most maxBytes
    std::string contentType; // the Content-Type header
    std::string finalUrl;    // after redirects
    std::string detail;      // for the log: the network layer's own words
};

// received and total (-1 when unknown) bytes; returning false cancels.
using FetchProgress = std::function<bool(long long received, long long total)>;

class WebFetcher {
public:
    virtual ~WebFetcher() = default;
    virtual FetchResult fetch(const FetchRequest& request, const FetchProgress& progress) = 0;
};

// The program-wide fetcher; the program installs the Qt one at start.
WebFetcher& webFetcher();
void setWebFetcher(WebFetcher* f);
bool hasWebFetcher();

// The user's message for a failed fetch (plain Japanese), "" for success.
std::string fetchErrorMessage(const FetchResult& result);

} // namespace radovaru
