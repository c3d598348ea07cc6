#pragma once
// The web fetcher of the program: Qt Network over HTTP and HTTPS, run to its
// end inside the caller's handler (a local event loop), as the modal windows
// run. Redirects are followed up to the request's limit, never from https to
// http; a certificate the system does not trust ends the fetch; the body is
// read as it arrives and the fetch stops once it passes the size limit.

#include "core/platform/WebFetch.h"

#include <memory>

class QNetworkAccessManager;

namespace radovaru {

class QtWebFetcher : public WebFetcher {
public:
    QtWebFetcher();
    ~QtWebFetcher() override;
    FetchResult fetch(const FetchRequest& request, const FetchProgress& progress) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace radovaru
