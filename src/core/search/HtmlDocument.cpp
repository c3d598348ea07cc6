/*
 * Turns loosely written HTML into a flat list of nodes and reads plain text back out of it.
 * parseHtml scans the input once, keeps a stack of open elements and attaches each new node to the
 * innermost one, decoding entities in text and attribute values on the way. Nodes refer to one
 * another by index, node 0 being the root. collectText walks a subtree into one output string;
 * textContent, mainTextOf and plainTextOf build on it, each trimming the result in its own way.
 * Text nodes have an empty tag, while the content of raw elements such as title sits on the
 * element itself, where collectText does not pick it up.
 */
#include "core/search/HtmlDocument.h"

#include "core/platform/Cp932.h"

#include <algorithm>
#include <cstdint>

namespace radovaru {

namespace {

// Compares ASCII values without a locale. The bytes of multi-byte UTF-8 characters are all 0x80 or
// above, so none of them matches.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Changes only A to Z, so UTF-8 bytes pass through untouched.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The word must be given in lower case, since only the bytes of s are folded. A word that would
// run past the end of s is a mismatch.
bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view word)
{
    if (at + word.size() > s.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(s[at + i]) != word[i])
            return false;
    return true;
}

// Needs a non-empty lower-case word: word[0] is read at once, as a cheap filter before the full
// comparison.
std::size_t findNoCase(std::string_view s, std::size_t from, std::string_view word)
{
    for (std::size_t i = from; i + word.size() <= s.size(); ++i)
        if (lower(s[i]) == word[0] && startsWithNoCase(s, i, word))
            return i;
    return std::string_view::npos;
}

struct NamedEntity {
    std::string_view name;
    // 0 marks an entity that is recognised but adds nothing to the text.
    char32_t code;
};

// Names are matched with their case. The decoder reads at most 10 letters or digits, so a longer
// name added here would never be found.
constexpr NamedEntity kEntities[] = {
    {"amp", U'&'},      {"lt", U'<'},        {"gt", U'>'},        {"quot", U'"'},
    {"apos", U'\''},    {"nbsp", U' '},      {"copy", 0xA9},      {"reg", 0xAE},
    {"trade", 0x2122},  {"hellip", 0x2026},  {"mdash", 0x2014},   {"ndash", 0x2013},
    {"lsquo", 0x2018},  {"rsquo", 0x2019},   {"ldquo", 0x201C},   {"rdquo", 0x201D},
    {"middot", 0xB7},   {"times", 0xD7},     {"divide", 0xF7},    {"yen", 0xA5},
    {"deg", 0xB0},      {"frac12", 0xBD},    {"frac14", 0xBC},    {"frac34", 0xBE},
    {"laquo", 0xAB},    {"raquo", 0xBB},     {"bull", 0x2022},    {"prime", 0x2032},
    {"eacute", 0xE9},   {"egrave", 0xE8},    {"aacute", 0xE1},    {"agrave", 0xE0},
    {"iacute", 0xED},   {"oacute", 0xF3},    {"uacute", 0xFA},    {"ntilde", 0xF1},
    {"ouml", 0xF6},     {"uuml", 0xFC},      {"auml", 0xE4},      {"ccedil", 0xE7},
    {"shy", 0},         {"zwj", 0},          {"zwnj", 0},
};

// Elements without content or end tag. The parser never opens them; otherwise everything after a
// "<br>" would become its child.
bool isVoid(std::string_view tag)
{
    static constexpr std::string_view kVoid[] = {"area", "base", "br", "col", "embed", "hr",
                                                 "img", "input", "link", "meta", "param",
                                                 "source", "track", "wbr"};
    return std::find(std::begin(kVoid), std::end(kVoid), tag) != std::end(kVoid);
}

// The content of these is taken whole up to the end tag, so that "a<b" inside a script does not
// start an element b.
bool isRawText(std::string_view tag)
{
    return tag == "script" || tag == "style" || tag == "textarea" || tag == "title" ||
           tag == "xmp" || tag == "plaintext";
}

// Elements that start and end a line in block mode. For an empty one such as br the two breaks
// fall together into one.
bool isBlock(std::string_view tag)
{
    static constexpr std::string_view kBlocks[] = {
        "address", "article", "aside", "blockquote", "dd", "details", "div", "dl", "dt",
        "figcaption", "figure", "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header",
        "hr", "li", "main", "nav", "ol", "p", "pre", "section", "summary", "table", "tbody",
        "td", "th", "thead", "tfoot", "tr", "ul", "br", "caption", "body", "html"};
    return std::find(std::begin(kBlocks), std::end(kBlocks), tag) != std::end(kBlocks);
}

// Elements that block mode leaves out with everything below them. The test comes before the one
// for blocks, so a name in both lists, such as nav, does not even leave a line break.
bool isHidden(std::string_view tag)
{
    static constexpr std::string_view kHidden[] = {
        "script", "style", "noscript", "template", "svg", "head", "nav", "header", "footer",
        "aside", "form", "button", "iframe", "select", "object", "canvas", "math", "textarea"};
    return std::find(std::begin(kHidden), std::end(kHidden), tag) != std::end(kHidden);
}

// Elements whose start closes an open one of the same kind: lists and tables
// written without end tags.
bool closesSibling(std::string_view open, std::string_view next)
{
    // The caller passes only the innermost open element. In a nested list that is the inner ul, so
    // its first li leaves the outer li open.
    if (open == "li")
        return next == "li";
    if (open == "dt" || open == "dd")
        return next == "dt" || next == "dd";
    if (open == "p")
        return next == "p" || next == "div" || next == "ul" || next == "ol" || next == "table" ||
               next == "h1" || next == "h2" || next == "h3" || next == "h4" || next == "section";
    if (open == "option")
        return next == "option";
    if (open == "tr")
        return next == "tr";
    // A new row ends the cell too. The caller repeats the test, so in "<tr><td>a<tr>" first the td
    // and then the old tr is closed.
    if (open == "td" || open == "th")
        return next == "td" || next == "th" || next == "tr";
    return false;
}

// Adds text to out with every run of blanks as one space.
void appendCollapsed(std::string& out, std::string_view text, std::size_t& chars, std::size_t maxChars)
{
    for (std::size_t i = 0; i < text.size() && chars < maxChars; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isSpace(char(c)) ) {
            // Looks at the end of out, not of text, so a run of blanks collapses across node
            // borders as well: out "a " and text " b" give "a b". No line starts with a blank
            // either.
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') {
                out += ' ';
                ++chars;
            }
            continue;
        }
        // U+00A0 and U+3000 stay: Japanese text lines up with ideographic spaces.
        out += char(c);
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the limit is in characters: a
        // three-byte kana counts as one.
        if ((c & 0xC0) != 0x80)
            ++chars;
    }
}

void trimLineEnd(std::string& out)
{
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
}

// Adds nothing at the start of the output or after another break, so nested block elements that
// open or close together give one line break.
void newline(std::string& out)
{
    trimLineEnd(out);
    if (!out.empty() && out.back() != '\n')
        out += '\n';
}

// Walks the subtree in document order and appends to out. The caller sets chars, which is compared
// with maxChars; line breaks are not counted in it.
void collectText(const HtmlDocument& doc, int node, std::string& out, std::size_t& chars,
                 std::size_t maxChars, bool blocks)
{
    // An explicit stack: the tree may be as deep as the depth bound allows.
    struct Frame {
        int node;
        // Index of the next child to visit; 0 also means that the node has not been entered yet.
        std::size_t next;
    };
    std::vector<Frame> stack{{node, 0}};
    while (!stack.empty() && chars < maxChars) {
        // f points into the stack, and the push below can move the frames, so f must not be used
        // after it.
        Frame& f = stack.back();
        const HtmlNode& n = doc.nodes[std::size_t(f.node)];
        if (f.next == 0) {
            // The root has an empty tag as well; the parent test keeps it from being taken for a
            // text node.
            if (n.tag.empty() && n.parent >= 0) {
                appendCollapsed(out, n.text, chars, maxChars);
                stack.pop_back();
                continue;
            }
            // The start node is exempt, so a caller can ask for the text of an element that would
            // be skipped inside another one.
            if (f.node != node && (n.tag == "script" || n.tag == "style" || n.tag == "template" ||
                                   (blocks && isHidden(n.tag)))) {
                stack.pop_back();
                continue;
            }
            if (blocks && isBlock(n.tag))
                newline(out);
        }
        if (f.next < n.children.size()) {
            const int child = n.children[f.next++];
            stack.push_back({child, 0});
            continue;
        }
        if (blocks && isBlock(n.tag))
            newline(out);
        stack.pop_back();
    }
}

} // namespace

// Names are stored in lower case, so name must be in lower case too. Returns the first of
// duplicate attributes, an empty string for one without a value, and null when it is absent. The
// node index is not checked.
const std::string* HtmlDocument::attr(int node, std::string_view name) const
{
    for (const auto& [k, v] : nodes[std::size_t(node)].attrs)
        if (k == name)
            return &v;
    return nullptr;
}

// Decodes one level only: what an entity yields is not read again, so "&amp;lt;" becomes "&lt;".
// Anything not recognised stays as written.
std::string decodeHtmlEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '#') {
            ++j;
            const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
            if (hex)
                ++j;
            std::uint32_t code = 0;
            const std::size_t digitsStart = j;
            // Eight digits fit in 32 bits even in hexadecimal, so code cannot overflow; further
            // digits remain as text.
            while (j < text.size() && j - digitsStart < 8) {
                const char c = text[j];
                int d = -1;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hex && lower(c) >= 'a' && lower(c) <= 'f')
                    d = lower(c) - 'a' + 10;
                if (d < 0)
                    break;
                code = code * (hex ? 16 : 10) + std::uint32_t(d);
                ++j;
            }
            // No digits, as in "&#;": the "&" is kept and the loop goes on with "#" as ordinary
            // text.
            if (j == digitsStart) {
                out += '&';
                continue;
            }
            if (j < text.size() && text[j] == ';')
                ++j;
            // Zero, surrogates and values beyond Unicode have no valid UTF-8 form and become the
            // replacement character U+FFFD.
            if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            // Invisible characters are dropped, as the named forms with code 0 are; left in, they
            // would keep a word from comparing equal to its plain spelling.
            if (code != 0xAD && code != 0x200B && code != 0x200C && code != 0x200D && code != 0xFEFF)
                appendUtf8(out, code == 0xA0 ? U' ' : char32_t(code));
            // The loop adds one more. For "&#x41;" j ends at 6 and i becomes 5, so reading resumes
            // at 6, after the semicolon.
            i = j - 1;
            continue;
        }
        std::size_t e = j;
        while (e < text.size() && e - j < 10 && (isAlpha(text[e]) || (text[e] >= '0' && text[e] <= '9')))
            ++e;
        bool done = false;
        // A named entity needs its semicolon, unlike a numeric one, so "a&lt" and the "&copy=1" of
        // a query string stay as they are.
        if (e < text.size() && text[e] == ';' && e > j) {
            const std::string_view name = text.substr(j, e - j);
            for (const NamedEntity& ent : kEntities) {
                if (ent.name == name) {
                    if (ent.code != 0)
                        appendUtf8(out, ent.code);
                    i = e;
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            out += '&';
    }
    return out;
}

// Accepts any input without reporting errors: unclosed constructs run to the end of the input and
// stray end tags are ignored. The truncated flag tells that the node or depth bound was reached.
HtmlDocument parseHtml(std::string_view s)
{
    HtmlDocument doc;
    doc.nodes.emplace_back(); // the root
    // Indexes of the open elements, outermost first. The root at position 0 is never popped, so
    // open.back() is always valid.
    std::vector<int> open{0};
    int flatDepth = 0; // elements beyond the depth bound, read without nesting

    auto add = [&](HtmlNode&& n) -> int {
        const int id = int(doc.nodes.size());
        n.parent = open.back();
        // The append can move all nodes, so the parent is looked up again by index afterwards and
        // no reference is held across it.
        doc.nodes.push_back(std::move(n));
        doc.nodes[std::size_t(open.back())].children.push_back(id);
        return id;
    };
    auto addText = [&](std::string_view raw) {
        if (raw.empty())
            return;
        HtmlNode t;
        t.text = decodeHtmlEntities(raw);
        add(std::move(t));
    };

    std::size_t i = 0;
    // Start of the text not yet stored. Every branch that consumes markup sets it together with i;
    // a "<" that turns out to be text moves only i, so the text runs on.
    std::size_t textStart = 0;
    while (i < s.size()) {
        if (doc.nodes.size() >= kMaxHtmlNodes) {
            // The rest of the input is dropped, including text that was read but not yet added.
            doc.truncated = true;
            return doc;
        }
        if (s[i] != '<' || i + 1 >= s.size()) {
            ++i;
            continue;
        }
        const char c = s[i + 1];
        if (c == '!' || c == '?') {
            addText(s.substr(textStart, i - textStart));
            std::size_t end;
            if (s.compare(i, 4, "<!--") == 0) {
                end = s.find("-->", i + 4);
                end = end == std::string_view::npos ? s.size() : end + 3;
            } else if (s.compare(i, 9, "<![CDATA[") == 0) {
                end = s.find("]]>", i + 9);
                const std::size_t stop = end == std::string_view::npos ? s.size() : end;
                addText(s.substr(i + 9, stop - i - 9));
                end = end == std::string_view::npos ? s.size() : end + 3;
            } else {
                end = s.find('>', i + 2);
                end = end == std::string_view::npos ? s.size() : end + 1;
            }
            i = textStart = end;
            continue;
        }
        const bool closing = c == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        if (nameStart >= s.size() || !isAlpha(s[nameStart])) {
            ++i; // a lone "<" is text
            continue;
        }
        addText(s.substr(textStart, i - textStart));
        std::size_t j = nameStart;
        std::string tag;
        while (j < s.size() && !isSpace(s[j]) && s[j] != '>' && s[j] != '/') {
            // Only the stored name is capped; the rest of it is still consumed, so that it is not
            // read as attributes.
            if (tag.size() < 64)
                tag += lower(s[j]);
            ++j;
        }
        // Attributes.
        std::vector<std::pair<std::string, std::string>> attrs;
        bool selfClosing = false;
        while (j < s.size() && s[j] != '>') {
            if (isSpace(s[j])) {
                ++j;
                continue;
            }
            if (s[j] == '/') {
                selfClosing = true;
                ++j;
                continue;
            }
            // A slash counts only as the last thing before ">"; an attribute after it cancels it.
            selfClosing = false;
            std::string name;
            // A stray "=" gives an empty name here, but the value part below consumes it, so the
            // loop always advances.
            while (j < s.size() && !isSpace(s[j]) && s[j] != '>' && s[j] != '=' &&
                   !(s[j] == '/' && !name.empty())) {
                if (name.size() < 64)
                    name += lower(s[j]);
                ++j;
            }
            while (j < s.size() && isSpace(s[j]))
                ++j;
            std::string value;
            if (j < s.size() && s[j] == '=') {
                ++j;
                while (j < s.size() && isSpace(s[j]))
                    ++j;
                // A quoted value may contain ">" and blanks. Without the closing quote it takes
                // the rest of the input.
                if (j < s.size() && (s[j] == '"' || s[j] == '\'')) {
                    const char q = s[j++];
                    std::size_t e = s.find(q, j);
                    if (e == std::string_view::npos)
                        e = s.size();
                    value = decodeHtmlEntities(s.substr(j, e - j));
                    j = std::min(e + 1, s.size());
                } else {
                    const std::size_t b = j;
                    // A slash belongs to an unquoted value, so "href=/a/b/" keeps its last one.
                    while (j < s.size() && !isSpace(s[j]) && s[j] != '>')
                        ++j;
                    value = decodeHtmlEntities(s.substr(b, j - b));
                }
            }
            // Attributes of an end tag, and those after the 64th, are parsed only to find where
            // the tag ends.
            if (!closing && attrs.size() < 64)
                attrs.emplace_back(std::move(name), std::move(value));
        }
        i = textStart = std::min(j + 1, s.size());

        if (closing) {
            // Elements beyond the depth bound were never put on the stack, so end tags are first
            // counted off against them, whatever their name. Otherwise they would close outer
            // elements.
            if (flatDepth > 0) {
                --flatDepth;
                continue;
            }
            // Close up to the nearest open element of that name; a stray end
            // tag closes nothing.
            for (std::size_t k = open.size(); k-- > 1;) {
                if (doc.nodes[std::size_t(open[k])].tag == tag) {
                    // Also closes everything opened inside the match: in "<div><b></div>" the b
                    // goes with the div.
                    open.resize(k);
                    break;
                }
                // Bounds the search to the innermost 33 elements, so that many stray end tags in a
                // deep tree stay cheap.
                if (open.size() - k > 32)
                    break;
            }
            continue;
        }

        while (open.size() > 1 && closesSibling(doc.nodes[std::size_t(open.back())].tag, tag))
            open.pop_back();
        HtmlNode n;
        // Copied, not moved: tag is still needed after n has been given away.
        n.tag = tag;
        n.attrs = std::move(attrs);
        const int id = add(std::move(n));
        if (isRawText(tag) && !selfClosing) {
            const std::string closeTag = "</" + tag;
            std::size_t end = findNoCase(s, i, closeTag);
            if (end == std::string_view::npos)
                end = s.size();
            const std::string_view content = s.substr(i, end - i);
            // Only title and textarea hold entities; script, style and the others are kept
            // literally.
            doc.nodes[std::size_t(id)].text =
                (tag == "title" || tag == "textarea") ? decodeHtmlEntities(content) : std::string(content);
            std::size_t after = end == s.size() ? s.size() : s.find('>', end);
            i = textStart = after == std::string_view::npos ? s.size() : after + 1;
            continue;
        }
        if (isVoid(tag) || selfClosing)
            continue;
        // The element itself is still added, but not opened, so its content becomes its siblings.
        // The size of the stack includes the root.
        if (int(open.size()) >= kMaxHtmlDepth) {
            doc.truncated = true;
            ++flatDepth;
            continue;
        }
        open.push_back(id);
    }
    // After an unclosed raw element textStart is one past the end, and substr would throw without
    // the min.
    addText(s.substr(std::min(textStart, s.size())));
    return doc;
}

// Reduces a fragment, with or without tags, to trimmed text. With keepBreaks, block elements and
// line breaks in the source separate lines; otherwise the result is a single line.
std::string plainTextOf(std::string_view input, bool keepBreaks)
{
    // Line breaks of the text itself (outside tags) count as breaks too.
    std::string withBreaks;
    if (keepBreaks && input.find('\n') != std::string_view::npos) {
        bool inTag = false;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const char c = input[i];
            // A "<" counts as a tag only before a letter or "/", as in "a < b". Line breaks inside
            // a tag merely separate attributes, and a "<br>" put there would end the tag early.
            if (c == '<' && i + 1 < input.size() && (isAlpha(input[i + 1]) || input[i + 1] == '/'))
                inTag = true;
            else if (c == '>')
                inTag = false;
            if (c == '\n' && !inTag)
                withBreaks += "<br>";
            else
                withBreaks += c;
        }
        // input now views withBreaks, which is why that string is declared outside this block.
        input = withBreaks;
    }
    const std::string_view markup = input;
    if (markup.find('<') == std::string_view::npos && markup.find('&') == std::string_view::npos) {
        std::string out;
        std::size_t chars = 0;
        // A text has no more characters than bytes, so this limit is never reached.
        appendCollapsed(out, markup, chars, markup.size() + 1);
        trimLineEnd(out);
        if (!out.empty() && out.front() == ' ')
            out.erase(0, 1);
        return out;
    }
    HtmlDocument doc = parseHtml(markup);
    std::string out;
    std::size_t chars = 0;
    collectText(doc, 0, out, chars, markup.size() + 1, keepBreaks);
    // A text that spelled its tags as entities ("&lt;b&gt;") is read once more.
    if (out.find('<') != std::string::npos) {
        const HtmlDocument again = parseHtml(out);
        bool hasElements = false;
        for (const HtmlNode& n : again.nodes)
            hasElements = hasElements || !n.tag.empty();
        // Without elements the "<" was plain text, as in "a < b", and the first result stands.
        if (hasElements) {
            std::string second;
            chars = 0;
            // Entities were decoded already: text nodes of the second pass
            // are taken as they are.
            for (std::size_t k = 1; k < again.nodes.size(); ++k) {
                const HtmlNode& n = again.nodes[k];
                if (n.tag.empty() && !(n.parent > 0 && (again.nodes[std::size_t(n.parent)].tag == "script" ||
                                                        again.nodes[std::size_t(n.parent)].tag == "style")))
                    appendCollapsed(second, n.text, chars, out.size() + 1);
                else if (keepBreaks && isBlock(n.tag))
                    newline(second);
            }
            out = std::move(second);
        }
    }
    // Trim every line and drop empty ones.
    std::string clean;
    std::size_t b = 0;
    while (b <= out.size()) {
        std::size_t e = out.find('\n', b);
        if (e == std::string::npos)
            e = out.size();
        std::string_view line(out.data() + b, e - b);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        if (!line.empty()) {
            if (!clean.empty())
                clean += keepBreaks ? '\n' : ' ';
            clean += line;
        }
        b = e + 1;
    }
    return clean;
}

// The limit applies before blanks and line breaks are trimmed from both ends, so the result can be
// shorter than maxChars even when the text was cut.
std::string textContent(const HtmlDocument& doc, int node, std::size_t maxChars, bool blocks)
{
    std::string out;
    std::size_t chars = 0;
    collectText(doc, node, out, chars, maxChars, blocks);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n'))
        out.pop_back();
    std::size_t b = 0;
    while (b < out.size() && (out[b] == ' ' || out[b] == '\n'))
        ++b;
    return out.substr(b);
}

std::string mainTextOf(const HtmlDocument& doc, std::size_t maxChars)
{
    int best = -1;
    std::size_t bestLength = 0;
    int mainNode = -1, body = -1;
    for (std::size_t k = 0; k < doc.nodes.size(); ++k) {
        const std::string& tag = doc.nodes[k].tag;
        if (tag == "article") {
            // Lengths are compared in bytes. On a tie the earlier article stays, and one without
            // text is never chosen.
            const std::size_t len = textContent(doc, int(k), maxChars).size();
            if (len > bestLength) {
                best = int(k);
                bestLength = len;
            }
        } else if (tag == "main" && mainNode < 0) {
            mainNode = int(k);
        } else if (tag == "body" && body < 0) {
            body = int(k);
        }
    }
    // Falls back from the longest article to the first main, then the first body, and for a
    // fragment without any of them to the root.
    const int from = best >= 0 ? best : mainNode >= 0 ? mainNode : body >= 0 ? body : 0;
    std::string out;
    std::size_t chars = 0;
    collectText(doc, from, out, chars, maxChars, true);
    trimLineEnd(out);
    std::string clean;
    std::size_t b = 0;
    while (b < out.size()) {
        std::size_t e = out.find('\n', b);
        if (e == std::string::npos)
            e = out.size();
        std::string_view line(out.data() + b, e - b);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        if (!line.empty()) {
            // Every line ends with a line break here, the last one included, unlike the result of
            // plainTextOf.
            clean += line;
            clean += '\n';
        }
        b = e + 1;
    }
    return clean;
}

// The first title in document order decides, even when it is empty; without one the result is
// empty. Its text is read from the element, not from a child node.
std::string pageTitleOf(const HtmlDocument& doc)
{
    for (const HtmlNode& n : doc.nodes)
        if (n.tag == "title")
            return plainTextOf(n.text);
    return {};
}

} // namespace radovaru
