#include "ui/recipes/RecipeWindow.h"
#include "ui/base/AccentColor.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/IndentedItemDelegate.h"

#include "core/platform/Text.h"
#include "core/platform/Paths.h"
#include "ui/printing/PrintControls.h"
#include "ui/recipes/AuthorWindow.h"
#include "ui/base/BusyCursor.h"
#include "core/recipes/RecipeFileOps.h"
#include "ui/recipes/ThumbnailWidget.h"
#include "ui/search/ClipboardAnalysisWindow.h"
#include "ui/search/FindWindow.h"
#include "ui/search/KeywordSearchWindow.h"
#include "core/search/RecipeListFilter.h"
#include "core/search/Vocabulary.h"
#include "ui/base/VocabularyCombos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

#include <iterator>

namespace radovaru {

namespace {

// Draws a list row "group<TAB> name" as two columns, so the tab shows as a
// gap and the names line up whatever the group's width.
class RecipeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const int tab = text.indexOf('\t');
        const QString group = tab < 0 ? QString() : text.left(tab);
        // The blank after the tab is part of the row text; the column gap
        // replaces it on screen.
        QString name = tab < 0 ? text : text.mid(tab + 1);
        if (tab >= 0 && name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        const QFontMetrics fm(opt.font);
        const int column = fm.horizontalAdvance(toQString("魚貝類加工品")) + 6;
        QRect r = opt.rect.adjusted(3, 0, -2, 0);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                           : QPalette::Text));
        QRect groupRect(r.left(), r.top(), column - 4, r.height());
        painter->drawText(groupRect, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(group, Qt::ElideRight, groupRect.width()));
        QRect nameRect = r.adjusted(tab < 0 ? 0 : column, 0, 0, 0);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(name, Qt::ElideRight, nameRect.width()));
        painter->restore();
    }
};

QLabel* label(const char* text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(toQString(text));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

template <typename T> T* named(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

QPushButton* button(const char* name, const char* caption)
{
    auto* b = named(new QPushButton(toQString(caption)), toQString(name));
    b->setAutoDefault(false);
    return b;
}

QComboBox* combo(const char* name, bool editable = false)
{
    auto* c = named(new QComboBox, toQString(name));
    c->setEditable(editable);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    return c;
}

QPlainTextEdit* multiLine(const QString& name)
{
    auto* t = named(new QPlainTextEdit, name);
    t->setTabChangesFocus(true);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return t;
}

} // namespace

RecipeWindow::RecipeWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName("QKPRNLST");
    setWindowTitle(toQString("RECIPE"));
    buildControls();
    loadWindow();
    setupPrintControls(this);
}

RecipeWindow::~RecipeWindow() = default;

void RecipeWindow::buildControls()
{
    // ---- the list side ----
    Cmb_bunrui21 = combo("Cmb_bunrui21");
    Cmb_bunrui22 = combo("Cmb_bunrui22");
    Cmb_bunrui22->setItemDelegate(new IndentedItemDelegate(Cmb_bunrui22)); // items under their group
    cmd_all = button("cmd_all", "全表示");
    Cmd_FileSearch = button("Cmd_FileSearch", "検索");
    cmd_serch = button("cmd_serch", "今日のおかずは何にする？");
    Command1 = button("Command1", "レシピ画像一覧");
    Cmd_help = button("Cmd_help", "Help");
    List1 = named(new QListWidget, toQString("List1"));
    List1->setItemDelegate(new RecipeRowDelegate(List1));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);

    Cmd_FileRead = button("Cmd_FileRead", "ファイルの切替え(読込)");
    Cmd_FileWrite = button("Cmd_FileWrite", "新規レシピファイル作成");
    Cmd_Fileimport = button("Cmd_Fileimport", "レシピ作者のレシピをインポート");
    Cmd_FileExport = button("Cmd_FileExport", "エクスポート");
    Cmd_FileExport->setVisible(false); // pressed by the menu only, and does nothing here

    Cmb_Type = combo("Cmb_Type");
    Cmb_Type->setMinimumContentsLength(14);
    Cmb_men = combo("Cmb_men");
    Cmb_men->setMinimumContentsLength(10);
    chk_selctstart = named(new QCheckBox(toQString("選択行より")), toQString("chk_selctstart"));
    Cmd_print = button("Cmd_print", "印刷");

    auto* listSide = new QVBoxLayout;
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(label("分類", Cmb_bunrui21));
    filterRow->addWidget(Cmb_bunrui21, 1);
    filterRow->addWidget(Cmb_bunrui22, 1);
    filterRow->addWidget(cmd_all);
    listSide->addLayout(filterRow);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(Cmd_FileSearch);
    findRow->addWidget(cmd_serch, 1);
    listSide->addLayout(findRow);
    listSide->addWidget(List1, 1);
    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(Command1, 1);
    cardRow->addWidget(Cmd_help);
    listSide->addLayout(cardRow);

    auto* fileBox = new QGroupBox(toQString("レシピファイル"));
    auto* fileLayout = new QVBoxLayout(fileBox);
    fileLayout->setSpacing(3);
    fileLayout->addWidget(Cmd_FileRead);
    fileLayout->addWidget(Cmd_FileWrite);
    fileLayout->addWidget(Cmd_Fileimport);
    fileLayout->addWidget(Cmd_FileExport);
    listSide->addWidget(fileBox);

    auto* printBox = new QGroupBox(toQString("印刷"));
    auto* printLayout = new QGridLayout(printBox);
    printLayout->addWidget(label("様式", Cmb_Type), 0, 0);
    printLayout->addWidget(Cmb_Type, 0, 1, 1, 2);
    printLayout->addWidget(label("用紙", Cmb_men), 1, 0);
    printLayout->addWidget(Cmb_men, 1, 1, 1, 2);
    printLayout->addWidget(chk_selctstart, 2, 0, 1, 2);
    printLayout->addWidget(Cmd_print, 2, 2);
    printLayout->setColumnStretch(1, 1);
    listSide->addWidget(printBox);

    // ---- the editor side ----
    Cmb_bunrui11 = combo("Cmb_bunrui11");
    cmb_bunrui12 = combo("cmb_bunrui12");
    cmb_bunrui12->setItemDelegate(new IndentedItemDelegate(cmb_bunrui12));
    Txt_key1 = named(new QLineEdit, toQString("Txt_key1"));
    QLabel* keyLabel = label("料理名", Txt_key1);
    keyLabel->setObjectName("Label_key1");
    useAccentText(keyLabel);
    Chk_noprint = named(new QCheckBox(toQString("印刷不要")), toQString("Chk_noprint"));
    Chk_Active = named(new QCheckBox(toQString("お気入")), toQString("Chk_Active"));
    const char* etcCaptions[5] = {"メールマガジン発行", "子供不向", "持帰り", "ﾃﾞｰﾄ不向", "宴会可"};
    for (int i = 0; i < 5; ++i)
        chk_etc[i] = named(new QCheckBox(toQString(etcCaptions[i])), QString("chk_etc_%1").arg(i));
    cmb_ninki = combo("cmb_ninki");
    cmb_ninki->setMinimumContentsLength(2);
    cmb_syujyuku = combo("cmb_syujyuku");
    cmb_syujyuku->setMinimumContentsLength(2);
    txt_yobi_0 = multiLine("txt_yobi_0");
    txt_yobi_1 = multiLine("txt_yobi_1");
    txt_yobi_2 = named(new QLineEdit, toQString("txt_yobi_2"));
    for (int i = 0; i < 13; ++i) {
        const QString name = QString("Txt_biko_%1").arg(i);
        if (i == 1 || i == 2)
            Txt_biko[i] = multiLine(name);
        else
            Txt_biko[i] = named(new QLineEdit, name);
    }
    cmb_mokuteki = combo("cmb_mokuteki");
    cmb_kokuseki = combo("cmb_kokuseki");
    cmb_tema = combo("cmb_tema");
    cmb_cost = combo("cmb_cost");
    cmb_tokusyu = combo("cmb_tokusyu");
    cmb_name = combo("cmb_name", true);
    const char* updateCaptions[5] = {"表示", "追加", "更新", "削除", "ｸﾘｱ"};
    for (int i = 0; i < 5; ++i)
        Cmd_Update[i] = button(QString("Cmd_Update_%1").arg(i).toUtf8().constData(), updateCaptions[i]);

    pic1 = named(new QLabel, toQString("pic1"));
    pic1->setVisible(false);
    Pic2 = named(new ThumbnailWidget, toQString("Pic2"));
    Pic2->setMinimumSize(240, 180);
    Pic2->onDoubleClick = [this] { openPictureWindow(); };
    cmd_gazo = button("cmd_gazo", "…");
    cmd_gazo->setFixedWidth(32);
    Cmd_clip = button("Cmd_clip", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ画像貼付");
    Cmd_pic2_del = button("Cmd_pic2_del", "画像ｸﾘｱ");
    Cmd_kaiseki = button("Cmd_kaiseki", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞ解析");
    Cmd_webimport = button("Cmd_webimport", "Webページ取込");

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->addWidget(label("主材料", Cmb_bunrui11), 0, 0);
    head->addWidget(Cmb_bunrui11, 0, 1);
    head->addWidget(label("副材料", cmb_bunrui12), 0, 2);
    head->addWidget(cmb_bunrui12, 0, 3);
    head->addWidget(keyLabel, 0, 4);
    head->addWidget(Txt_key1, 0, 5, 1, 3);

    auto* flags = new QHBoxLayout;
    flags->addWidget(Chk_noprint);
    flags->addWidget(Chk_Active);
    for (QCheckBox* c : chk_etc)
        flags->addWidget(c);
    flags->addStretch(1);
    head->addLayout(flags, 1, 0, 1, 8);

    // Four pairs a row, so that the window fits a 1024 px wide screen
    // beside the list without scrolling sideways.
    const struct {
        const char* caption;
        QWidget* field;
    } pairs[] = {
        {"人気", cmb_ninki},    {"習熟度", cmb_syujyuku}, {"人分", Txt_biko[0]},  {"時間", Txt_biko[9]},
        {"種類", cmb_mokuteki}, {"国籍", cmb_kokuseki},   {"手間", cmb_tema},     {"費用", cmb_cost},
        {"特殊", cmb_tokusyu},  {"登録日", Txt_biko[10]}, {"作者", cmb_name},
    };
    const int pairCount = static_cast<int>(std::size(pairs));
    for (int i = 0; i < pairCount; ++i) {
        const int row = 2 + i / 4, column = i % 4 * 2;
        head->addWidget(label(pairs[i].caption, pairs[i].field), row, column);
        if (i + 1 < pairCount)
            head->addWidget(pairs[i].field, row, column + 1);
        else // the author takes the rest of its row
            head->addWidget(pairs[i].field, row, column + 1, 1, 3);
    }
    for (int c : {1, 3, 5, 7})
        head->setColumnStretch(c, 1);

    // The two-tab area: "作り方" (ingredients and method), "備考" (the rest).
    Picture3 = named(new QTabBar, toQString("Picture3"));
    Picture3->addTab(toQString("作り方"));
    Picture3->addTab(toQString("備考"));
    Picture3->setExpanding(false);
    tabPanels = new QStackedWidget;
    auto* methodPanel = named(new QWidget, toQString("Picture1_0"));
    auto* methodLayout = new QGridLayout(methodPanel);
    methodLayout->setContentsMargins(0, 4, 0, 0);
    methodLayout->addWidget(label("材料/分量", txt_yobi_0), 0, 0);
    methodLayout->addWidget(label("作り方", txt_yobi_1), 0, 1);
    methodLayout->addWidget(txt_yobi_0, 1, 0);
    methodLayout->addWidget(txt_yobi_1, 1, 1);
    methodLayout->setColumnStretch(0, 2);
    methodLayout->setColumnStretch(1, 3);
    auto* notesPanel = named(new QWidget, toQString("Picture1_1"));
    auto* notesLayout = new QGridLayout(notesPanel);
    notesLayout->setContentsMargins(0, 4, 0, 0);
    notesLayout->addWidget(label("特徴", Txt_biko[1]), 0, 0, 1, 4);
    notesLayout->addWidget(Txt_biko[1], 1, 0, 1, 4);
    notesLayout->addWidget(label("コツ", Txt_biko[2]), 2, 0, 1, 4);
    notesLayout->addWidget(Txt_biko[2], 3, 0, 1, 4);
    const std::pair<int, const char*> nutrition[8] = {{11, "塩分"}, {12, "ｶﾛﾘｰ"}, {3, "ﾋﾞﾀﾐﾝ"}, {4, "蛋白質"},
                                                     {5, "糖質"},  {6, "野菜"},  {7, "脂質"},  {8, "果物"}};
    for (int k = 0; k < 8; ++k) {
        const int row = 4 + k / 2;
        const int col = (k % 2) * 2;
        notesLayout->addWidget(label(nutrition[k].second, Txt_biko[nutrition[k].first]), row, col);
        notesLayout->addWidget(Txt_biko[nutrition[k].first], row, col + 1);
    }
    notesLayout->setRowStretch(1, 1);
    notesLayout->setRowStretch(3, 1);
    tabPanels->addWidget(methodPanel);
    tabPanels->addWidget(notesPanel);
    connect(Picture3, &QTabBar::currentChanged, tabPanels, &QStackedWidget::setCurrentIndex);

    auto* tabs = new QVBoxLayout;
    tabs->setSpacing(0);
    tabs->addWidget(Picture3);
    tabs->addWidget(tabPanels, 1);

    auto* pictureSide = new QVBoxLayout;
    pictureSide->addWidget(Pic2);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label("添付", txt_yobi_2));
    nameRow->addWidget(txt_yobi_2, 1);
    nameRow->addWidget(cmd_gazo);
    pictureSide->addLayout(nameRow);
    pictureSide->addWidget(Cmd_clip);
    pictureSide->addWidget(Cmd_pic2_del);
    pictureSide->addSpacing(12);
    pictureSide->addWidget(Cmd_kaiseki);
    pictureSide->addWidget(Cmd_webimport);
    pictureSide->addStretch(1);
    pictureSide->addWidget(pic1);

    auto* body = new QHBoxLayout;
    body->addLayout(tabs, 1);
    body->addLayout(pictureSide);

    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    for (QPushButton* b : Cmd_Update)
        commands->addWidget(b);

    auto* editor = new QVBoxLayout;
    editor->addLayout(head);
    editor->addLayout(body, 1);
    editor->addLayout(commands);

    auto* listWidget = new QWidget;
    listWidget->setObjectName("listSide");
    listSide->setContentsMargins(0, 0, 0, 0);
    listWidget->setLayout(listSide);
    listWidget->setFixedWidth(380);
    auto* main = new QHBoxLayout(scrollingBody(this)); // scrolls on a small screen
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(listWidget);
    main->addLayout(editor, 1);

    // ---- wiring ----
    connect(Cmb_bunrui21, &QComboBox::activated, this, [this] { categoryChanged(); });
    connect(Cmb_bunrui22, &QComboBox::activated, this, [this] { subCategoryChanged(); });
    connect(cmd_all, &QPushButton::clicked, this, [this] {
        WindowBusy busy(this);
        Cmb_bunrui21->setCurrentText(toQString("全て"));
        categoryChanged();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        runEditorCommand(0);
        List1->setFocus();
    });
    connect(Cmd_FileSearch, &QPushButton::clicked, this, [this] { findInRecipes(); });
    connect(cmd_serch, &QPushButton::clicked, this, [this] { runKeywordSearch(this); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Cards read the records by the numbers of the rows.
        if (changedOutside())
            return;
        if (List1->count() > 0 && List1->currentRow() < 0)
            List1->setCurrentRow(0);
        showRecipeCards(this);
    });
    connect(Cmd_help, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(Cmd_FileRead, &QPushButton::clicked, this, [this] { switchFile(); });
    connect(Cmd_FileWrite, &QPushButton::clicked, this, [this] { createFile(); });
    connect(Cmd_Fileimport, &QPushButton::clicked, this, [this] { importFile(); });
    connect(Cmd_kaiseki, &QPushButton::clicked, this, [this] { runClipboardAnalysis(this); });
    connect(Cmd_webimport, &QPushButton::clicked, this, [this] { importWebPage(); });
    for (int i = 0; i < 5; ++i)
        connect(Cmd_Update[i], &QPushButton::clicked, this, [this, i] { runEditorCommand(i); });
    connect(Cmb_bunrui11, &QComboBox::currentIndexChanged, this, [this] {
        cmb_bunrui12->clear();
        const std::string group = trimSpaces(Cmb_bunrui11->currentText().toStdString());
        if (!group.empty())
            LoadCategoryList(kSectionIngredients, group, cmb_bunrui12);
    });
    connect(cmd_gazo, &QPushButton::clicked, this, [this] { choosePicture(); });
    installPictureDrops();
    connect(Cmd_clip, &QPushButton::clicked, this, [this] { pastePicture(); });
    connect(Cmd_pic2_del, &QPushButton::clicked, this, [this] {
        WindowBusy busy(this);
        Pic2->clearPicture();
        pictureChanged_ = false;
    });
}

void RecipeWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        dialogPlacement() = 2;
    QWidget::changeEvent(event);
}

void RecipeWindow::loadWindow()
{
    loading_ = true;
    OpenRecipeFileAtStart();

    Cmb_bunrui21->clear();
    for (const char* c : {kCategorySearchResult, kCategoryAll, kCategoryGenre, kCategoryFavourite})
        Cmb_bunrui21->addItem(toQString(c));
    LoadCategoryList(kSectionIngredients, "", Cmb_bunrui21);
    Cmb_bunrui21->setCurrentIndex(1);
    fillSubCategories();

    Cmb_bunrui11->clear();
    Cmb_bunrui11->addItem(QString());
    LoadCategoryList(kSectionIngredients, "", Cmb_bunrui11);
    Cmb_bunrui11->setCurrentIndex(0);
    cmb_ninki->clear();
    for (int i = 0; i <= 5; ++i)
        cmb_ninki->addItem(QString::number(i));
    cmb_ninki->setCurrentIndex(3);
    cmb_syujyuku->clear();
    cmb_syujyuku->addItem(QString());
    for (int i = 1; i <= 5; ++i)
        cmb_syujyuku->addItem(QString::number(i));
    cmb_syujyuku->setCurrentIndex(0);
    FillSearchCombos(this);
    Picture3->setCurrentIndex(0);
    tabPanels->setCurrentIndex(0);
    Pic2->clearPicture();
    recipeFile().currentRecord = -1;

    loading_ = false;
    refreshRecipeList();
}

void RecipeWindow::showHelp()
{
    WindowBusy busy(this);
    ShowCategoryHelp();
}

} // namespace radovaru

namespace radovaru {

int RecipeWindow::currentRecord() const { return recipeFile().currentRecord; }

std::string RecipeWindow::recipePath() const { return recipeFile().localPath(); }

std::string RecipeWindow::recipeFolder() const { return FolderOf(recipePath()); }

std::string RecipeWindow::recipeTitle() const { return recipeFile().fileName(); }

namespace {
// After a file change the list shows the new file from the start.
ListRefresher refresherFor(RecipeWindow* window, QListWidget* list)
{
    return [window, list] {
        window->refreshRecipeList();
        return list->count();
    };
}
} // namespace

void RecipeWindow::switchFile()
{
    WindowBusy busy(this);
    SwitchRecipeFile(refresherFor(this, List1));
}

void RecipeWindow::createFile()
{
    WindowBusy busy(this);
    CreateRecipeFile(refresherFor(this, List1));
}

void RecipeWindow::importFile()
{
    WindowBusy busy(this);
    ImportRecipeFile(refresherFor(this, List1));
}

void showAuthorWindow(QWidget* parent)
{
    openAuthorWindow(parent, recipeFile().localPath());
}

} // namespace radovaru
