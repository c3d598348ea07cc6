#include "platform/Cp932.h"

#include <gtest/gtest.h>

using namespace radovaru;

TEST(Cp932, DecodesTable)
{
    struct Row { const char* name; std::string bytes; std::string utf8; };
    const Row rows[] = {
        {"ascii", "abc,1", "abc,1"},
        {"kanji with 0x5C second byte", "\x95\x5C", "表"},
        {"katakana so", "\x83\x5C", "ソ"},
        {"half-width katakana", "\xB1", "ｱ"},
        {"windows single 0x80", "\x80", "\xC2\x80"},
        {"windows single 0xA0", "\xA0", "\xEF\xA3\xB0"},
        {"windows single 0xFD..FF", "\xFD\xFE\xFF", "\xEF\xA3\xB1\xEF\xA3\xB2\xEF\xA3\xB3"},
        {"wave dash", "\x81\x60", "～"},
        {"NEC row 13", "\x87\x40", "①"},
        {"control bytes 1A 1C 7F kept", "\x1A\x1C\x7F", "\x1A\x1C\x7F"},
    };
    for (const Row& r : rows) {
        bool ok = false;
        EXPECT_EQ(decodeCp932(r.bytes, &ok), r.utf8) << r.name;
        EXPECT_TRUE(ok) << r.name;
    }
}

TEST(Cp932, InvalidBytesDecodeWithoutFailing)
{
    bool ok = true;
    std::string s = decodeCp932(std::string("a\x81", 2), &ok); // lead byte at end
    EXPECT_FALSE(ok);
    EXPECT_EQ(s, "a\xEF\xBF\xBD");
    ok = true;
    s = decodeCp932("\x85\x40x", &ok); // unassigned double-byte code
    EXPECT_FALSE(ok);
    EXPECT_EQ(s.substr(s.size() - 1), "x");
}

TEST(Cp932, EncodeRoundTripsAndRefusesWhole)
{
    for (std::string t : {"表ソ能", "ごはんコロッケ,0|1|", "ｱｲｳ", "①～"}) {
        Cp932Encoding e = encodeCp932(t);
        ASSERT_TRUE(e.ok) << t;
        EXPECT_EQ(decodeCp932(e.bytes), t);
    }
    EXPECT_EQ(encodeCp932("〜").bytes, "\x81\x60"); // Linux wave dash as Windows writes it
    Cp932Encoding bad = encodeCp932("卵😀と");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.badChar, U'😀');
    EXPECT_EQ(bad.badIndex, 1u);
    EXPECT_TRUE(bad.bytes.empty());
    EXPECT_NE(unencodableMessage(bad.badChar).find("😀"), std::string::npos);
}

TEST(Cp932, NormalisesUnixForms)
{
    EXPECT_EQ(normaliseUnixText("2〜3人分 − ‖—¢£¬"), "2～3人分 － ∥―￠￡￢");
}

TEST(Cp932, WidthModel)
{
    EXPECT_EQ(sjisWidth("ab"), 2);
    EXPECT_EQ(sjisWidth("ｱｲ"), 2);
    EXPECT_EQ(sjisWidth("あい"), 4);
    EXPECT_EQ(charCount("@作者="), 4u);
}
