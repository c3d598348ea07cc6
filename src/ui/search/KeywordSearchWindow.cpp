#include "ui/search/KeywordSearchWindow.h"
#include "ui/base/AccentColor.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/IndentedItemDelegate.h"
#include "ui/base/WindowPlacement.h"

#include "core/platform/Dialogs.h"
#include "ui/printing/RecipeCardsWindow.h"
#include "core/search/KeywordSearch.h"
#include "ui/base/RecipeWindowLink.h"
#include "core/search/RecipeListFilter.h"
#include "core/search/SearchCriteria.h"
#include "ui/base/SimpleComboBox.h"
#include "core/search/Vocabulary.h"
#include "ui/base/VocabularyCombos.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace radovaru {

namespace {

QComboBox* makeCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(160);
    return c;
}

QLabel* makeLabel(QWidget* parent, int index, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QStringLiteral("Label1_%1").arg(index));
    return l;
}

} // namespace

KeywordSearchWindow::KeywordSearchWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("QKRCP_KY");
    setWindowTitle(QStringLiteral("検索"));
    setModal(true);

    lbl_help = new QLabel(QString::fromUtf8(kFirstHint), this);
    lbl_help->setObjectName("lbl_help");
    useAccentText(lbl_help);
    QFont bold = lbl_help->font();
    bold.setBold(true);
    lbl_help->setFont(bold);
    lbl_help->setMinimumHeight(24);

    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Sunken);

    cmb_mokuteki = new SimpleComboBox(this); // its list stays open
    cmb_mokuteki->setObjectName("cmb_mokuteki");
    cmb_mokuteki->setMinimumWidth(160);
    cmb_zairyo = makeCombo(this, "cmb_zairyo");
    lst_zairyo = new QListWidget(this);
    lst_zairyo->setObjectName("lst_zairyo");
    lst_zairyo->setSelectionMode(QAbstractItemView::MultiSelection); // a click toggles
    lst_zairyo->setMinimumSize(180, 260);
    lst_zairyo->setItemDelegate(new IndentedItemDelegate(lst_zairyo)); // items visibly under their group
    cmb_kokuseki = makeCombo(this, "cmb_kokuseki");
    cmb_tema = makeCombo(this, "cmb_tema");
    cmb_cost = makeCombo(this, "cmb_cost");
    cmb_tokusyu = makeCombo(this, "cmb_tokusyu");
    cmb_name = makeCombo(this, "cmb_name");

    cmd_serch = new QPushButton(QStringLiteral("何食べたい？"), this);
    cmd_serch->setObjectName("cmd_serch");
    cmd_serch->setDefault(true);
    cmd_serch->setMinimumHeight(36);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kHintIntervalMs);

    auto* left = new QVBoxLayout;
    auto* purposeCaption = new QLabel(QStringLiteral("料理の種類"), this);
    purposeCaption->setObjectName("lbl_mokuteki");
    left->addWidget(purposeCaption);
    left->addWidget(cmb_mokuteki, 1);
    left->addSpacing(8);
    left->addWidget(makeLabel(this, 0, "主材料"));
    left->addWidget(cmb_zairyo);
    left->addWidget(lst_zairyo, 2);

    auto* right = new QGridLayout;
    const std::pair<QWidget*, QComboBox*> rows[] = {
        {makeLabel(this, 4, "国籍"), cmb_kokuseki}, {makeLabel(this, 2, "手間"), cmb_tema},
        {makeLabel(this, 3, "費用"), cmb_cost},     {makeLabel(this, 5, "特殊"), cmb_tokusyu},
        {makeLabel(this, 6, "作者"), cmb_name},
    };
    int r = 0;
    for (const auto& [label, combo] : rows) {
        right->addWidget(label, r, 0);
        right->addWidget(combo, r, 1);
        ++r;
    }
    right->setRowStretch(r++, 1);
    right->addWidget(cmd_serch, r, 0, 1, 2);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right);

    auto* top = new QVBoxLayout(scrollingBody(this)); // scrolls on a small screen
    top->addWidget(lbl_help);
    top->addWidget(Shape1);
    top->addLayout(columns, 1);

    QWidget::setTabOrder(cmb_mokuteki, cmb_zairyo);
    QWidget::setTabOrder(cmb_zairyo, lst_zairyo);
    QWidget::setTabOrder(lst_zairyo, cmb_kokuseki);
    QWidget::setTabOrder(cmb_kokuseki, cmb_tema);
    QWidget::setTabOrder(cmb_tema, cmb_cost);
    QWidget::setTabOrder(cmb_cost, cmb_tokusyu);
    QWidget::setTabOrder(cmb_tokusyu, cmb_name);
    QWidget::setTabOrder(cmb_name, cmd_serch);

    // The boxes are filled afresh at every opening, so edits to the
    // vocabulary file show at once.
    FillSearchCombos(this);
    cmb_zairyo->addItem(QString());
    LoadCategoryList(kSectionIngredients, "", cmb_zairyo);
    connect(cmb_zairyo, &QComboBox::currentIndexChanged, this, [this] { groupChanged(); });
    cmb_zairyo->setCurrentIndex(0);
    groupChanged(); // the empty group lists every group name and item

    connect(lst_zairyo->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& on, const QItemSelection& off) {
                QList<int> rows;
                for (const QModelIndex& i : on.indexes())
                    rows << i.row();
                for (const QModelIndex& i : off.indexes())
                    rows << i.row();
                itemsToggled(rows);
            });
    connect(cmd_serch, &QPushButton::clicked, this, [this] { confirm(); });
    connect(Timer1, &QTimer::timeout, this, [this] { tick(); });
    Timer1->start();
    resize(sizeHint().expandedTo(QSize(520, 420)));
    cmb_mokuteki->setFocus();
}

void KeywordSearchWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!placed_) {
        placed_ = true;
        placeCentredOn(this, parentWidget());
    }
}

void KeywordSearchWindow::groupChanged()
{
    lst_zairyo->clear();
    const std::string group = cmb_zairyo->currentText().toStdString();
    LoadCategoryList(kSectionIngredients, group.empty() ? std::string(kAllGroups) : group,
                     lst_zairyo);
}

void KeywordSearchWindow::itemsToggled(const QList<int>& rows)
{
    if (ownChange_ || rows.size() != 1)
        return; // the changes below, or a range the user dragged over
    const int clicked = rows.front();
    std::vector<std::string> texts;
    texts.reserve(lst_zairyo->count());
    for (int i = 0; i < lst_zairyo->count(); ++i)
        texts.push_back(lst_zairyo->item(i)->text().toStdString());
    const bool selected = lst_zairyo->item(clicked)->isSelected();
    ownChange_ = true;
    for (int row : groupItemRows(texts, clicked))
        lst_zairyo->item(row)->setSelected(selected);
    ownChange_ = false;
}

void KeywordSearchWindow::confirm()
{
    KeywordChoices choices;
    choices.group = cmb_zairyo->currentText().toStdString();
    for (int i = 0; i < lst_zairyo->count(); ++i) {
        if (lst_zairyo->item(i)->isSelected())
            choices.selectedItems.push_back(lst_zairyo->item(i)->text().toStdString());
    }
    choices.purpose = cmb_mokuteki->currentText().toStdString();
    choices.cuisine = cmb_kokuseki->currentText().toStdString();
    choices.effort = cmb_tema->currentText().toStdString();
    choices.cost = cmb_cost->currentText().toStdString();
    choices.diet = cmb_tokusyu->currentText().toStdString();
    choices.author = cmb_name->currentText().toStdString();
    searchCriteria() = criteriaFromChoices(choices);
    result_ = 1;
    accept();
}

void KeywordSearchWindow::tick()
{
    lbl_help->setText(QString::fromStdString(advanceHint(hintCounter())));
}

void runKeywordSearch(QWidget* recipeWindow)
{
    findKeyword().clear();
    int result = -1;
    {
        KeywordSearchWindow window(recipeWindow);
        window.exec();
        result = window.searchResult();
    }
    if (result != 1)
        return;
    QCoreApplication::processEvents();
    selectCategory(recipeWindow, kCategorySearchResult, true);
    QListWidget* list = recipeList(recipeWindow);
    if (list) {
        list->clearSelection();
        list->setCurrentItem(nullptr, QItemSelectionModel::Clear);
    }
    if (!list || list->count() == 0) {
        dialogs().message(kNoMatchMessage, "", MsgIcon::Exclamation, MsgButtons::Ok);
        selectCategory(recipeWindow, kCategoryAll, false);
    } else {
        RecipeCardsWindow cards(recipeWindow, currentRecipePath(recipeWindow));
        cards.exec();
    }
    if (recipeWindow) {
        recipeWindow->activateWindow();
        recipeWindow->setFocus();
    }
}

void showRecipeCards(QWidget* recipeWindow)
{
    QListWidget* list = recipeList(recipeWindow);
    if (list && list->count() > 0 && list->selectedItems().isEmpty())
        list->setCurrentRow(0);
    RecipeCardsWindow cards(recipeWindow, currentRecipePath(recipeWindow));
    cards.exec();
}

} // namespace radovaru
