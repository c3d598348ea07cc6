#pragma once
// UTF-8 in memory, Windows code page 932 on disk: every conversion between the
// two goes through this module.

#include <cstddef>
#include <string>
#include <string_view>

namespace radovaru {

// Decodes CP932 bytes to UTF-8. Never fails: the single bytes that glibc
// refuses (0x80, 0xA0, 0xFD-0xFF) map as Windows maps them, and a byte that is
// no valid character anywhere becomes U+FFFD. `ok` (optional) is set to false
// when such a replacement happened.
std::string decodeCp932(std::string_view bytes, bool* ok = nullptr);

struct Cp932Encoding {
    bool ok = true;
    std::string bytes;        // the whole text when ok, empty otherwise
    char32_t badChar = 0;     // the first character CP932 cannot hold
    std::size_t badIndex = 0; // its position, in characters
};

// Encodes UTF-8 text as CP932. Text that CP932 cannot hold is refused whole:
// nothing is replaced by "?".
Cp932Encoding encodeCp932(std::string_view utf8);

// The user's message for a refused character, naming it.
std::string unencodableMessage(char32_t c, std::string_view where = "レシピファイル");

// True when CP932 has a code for c (the Windows single bytes included).
bool cp932CanHold(char32_t c);

// Text from outside (a web page, a mail) made fit for the recipe file where a
// close form exists: compatibility forms by NFKC when the result is CP932,
// bullets to "・", dashes and hyphens to the CP932 ones, invisible marks
// (variation selectors, zero-width spaces) dropped. Other characters stay.
std::string closestCp932Text(std::string_view utf8);
// The same for one character: its close form, "" for an invisible mark, or
// the character itself.
std::u32string closestCp932Char(char32_t c);

// A control character that no recipe box may hold: C0 and C1 controls and
// DEL, except tab, line feed and carriage return.
inline bool isStrayControl(char32_t c)
{
    return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0x7F || (c >= 0x80 && c <= 0x9F && c != 0x80);
}

// Maps the few characters in which Unix and Windows Japanese text differ
// (U+301C to U+FF5E and so on) to the Windows form.
std::string normaliseUnixText(std::string_view utf8);
// The same for one character: its Windows form, or the character itself.
char32_t windowsForm(char32_t c);

// Code points <-> UTF-8. Invalid UTF-8 bytes become U+FFFD.
std::u32string toU32(std::string_view utf8);
// Decodes the character at s[i] and moves i past it. A byte that starts no
// valid character (stray, truncated, overlong, surrogate, past U+10FFFF)
// gives U+FFFD and moves i by one.
char32_t nextUtf8(std::string_view s, std::size_t& i);
// Strict UTF-8: every byte belongs to a well-formed shortest-form character.
bool isValidUtf8(std::string_view s);
std::string fromU32(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

// Number of characters (code points) in UTF-8 text.
std::size_t charCount(std::string_view utf8);

// Width model of the page layout: one for ASCII and half-width katakana,
// two for every other character (the Shift-JIS byte count).
inline int sjisWidth(char32_t c)
{
    return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
}
int sjisWidth(std::string_view utf8);

// Upper-casing as Windows does for Shift-JIS text: ASCII letters only.
std::string asciiUpper(std::string_view s);
std::string asciiLower(std::string_view s);

} // namespace radovaru
