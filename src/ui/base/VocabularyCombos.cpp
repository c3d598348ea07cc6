/*
 * Carries vocabulary entries, held as std::string, into Qt boxes by appending; a null box or
 * window is ignored.
 */
#include "ui/base/VocabularyCombos.h"

#include "core/search/Vocabulary.h"

#include <QComboBox>
#include <QListWidget>

#include <vector>

namespace radovaru {

void LoadCategoryList(const std::string& section, const std::string& group, QComboBox* combo)
{
    if (!combo)
        return;
    // The call with two arguments is the overload that returns the entries, so this is no
    // recursion.
    for (const std::string& entry : LoadCategoryList(section, group))
        combo->addItem(QString::fromStdString(entry));
}

void LoadCategoryList(const std::string& section, const std::string& group, QListWidget* list)
{
    if (!list)
        return;
    for (const std::string& entry : LoadCategoryList(section, group))
        list->addItem(QString::fromStdString(entry));
}

void SelectOrAddItem(const std::string& value, QComboBox* combo)
{
    if (!combo)
        return;
    std::vector<std::string> entries;
    entries.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        entries.push_back(combo->itemText(i).toStdString());
    // The search runs on a copy of the texts. An index at or past the box's count means the value
    // was added to the copy: with three items and no match, index 3 makes the last entry of the
    // copy follow into the box before it is selected.
    const int index = selectOrAddIndex(entries, value);
    if (index >= combo->count())
        combo->addItem(QString::fromStdString(entries.back()));
    combo->setCurrentIndex(index);
}

void FillSearchCombos(QWidget* window)
{
    if (!window)
        return;
    for (const std::string& name : searchComboNames()) {
        auto* combo = window->findChild<QComboBox*>(QString::fromStdString(name));
        if (!combo)
            continue;
        // This entry has index 0 only if the box was empty before the call.
        combo->addItem(QString());
        for (const std::string& entry : searchComboEntries(name))
            combo->addItem(QString::fromStdString(entry));
        combo->setCurrentIndex(0);
    }
}

} // namespace radovaru
