#include "core/search/RecipeAnalyser.h"

#include "core/platform/Cp932.h"
#include "core/search/RecipeClassTables.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace radovaru {

namespace {

using U = std::u32string;
using V = std::u32string_view;
using Words = std::initializer_list<V>;
constexpr auto npos = V::npos;
constexpr char32_t kBreak = U'\n';

// ---- Small text operations on code points -------------------------------

bool has(V s, V w) { return !w.empty() && s.find(w) != npos; }

bool hasAny(V s, Words words)
{
    for (V w : words)
        if (has(s, w))
            return true;
    return false;
}

bool equalsAny(V s, Words words)
{
    for (V w : words)
        if (s == w)
            return true;
    return false;
}

bool startsWith(V s, V p) { return s.substr(0, p.size()) == p; }
bool endsWith(V s, V p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

// Trimming knows the half-width space only, as the recipe texts' own editors did.
V trimmed(V s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == U' ')
        ++b;
    while (e > b && s[e - 1] == U' ')
        --e;
    return s.substr(b, e - b);
}

V rtrimmed(V s)
{
    std::size_t e = s.size();
    while (e > 0 && s[e - 1] == U' ')
        --e;
    return s.substr(0, e);
}

// One left-to-right pass, never re-scanning what it wrote: linear.
U replaceAll(V s, V from, V to)
{
    if (from.empty())
        return U(s);
    U out;
    out.reserve(s.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = s.find(from, pos);
        if (hit == npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

U replaceFirst(V s, V from, V to)
{
    std::size_t hit = from.empty() ? npos : s.find(from);
    if (hit == npos)
        return U(s);
    U out(s.substr(0, hit));
    out.append(to);
    out.append(s.substr(hit + from.size()));
    return out;
}

U upper(V s)
{
    U out(s);
    for (char32_t& c : out)
        if (c >= U'a' && c <= U'z')
            c -= 0x20;
    return out;
}

std::vector<V> splitList(V list)
{
    std::vector<V> out;
    std::size_t pos = 0;
    while (pos <= list.size()) {
        std::size_t comma = list.find(U',', pos);
        if (comma == npos)
            comma = list.size();
        if (comma > pos)
            out.push_back(list.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return out;
}

// ---- Character tables ----------------------------------------------------

constexpr V kFullWidth = U"　０１２３４５６７８９（）．，：／！ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";
constexpr V kHalfWidth = U" 0123456789().,:/!ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
static_assert(kFullWidth.size() == 70 && kHalfWidth.size() == 70);

constexpr V kDecorations = U"　∞∴。Ｏ○●◎▼△Ψ◆◇■□┃★＊〓『』【】「」・[]［］…━‥";
constexpr V kNumberSkips = U" :：()[]【】〔〕{}";

// The full-width characters of the table all lie in U+FF01..U+FF5A apart
// from the ideographic space, so a flat array answers in one step.
struct HalfWidthMap {
    std::array<char32_t, 0x5A> map{}; // index c - 0xFF01
    HalfWidthMap()
    {
        for (std::size_t i = 0; i < kFullWidth.size(); ++i)
            if (kFullWidth[i] >= 0xFF01 && kFullWidth[i] <= 0xFF5A)
                map[kFullWidth[i] - 0xFF01] = kHalfWidth[i];
    }
    char32_t operator()(char32_t c) const
    {
        if (c == U'　')
            return U' ';
        if (c >= 0xFF01 && c <= 0xFF5A && map[c - 0xFF01])
            return map[c - 0xFF01];
        return c;
    }
};

void toHalfWidth(U& s)
{
    static const HalfWidthMap half;
    for (char32_t& c : s)
        c = half(c);
}

bool isDecoration(char32_t c) { return kDecorations.find(c) != npos; }

void decorationsToSpaces(U& s, bool alsoWaveDash)
{
    for (char32_t& c : s)
        if (isDecoration(c) || (alsoWaveDash && c == U'～'))
            c = U' ';
}

bool oneCharRepeated(V s)
{
    if (s.size() < 2)
        return false;
    return std::all_of(s.begin(), s.end(), [&](char32_t c) { return c == s[0]; });
}

// ---- Numbers -------------------------------------------------------------

U extractNumber(V text, const std::vector<V>& keywords, V digits, const std::vector<V>& units)
{
    if (text.empty())
        return {};
    if (digits.empty())
        digits = U"0123456789.";
    const U t = upper(text);

    std::size_t keyEnd = npos;
    for (V k : keywords) {
        U key = upper(k);
        std::size_t p = t.find(key);
        if (p != npos) {
            keyEnd = p + key.size();
            break;
        }
    }
    std::size_t unitPos = npos;
    for (V u : units) {
        std::size_t p = t.find(upper(u));
        if (p != npos) {
            unitPos = p;
            break;
        }
    }
    if (!keywords.empty() && keyEnd == npos)
        return {};
    if (!units.empty() && unitPos == npos)
        return {};

    if (keyEnd != npos) {
        U out;
        for (std::size_t i = keyEnd; i < t.size(); ++i) {
            if (kNumberSkips.find(t[i]) != npos)
                continue;
            if (digits.find(t[i]) == npos)
                break;
            out += t[i];
        }
        if (!out.empty())
            return out;
    }
    if (unitPos == npos)
        return {};
    U reversed;
    for (std::size_t i = unitPos; i-- > 0;) {
        if (kNumberSkips.find(t[i]) != npos)
            continue;
        if (digits.find(t[i]) == npos)
            break;
        reversed += t[i];
    }
    return U(reversed.rbegin(), reversed.rend());
}

U extractNumber(V text, V keywords, V digits, V units)
{
    return extractNumber(text, splitList(keywords), digits, splitList(units));
}

// Reads a cooking time after `pos`: characters of `take` are kept, those of
// `skip` passed over, anything else ends it.
U readTime(V line, std::size_t pos, V take, V skip)
{
    U out;
    for (std::size_t i = pos; i < line.size(); ++i) {
        if (take.find(line[i]) != npos)
            out += line[i];
        else if (skip.find(line[i]) == npos)
            break;
    }
    return out;
}

// ---- Classification ------------------------------------------------------

void classifyIngredient(V text, U& group, U& item)
{
    for (const auto& row : recipeclass::ingredientRows()) {
        bool hit = std::any_of(row.words.begin(), row.words.end(), [&](V w) { return has(text, w); });
        if (!hit)
            continue;
        if (!row.group.empty())
            group = row.group;
        if (!row.item.empty())
            item = row.item;
        return;
    }
}

const recipeclass::DishRow* classifyDish(V title)
{
    using recipeclass::TitleTest;
    for (const auto& row : recipeclass::dishRows()) {
        bool hit = std::any_of(row.words.begin(), row.words.end(), [&](V w) { return has(title, w); });
        if (!hit && row.test == TitleTest::ContainsOrEndsWithKatsu)
            hit = endsWith(title, U"カツ");
        // An empty title ends in nothing: it must not count as a match.
        if (!hit && row.test == TitleTest::ContainsOrEndsWithDressed && !title.empty()) {
            V last = title.substr(title.size() >= 2 ? title.size() - 2 : 0);
            hit = V(U"あえ,ぬた,漬け").find(last) != npos;
        }
        if (hit)
            return &row;
    }
    return nullptr;
}

// ---- Text shaping for the boxes -------------------------------------------

std::vector<V> splitBreaks(V text)
{
    std::vector<V> lines;
    std::size_t pos = 0;
    for (;;) {
        std::size_t br = text.find(kBreak, pos);
        if (br == npos) {
            lines.push_back(text.substr(pos));
            return lines;
        }
        lines.push_back(text.substr(pos, br - pos));
        pos = br + 1;
    }
}

U normaliseIndent(V text, int mode)
{
    std::vector<V> lines = splitBreaks(text);
    std::vector<U> out;
    out.reserve(lines.size());
    if (mode != 0) {
        for (V l : lines)
            out.emplace_back(trimmed(l));
    } else {
        const std::size_t start = 30000;
        std::size_t smallest = start;
        for (V l : lines) {
            if (l.empty()) {
                out.emplace_back();
                continue;
            }
            std::size_t count = 0, i = 0;
            for (; i < l.size(); ++i) {
                if (l[i] == U' ')
                    count += 1;
                else if (l[i] == U'　')
                    count += 2;
                else
                    break;
            }
            if (i == l.size()) { // blanks only: no indentation to keep
                out.emplace_back();
                continue;
            }
            U line(count, U' ');
            line.append(l.substr(i));
            out.push_back(std::move(line));
            smallest = std::min(smallest, count);
        }
        if (smallest != start)
            for (U& l : out)
                l = U(rtrimmed(V(l).substr(std::min(smallest, l.size()))));
    }
    U joined;
    joined.reserve(text.size() + 16);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i)
            joined += kBreak;
        joined += out[i];
    }
    return joined;
}

V trimLineBreaks(V s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == U'\r' || s[b] == U'\n'))
        ++b;
    while (e > b && (s[e - 1] == U'\r' || s[e - 1] == U'\n'))
        --e;
    return s.substr(b, e - b);
}

// Runs of half-width spaces become one; a run at the very end goes.
U collapseSpaces(V s)
{
    U out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c == U' ' && !out.empty() && out.back() == U' ')
            continue;
        out += c;
    }
    if (!out.empty() && out.back() == U' ')
        out.pop_back();
    return out;
}

// Length as the editor counted it: a line break is the two characters CR LF.
std::size_t editorLength(V s)
{
    return s.size() + static_cast<std::size_t>(std::count(s.begin(), s.end(), kBreak));
}

// Clipboard text from Linux programs: LF or CR LF breaks, no-break spaces from
// web pages (which the Windows clipboard turned into spaces) and invisible
// zero-width marks that no recipe file could hold.
U prepareText(std::string_view utf8)
{
    U text = toU32(normaliseUnixText(utf8));
    U out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        switch (c) {
        case U'\r':
            if (i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            out += kBreak;
            break;
        case 0x00A0: out += U' '; break;
        case 0x200B:
        case 0x200C:
        case 0x200D:
        case 0x2060:
        case 0xFEFF: break;
        default: out += c; break;
        }
    }
    return out;
}

// ---- The analysis ---------------------------------------------------------

enum State { BeforeTitle = 0, TitleLine = 1, AfterTitle = 2, Ingredients = 10, Method = 20, Memo = 30 };

struct Analysis {
    U title, description, ingredients, steps, memo, servings, time, date, calories, protein,
        carbohydrate, fat, salt, cuisine, cost, specialDiet, kind, group, item;
    int state = BeforeTitle;
    int methodFlag = 0;

    void line(U s);
    void finish();
};

void Analysis::line(U s)
{
    s.resize(rtrimmed(s).size());
    if (s.empty())
        return;
    toHalfWidth(s);
    if (oneCharRepeated(trimmed(s)))
        s.clear(); // a separator line

    // Nutrients.
    static const std::vector<V> noWords;
    static const std::vector<V> calorieUnits = splitList(U"㌍,KCAL,キロカロリ");
    static const std::vector<V> gramUnits = splitList(U"g,グラム");
    if (calories.empty())
        calories = extractNumber(s, noWords, U".0123456789～", calorieUnits);
    auto nutrient = [&](U& value, V keyword) {
        if (value.empty())
            value = extractNumber(s, std::vector<V>{keyword}, V(), gramUnits);
    };
    nutrient(protein, U"蛋白質");
    nutrient(carbohydrate, U"炭水化物");
    nutrient(fat, U"脂質");
    nutrient(salt, U"塩分");

    if (hasAny(s, {U"和風", U"和食"}))
        cuisine = U"和風";
    else if (hasAny(s, {U"洋風", U"洋食"}))
        cuisine = U"洋風";
    else if (has(s, U"中華"))
        cuisine = U"中華";
    else if (has(s, U"フレンチ"))
        cuisine = U"フレンチ";
    else if (has(s, U"イタリア"))
        cuisine = U"イタリアン";
    else if (has(s, U"アジア"))
        cuisine = U"アジアン";

    if (has(s, U"離乳食"))
        specialDiet = U"離乳食";
    else if (has(s, U"減塩食"))
        specialDiet = U"減塩食";

    if (hasAny(s, {U"格安", U"安い", U"タダ同然"}))
        cost = U"格安";
    else if (has(s, U"普通"))
        cost = U"普通";
    else if (hasAny(s, {U"リッチ", U"豪華"}))
        cost = U"リッチ";

    // Cooking time.
    if (time.empty() && has(s, U"分")) {
        if (std::size_t p = s.find(U"時間:"); p != npos) {
            time = readTime(s, p + 3, U"0123456789.分～", U" 約:】]");
            s = replaceAll(s, U"時間:" + time, U"");
        } else {
            std::size_t q = s.find(U"料理時間");
            if (q == npos)
                q = s.find(U"調理時間");
            if (q != npos) {
                time = readTime(s, q + 4, U"0123456789 .分～", U" 約:】]");
                s = replaceAll(s, U"料理時間" + time, U"");
                s = replaceAll(s, U"調理時間" + time, U"");
            }
        }
    }

    // Title: the first line that holds anything.
    if (state == BeforeTitle && !trimmed(s).empty())
        state = TitleLine;
    if (state == TitleLine) {
        decorationsToSpaces(s, true);
        title = trimmed(s);
        state = AfterTitle;
    }

    if (servings.empty()) {
        static const std::vector<V> servingUnits = splitList(U"人分,人前");
        servings = extractNumber(s, noWords, U"一二三四五六七八九0123456789～", servingUnits);
        if (!servings.empty()) {
            s = replaceAll(s, U"(" + servings + U"人前)", U"");
            s = replaceAll(s, U"(" + servings + U"人分)", U"");
        }
    }

    // A dated mail header: the date follows the marker's "<".
    if (std::size_t p = s.find(U"今日の夕食<200"); p != npos) {
        date = V(s).substr(p + 6, 10);
        s.clear();
    }

    if (has(s, U"月") && has(s, U"日")) {
        static constexpr V dateChars = U"0123456789０１２３４５６７８９年月日/／.．-";
        U collected;
        for (char32_t c : s)
            if (dateChars.find(c) != npos)
                collected += c;
        if (date.empty())
            date = collected;
    }

    // Ingredients heading.
    if (hasAny(s, {U"ざいりょう", U"材 量", U"材料", U"材 料", U"用意するもの"})) {
        s = replaceAll(s, U"材 量", U"材 料");
        if (has(s, U":") || !hasAny(s, {U"費", U"の", U"に", U"を", U"は", U"が", U"全"})) {
            if (std::size_t p = s.find(U'料'); p != npos)
                s.erase(0, p + 1);
            decorationsToSpaces(s, false);
            V rest = trimmed(s);
            if (startsWith(rest, U":"))
                rest.remove_prefix(1);
            s = U(rest);
            state = Ingredients;
        }
    }

    // Numbered method without a heading.
    if (methodFlag == 0) {
        V t = trimmed(s);
        static constexpr V afterOne = U" 　.．)）】〉]〕}〕］｝＞≫";
        bool numbered = (t.size() >= 2 && t[0] == U'1' && afterOne.find(t[1]) != npos)
                        || startsWith(t, U"①") || startsWith(t, U"【1】") || startsWith(t, U"(1)");
        if (numbered) {
            state = Method;
            methodFlag = 2;
        }
    }

    // Method heading.
    bool methodHeading = equalsAny(s, {U"下ごしらえ:", U"さあ、つくりますぞ:"}) || startsWith(s, U"作り方")
                         || hasAny(s, {U"下ごしらえ1", U"作 り 方", U"手順1", U"下準備", U"作り方", U"つくりかた",
                                       U"手　順", U"【 COOKING!", U"調理手順"});
    if (methodHeading && (has(s, U":") || !has(s, U"が"))) {
        std::size_t p = s.find(U"作り方");
        if (p != npos && trimmed(s).size() > 5)
            s.erase(0, std::min(s.size(), p + 4));
        if (s == U"<作り方>")
            s.clear();
        state = Method;
    }
    if (startsWith(s, U"| 1"))
        state = Method;

    // Memo heading.
    bool memoHeading = equalsAny(s, {U"1人分の栄養価", U"ちょっと一言", U"ポイントはここ", U"アドバイス",
                                     U"おいしくつくるヒント:", U"★ポイント"})
                       || trimmed(s) == U"ポイント"
                       || hasAny(s, {U"コメント", U"**Point", U"＜感想＞", U"＜アドバイス!＞", U"一言メモ", U"＜一言＞",
                                     U"☆point☆", U"♪Tip", U"【ポイント】", U"ワンポイント:", U"注意点:", U"◎アドバイス",
                                     U"メモ", U"MEMO", U"Memo", U"◆今日のコツ！"});
    if (memoHeading) {
        for (V cut : {V(U"ワンポイント:"), V(U"コメント:")})
            if (std::size_t p = s.find(cut); p != npos)
                s.erase(0, p + cut.size());
        state = Memo;
    }

    // Collect the line by the section it belongs to.
    switch (state) {
    case AfterTitle:
        if (trimmed(s) != title) {
            description += trimmed(s);
            description += kBreak;
        }
        break;
    case Ingredients:
        if (!s.empty()) {
            decorationsToSpaces(s, false);
            ingredients += trimmed(s);
            ingredients += kBreak;
        }
        break;
    case Method: {
        U t(trimmed(s));
        if (t.empty())
            break;
        for (char32_t k = U'1'; k <= U'9'; ++k)
            t = replaceFirst(t, U(U"| ") + k, U(1, kBreak) + k + U'.');
        steps += t;
        bool bareNumber = t.size() >= 2 && t.back() == U'.' && t[t.size() - 2] >= U'1' && t[t.size() - 2] <= U'9';
        if (!bareNumber)
            steps += kBreak;
        break;
    }
    case Memo:
        memo += s;
        memo += kBreak;
        break;
    default: break;
    }
}

void Analysis::finish()
{
    if (const auto* row = classifyDish(title)) {
        kind = row->kind;
        if (!row->group.empty())
            group = row->group;
        if (!row->item.empty())
            item = row->item;
        if (!row->cuisine.empty())
            cuisine = row->cuisine;
    }

    if (!description.empty() && ingredients.empty())
        std::swap(description, ingredients);

    // Method: join lines broken after a comma or particle, drop blank lines.
    for (V c : {V(U"、"), V(U"を"), V(U"に"), V(U"の"), V(U"は"), V(U"で")})
        steps = replaceAll(steps, U(c) + kBreak, c);
    steps = replaceAll(steps, U(2, kBreak), U(1, kBreak));
    steps = U(trimLineBreaks(normaliseIndent(steps, 0)));

    static constexpr V kanji = U"一二三四五六七八九十";
    static constexpr V arabic = U"1234567891";
    for (char32_t& c : servings)
        if (std::size_t p = kanji.find(c); p != npos)
            c = arabic[p];

    memo = U(trimLineBreaks(normaliseIndent(memo, 0)));
    time = U(trimmed(time));
    description = U(trimLineBreaks(description));

    if (editorLength(ingredients) < 100)
        ingredients = replaceAll(ingredients, U"、", U(1, kBreak));
    ingredients = replaceAll(ingredients, U"＜＞", U"");
    ingredients = replaceAll(ingredients, U"グラム", U"g");
    ingredients = U(trimLineBreaks(collapseSpaces(ingredients)));

    classifyIngredient(title, group, item);
    if (group.empty() && item.empty())
        classifyIngredient(ingredients, group, item);
}

} // namespace

bool hasRecipeText(std::string_view utf8)
{
    U text = prepareText(utf8);
    return std::any_of(text.begin(), text.end(), [](char32_t c) {
        return c != U' ' && c != U'　' && c != U'\t' && c != kBreak;
    });
}

RecipeAnalysis AnalyseRecipeText(std::string_view utf8)
{
    const U text = prepareText(utf8);
    Analysis a;
    if (hasAny(text, {U"下準備", U"作り方", U"つくりかた", U"手　順", U"【 COOKING!"}))
        a.methodFlag = 1;
    for (V l : splitBreaks(text))
        a.line(U(l));
    a.finish();

    RecipeAnalysis r;
    r.title = fromU32(a.title);
    r.description = fromU32(a.description);
    r.ingredients = fromU32(a.ingredients);
    r.steps = fromU32(a.steps);
    r.memo = fromU32(a.memo);
    r.servings = fromU32(a.servings);
    r.time = fromU32(a.time);
    r.date = fromU32(a.date);
    r.calories = fromU32(a.calories);
    r.protein = fromU32(a.protein);
    r.carbohydrate = fromU32(a.carbohydrate);
    r.fat = fromU32(a.fat);
    r.salt = fromU32(a.salt);
    r.cuisine = fromU32(a.cuisine);
    r.cost = fromU32(a.cost);
    r.specialDiet = fromU32(a.specialDiet);
    r.kind = fromU32(a.kind);
    r.group = fromU32(a.group);
    r.item = fromU32(a.item);
    return r;
}

std::string ExtractNumber(std::string_view text, std::string_view keywords, std::string_view digits,
                          std::string_view units)
{
    U t = toU32(text), k = toU32(keywords), d = toU32(digits), u = toU32(units);
    return fromU32(extractNumber(t, k, d, u));
}

void ClassifyIngredient(std::string_view text, std::string& group, std::string& item)
{
    U g = toU32(group), i = toU32(item);
    classifyIngredient(toU32(text), g, i);
    group = fromU32(g);
    item = fromU32(i);
}

bool ClassifyDish(std::string_view title, DishClass& out)
{
    const auto* row = classifyDish(toU32(title));
    if (!row)
        return false;
    out.kind = fromU32(row->kind);
    out.group = fromU32(row->group);
    out.item = fromU32(row->item);
    out.cuisine = fromU32(row->cuisine);
    return true;
}

std::string NormaliseIndent(std::string_view text, int mode)
{
    U t = toU32(text);
    // Accept CR LF breaks from callers too.
    t = replaceAll(t, U"\r\n", U"\n");
    return fromU32(normaliseIndent(t, mode));
}

std::string TrimLineBreaks(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == '\r' || text[b] == '\n'))
        ++b;
    while (e > b && (text[e - 1] == '\r' || text[e - 1] == '\n'))
        --e;
    return std::string(text.substr(b, e - b));
}

} // namespace radovaru
