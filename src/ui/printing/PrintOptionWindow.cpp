#include "ui/printing/PrintOptionWindow.h"
#include "ui/base/AccentColor.h"
#include "ui/base/ScreenFit.h"

#include "core/platform/Text.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "core/base/TypedNumber.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <string_view>
#include <vector>

namespace radovaru {

namespace {

constexpr std::string_view kSizes[] = {" 4", " 4.5", " 5", " 5.5", " 6", " 7",  " 8",   " 8.5", " 9",
                                       " 9.5", "10", "11", "12", "13", "13.5", "18", "20", "24"};

constexpr std::string_view kColorNames[] = {"黒", "青", "緑", "空", "赤", "紫", "黄", "灰", "茶", "空",
                                            "桃", "オ", "黄１", "緑１", "紺１", "緑２", "?緑３",
                                            "?薄黒", "虹", "ﾊﾟｽﾃﾙ"};
constexpr int kFontRowColors = 8;

struct Shade {
    std::string_view name;
    Rgb rgb;
};
constexpr Shade kShades[] = {{"灰", 0xEEEEEE}, {"黄", 0xDDFFFF}, {"茶", 0xDDEEFF},
                             {"緑", 0xEEFFEE}, {"青", 0xFFEEDD}, {"赤", 0xEEDDFF}};
constexpr std::string_view kCustomShade = "指定";

constexpr std::string_view kTitleTypes[] = {"下線無し", "下線付き", "枠線", "網掛け",
                                            "下線なし(中央)", "下線付き(中央)", "枠線(中央)",
                                            "網掛け(中央)"};
constexpr std::string_view kLineTypes[] = {"標準", "太め", "丸点", "?デジコジ"};
constexpr std::string_view kBackgrounds[] = {"柄なし", "塗り潰し", "格子 太", "外枠",
                                             "ﾜﾝﾎﾟｲﾝﾄ画像"};

constexpr std::string_view kTrueTypeWarning =
    "日本語ツゥルータイプフォント以外では、正しく印刷されない事があります。";

// Advice shown after picking some paper sizes.
std::string adviceFor(int position)
{
    switch (position) {
    case 6:
        return "Ａ５システム手帳サイズでＡ４用紙に印刷するときは、\n"
               "プリンターの設定をＡ４横にしてお使いください。\n"
               "\n"
               "但し、用紙の下端３ｍｍまで印刷できないプリンターは、\n"
               "Ａ４横にＡ５サイズを２枚同時に印刷すると、裏面がずれます。\n"
               "Ａ４用紙を２枚に切ってＡ５サイズにして使ってください。";
    case 9:
        return "Ｂ６システム手帳サイズでＢ５用紙に印刷するときは、\n"
               "プリンターの設定をＢ５横にしてお使いください。\n"
               "\n"
               "但し、用紙の下端３ｍｍまで印刷できないプリンターは、\n"
               "Ｂ５横にＢ６サイズを２枚同時に印刷すると、裏面がずれます。\n"
               "Ｂ５用紙を２枚に切ってＢ６サイズにして使ってください。";
    case 13:
        return "付箋紙をＡ４用紙の左上の端に貼り付けて印刷してください。\n"
               "裏面には糊がついていて印刷できないので、印刷時に表面を選択して使ってください。\n"
               "\n"
               "貼り付けた付箋紙を普通の手帳などに貼ってお使い下さい。\n"
               "これにより普通の手帳にも印刷できるようになりました。";
    case 15:
        return "プリンターの設定をＡ４横にしてお使いください。\n"
               "\n"
               "４つ折り縦用紙に切り替えたときは、\n"
               "rurirodをいったん終了させてから使ってください";
    default:
        return {};
    }
}

QColor toQColor(Rgb rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

template <std::size_t N> void addItems(QComboBox* box, const std::string_view (&items)[N], int count = N)
{
    for (int i = 0; i < count; ++i)
        box->addItem(toQString(items[i]));
}

void addShades(QComboBox* box)
{
    for (const Shade& s : kShades)
        box->addItem(toQString(s.name), QVariant::fromValue<uint>(s.rgb));
}

// Selects the entry carrying rgb; false when there is none.
bool selectShade(QComboBox* box, Rgb rgb)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toUInt() == rgb) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Selects a list position; a stored value outside the list shows no entry, so
// that saving keeps it instead of replacing it with whatever was selected.
void selectPosition(QComboBox* box, int position)
{
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

int positionOr(const QComboBox* box, int stored)
{
    return box->currentIndex() >= 0 ? box->currentIndex() : stored;
}

// A font name the sample (and the printer) can use: installed, or mapped to an
// installed font, and storable in the settings file.
bool fontAvailable(const QString& family)
{
    if (family.isEmpty() || !encodeCp932(toUtf8(family)).ok)
        return false;
    if (QFontDatabase::hasFamily(family))
        return true;
    for (const QString& s : QFont::substitutes(family))
        if (QFontDatabase::hasFamily(s))
            return true;
    return false;
}

QLabel* label(std::string_view text, QWidget* parent)
{
    auto* l = new QLabel(toQString(text), parent);
    return l;
}

} // namespace

void showPrintOptions(QWidget* parent)
{
    PrintOptionWindow window(parent);
    window.exec();
}

PrintOptionWindow::PrintOptionWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("RURIRODO");
    setWindowTitle(toQString("用紙サイズ設定"));
    setModal(true);
    buildControls();

    loading_ = true;
    placeOverParent();
    fillLists();
    refresh();
    loading_ = false;
}

void PrintOptionWindow::buildControls()
{
    auto combo = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setMaxVisibleItems(20);
        return c;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(60);
        // Latin digits from the input method; full-width ones are read too.
        e->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhFormattedNumbersOnly | Qt::ImhPreferLatin);
        return e;
    };
    auto check = [this](const char* name, std::string_view text) {
        auto* c = new QCheckBox(toQString(text), this);
        c->setObjectName(name);
        return c;
    };

    Cmb_Yousi = combo("Cmb_Yousi");
    Cmb_Yousi->installEventFilter(this);
    Cmb_Yousi->view()->installEventFilter(this);
    Txt_y_head = edit("Txt_y_head");
    Txt_y_data = edit("Txt_y_data");
    Txt_x = edit("Txt_x");
    Txt_Yohaku = edit("Txt_Yohaku");
    for (int n = 1; n <= 3; ++n) {
        Cmb_Font[n] = combo(QString("Cmb_Font_%1").arg(n));
        Cmb_Font[n]->setMinimumContentsLength(14);
        Cmb_Font[n]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Cmb_size[n] = combo(QString("Cmb_size_%1").arg(n));
    }
    for (int n = 0; n <= 3; ++n)
        Cmb_Color[n] = combo(QString("Cmb_Color_%1").arg(n));
    Cmb_Color_amikake = combo("Cmb_Color_amikake");
    Cmb_TitleType = combo("Cmb_TitleType");
    Cmb_linetype = combo("Cmb_linetype");
    cmb_daisi = combo("cmb_daisi");
    Cmb_daisi_Color = combo("Cmb_daisi_Color");
    Chk_kiritori_color = check("Chk_kiritori_color", "切取線の色を薄く");
    chk_anaake = check("chk_anaake", "A4の時に穴位置印刷");
    Chk_foot_Down = check("Chk_foot_Down", "用紙下端まで印刷");
    Chk_imekana = check("Chk_imekana", "IME自動切替OFF");
    Txt_ID = new QLineEdit(this);
    Txt_ID->setObjectName("Txt_ID");
    Cmd_settei = new QPushButton(toQString("設定内容保管"), this);
    Cmd_settei->setObjectName("Cmd_settei");
    Cmd_settei->setAutoDefault(false); // Enter in a text box does not save

    const char* sampleNames[] = {"", "Lbl_sample_1", "Lbl_sample_2", "Lbl_sample_3"};
    const std::string_view sampleTexts[] = {"", "[表題]", "内容", "小見出し"};
    for (int n = 1; n <= 3; ++n) {
        sample_[n] = new QLabel(toQString(sampleTexts[n]), this);
        sample_[n]->setObjectName(sampleNames[n]);
        sample_[n]->setMinimumWidth(90);
        sample_[n]->setMinimumHeight(30);
        sample_[n]->setIndent(4);
    }
    lineSample_ = new QFrame(this);
    lineSample_->setObjectName("Line_sample");
    lineSample_->setFrameShape(QFrame::HLine);
    lineSample_->setFrameShadow(QFrame::Plain);
    lineSample_->setLineWidth(2);
    lineSample_->setFixedSize(120, 16);
    // The samples show printed colours, so they stand on paper in any theme
    // (a black line or text on a dark window would not show).
    for (QWidget* paper : {static_cast<QWidget*>(sample_[1]), static_cast<QWidget*>(sample_[2]),
                           static_cast<QWidget*>(sample_[3]), static_cast<QWidget*>(lineSample_)}) {
        paper->setAutoFillBackground(true);
        QPalette pal = paper->palette();
        pal.setColor(QPalette::Window, Qt::white);
        paper->setPalette(pal);
    }
    // The shade on a margin of paper: a light shade shows against white, not
    // against a light window.
    auto* shadePaper = new QWidget(this);
    shadePaper->setObjectName("Lbl_amikake_paper");
    shadePaper->setAutoFillBackground(true);
    QPalette paperPal = shadePaper->palette();
    paperPal.setColor(QPalette::Window, Qt::white);
    shadePaper->setPalette(paperPal);
    auto* shadeMargin = new QHBoxLayout(shadePaper);
    shadeMargin->setContentsMargins(5, 4, 5, 4);
    shadeSample_ = new QLabel(toQString("網"), shadePaper);
    shadeSample_->setObjectName("Lbl_amikake");
    shadeSample_->setAutoFillBackground(true);
    shadeSample_->setAlignment(Qt::AlignCenter);
    shadeSample_->setMinimumWidth(40);
    shadeMargin->addWidget(shadeSample_);

    // Paper size.
    auto* top = new QVBoxLayout(scrollingBody(this)); // scrolls on a small screen
    auto* paperRow = new QHBoxLayout;
    auto* paperPrompt = new QVBoxLayout;
    paperPrompt->addWidget(label("使いたい手帳用紙の大きさを選んでください", this));
    auto* paperLine = new QHBoxLayout;
    paperLine->addWidget(label("手帳サイズ", this));
    paperLine->addWidget(Cmb_Yousi, 1);
    paperPrompt->addLayout(paperLine);
    paperRow->addLayout(paperPrompt, 1);
    top->addLayout(paperRow);

    // Detailed settings.
    auto* frame = new QGroupBox(toQString("詳細設定"), this);
    frame->setObjectName("Frame_syosai");
    auto* detail = new QVBoxLayout(frame);

    auto* positions = new QGridLayout;
    positions->addWidget(label("表題までの高さ", frame), 0, 0);
    positions->addWidget(Txt_y_head, 0, 1);
    positions->addWidget(label("内容までの高さ", frame), 0, 2);
    positions->addWidget(Txt_y_data, 0, 3);
    positions->addWidget(label("綴じ代の幅", frame), 1, 0);
    positions->addWidget(Txt_x, 1, 1);
    positions->addWidget(label("印刷不能な紙の枠幅", frame), 1, 2);
    positions->addWidget(Txt_Yohaku, 1, 3);
    positions->setColumnStretch(4, 1);
    detail->addLayout(positions);

    auto* fonts = new QGridLayout;
    fonts->addWidget(label("メモ帳標準文字サイズ", frame), 0, 2);
    for (int n = 1; n <= 3; ++n) {
        fonts->addWidget(sample_[n], n, 0);
        fonts->addWidget(Cmb_Font[n], n, 1);
        fonts->addWidget(Cmb_size[n], n, 2);
        fonts->addWidget(Cmb_Color[n], n, 3);
    }
    fonts->addWidget(label("線", frame), 4, 0, Qt::AlignRight);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(Cmb_Color[0]);
    lineRow->addWidget(lineSample_);
    lineRow->addStretch(1);
    fonts->addLayout(lineRow, 4, 1);
    fonts->addWidget(shadePaper, 5, 0, Qt::AlignRight);
    fonts->addWidget(Cmb_Color_amikake, 5, 1, Qt::AlignLeft);
    fonts->addWidget(label("注：欲しい色があったら教えてください", frame), 4, 2, 2, 2);
    fonts->setColumnStretch(1, 1);
    detail->addLayout(fonts);

    auto* looks = new QGridLayout;
    looks->addWidget(Cmb_TitleType, 0, 0, 1, 2);
    looks->addWidget(label("点線形式", frame), 0, 2, Qt::AlignRight);
    looks->addWidget(Cmb_linetype, 0, 3);
    looks->addWidget(label("台紙", frame), 1, 0, Qt::AlignRight);
    looks->addWidget(cmb_daisi, 1, 1);
    looks->addWidget(Cmb_daisi_Color, 1, 2);
    looks->setColumnStretch(4, 1);
    detail->addLayout(looks);

    auto* switches = new QGridLayout;
    switches->addWidget(Chk_kiritori_color, 0, 0);
    switches->addWidget(chk_anaake, 0, 1);
    switches->addWidget(Chk_foot_Down, 1, 0);
    switches->addWidget(Chk_imekana, 1, 1);
    detail->addLayout(switches);
    top->addWidget(frame);

    // Feature tokens and save.
    auto* ids = new QGridLayout;
    ids->addWidget(label("機能ＩＤ", this), 0, 0);
    ids->addWidget(Txt_ID, 0, 1);
    ids->addWidget(label("注：複数のIDは半角スペースで区切ってください", this), 1, 1);
    ids->addWidget(Cmd_settei, 0, 2, 2, 1);
    ids->setColumnStretch(1, 1);
    top->addLayout(ids);
    top->addStretch(1); // a taller window keeps the groups together

    connect(Cmb_Yousi, &QComboBox::activated, this, &PrintOptionWindow::paperClicked);
    for (int n = 1; n <= 3; ++n) {
        connect(Cmb_Font[n], &QComboBox::activated, this, [this, n] { fontClicked(n); });
        connect(Cmb_size[n], &QComboBox::activated, this, [this, n] { sizeClicked(n); });
    }
    for (int n = 0; n <= 3; ++n)
        connect(Cmb_Color[n], &QComboBox::activated, this, [this, n] { colorClicked(n); });
    connect(Cmb_Color_amikake, &QComboBox::activated, this, &PrintOptionWindow::shadeClicked);
    connect(Cmd_settei, &QPushButton::clicked, this, &PrintOptionWindow::save);
}

void PrintOptionWindow::placeOverParent()
{
    QWidget* p = parentWidget() ? parentWidget()->window() : nullptr;
    if (!p)
        return;
    // Over the main window: same left, top and width, 200 twips taller.
    const int extra = std::lround(200.0 * logicalDpiY() / 1440.0);
    QSize hint = sizeHint();
    QRect g = p->frameGeometry();
    QRect r(g.topLeft(), QSize(std::max(g.width(), hint.width()), std::max(g.height() + extra, hint.height())));
    if (QScreen* screen = p->screen()) {
        QRect avail = screen->availableGeometry();
        r.setSize(r.size().boundedTo(avail.size()));
        if (r.bottom() > avail.bottom())
            r.moveBottom(avail.bottom());
        if (r.right() > avail.right())
            r.moveRight(avail.right());
    }
    resize(r.size());
    move(r.topLeft());
}

void PrintOptionWindow::fillLists()
{
    for (int i = 0; i < kListedPaperSizes; ++i)
        Cmb_Yousi->addItem(toQString(paperSizeTable()[i].caption));
    selectPosition(Cmb_Yousi, printSettings().paperIndex);

    std::vector<std::string> fontList;
    FillFontList(fontList);
    const int preselect[] = {0, 0, 1, 0};
    for (int n = 1; n <= 3; ++n) {
        Cmb_Font[n]->clear();
        for (const std::string& f : fontList)
            Cmb_Font[n]->addItem(toQString(f));
        Cmb_Font[n]->setCurrentIndex(preselect[n]);
    }
    for (int n = 1; n <= 3; ++n) {
        addItems(Cmb_size[n], kSizes);
        Cmb_size[n]->setCurrentIndex(0);
    }
    addItems(Cmb_Color[0], kColorNames);
    for (int n = 1; n <= 3; ++n)
        addItems(Cmb_Color[n], kColorNames, kFontRowColors);
    addShades(Cmb_Color_amikake);
    Cmb_Color_amikake->setCurrentIndex(0);
    addItems(Cmb_TitleType, kTitleTypes);
    Cmb_TitleType->setCurrentIndex(1);
    addItems(Cmb_linetype, kLineTypes);
    Cmb_linetype->setCurrentIndex(0);
    addItems(cmb_daisi, kBackgrounds);
    cmb_daisi->setCurrentIndex(0);
    addShades(Cmb_daisi_Color);
    Cmb_daisi_Color->setCurrentIndex(1);
}

void PrintOptionWindow::refresh()
{
    const PrintSettings& s = printSettings();
    const PaperSizeSpec& p = s.paper;
    Txt_y_data->setText(QString::number(p.dataTop));
    Txt_x->setText(QString::number(p.bindingMargin));
    Txt_y_head->setText(QString::number(p.headTop));

    const std::string* names[] = {nullptr, &p.headFontName, &p.dataFontName, &p.defaultFontName};
    const double sizes[] = {0, p.headFontSize, p.dataFontSize, p.defaultFontSize};
    for (int n = 1; n <= 3; ++n) {
        // A stored name or size the list lacks shows as the box's placeholder
        // and is kept by a save.
        int f = Cmb_Font[n]->findText(toQString(*names[n]), Qt::MatchExactly);
        Cmb_Font[n]->setCurrentIndex(f);
        Cmb_Font[n]->setPlaceholderText(toQString(*names[n]));
        int found = -1;
        for (int i = 0; i < Cmb_size[n]->count() && found < 0; ++i)
            if (parseSettingNumber(toUtf8(Cmb_size[n]->itemText(i))) == sizes[n])
                found = i;
        Cmb_size[n]->setCurrentIndex(found);
        Cmb_size[n]->setPlaceholderText(toQString(formatSettingNumber(sizes[n])));
    }
    const int colors[] = {s.lineColor, s.headColor, s.dataColor, s.defaultColor};
    for (int n = 0; n <= 3; ++n)
        selectPosition(Cmb_Color[n], colors[n]);

    if (!selectShade(Cmb_Color_amikake, s.shadeColor)) {
        int custom = Cmb_Color_amikake->findText(toQString(kCustomShade));
        if (custom < 0) {
            Cmb_Color_amikake->addItem(toQString(kCustomShade), QVariant::fromValue<uint>(s.shadeColor));
            custom = Cmb_Color_amikake->count() - 1;
        } else {
            Cmb_Color_amikake->setItemData(custom, QVariant::fromValue<uint>(s.shadeColor));
        }
        Cmb_Color_amikake->setCurrentIndex(custom);
    }
    selectShade(Cmb_daisi_Color, s.backgroundColor);

    Txt_ID->setText(toQString(trimBlanks(programGlobals().idTokens)));
    Chk_imekana->setChecked(programGlobals().imeKana != 0);

    applySampleFont(1, toQString(p.headFontName));
    applySampleFont(2, toQString(p.dataFontName));
    applySampleSize(2, p.dataFontSize);
    applySampleFont(3, toQString(p.defaultFontName));
    applySampleSize(3, p.defaultFontSize);
    applySampleColor(0, s.lineColor);
    applySampleColor(1, s.headColor);
    applySampleColor(2, s.dataColor);
    applySampleColor(3, s.defaultColor);
    showShade(toQColor(s.shadeColor));
}

void PrintOptionWindow::showStoredSwitches()
{
    const PrintSettings& s = printSettings();
    Txt_y_head->setText(QString::number(s.paper.headTop));
    Txt_Yohaku->setText(QString::number(s.printableBorder));
    Txt_y_data->setText(QString::number(s.paper.dataTop));
    Txt_x->setText(QString::number(s.paper.bindingMargin));
    selectPosition(Cmb_TitleType, s.titleDecoration);
    selectPosition(Cmb_linetype, s.lineStyle);
    chk_anaake->setChecked(s.punchHoles != 0);
    Chk_foot_Down->setChecked(s.footDownEnabled != 0);
    const int pattern = s.backgroundPattern;
    cmb_daisi->setCurrentIndex(pattern >= 0 && pattern < cmb_daisi->count() ? pattern : 0);
    Chk_kiritori_color->setChecked(s.cutLineColor != 0);
}

void PrintOptionWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per opening: the message boxes of this window reactivate it too,
    // and must not undo what the user has typed.
    if (!activated_) {
        activated_ = true;
        showStoredSwitches();
    }
}

bool PrintOptionWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The paper size can only be picked from the list: typed characters and
    // the Delete key are dropped (arrows and Enter still pick).
    if ((watched == Cmb_Yousi || watched == Cmb_Yousi->view())
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || printable) {
            event->accept();
            return event->type() == QEvent::KeyPress;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrintOptionWindow::paperClicked(int position)
{
    if (loading_ || position < 0)
        return;
    printSettings().paperIndex = position;
    // Over the defaults: a settings file that cannot be read must not turn
    // the paper's margins and fonts into zeroes for the next print.
    LoadPrintSettingsOverDefaults(position);
    refresh();
    const std::string advice = adviceFor(position);
    if (!advice.empty())
        dialogs().message(advice, {}, MsgIcon::Exclamation, MsgButtons::Ok);
}

void PrintOptionWindow::fontClicked(int row)
{
    if (loading_)
        return;
    QComboBox* box = Cmb_Font[row];
    if (box->currentIndex() < 0)
        return;
    if (box->currentText().startsWith('-'))
        box->setCurrentIndex(0);
    if (box->currentIndex() > 3)
        dialogs().message(std::string(kTrueTypeWarning), {}, MsgIcon::Question, MsgButtons::Ok);
    const QString name = box->currentText();
    if (!applySampleFont(row, name)) {
        dialogs().message("「" + toUtf8(name) + "」フォントは選択できません。", {}, MsgIcon::Question,
                          MsgButtons::Ok);
        box->setCurrentIndex(0);
        applySampleFont(row, box->currentText());
    }
}

void PrintOptionWindow::sizeClicked(int row)
{
    if (row == 1 || Cmb_size[row]->currentIndex() < 0)
        return;
    applySampleSize(row, parseSettingNumber(toUtf8(Cmb_size[row]->currentText())));
}

void PrintOptionWindow::colorClicked(int n)
{
    if (Cmb_Color[n]->currentIndex() >= 0)
        applySampleColor(n, Cmb_Color[n]->currentIndex());
}

void PrintOptionWindow::shadeClicked()
{
    if (Cmb_Color_amikake->currentIndex() < 0)
        return;
    showShade(toQColor(Cmb_Color_amikake->currentData().toUInt()));
}

void PrintOptionWindow::showShade(const QColor& shade)
{
    // Printed text on the shade: black, or white on a shade too dark for it,
    // whatever the window's own text colour is.
    QPalette pal = shadeSample_->palette();
    pal.setColor(QPalette::Window, shade);
    pal.setColor(QPalette::WindowText,
                 contrastRatio(Qt::black, shade) >= contrastRatio(Qt::white, shade) ? Qt::black : Qt::white);
    shadeSample_->setPalette(pal);
}

bool PrintOptionWindow::applySampleFont(int row, const QString& family)
{
    if (!fontAvailable(family))
        return false;
    QFont f = sample_[row]->font();
    f.setFamilies({family});
    sample_[row]->setFont(f);
    return true;
}

void PrintOptionWindow::applySampleSize(int row, double points)
{
    if (!(points > 0))
        return;
    QFont f = sample_[row]->font();
    f.setPointSizeF(std::min(points, 72.0));
    sample_[row]->setFont(f);
}

void PrintOptionWindow::applySampleColor(int n, int colorIndex)
{
    QWidget* target = n == 0 ? static_cast<QWidget*>(lineSample_) : sample_[n];
    QPalette pal = target->palette();
    pal.setColor(QPalette::WindowText, toQColor(static_cast<Rgb>(ColorFromIndex(colorIndex))));
    target->setPalette(pal);
}

bool PrintOptionWindow::readNumbers(int (&values)[4])
{
    struct Field {
        QLineEdit* edit;
        std::string_view label;
    };
    const Field fields[4] = {{Txt_y_head, "表題までの高さ"}, {Txt_y_data, "内容までの高さ"},
                             {Txt_x, "綴じ代の幅"}, {Txt_Yohaku, "印刷不能な紙の枠幅"}};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> v = parseTypedNumber(toUtf8(fields[i].edit->text()));
        if (!v) {
            dialogs().message("「" + std::string(fields[i].label) + "」には数値を入力してください（例: 12）",
                              {}, MsgIcon::Exclamation, MsgButtons::Ok);
            fields[i].edit->setFocus();
            fields[i].edit->selectAll();
            return false;
        }
        values[i] = roundToInt(*v);
    }
    return true;
}

void PrintOptionWindow::save()
{
    // Text that is no number is refused before anything is stored.
    int numbers[4];
    if (!readNumbers(numbers))
        return;
    PrintSettings& s = printSettings();
    PaperSizeSpec& p = s.paper;
    p.headTop = numbers[0];
    p.dataTop = numbers[1];
    p.bindingMargin = numbers[2];
    s.printableBorder = numbers[3];
    s.titleDecoration = positionOr(Cmb_TitleType, s.titleDecoration);
    s.lineStyle = positionOr(Cmb_linetype, s.lineStyle);
    s.backgroundPattern = positionOr(cmb_daisi, s.backgroundPattern);
    s.punchHoles = chk_anaake->isChecked() ? 1 : 0;
    s.footDownEnabled = Chk_foot_Down->isChecked() ? 1 : 0;
    if (Cmb_daisi_Color->currentIndex() >= 0)
        s.backgroundColor = Cmb_daisi_Color->currentData().toUInt();
    if (Cmb_Color_amikake->currentIndex() >= 0)
        s.shadeColor = Cmb_Color_amikake->currentData().toUInt();
    s.cutLineColor = Chk_kiritori_color->isChecked() ? 0x666666 : 0;
    const int imeKana = Chk_imekana->isChecked() ? 1 : 0;

    std::string* names[] = {nullptr, &p.headFontName, &p.dataFontName, &p.defaultFontName};
    double* sizes[] = {nullptr, &p.headFontSize, &p.dataFontSize, &p.defaultFontSize};
    for (int n = 1; n <= 3; ++n) {
        if (Cmb_Font[n]->currentIndex() >= 0 && !Cmb_Font[n]->currentText().startsWith('-'))
            *names[n] = toUtf8(Cmb_Font[n]->currentText());
        if (Cmb_size[n]->currentIndex() >= 0)
            *sizes[n] = parseSettingNumber(toUtf8(Cmb_size[n]->currentText()));
    }
    s.lineColor = positionOr(Cmb_Color[0], s.lineColor);
    s.headColor = positionOr(Cmb_Color[1], s.headColor);
    s.dataColor = positionOr(Cmb_Color[2], s.dataColor);
    s.defaultColor = positionOr(Cmb_Color[3], s.defaultColor);

    if (s.footDownEnabled == 1)
        p.footTop = roundToInt(static_cast<double>(p.footTopStored)
                               + roundToInt(std::fabs(parseSettingNumber(ReadSetting("", "FOOT_DOWN")))));
    else
        p.footTop = p.footTopStored;

    // With no size picked the record still holds the size it was loaded for,
    // and its geometry must go back to that section, not to the first one.
    if (Cmb_Yousi->currentIndex() >= 0)
        s.paperIndex = Cmb_Yousi->currentIndex();

    // One rewrite: a refusal or a crash leaves every setting as it was.
    const std::string ids = trimBlanks(toUtf8(Txt_ID->text()));
    std::vector<SettingsFile::Entry> entries = PrintSettingsEntries();
    entries.push_back({"", "ID", ids});
    entries.push_back({"", "IMEKANA", std::to_string(imeKana)});
    const SettingsWriteResult result = WriteSettings(std::move(entries));
    if (!result.ok()) {
        dialogs().message(result.message, {}, MsgIcon::Exclamation, MsgButtons::Ok);
        return; // stays open, so that the user can correct and save again
    }
    programGlobals().idTokens = asciiUpper(ids) + " ";
    programGlobals().imeKana = imeKana;
    accept();
}

} // namespace radovaru
