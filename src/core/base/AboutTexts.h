#pragma once
// The shell's fixed texts: the splash lines, the version box and the photo
// tips.

#include <string>

namespace radovaru {

// Label1 of the splash window: the lower-case program name and the title.
std::string splashTitleLine();
inline constexpr const char* kSplashLoadingText = "データを読み込んでいます、しばらくお待ちください";
// lbl_version: "Ver " + the program version.
std::string splashVersionText();

std::string versionInfoText();
std::string photoTipsText();

// Message boxes through dialogs().
void ShowVersionInfo();
void ShowPhotoTips();

} // namespace radovaru
