// The web page import of the recipe editor: an address (the clipboard's
// when it holds one) or a saved page, read into the editor's boxes with the
// page's main picture held as a pasted one, so that "追加" stores it.

#include "core/platform/Clipboard.h"
#include "core/platform/Dialogs.h"
#include "core/search/WebPageLoad.h"
#include "ui/base/BusyCursor.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/recipes/ThumbnailWidget.h"
#include "ui/search/ClipboardAnalysisWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QProgressDialog>

namespace radovaru {

namespace {

const char* const kWebImportTitle = "Webページ取込";
const char* const kWebImportPrompt =
    "取り込むレシピのページのアドレス（https://…）を入力してください。\n"
    "保存したページ（.html .htm .mhtml）から取り込むときは、空欄のまま OK を押してください。";
const char* const kSavedPageFilter =
    "Webページ (*.html;*.htm;*.mhtml;*.mht)|*.html;*.htm;*.mhtml;*.mht|全て (*.*)|*.*||";

std::string trimmedText(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

} // namespace

void RecipeWindow::importWebPage()
{
    const std::string clip = trimmedText(clipboard().text());
    const std::optional<std::string> answer =
        dialogs().input(kWebImportPrompt, kWebImportTitle, looksLikeWebAddress(clip) ? clip : std::string());
    if (!answer)
        return;
    std::string source = trimmedText(*answer);
    if (source.empty()) {
        FileDialogRequest request;
        request.open = true;
        request.initialFolder = recipeFolder();
        request.filter = kSavedPageFilter;
        request.filterIndex = 1;
        source = dialogs().fileDialog(request);
        if (source.empty())
            return;
    }

    WebRecipe web;
    {
        WindowBusy busy(this);
        QProgressDialog progress(QStringLiteral("ページを読み込んでいます…"), QStringLiteral("中止"), 0, 0, this);
        progress.setObjectName(QStringLiteral("WebImportProgress"));
        progress.setWindowTitle(QString::fromUtf8(kWebImportTitle));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(400);
        progress.setAutoReset(false);
        web = fetchWebRecipe(source, [&progress](long long received, long long total) {
            if (total > 0 && total < (1LL << 40)) {
                progress.setMaximum(int(total / 1024) + 1);
                progress.setValue(int(received / 1024));
            }
            return !progress.wasCanceled();
        });
    }
    if (!web.import.ok) {
        dialogs().message(web.import.message, kWebImportTitle, MsgIcon::Exclamation);
        return;
    }

    // As the clipboard analysis: the editor cleared, the chosen author kept.
    const int authorIndex = cmb_name->currentIndex();
    const QString authorText = cmb_name->currentText();
    clearEditor();
    fillEditorFromAnalysis(this, web.import.values);
    if (authorIndex >= 0 && authorIndex < cmb_name->count() && cmb_name->itemText(authorIndex) == authorText)
        cmb_name->setCurrentIndex(authorIndex);
    else
        cmb_name->setEditText(authorText);
    if (!web.picture.isNull())
        attachImportedPicture(web.picture);

    std::string notice;
    if (web.import.truncated)
        notice += "材料または作り方が多すぎるため、先頭の部分だけを取り込みました。\n";
    if (!web.import.pictureUrl.empty() && web.picture.isNull())
        notice += "ページの画像は読み込めませんでした。\n";
    if (!web.import.fromRecipeData)
        notice += "このページにはレシピのデータがないため、本文を解析しました。内容を確かめてください。\n";
    if (!notice.empty())
        dialogs().message(notice + "「追加」を押すまで保存されません", kWebImportTitle, MsgIcon::Information);
}

// The picture waits in the editor as a pasted one does: "追加" writes it as
// a bitmap beside the recipe file through the editor's picture save.
void RecipeWindow::attachImportedPicture(const QImage& picture)
{
    heldPicture_ = picture;
    heldFromClipboard_ = false;
    pic1->setPixmap(QPixmap::fromImage(picture));
    Pic2->setPicture(picture);
    pictureChanged_ = true;
}

} // namespace radovaru
