#include "core/printing/SheetChoice.h"

#include "core/printing/PrintRun.h"

namespace radovaru {

namespace {

constexpr int kPaperA5 = 6;
constexpr int kPaperB6 = 9;
constexpr int kPaperA3 = 11;
constexpr int kPaperLetter = 12;
constexpr int kPaperFourUpA4 = 15;
constexpr int kPaperFourUpB5 = 16;

struct Named {
    const char* name;
    SheetChoice sheet;
};

// JIS B5 (182 x 257 mm): the B5 of Japanese stationery.
const Named kSheets[] = {
    {"A4", {QPageSize::A4, QPageLayout::Portrait}},
    {"A4L", {QPageSize::A4, QPageLayout::Landscape}},
    {"A3", {QPageSize::A3, QPageLayout::Portrait}},
    {"A3L", {QPageSize::A3, QPageLayout::Landscape}},
    {"B5", {QPageSize::JisB5, QPageLayout::Portrait}},
    {"B5L", {QPageSize::JisB5, QPageLayout::Landscape}},
    {"LETTER", {QPageSize::Letter, QPageLayout::Portrait}},
    {"LETTERL", {QPageSize::Letter, QPageLayout::Landscape}},
};

} // namespace

SheetChoice sheetForRun(int paperIndex, int mode)
{
    const bool twoUp = mode == ModeA4Duplex || mode == ModeFolded;
    if (paperIndex == kPaperFourUpA4 || paperIndex == kPaperFourUpB5)
        return {QPageSize::A4, QPageLayout::Landscape};
    if (paperIndex == kPaperA5 && twoUp)
        return {QPageSize::A4, QPageLayout::Landscape};
    if (paperIndex == kPaperB6 && twoUp)
        return {QPageSize::JisB5, QPageLayout::Landscape};
    if (paperIndex == kPaperA3)
        return {QPageSize::A3, QPageLayout::Portrait};
    if (paperIndex == kPaperLetter)
        return {QPageSize::Letter, QPageLayout::Portrait};
    return {QPageSize::A4, QPageLayout::Portrait};
}

const std::vector<std::string>& sheetNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Named& n : kSheets)
            out.push_back(n.name);
        return out;
    }();
    return names;
}

std::optional<SheetChoice> sheetFromName(const std::string& name)
{
    std::string upper;
    for (char c : name)
        upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    for (const Named& n : kSheets)
        if (upper == n.name)
            return n.sheet;
    return std::nullopt;
}

std::string sheetName(const SheetChoice& sheet)
{
    for (const Named& n : kSheets)
        if (n.sheet == sheet)
            return n.name;
    return {};
}

QSizeF sheetSizeMm(const SheetChoice& sheet)
{
    const QSizeF s = QPageSize(sheet.size).size(QPageSize::Millimeter);
    return sheet.orientation == QPageLayout::Landscape ? s.transposed() : s;
}

} // namespace radovaru
