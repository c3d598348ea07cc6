#pragma once
// Filling the classification boxes from the vocabulary. Boxes are filled by
// appending: callers clear them first where needed.

#include <string>

class QComboBox;
class QListWidget;
class QWidget;

namespace radovaru {

// Appends the entries of LoadCategoryList(section, group) to the box.
void LoadCategoryList(const std::string& section, const std::string& group, QComboBox* combo);
void LoadCategoryList(const std::string& section, const std::string& group, QListWidget* list);

// Selects the entry whose trimmed text equals the trimmed value; appends the
// trimmed value and selects it when there is none.
void SelectOrAddItem(const std::string& value, QComboBox* combo);

// Fills the six criterion boxes of `window` found by objectName (cmb_mokuteki,
// cmb_kokuseki, cmb_cost, cmb_tema, cmb_tokusyu, cmb_name): an empty entry
// (no criterion), then the words, with the empty entry selected. Boxes the
// window lacks are skipped.
void FillSearchCombos(QWidget* window);

} // namespace radovaru
