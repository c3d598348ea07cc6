#pragma once
// The keyword search window QKRCP_KY ("検索"): ingredients, kind of dish,
// cuisine, effort, cost, special diet and author. Confirming stores the
// search criteria that the list category "検索結果" applies.

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace radovaru {

class KeywordSearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeywordSearchWindow(QWidget* parent = nullptr);

    // -1 when closed without confirming, 1 after "何食べたい？".
    int searchResult() const { return result_; }

    QComboBox* cmb_zairyo;
    QListWidget* lst_zairyo;
    QComboBox* cmb_mokuteki;
    QComboBox* cmb_kokuseki;
    QComboBox* cmb_tema;
    QComboBox* cmb_cost;
    QComboBox* cmb_tokusyu;
    QComboBox* cmb_name;
    QLabel* lbl_help;
    QPushButton* cmd_serch;
    QTimer* Timer1;
    QFrame* Shape1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void groupChanged();
    void itemsToggled(const QList<int>& rows);
    void confirm();
    void tick();

    int result_ = -1;
    bool ownChange_ = false; // set while the group toggle changes the selection
    bool placed_ = false;
};

// The action of the recipe window's cmd_serch: the keyword search window
// QKRCP_KY, then the list switch to "検索結果" and the photo-card display.
void runKeywordSearch(QWidget* recipeWindow);
// The action of the recipe window's Command1: the photo-card window QKRCP_DP
// over the recipes listed in List1 (from the selected row; the first when
// none is selected).
void showRecipeCards(QWidget* recipeWindow);

// Centres `window` on `over` (its top-level window) and keeps it on screen.
} // namespace radovaru
