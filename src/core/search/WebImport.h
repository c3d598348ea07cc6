#pragma once
// A recipe from a web page: the page's bytes decoded by its character set,
// a saved page (.html, .mhtml) unpacked, the schema.org Recipe read (or,
// without one, the page's main text given to the free-text analyser), and
// the values for the editor's boxes. Pure: no network, no window.

#include "core/recipes/RecipeRecord.h"
#include "core/search/RecipeAnalyser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

// The bounds of a fetched or saved page and of its picture.
constexpr std::size_t kMaxWebPageBytes = 8u * 1024 * 1024;
constexpr std::size_t kMaxWebPictureBytes = 8u * 1024 * 1024;

struct DecodedPage {
    std::string utf8;
    std::string charset; // the one used, lower case ("utf-8", "shift_jis", "euc-jp")
};

// The character set comes from the HTTP Content-Type, else a byte order mark,
// else the page's <meta charset> or http-equiv; a page that declares none is
// read as UTF-8 when it is valid UTF-8, else as EUC-JP or Shift_JIS, whichever
// reads cleanly. Shift_JIS is read as Windows code page 932. Bytes that are
// no character become U+FFFD.
DecodedPage decodePageBytes(std::string_view bytes, std::string_view contentType = {});

// The charset parameter of a Content-Type header, lower case, or "".
std::string charsetOfContentType(std::string_view contentType);

// One part of a saved MHTML page, its body decoded from base64 or
// quoted-printable.
struct MhtmlPart {
    std::string contentType;
    std::string location;
    std::string body;
};

// True when the bytes start as a MIME document (an .mhtml or .mht file).
bool looksLikeMhtml(std::string_view bytes);
// The parts of an MHTML document, at most 4000 of them; empty when it is none.
std::vector<MhtmlPart> readMhtml(std::string_view bytes);

struct WebImport {
    bool ok = false;
    std::string message;         // the user's message when not ok
    bool fromRecipeData = false; // schema.org data was found; else the text analyser read the page
    bool truncated = false;      // a bound cut the recipe's lists or texts
    RecipeAnalysis values;       // the editor's boxes (line breaks "\n")
    std::string pictureUrl;      // the main picture, "" when none
    std::string pageUrl;
};

// Reads the recipe of a page (UTF-8 text). pageUrl is where it came from (an
// address or a local path), for the notes and to resolve relative addresses.
WebImport importRecipePage(std::string_view html, std::string_view pageUrl);

// The message when a page holds neither Recipe data nor a recipe text.
extern const char* const kNotARecipePageMessage;

// The record "追加" would write from these values with an otherwise cleared
// editor (no picture, no author).
RecipeRecord recordFromImport(const WebImport& import);

// Is the text an http or https address (the clipboard's, for the dialog)?
bool looksLikeWebAddress(std::string_view text);

} // namespace radovaru
