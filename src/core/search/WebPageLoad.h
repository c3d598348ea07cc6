#pragma once
// Brings a web page to the recipe import: fetched by address through the
// WebFetcher seam, or read from a saved page (.html, .htm, .mhtml), decoded
// by its character set; and its main picture, as a picture.

#include "core/platform/WebFetch.h"
#include "core/search/WebImport.h"

#include <QImage>

#include <string>
#include <vector>

namespace radovaru {

struct LoadedPage {
    bool ok = false;
    std::string message;          // the user's message when not ok
    std::string html;             // UTF-8
    std::string charset;
    std::string pageUrl;          // the final address, or the saved page's own address, or its path
    bool local = false;           // read from a file
    std::vector<MhtmlPart> parts; // the other parts of a saved MHTML page (its pictures)
};

// urlOrPath: an http or https address, a file:// address or a local path.
LoadedPage loadWebPage(const std::string& urlOrPath, const FetchProgress& progress);

// The picture at url, for a page loaded by loadWebPage: from the saved
// page's own parts first, then, for a saved page, a local file beside it;
// a page from the web gets pictures from the web only. A null image when it
// cannot be had (missing, not a picture, beyond kMaxWebPictureBytes).
QImage loadWebPicture(const std::string& url, const LoadedPage& page, const FetchProgress& progress);

// The whole road: the page, its recipe and its picture.
struct WebRecipe {
    WebImport import;
    QImage picture;
};
WebRecipe fetchWebRecipe(const std::string& urlOrPath, const FetchProgress& progress);

} // namespace radovaru
