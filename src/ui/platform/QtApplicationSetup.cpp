#include "ui/platform/QtApplicationSetup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The resources live in a static library: the linker keeps them only when
// something names their initialiser, which must be called outside a namespace.
static void initResources() { Q_INIT_RESOURCE(radovaru); }

namespace radovaru {

namespace {
constexpr const char* kDesktopId = "org.radovaru.Radovaru";
}

bool installJapaneseQtTexts()
{
    // The program speaks Japanese whatever the user's locale is.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Japanese), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void setApplicationIdentity()
{
    initResources();
    QGuiApplication::setDesktopFileName(kDesktopId);
    QIcon builtIn;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QString(":/icons/radovaru-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(kDesktopId, builtIn));
}

} // namespace radovaru
