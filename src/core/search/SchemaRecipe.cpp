#include "core/search/SchemaRecipe.h"

#include "core/platform/Cp932.h"
#include "core/search/HtmlDocument.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <cmath>
#include <cstdio>

namespace radovaru {

namespace {

// Values looked at in one JSON block while searching it for Recipes; a block
// of a few megabytes of tiny arrays stays cheap.
constexpr int kMaxJsonValuesVisited = 200000;
// Nested items of microdata followed below the Recipe.
constexpr int kMaxMicrodataDepth = 8;

std::string str(const QString& s)
{
    return s.toStdString();
}

// Cuts text to maxChars characters; sets truncated when it did.
std::string bounded(std::string text, std::size_t maxChars, bool& truncated)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) {
                text.resize(i);
                truncated = true;
                break;
            }
            ++chars;
        }
    }
    return text;
}

// Checks nesting and size before Qt's parser sees the block, and turns raw
// line breaks and tabs inside strings (which strict JSON refuses and many
// sites write) into blanks.
enum class PreCheck { Ok, TooDeep };

PreCheck precheckJson(std::string& text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                c = ' ';
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonLdDepth)
                return PreCheck::TooDeep;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return PreCheck::Ok;
}

// A JSON-LD script often comes wrapped for old browsers.
std::string unwrapScript(std::string_view s)
{
    auto trim = [](std::string_view v) {
        while (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ')
            v.remove_prefix(1);
        while (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ')
            v.remove_suffix(1);
        return v;
    };
    s = trim(s);
    for (std::string_view open : {"<!--", "//<![CDATA[", "<![CDATA["})
        if (s.substr(0, open.size()) == open)
            s = trim(s.substr(open.size()));
    for (std::string_view close : {"-->", "//]]>", "]]>"})
        if (s.size() >= close.size() && s.substr(s.size() - close.size()) == close)
            s = trim(s.substr(0, s.size() - close.size()));
    return std::string(s);
}

bool typeIs(const QJsonValue& type, QStringView wanted)
{
    auto one = [&](const QString& t) {
        QStringView v(t);
        const qsizetype cut = std::max(v.lastIndexOf(u'/'), v.lastIndexOf(u':'));
        if (cut >= 0)
            v = v.mid(cut + 1);
        return v.compare(wanted, Qt::CaseInsensitive) == 0;
    };
    if (type.isString())
        return one(type.toString());
    if (type.isArray()) {
        const QJsonArray a = type.toArray();
        for (const QJsonValue& t : a)
            if (t.isString() && one(t.toString()))
                return true;
    }
    return false;
}

bool isRecipe(const QJsonObject& o)
{
    return typeIs(o.value(QStringLiteral("@type")), u"Recipe");
}

// Walks a parsed block: every Recipe object it holds (directly, in arrays,
// in "@graph", as a page's mainEntity) and every object with an "@id".
struct Walk {
    std::vector<QJsonObject> recipes;
    QHash<QString, QJsonObject> byId;
    int visited = 0;

    void visit(const QJsonValue& v, int depth)
    {
        if (++visited > kMaxJsonValuesVisited || depth > kMaxJsonLdDepth)
            return;
        if (v.isArray()) {
            const QJsonArray a = v.toArray();
            for (const QJsonValue& e : a)
                visit(e, depth + 1);
            return;
        }
        if (!v.isObject())
            return;
        const QJsonObject o = v.toObject();
        const QJsonValue id = o.value(QStringLiteral("@id"));
        if (id.isString() && o.size() > 1 && !byId.contains(id.toString()))
            byId.insert(id.toString(), o);
        if (isRecipe(o)) {
            recipes.push_back(o);
            return;
        }
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.value().isObject() || it.value().isArray())
                visit(it.value(), depth + 1);
    }
};

std::string numberText(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

class RecipeReader {
public:
    RecipeReader(const QHash<QString, QJsonObject>& byId, std::string_view pageUrl)
        : byId_(byId), pageUrl_(QString::fromUtf8(pageUrl.data(), qsizetype(pageUrl.size())))
    {
    }

    SchemaRecipe read(const QJsonObject& o)
    {
        SchemaRecipe r;
        r.name = bounded(text(o.value(QStringLiteral("name"))), kMaxSchemaNameChars, r.truncated);
        if (r.name.empty())
            r.name = bounded(text(o.value(QStringLiteral("headline"))), kMaxSchemaNameChars, r.truncated);
        r.description = bounded(text(o.value(QStringLiteral("description"))), kMaxSchemaTextChars, r.truncated);

        r.yield = bounded(text(o.value(QStringLiteral("recipeYield"))), kMaxSchemaNameChars, r.truncated);
        if (r.yield.empty())
            r.yield = bounded(text(o.value(QStringLiteral("yield"))), kMaxSchemaNameChars, r.truncated);
        r.servings = servingsOf(r.yield);

        QJsonValue ingredients = o.value(QStringLiteral("recipeIngredient"));
        if (ingredients.isUndefined() || ingredients.isNull())
            ingredients = o.value(QStringLiteral("ingredients"));
        readIngredients(ingredients, r);

        readInstructions(o.value(QStringLiteral("recipeInstructions")), {}, 0, r);

        r.prepTime = text(o.value(QStringLiteral("prepTime")));
        r.cookTime = text(o.value(QStringLiteral("cookTime")));
        r.totalTime = text(o.value(QStringLiteral("totalTime")));
        r.prepTime = bounded(r.prepTime, 40, r.truncated);
        r.cookTime = bounded(r.cookTime, 40, r.truncated);
        r.totalTime = bounded(r.totalTime, 40, r.truncated);
        r.prepMinutes = isoDurationMinutes(r.prepTime);
        r.cookMinutes = isoDurationMinutes(r.cookTime);
        r.totalMinutes = isoDurationMinutes(r.totalTime);

        QJsonValue nutrition = resolve(o.value(QStringLiteral("nutrition")));
        if (nutrition.isArray() && !nutrition.toArray().isEmpty())
            nutrition = resolve(nutrition.toArray().first());
        if (nutrition.isObject()) {
            const QJsonObject n = nutrition.toObject();
            r.calories = caloriesOf(text(n.value(QStringLiteral("calories"))));
            r.sodium = bounded(text(n.value(QStringLiteral("sodiumContent"))), 40, r.truncated);
            r.salt = saltGrams(r.sodium);
            r.protein = firstNumber(text(n.value(QStringLiteral("proteinContent"))));
            r.carbohydrate = firstNumber(text(n.value(QStringLiteral("carbohydrateContent"))));
            r.fat = firstNumber(text(n.value(QStringLiteral("fatContent"))));
        }

        r.category = bounded(joined(o.value(QStringLiteral("recipeCategory"))), kMaxSchemaNameChars, r.truncated);
        r.cuisine = bounded(joined(o.value(QStringLiteral("recipeCuisine"))), kMaxSchemaNameChars, r.truncated);
        r.keywords = bounded(joined(o.value(QStringLiteral("keywords"))), kMaxSchemaTextChars, r.truncated);

        r.image = imageOf(o.value(QStringLiteral("image")));
        if (r.image.empty())
            r.image = absoluteUrl(text(o.value(QStringLiteral("thumbnailUrl"))));
        r.url = absoluteUrl(text(o.value(QStringLiteral("url"))));
        if (r.url.empty()) {
            const QJsonValue page = o.value(QStringLiteral("mainEntityOfPage"));
            r.url = absoluteUrl(page.isObject() ? str(page.toObject().value(QStringLiteral("@id")).toString())
                                                : text(page));
        }
        if (r.url.empty() && pageUrl_.startsWith(QStringLiteral("http"), Qt::CaseInsensitive))
            r.url = str(pageUrl_);
        return r;
    }

private:
    const QHash<QString, QJsonObject>& byId_;
    QString pageUrl_;

    // An object that only refers to another by "@id" stands for that one.
    QJsonValue resolve(const QJsonValue& v) const
    {
        if (!v.isObject())
            return v;
        const QJsonObject o = v.toObject();
        const QJsonValue id = o.value(QStringLiteral("@id"));
        if (id.isString() && o.size() == 1) {
            auto it = byId_.constFind(id.toString());
            if (it != byId_.constEnd())
                return *it;
        }
        return v;
    }

    // The text of a value: a string without markup, a number, the name or
    // text of an object, the first non-empty entry of an array.
    std::string text(const QJsonValue& v, int depth = 0) const
    {
        if (depth > 4)
            return {};
        if (v.isString())
            return plainTextOf(str(v.toString()));
        if (v.isDouble())
            return numberText(v.toDouble());
        if (v.isArray()) {
            const QJsonArray a = v.toArray();
            for (const QJsonValue& e : a) {
                std::string t = text(e, depth + 1);
                if (!t.empty())
                    return t;
            }
            return {};
        }
        if (v.isObject()) {
            const QJsonObject o = resolve(v).toObject();
            for (const char* key : {"name", "text", "@value", "value"}) {
                std::string t = text(o.value(QLatin1String(key)), depth + 1);
                if (!t.empty())
                    return t;
            }
        }
        return {};
    }

    std::string joined(const QJsonValue& v) const
    {
        if (!v.isArray())
            return text(v);
        std::string out;
        const QJsonArray a = v.toArray();
        int n = 0;
        for (const QJsonValue& e : a) {
            if (++n > 50)
                break;
            const std::string t = text(e);
            if (t.empty())
                continue;
            if (!out.empty())
                out += "、";
            out += t;
        }
        return out;
    }

    void readIngredients(const QJsonValue& v, SchemaRecipe& r) const
    {
        auto addOne = [&](std::string t) {
            if (t.empty())
                return;
            if (r.ingredients.size() >= kMaxSchemaIngredients) {
                r.truncated = true;
                return;
            }
            r.ingredients.push_back(bounded(std::move(t), kMaxSchemaTextChars, r.truncated));
        };
        if (v.isArray()) {
            const QJsonArray a = v.toArray();
            for (const QJsonValue& e : a) {
                if (r.ingredients.size() >= kMaxSchemaIngredients) {
                    r.truncated = true;
                    break;
                }
                addOne(text(e));
            }
        } else if (v.isString()) {
            // One string: one ingredient a line.
            const std::string all = plainTextOf(str(v.toString()), true);
            std::size_t b = 0;
            while (b < all.size()) {
                std::size_t e = all.find('\n', b);
                if (e == std::string::npos)
                    e = all.size();
                addOne(all.substr(b, e - b));
                b = e + 1;
            }
        }
    }

    void addStep(const std::string& section, std::string t, SchemaRecipe& r) const
    {
        if (t.empty())
            return;
        if (r.steps.size() >= kMaxSchemaSteps) {
            r.truncated = true;
            return;
        }
        r.steps.push_back({section, bounded(std::move(t), kMaxSchemaTextChars, r.truncated)});
    }

    // A method written as one text: steps are its paragraphs, else its lines.
    void addStepsFromText(const std::string& section, const QString& raw, SchemaRecipe& r) const
    {
        std::string all = plainTextOf(str(raw), true);
        const std::string rawText = str(raw);
        // plainTextOf drops empty lines; look for paragraphs in the source.
        std::vector<std::string> parts;
        const bool paragraphs = rawText.find("\n\n") != std::string::npos ||
                                rawText.find("\r\n\r\n") != std::string::npos;
        if (paragraphs && rawText.find('<') == std::string::npos) {
            std::string norm;
            for (char c : rawText)
                if (c != '\r')
                    norm += c;
            std::size_t b = 0;
            while (b < norm.size()) {
                std::size_t e = norm.find("\n\n", b);
                if (e == std::string::npos)
                    e = norm.size();
                parts.push_back(plainTextOf(norm.substr(b, e - b)));
                b = e + 2;
            }
        } else {
            std::size_t b = 0;
            while (b < all.size()) {
                std::size_t e = all.find('\n', b);
                if (e == std::string::npos)
                    e = all.size();
                parts.push_back(all.substr(b, e - b));
                b = e + 1;
            }
        }
        for (std::string& p : parts)
            addStep(section, std::move(p), r);
    }

    void readInstructions(const QJsonValue& raw, const std::string& section, int depth, SchemaRecipe& r) const
    {
        if (depth > 8 || r.steps.size() >= kMaxSchemaSteps) {
            if (r.steps.size() >= kMaxSchemaSteps && !raw.isUndefined())
                r.truncated = true;
            return;
        }
        const QJsonValue v = resolve(raw);
        if (v.isString()) {
            addStepsFromText(section, v.toString(), r);
            return;
        }
        if (v.isArray()) {
            const QJsonArray a = v.toArray();
            for (const QJsonValue& e : a) {
                if (r.steps.size() >= kMaxSchemaSteps) {
                    r.truncated = true;
                    break;
                }
                readInstructions(e, section, depth + 1, r);
            }
            return;
        }
        if (!v.isObject())
            return;
        const QJsonObject o = v.toObject();
        const QJsonValue type = o.value(QStringLiteral("@type"));
        const QJsonValue items = o.value(QStringLiteral("itemListElement"));
        if (typeIs(type, u"HowToSection")) {
            std::string name = bounded(text(o.value(QStringLiteral("name"))), kMaxSchemaNameChars, r.truncated);
            readInstructions(items, name, depth + 1, r);
            return;
        }
        if (typeIs(type, u"ItemList") && !items.isUndefined()) {
            readInstructions(items, section, depth + 1, r);
            return;
        }
        // HowToStep, HowToDirection, HowToTip or an untyped step.
        std::string t;
        const QJsonValue textValue = o.value(QStringLiteral("text"));
        if (textValue.isString() || textValue.isArray())
            t = text(textValue);
        if (t.empty())
            t = text(o.value(QStringLiteral("description")));
        if (t.empty() && items.isUndefined())
            t = text(o.value(QStringLiteral("name")));
        if (!t.empty())
            addStep(section, std::move(t), r);
        if (!items.isUndefined() && t.empty())
            readInstructions(items, section, depth + 1, r);
    }

    std::string absoluteUrl(const std::string& u) const
    {
        return absolutePageUrl(u, str(pageUrl_));
    }

    std::string imageOf(const QJsonValue& raw, int depth = 0) const
    {
        if (depth > 4)
            return {};
        const QJsonValue v = resolve(raw);
        if (v.isString())
            return absoluteUrl(str(v.toString().trimmed()));
        if (v.isArray()) {
            const QJsonArray a = v.toArray();
            for (const QJsonValue& e : a) {
                std::string u = imageOf(e, depth + 1);
                if (!u.empty())
                    return u;
            }
            return {};
        }
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (const char* key : {"url", "contentUrl", "@id"}) {
                const QJsonValue u = o.value(QLatin1String(key));
                if (u.isString() && !u.toString().contains(u'#')) {
                    std::string s = absoluteUrl(str(u.toString().trimmed()));
                    if (!s.empty())
                        return s;
                }
            }
        }
        return {};
    }

    static std::string caloriesOf(const std::string& t)
    {
        std::string n = firstNumber(t);
        if (n.empty())
            return n;
        const std::string low = asciiLower(t);
        if (low.find("kj") != std::string::npos && low.find("kcal") == std::string::npos)
            return numberText(std::round(std::stod(n) / 4.184));
        return n;
    }

    // "2人分" -> "2", "2～3人前" -> "2～3", "4 servings" -> "4".
    static std::string servingsOf(const std::string& yield)
    {
        const std::string half = normaliseDigits(yield);
        std::string out;
        std::size_t i = 0;
        while (i < half.size() && !(half[i] >= '0' && half[i] <= '9'))
            ++i;
        while (i < half.size() && ((half[i] >= '0' && half[i] <= '9') || half[i] == '.'))
            out += half[i++];
        // A range: "2～3", "2-3", "2~3".
        std::size_t j = i;
        while (j < half.size() && half[j] == ' ')
            ++j;
        for (std::string_view dash : {"～", "〜", "~", "-", "－"}) {
            if (!out.empty() && half.compare(j, dash.size(), dash) == 0) {
                std::size_t k = j + dash.size();
                while (k < half.size() && half[k] == ' ')
                    ++k;
                std::string second;
                while (k < half.size() && half[k] >= '0' && half[k] <= '9')
                    second += half[k++];
                if (!second.empty())
                    out += "～" + second;
                break;
            }
        }
        return out;
    }

public:
    // Full-width digits as ASCII; other text unchanged.
    static std::string normaliseDigits(std::string_view s)
    {
        std::u32string u = toU32(s);
        for (char32_t& c : u)
            if (c >= U'０' && c <= U'９')
                c = U'0' + (c - U'０');
            else if (c == U'．')
                c = U'.';
        return fromU32(u);
    }
};

// ---- microdata --------------------------------------------------------

bool hasAttr(const HtmlDocument& doc, int n, std::string_view name)
{
    return doc.attr(n, name) != nullptr;
}

std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    std::string w;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!w.empty())
                out.push_back(std::move(w));
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty())
        out.push_back(std::move(w));
    return out;
}

QJsonObject microdataItem(const HtmlDocument& doc, int item, int depth);

QJsonValue microdataValue(const HtmlDocument& doc, int n, const std::string& prop, int depth)
{
    const HtmlNode& node = doc.nodes[std::size_t(n)];
    if (hasAttr(doc, n, "itemscope") && depth < kMaxMicrodataDepth)
        return microdataItem(doc, n, depth + 1);
    const std::string& tag = node.tag;
    auto attrOr = [&](std::string_view a) -> const std::string* { return doc.attr(n, a); };
    const std::string* v = nullptr;
    if (tag == "meta")
        v = attrOr("content");
    else if (tag == "a" || tag == "link" || tag == "area")
        v = attrOr("href");
    else if (tag == "img" || tag == "source" || tag == "audio" || tag == "video" || tag == "iframe" ||
             tag == "embed")
        v = attrOr("src");
    else if (tag == "time")
        v = attrOr("datetime");
    else if (tag == "data" || tag == "meter")
        v = attrOr("value");
    if (!v)
        v = attrOr("content"); // some sites put content= on any element
    if (v)
        return QString::fromStdString(*v);
    const bool blocks = prop == "recipeInstructions";
    return QString::fromStdString(textContent(doc, n, kMaxSchemaTextChars * 8, blocks));
}

QJsonObject microdataItem(const HtmlDocument& doc, int item, int depth)
{
    QJsonObject o;
    if (const std::string* type = doc.attr(item, "itemtype")) {
        QJsonArray types;
        for (const std::string& t : words(*type))
            types.append(QString::fromStdString(t));
        o.insert(QStringLiteral("@type"), types);
    }
    // Walk the item's descendants; a nested item keeps its own properties.
    std::vector<int> stack(doc.nodes[std::size_t(item)].children.rbegin(),
                           doc.nodes[std::size_t(item)].children.rend());
    int values = 0;
    while (!stack.empty() && values < 20000) {
        const int n = stack.back();
        stack.pop_back();
        const HtmlNode& node = doc.nodes[std::size_t(n)];
        if (node.tag.empty())
            continue;
        const std::string* prop = doc.attr(n, "itemprop");
        if (prop) {
            for (const std::string& name : words(*prop)) {
                const QString key = QString::fromStdString(name);
                const QJsonValue v = microdataValue(doc, n, name, depth);
                ++values;
                const QJsonValue old = o.value(key);
                if (old.isUndefined()) {
                    o.insert(key, v);
                } else {
                    QJsonArray a = old.isArray() ? old.toArray() : QJsonArray{old};
                    a.append(v);
                    o.insert(key, a);
                }
            }
        }
        if (hasAttr(doc, n, "itemscope"))
            continue;
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            stack.push_back(*it);
    }
    // Properties that are lists by nature.
    for (const char* key : {"recipeIngredient", "ingredients", "recipeInstructions"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isString() || v.isObject())
            o.insert(QLatin1String(key), QJsonArray{v});
    }
    return o;
}

std::vector<QJsonObject> microdataRecipes(const HtmlDocument& doc)
{
    std::vector<QJsonObject> out;
    for (std::size_t k = 0; k < doc.nodes.size() && out.size() < 8; ++k) {
        const int n = int(k);
        const std::string* type = doc.attr(n, "itemtype");
        if (!type || !hasAttr(doc, n, "itemscope"))
            continue;
        bool recipe = false;
        for (const std::string& t : words(*type))
            recipe = recipe || typeIs(QJsonValue(QString::fromStdString(t)), u"Recipe");
        if (recipe)
            out.push_back(microdataItem(doc, n, 0));
    }
    return out;
}

bool hasContent(const SchemaRecipe& r)
{
    return !r.ingredients.empty() || !r.steps.empty();
}

} // namespace

std::string absolutePageUrl(std::string_view address, std::string_view pageUrl)
{
    if (address.empty())
        return {};
    QUrl url(QString::fromUtf8(address.data(), qsizetype(address.size())));
    if (!url.isValid())
        return {};
    const QString page = QString::fromUtf8(pageUrl.data(), qsizetype(pageUrl.size()));
    if (url.isRelative() && !page.isEmpty()) {
        const QUrl base = page.contains(QStringLiteral("://")) ? QUrl(page) : QUrl::fromLocalFile(page);
        url = base.resolved(url);
    }
    const QString scheme = url.scheme().toLower();
    if (!url.isRelative() && scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("file"))
        return {}; // javascript:, data: and the like are no picture to fetch
    return str(url.toString(QUrl::FullyEncoded));
}

SchemaReadResult ReadSchemaRecipe(std::string_view html, std::string_view pageUrl)
{
    SchemaReadResult result;
    if (html.size() > kMaxSchemaPageBytes) {
        result.status = SchemaStatus::TooLarge;
        result.detail = "page of " + std::to_string(html.size()) + " bytes";
        return result;
    }
    const HtmlDocument doc = parseHtml(html);

    Walk walk;
    SchemaStatus failure = SchemaStatus::NoRecipe;
    int blocks = 0;
    for (std::size_t k = 0; k < doc.nodes.size(); ++k) {
        const HtmlNode& n = doc.nodes[k];
        if (n.tag != "script")
            continue;
        const std::string* type = doc.attr(int(k), "type");
        if (!type || asciiLower(plainTextOf(*type)) != "application/ld+json")
            continue;
        if (++blocks > kMaxJsonLdBlocks) {
            result.detail += "more than " + std::to_string(kMaxJsonLdBlocks) + " JSON-LD blocks; ";
            break;
        }
        if (n.text.size() > kMaxJsonLdBytes) {
            failure = SchemaStatus::TooLarge;
            result.detail += "JSON-LD block " + std::to_string(blocks) + " of " +
                             std::to_string(n.text.size()) + " bytes; ";
            continue;
        }
        std::string json = unwrapScript(n.text);
        if (json.empty())
            continue;
        if (precheckJson(json) == PreCheck::TooDeep) {
            if (failure == SchemaStatus::NoRecipe || failure == SchemaStatus::Malformed)
                failure = SchemaStatus::TooDeep;
            result.detail += "JSON-LD block " + std::to_string(blocks) + " nests deeper than " +
                             std::to_string(kMaxJsonLdDepth) + "; ";
            continue;
        }
        QJsonParseError error{};
        const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        if (error.error != QJsonParseError::NoError) {
            if (failure == SchemaStatus::NoRecipe)
                failure = SchemaStatus::Malformed;
            result.detail += "JSON-LD block " + std::to_string(blocks) + ": " +
                             error.errorString().toStdString() + " at " + std::to_string(error.offset) + "; ";
            continue;
        }
        walk.visit(parsed.isArray() ? QJsonValue(parsed.array()) : QJsonValue(parsed.object()), 0);
    }

    std::vector<QJsonObject> candidates = walk.recipes;
    const std::vector<QJsonObject> micro = microdataRecipes(doc);
    candidates.insert(candidates.end(), micro.begin(), micro.end());

    RecipeReader reader(walk.byId, pageUrl);
    bool haveAny = false;
    for (const QJsonObject& o : candidates) {
        SchemaRecipe r = reader.read(o);
        if (!haveAny || (!hasContent(result.recipe) && hasContent(r))) {
            result.recipe = std::move(r);
            haveAny = true;
        }
        if (hasContent(result.recipe))
            break;
    }
    if (haveAny && (hasContent(result.recipe) || !result.recipe.name.empty())) {
        result.status = SchemaStatus::Found;
        result.recipe.truncated = result.recipe.truncated || doc.truncated;
        return result;
    }
    result.recipe = {};
    result.status = failure;
    return result;
}

std::string schemaStatusMessage(SchemaStatus status)
{
    switch (status) {
    case SchemaStatus::Found:
        return {};
    case SchemaStatus::NoRecipe:
        return "このページにはレシピのデータがありません";
    case SchemaStatus::Malformed:
        return "このページのレシピのデータが壊れているため読めません";
    case SchemaStatus::TooLarge:
        return "このページのレシピのデータが大きすぎるため読めません";
    case SchemaStatus::TooDeep:
        return "このページのレシピのデータが複雑すぎるため読めません";
    }
    return {};
}

int isoDurationMinutes(std::string_view text)
{
    std::string t = asciiUpper(text);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    while (!t.empty() && t.front() == ' ')
        t.erase(0, 1);
    if (t.size() < 3 || t[0] != 'P' || t.size() > 40)
        return -1;
    double seconds = 0;
    bool inTime = false, any = false;
    std::string number;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
            number += c == ',' ? '.' : c;
            continue;
        }
        if (c == 'T') {
            if (inTime || !number.empty())
                return -1;
            inTime = true;
            continue;
        }
        if (number.empty() || number == ".")
            return -1;
        const double v = std::stod(number);
        number.clear();
        double unit = 0;
        if (!inTime) {
            if (c == 'Y')
                unit = 365 * 86400.0;
            else if (c == 'M')
                unit = 30 * 86400.0;
            else if (c == 'W')
                unit = 7 * 86400.0;
            else if (c == 'D')
                unit = 86400.0;
        } else {
            if (c == 'H')
                unit = 3600.0;
            else if (c == 'M')
                unit = 60.0;
            else if (c == 'S')
                unit = 1.0;
        }
        if (unit == 0)
            return -1;
        seconds += v * unit;
        any = true;
    }
    if (!number.empty() || !any || seconds > 366.0 * 86400)
        return -1;
    return int(std::ceil(seconds / 60.0 - 1e-9));
}

std::string firstNumber(std::string_view text)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string s = RecipeReader::normaliseDigits(text);
    std::string out;
    std::size_t i = 0;
    while (i < s.size() && !(s[i] >= '0' && s[i] <= '9'))
        ++i;
    if (i > 0 && s[i - 1] == '.' && i < s.size())
        out = "0.";
    bool dot = !out.empty();
    for (; i < s.size() && out.size() < 20; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            out += c;
        } else if (c == '.' && !dot && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9') {
            out += c;
            dot = true;
        } else if (c == ',' && !dot && i + 3 < s.size() + 1 && isDigit(s[i + 1]) && isDigit(s[i + 2]) &&
                   isDigit(s[i + 3]) && (i + 4 >= s.size() || !isDigit(s[i + 4]))) {
            continue; // thousands separator
        } else {
            break;
        }
    }
    return out;
}

std::string saltGrams(std::string_view sodiumContent)
{
    const std::string n = firstNumber(sodiumContent);
    if (n.empty())
        return {};
    const std::string low = asciiLower(sodiumContent);
    double v = std::stod(n);
    const bool mg = low.find("mg") != std::string::npos || low.find("milligram") != std::string::npos ||
                    low.find("ミリグラム") != std::string::npos;
    const bool grams = !mg && (low.find('g') != std::string::npos || low.find("グラム") != std::string::npos);
    if (mg || (!grams && v >= 50)) // a bare figure that large can only be milligrams
        v = v * 2.54 / 1000.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s;
}

} // namespace radovaru
