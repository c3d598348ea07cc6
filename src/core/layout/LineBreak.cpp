#include "core/layout/LineBreak.h"

#include "core/platform/Cp932.h"

namespace radovaru {

namespace {

bool among(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Line-start prohibited, by class: closing brackets, hyphens, dividing
// punctuation, middle dots, full stops, commas, iteration marks, the
// prolonged sound mark, small kana (and their half-width forms), and the
// voiced marks that belong to the kana before them.
constexpr std::u32string_view kNoStart =
    U"’”）〕］｝〉》」』】⦆〙〗»〟〞)]}｣"
    U"‐〜゠–～"
    U"！？‼⁇⁈⁉!?"
    U"・：；:;･"
    U"。.．｡"
    U"、,，､"
    U"ヽヾゝゞ々〻"
    U"ーｰ"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
    U"ﾞﾟ゛゜";
// Opening brackets and quotes.
constexpr std::u32string_view kNoEnd = U"‘“（〔［｛〈《「『【⦅〘〖«〝([{｢＜";
// Never split between two of the same: "……", "――".
constexpr std::u32string_view kInseparable = U"—―…‥〳〴〵";

bool isBlank(char32_t c) { return c == U' ' || c == U'\u3000'; }
bool isDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９'); }
bool isLatin(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'Ａ' && c <= U'Ｚ') ||
           (c >= U'ａ' && c <= U'ｚ') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
bool isAlnum(char32_t c) { return isDigit(c) || isLatin(c); }
// Inside a number: "1.5", "1/2", "1,500", "10:30", "5〜6".
bool isNumberJoin(char32_t c) { return among(c, U".,/:．，／：〜～~-"); }
// Inside a word: "don't", "low-fat".
bool isWordJoin(char32_t c) { return among(c, U"'’-"); }
// Units written after a number, and signs written before one.
bool isPostfix(char32_t c) { return among(c, U"%％℃°′″‰㎜㎝㎞㎎㎏㏄㎡"); }
bool isPrefix(char32_t c) { return among(c, U"¥￥$＄#＃£￡€№"); }

// Units and counters that follow a number in a recipe.
constexpr std::u32string_view kCounters[] = {
    U"人分", U"人前", U"時間", U"切れ", U"かけ", U"カップ", U"センチ", U"グラム", U"ミリ", U"リットル", U"キロ",
    U"つ", U"個", U"本", U"枚", U"片", U"束", U"株", U"缶", U"袋", U"杯", U"合", U"尾", U"匹", U"人", U"分",
    U"秒", U"度", U"切", U"粒", U"房", U"玉", U"丁", U"膳", U"皿", U"箱", U"時", U"日", U"回", U"倍", U"割",
    U"円", U"品", U"年", U"月", U"週", U"g", U"ｇ",
};
// Measures that come before their number: "大さじ1/2", "カップ1".
constexpr std::u32string_view kMeasures[] = {U"大さじ", U"小さじ", U"大匙", U"小匙", U"カップ", U"約"};

bool wordAt(std::u32string_view s, std::size_t k, std::u32string_view w)
{
    return k + w.size() <= s.size() && s.substr(k, w.size()) == w;
}

// The boundary before s[j] breaks a hard rule.
bool forbidden(std::u32string_view s, std::size_t j)
{
    const char32_t a = s[j - 1];
    const char32_t b = s[j];
    return among(b, kNoStart) || among(a, kNoEnd) || (a == b && among(a, kInseparable));
}

// The boundary before s[j] lies inside a number with its unit or a Latin
// word, or starts the line with a blank: avoided when the line allows.
bool glued(std::u32string_view s, std::size_t j)
{
    const char32_t a = s[j - 1];
    const char32_t b = s[j];
    const std::size_t n = s.size();
    if (isBlank(b))
        return true;
    if (isAlnum(a) && isAlnum(b))
        return true;
    if (isDigit(a) && isNumberJoin(b) && j + 1 < n && isDigit(s[j + 1]))
        return true;
    if (isNumberJoin(a) && isDigit(b) && j >= 2 && isDigit(s[j - 2]))
        return true;
    if (isLatin(a) && isWordJoin(b) && j + 1 < n && isLatin(s[j + 1]))
        return true;
    if (isWordJoin(a) && isLatin(b) && j >= 2 && isLatin(s[j - 2]))
        return true;
    if ((isDigit(a) && isPostfix(b)) || (isPrefix(a) && isDigit(b)))
        return true;
    // A counter after its number: the boundary is at offset o inside it.
    for (std::u32string_view w : kCounters)
        for (std::size_t o = 0; o < w.size() && o < j; ++o) {
            const std::size_t k = j - o;
            if (k >= 1 && isDigit(s[k - 1]) && wordAt(s, k, w))
                return true;
        }
    // A measure before its number.
    for (std::u32string_view w : kMeasures)
        for (std::size_t o = 1; o <= w.size() && o <= j; ++o) {
            const std::size_t k = j - o;
            if (k + w.size() < n && isDigit(s[k + w.size()]) && wordAt(s, k, w))
                return true;
        }
    return false;
}

// Where to break a line that holds s[start..i) when s[i] does not fit: the
// last boundary in (start, i] that keeps every rule, else the last that
// keeps the hard rules, else i itself (a line that allows no other break).
std::size_t breakBefore(std::u32string_view s, std::size_t start, std::size_t i)
{
    for (std::size_t j = i; j > start; --j)
        if (!forbidden(s, j) && !glued(s, j))
            return j;
    for (std::size_t j = i; j > start; --j)
        if (!forbidden(s, j))
            return j;
    return i;
}

void breakParagraph(std::u32string_view s, double x0, double rightLimit,
                    const std::function<CharWidths(char32_t)>& measure, std::vector<BrokenLine>& lines)
{
    std::vector<CharWidths> w(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        w[i] = measure(s[i]);
    double x = x0;
    std::size_t start = 0; // index in s of the current line's first character
    for (std::size_t i = 0; i < s.size(); ++i) {
        while (i > start && rightLimit < x + w[i].fit) {
            if (isBlank(s[i])) {
                // A blank at the break is not carried to the next line.
                lines.emplace_back();
                lines.back().endX = x = x0;
                start = i + 1;
                break;
            }
            const std::size_t j = breakBefore(s, start, i);
            BrokenLine next;
            next.endX = x0;
            for (std::size_t k = j; k < i; ++k) {
                next.chars.push_back(s[k]);
                next.xs.push_back(next.endX);
                next.endX += w[k].advance;
            }
            BrokenLine& line = lines.back();
            const std::size_t keep = j - start;
            if (keep < line.xs.size())
                line.endX = line.xs[keep]; // where the first moved character began
            line.chars.resize(keep);
            line.xs.resize(keep);
            x = next.endX;
            lines.push_back(std::move(next));
            start = j;
        }
        if (start > i)
            continue; // the dropped blank
        BrokenLine& line = lines.back();
        line.chars.push_back(s[i]);
        line.xs.push_back(x);
        x += w[i].advance;
        line.endX = x;
    }
}

} // namespace

bool cannotStartLine(char32_t c) { return among(c, kNoStart); }
bool cannotEndLine(char32_t c) { return among(c, kNoEnd); }

std::vector<BrokenLine> breakLines(std::string_view text, double x0, double rightLimit,
                                   const std::function<CharWidths(char32_t)>& measure)
{
    const std::u32string chars = toU32(text);
    const std::size_t n = chars.size();
    std::vector<BrokenLine> lines(1);
    lines.back().endX = x0;
    std::u32string paragraph;
    auto flush = [&] {
        breakParagraph(paragraph, x0, rightLimit, measure, lines);
        paragraph.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
        char32_t ch = chars[i];
        // The stored form of a line break inside a field.
        if (ch == U'\\' && i + 1 < n && chars[i + 1] == U'n') {
            ++i;
            ch = U'\r';
        }
        if (ch == U'\n')
            continue;
        if (ch == U'\r') {
            flush();
            lines.emplace_back();
            lines.back().endX = x0;
            continue;
        }
        paragraph.push_back(ch);
    }
    flush();
    return lines;
}

} // namespace radovaru
