#pragma once
// A tolerant reader of saved and fetched web pages: tags, attributes and text
// into a small tree, for finding recipe data and the page's readable text.
// It only reads: scripts of the page are kept as inert text, never run.
//
// Bounded: at most kMaxHtmlNodes nodes and kMaxHtmlDepth open elements; what
// lies beyond is read flat or not at all, and `truncated` says so.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace radovaru {

constexpr std::size_t kMaxHtmlNodes = 400000;
constexpr int kMaxHtmlDepth = 1024;

struct HtmlNode {
    std::string tag;  // lower case; empty for a text node
    std::vector<std::pair<std::string, std::string>> attrs; // names lower case, values decoded
    std::string text; // a text node's decoded text; raw content of script and style
    std::vector<int> children;
    int parent = -1;
};

struct HtmlDocument {
    std::vector<HtmlNode> nodes; // nodes[0] is the root
    bool truncated = false;

    // The attribute's value, or nullptr when the element lacks it.
    const std::string* attr(int node, std::string_view name) const;
};

HtmlDocument parseHtml(std::string_view html);

// &amp; &lt; &#12354; &#x3042; and the common named entities; an unknown
// entity stays as written.
std::string decodeHtmlEntities(std::string_view text);

// Markup taken out of a text that should hold none (a recipe name in JSON-LD):
// script and style elements go with their content, other tags go, entities
// are decoded, blanks run together and ends trimmed. Block ends and <br>
// become "\n" when keepBreaks is set.
std::string plainTextOf(std::string_view markup, bool keepBreaks = false);

// The element's text with blanks run together; at most maxChars characters.
// With blocks set, every block element is a line of its own ("\n") and
// hidden parts (scripts, forms, navigation) are left out.
std::string textContent(const HtmlDocument& doc, int node, std::size_t maxChars = 20000,
                        bool blocks = false);

// The page's readable text, one block a line ("\n"), without scripts, styles,
// navigation, headers, footers and forms: the <article> with the most text,
// else <main>, else <body>. At most maxChars characters.
std::string mainTextOf(const HtmlDocument& doc, std::size_t maxChars = 200000);

// The <title> text, or "".
std::string pageTitleOf(const HtmlDocument& doc);

} // namespace radovaru
