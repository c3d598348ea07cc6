#pragma once
// What the application object needs before the first window: Qt's own texts
// in Japanese, and the icon and desktop entry the desktop knows it by.

class QTranslator;

namespace radovaru {

// Qt's own texts (standard buttons, the file and page-setup dialogs) in
// Japanese, and Japanese conventions (millimetres, dates) in those dialogs.
// False when Qt's Japanese translation is not installed (Debian:
// qt6-translations-l10n); the dialogs then stay English.
bool installJapaneseQtTexts();

// The application icon (the theme's, else the built-in one) and the name of
// the desktop entry, which Wayland and the task bars match windows by.
void setApplicationIdentity();

} // namespace radovaru
