/*
 * Puts the splash, version and photo-tip texts together from fixed strings and the name and
 * version in programGlobals(), and passes the version and tip texts to dialogs() for showing.
 */
#include "core/base/AboutTexts.h"

#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/base/ProgramGlobals.h"

namespace radovaru {

namespace {
const char* const kProductTitle = "レシピ整理と手帳リフィル印刷";
const char* const kMakerLine = "作者: RADOVARU 開発チーム";
const char* const kDownloadPage = "https://radovaru.example.org/";
} // namespace

// With the default name this gives "radovaru", two blanks and the title.
std::string splashTitleLine() { return asciiLower(programGlobals().programName) + "  " + kProductTitle; }

std::string splashVersionText() { return "Ver " + programGlobals().version; }

std::string versionInfoText()
{
    const ProgramGlobals& g = programGlobals();
    std::string t;
    // With the default globals the first line ends in "radovaru.exe  Ver 1.02.01"; the name is
    // lower-cased here and stays upper-case in the globals.
    t += std::string(kProductTitle) + " " + asciiLower(g.programName) + ".exe  Ver " + g.version + "\n";
    t += std::string(kMakerLine) + "\n\n";
    t += std::string("最新版は、") + kDownloadPage + " に有ります。\n\n";
    t += "友達などに宣伝してくれるとうれしいです（＾＾）\n\n";
    return t;
}

std::string photoTipsText()
{
    return "[料理写真の撮影方法]\n"
           "\n"
           "１．盛り付けの量を減らす。\n"
           "２．複数の光源を使って、料理の陰を減らす\n";
}

void ShowVersionInfo() { dialogs().message(versionInfoText(), "バージョン情報", MsgIcon::Information); }

void ShowPhotoTips() { dialogs().message(photoTipsText()); }

} // namespace radovaru
