#pragma once
// The words the classification boxes offer: ingredient groups and items,
// kinds of dish, cuisines and authors from the user-editable vocabulary file,
// plus three short lists built in. The file is read afresh on every call, so
// the user's edits show the next time a box is filled.

#include <string>
#include <vector>

namespace radovaru {

inline constexpr const char* kSectionIngredients = "[材料]";
inline constexpr const char* kSectionPurpose = "[目的]";
inline constexpr const char* kSectionCuisine = "[国籍]";
inline constexpr const char* kSectionAuthor = "[作者]";
// Group argument of LoadCategoryList that asks for every line of "[材料]".
inline constexpr const char* kAllGroups = "全て";

// Entries of one section of the vocabulary file (programGlobals().vocabularyPath()),
// in file order. For "[材料]": group "" gives the group names, "全て" every
// group name and item, any other value the items of that group. Items keep
// their one leading half-width space. A missing or unreadable file, a missing
// section or an unknown group give an empty list.
std::vector<std::string> LoadCategoryList(const std::string& section, const std::string& group);
// The same over a given file (local path).
std::vector<std::string> LoadCategoryListFrom(const std::string& path, const std::string& section,
                                              const std::string& group);
// The same over decoded text (UTF-8; lines end with CR LF, LF or CR).
std::vector<std::string> LoadCategoryListFromText(const std::string& text,
                                                  const std::string& section,
                                                  const std::string& group);

// The built-in lists of the cost, effort and special-diet boxes.
const std::vector<std::string>& costWords();
const std::vector<std::string>& effortWords();
const std::vector<std::string>& specialDietWords();

// The entries (after the leading empty entry) of one of the six criterion
// boxes, by its objectName: cmb_mokuteki, cmb_kokuseki, cmb_cost, cmb_tema,
// cmb_tokusyu, cmb_name. Unknown names give an empty list.
std::vector<std::string> searchComboEntries(const std::string& comboName);
// The six criterion box names in their filling order.
const std::vector<std::string>& searchComboNames();


// The row SelectOrAddItem selects in a box holding `entries`: the first entry
// whose trimmed text equals the trimmed value; when none does, the trimmed
// value is appended to `entries` and its new index returned.
int selectOrAddIndex(std::vector<std::string>& entries, const std::string& value);

// The default vocabulary file content (UTF-8, CR LF line ends).
std::string defaultVocabularyText();

// Writes the default vocabulary file (CP932, CR LF), replacing any existing
// one atomically. Returns false when the file could not be written.
bool WriteDefaultVocabulary();

// The text of the recipe window's Help button (Cmd_help).
std::string categoryHelpText();
// Shows it: information box with the default title.
void ShowCategoryHelp();

} // namespace radovaru
