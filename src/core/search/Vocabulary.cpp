/*
 * Supplies the words that categorise recipes and fill the search window's combo boxes. Some lists
 * are fixed in the code; the others come from a CP932 text file of bracketed sections, which is
 * located, read within a size limit, decoded to UTF-8 and then parsed line by line. Nothing from
 * the file is cached, so each request reads it again and sees the latest edits. The built-in
 * default words are written out in the same layout the parser reads, so the two must change
 * together.
 */
#include "core/search/Vocabulary.h"

#include "core/platform/Text.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/BoundedRead.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/base/ProgramGlobals.h"

#include <QFile>

#include <string_view>

namespace radovaru {

namespace {

// Where the Help text sends the user for more explanation.
constexpr const char* kAuthorHomePage = "https://radovaru.example.org/";

struct DefaultGroup {
    const char* name;
    std::vector<const char*> items;
};

// Groups in the order they are written to the file. A word here must not contain a comma, since
// normalisedLine() would cut it there. A group may have no items: for "卵" the reader finds the
// name and returns an empty list.
const std::vector<DefaultGroup>& defaultIngredients()
{
    static const std::vector<DefaultGroup> groups = {
        {"ごはん", {"ごはん", "もち"}},
        {"パン", {"パン"}},
        {"小麦粉", {"マカロニ", "グラタン", "ビーフン", "お好み焼", "だんご", "小麦粉", "米粉"}},
        {"麺", {"うどん", "やきそば", "そば", "そうめん", "冷や麦", "きしめん", "ラーメン",
                "スパゲッティ"}},
        {"イモ", {"ジャガイモ", "サツマイモ", "里芋", "長芋", "こんにゃく"}},
        {"肉", {"牛", "牛コマ", "牛挽肉", "牛すじ", "コンビーフ", "ベーコン", "レバー", "ブタ",
                "ブタコマ", "ブタ挽肉", "ブタ合挽肉", "挽肉", "ハム", "ソーセージ", "羊"}},
        {"鳥", {"鶏", "鳥もも肉", "鳥胸肉", "鳥レバー", "鳥挽肉"}},
        {"魚", {"サバ", "アジ", "しゃけ", "ウナギ", "マグロ", "白身魚", "ホッケ", "カツオ",
                "サンマ", "いわし", "アナゴ", "ブリ", "カレイ", "タイ", "ドジョウ", "スズキ",
                "ジャコ", "メザシ", "キス", "カジキ"}},
        {"魚貝類", {"イカ", "たこ", "エビ", "カニ", "カキ", "あさり", "しじみ", "アワビ",
                    "クマエビ", "クルマエビ", "サザエ", "ウニ", "ホタテ", "はまぐり"}},
        {"魚加工", {"はんぺん", "ちくわ", "ツナ", "カニ缶", "たらこ"}},
        {"卵", {}},
        {"豆腐", {"豆腐", "油揚げ", "がんもどき"}},
        {"野菜", {"たまねぎ", "かぼちゃ", "にんじん", "大根", "ミックスベジタブル",
                  "とうもろこし", "トマト", "なす", "ピーマン", "きゅうり", "ブロッコリ",
                  "カリフラワー", "ししとう", "プチトマト", "ごぼう", "冬瓜", "レンコン",
                  "にんにく", "オクラ", "たけのこ", "アスパラ", "かぶ", "ゴーヤ"}},
        {"葉野菜", {"キャベツ", "ほうれん草", "ふき", "にら", "はくさい", "セロリ", "レタス",
                    "ねぎ", "もやし", "菜の花", "チンゲン菜", "小松菜", "春菊"}},
        {"豆", {"納豆", "いんげん", "枝豆", "そらまめ", "大豆"}},
        {"乳製品", {"牛乳", "ヨーグルト", "チーズ", "バター", "マーガリン"}},
        {"果物", {"バナナ", "りんご", "みかん", "オレンジ", "グレープフルーツ", "キウイ", "梨",
                  "桃", "パイナップル", "イチゴ", "さくらんぼ", "ぶどう", "柿", "夏みかん",
                  "すいか", "メロン", "レモン", "あんず", "いちじく", "ざくろ", "アボカド",
                  "クランベリー", "ブルーベリー", "マンゴー", "パパイヤ", "ライチ", "ライム",
                  "びわ"}},
        {"菓子", {"チョコ", "アンコ", "ジャム"}},
        {"海草", {"わかめ", "ひじき", "のり", "昆布"}},
        {"きのこ", {"しいたけ", "えのき", "シメジ", "マッシュルーム", "まいたけ", "まつたけ"}},
        {"酒", {"日本酒", "ワイン", "焼酎", "ウオッカ", "ウイスキー", "ビール"}},
    };
    return groups;
}

const std::vector<const char*> kDefaultPurpose = {
    "ご飯/麺", "主菜", "副菜", "鍋", "朝食", "弁当", "漬物", "スープ", "サラダ",
    "ドレッシング", "ソース", "おやつ/デザート", "飲み物", "酒"};
const std::vector<const char*> kDefaultCuisine = {
    "和風", "洋風", "中華", "フレンチ", "イタリアン", "アジアン", "その他"};
const std::vector<const char*> kDefaultAuthor = {"自分", "夫", "妻"};

// A line as the reader sees it: cut at its first comma, trailing half-width
// spaces removed. Leading spaces stay: one marks an ingredient item.
std::string_view normalisedLine(std::string_view line)
{
    // "牛,x" reads as "牛", and a line that starts with a comma becomes empty and is skipped.
    std::size_t comma = line.find(',');
    if (comma != std::string_view::npos)
        line = line.substr(0, comma);
    // Runs after the cut, so "牛 ,x" also ends as "牛". A line of spaces only becomes empty here and
    // can't pass for an item.
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    return line;
}

bool isItem(std::string_view line) { return !line.empty() && line.front() == ' '; }

} // namespace

// Walks the text once with two flags: found is set inside the wanted section, inGroup once the
// wanted group's name has been passed. The section argument is compared with a whole line, so it
// must include its brackets. An unknown section or group gives an empty list.
std::vector<std::string> LoadCategoryListFromText(const std::string& text,
                                                  const std::string& section,
                                                  const std::string& group)
{
    std::vector<std::string> out;
    const bool ingredients = section == kSectionIngredients;
    bool found = false;
    bool inGroup = false;
    std::string_view rest(text);
    while (!rest.empty()) {
        // Lines end with CR LF, LF or CR; the empty piece inside a CR LF is
        // an empty line, and empty lines are skipped anyway.
        std::size_t end = rest.find_first_of("\r\n");
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::string_view line = normalisedLine(raw);
        if (!line.empty() && line.front() == '[') {
            if (found)
                break; // only the first occurrence of a section is read
            found = line == section;
            continue;
        }
        if (!found || line.empty())
            continue;
        // Outside the ingredients section the group argument has no effect, and words keep any
        // leading spaces.
        if (!ingredients) {
            out.emplace_back(line);
        } else if (group.empty()) {
            // An empty group asks for the group names alone.
            if (!isItem(line))
                out.emplace_back(line);
        } else if (group == kAllGroups) {
            // Names and items come out mixed in file order; the leading space still tells them
            // apart.
            out.emplace_back(line);
        } else if (line == group) {
            // The name itself is not returned. Items keep their leading space, so the item " パン"
            // is not mistaken for the group "パン".
            inGroup = true;
        } else if (inGroup) {
            if (!isItem(line))
                break; // the next group name ends the wanted group
            // With group "肉", the lines "肉", " 牛", " ハム", "鳥" give " 牛" and " ハム". Callers receive
            // the space as well.
            out.emplace_back(line);
        }
    }
    return out;
}

std::vector<std::string> LoadCategoryListFrom(const std::string& path, const std::string& section,
                                              const std::string& group)
{
    // A missing or unreadable file, or one that is no regular file of a
    // sane size (a pipe, a link to a device), offers no words.
    std::string bytes;
    if (readBoundedFile(path, kSmallFileLimit, bytes) != BoundedReadStatus::Ok)
        return {};
    // Decoding has to come before parsing, because section and group are compared with the text
    // byte for byte.
    std::string text = decodeCp932(bytes);
    return LoadCategoryListFromText(text, section, group);
}

std::vector<std::string> LoadCategoryList(const std::string& section, const std::string& group)
{
    return LoadCategoryListFrom(programGlobals().vocabularyPath(), section, group);
}

const std::vector<std::string>& costWords()
{
    static const std::vector<std::string> words = {"格安", "普通", "リッチ"};
    return words;
}

const std::vector<std::string>& effortWords()
{
    static const std::vector<std::string> words = {"超簡単", "簡単", "普通", "本格的"};
    return words;
}

const std::vector<std::string>& specialDietWords()
{
    static const std::vector<std::string> words = {"ダイエット食", "離乳食", "糖尿病食", "減塩食"};
    return words;
}

const std::vector<std::string>& searchComboNames()
{
    // These names must match the ones tested in searchComboEntries(); a name it doesn't know gets
    // an empty list.
    static const std::vector<std::string> names = {"cmb_mokuteki", "cmb_kokuseki", "cmb_cost",
                                                   "cmb_tema",     "cmb_tokusyu",  "cmb_name"};
    return names;
}

std::vector<std::string> searchComboEntries(const std::string& comboName)
{
    if (comboName == "cmb_mokuteki")
        return LoadCategoryList(kSectionPurpose, "");
    if (comboName == "cmb_kokuseki")
        return LoadCategoryList(kSectionCuisine, "");
    // Returned by value, so a caller can extend its copy with selectOrAddIndex() without changing
    // the shared words.
    if (comboName == "cmb_cost")
        return costWords();
    if (comboName == "cmb_tema")
        return effortWords();
    if (comboName == "cmb_tokusyu")
        return specialDietWords();
    if (comboName == "cmb_name")
        return LoadCategoryList(kSectionAuthor, "");
    return {};
}

// Finds value in entries, ignoring surrounding spaces, and appends it when absent, so the returned
// index is always valid. With {" 牛", "ハム"}, "牛" gives 0 and leaves the entry as it was, while "卵"
// is added and gives 2. The list may have grown, so fill a control from it only after this call.
int selectOrAddIndex(std::vector<std::string>& entries, const std::string& value)
{
    const std::string wanted = trimSpaces(value);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (trimSpaces(entries[i]) == wanted)
            return static_cast<int>(i);
    }
    entries.push_back(wanted);
    return static_cast<int>(entries.size() - 1);
}

std::string defaultVocabularyText()
{
    // A std::string rather than a literal, so that adding it to a const char* joins the two.
    const std::string crlf = "\r\n";
    std::string out = std::string(kSectionIngredients) + crlf;
    for (const DefaultGroup& g : defaultIngredients()) {
        out += g.name + crlf;
        // The leading space is what isItem() looks for; without it each item would be read as a
        // new group.
        for (const char* item : g.items)
            out += std::string(" ") + item + crlf;
        // The reader skips empty lines, so this one only separates the groups for people editing
        // the file.
        out += crlf;
    }
    auto section = [&](const char* header, const std::vector<const char*>& words) {
        out += header + crlf;
        for (const char* w : words)
            out += w + crlf;
        out += crlf;
    };
    section(kSectionPurpose, kDefaultPurpose);
    section(kSectionCuisine, kDefaultCuisine);
    section(kSectionAuthor, kDefaultAuthor);
    return out;
}

bool WriteDefaultVocabulary()
{
    // A single default word that can't be encoded fails the whole text. The function then returns
    // before writing, and a vocabulary file already there stays as it was.
    Cp932Encoding enc = encodeCp932(defaultVocabularyText());
    if (!enc.ok)
        return false;
    return writeFileAtomically(programGlobals().vocabularyPath(), enc.bytes);
}

// Builds the text afresh on each call, since the ini file's name is taken from the current program
// name.
std::string categoryHelpText()
{
    const std::string crlf = "\r\n";
    return "１．分類を自由に変えれます。" + programGlobals().programName + ".iniの[" + "RADOVARU"
           + "]にBUNRUI3を追加してください。" + crlf + "　　BUNRUI3=入試,Ａ大学,Ｂ大学" + crlf
           + crlf + "その他の説明は" + kAuthorHomePage + "を見にきてください" + crlf
           + "readme.txtにも多少の説明は書いてあります" + crlf + crlf;
}

void ShowCategoryHelp()
{
    dialogs().message(categoryHelpText(), "", MsgIcon::Information, MsgButtons::Ok);
}

} // namespace radovaru
