#pragma once
// A stand-in for the recipe window as the search windows see it: List1 filled
// by the list rules from a recipe file, Cmb_bunrui21 refilling it when an
// entry is picked, and the editor's show button Cmd_Update_0.

#include "core/platform/Cp932.h"
#include "core/recipes/RecipeRecord.h"
#include "core/search/RecipeListFilter.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

namespace radovaru::test {

class FakeRecipeWindow : public QWidget {
public:
    explicit FakeRecipeWindow(const std::string& recipePath)
    {
        setObjectName("QKPRNLST");
        setProperty("recipeFilePath", QString::fromStdString(recipePath));
        path = recipePath;
        List1 = new QListWidget(this);
        List1->setObjectName("List1");
        Cmb_bunrui21 = new QComboBox(this);
        Cmb_bunrui21->setObjectName("Cmb_bunrui21");
        Cmb_bunrui21->addItems({"検索結果", "全て", "ジャンル", "お気入", "肉", "魚"});
        Cmb_bunrui21->setCurrentIndex(1);
        show0 = new QPushButton("表示", this);
        show0->setObjectName("Cmd_Update_0");
        auto* l = new QVBoxLayout(this);
        l->addWidget(Cmb_bunrui21);
        l->addWidget(List1);
        l->addWidget(show0);
        QObject::connect(Cmb_bunrui21, &QComboBox::activated, this, [this] { refresh(); });
        QObject::connect(show0, &QPushButton::clicked, this, [this] {
            shownRecords.push_back(List1->currentItem()
                                       ? List1->currentItem()->data(Qt::UserRole).toInt()
                                       : -1);
        });
        refresh();
    }

    void refresh()
    {
        ++refreshes;
        List1->clear();
        const ListFilter filter = makeListFilter(Cmb_bunrui21->currentText().toStdString(), "");
        RecipeFileReader in(path);
        RecipeRecord r;
        while (in.nextRecord(r)) {
            if (!recordMatches(filter, r))
                continue;
            auto* item = new QListWidgetItem(QString::fromStdString(listRowText(r)), List1);
            item->setData(Qt::UserRole, in.recordNumber());
        }
    }

    std::string path;
    QListWidget* List1;
    QComboBox* Cmb_bunrui21;
    QPushButton* show0;
    std::vector<int> shownRecords; // record shown by each press of Cmd_Update_0
    int refreshes = 0;
};

// Writes a recipe file (UTF-8 lines, written as CP932 with CR LF) with the
// column header line first; returns its path.
inline std::string writeRecipeFile(const TempHome& home, const std::vector<std::string>& records,
                                   const std::string& name = "recipes.csv")
{
    std::string text = "@TITLE=\r\n" + std::string(kColumnHeaderLine) + "\r\n";
    for (const std::string& r : records)
        text += r + "\r\n";
    writeBytes(home.file(name), encodeCp932(text).bytes);
    return home.file(name);
}

} // namespace radovaru::test
