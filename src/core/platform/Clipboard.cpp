#include "core/platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace radovaru {

namespace {
Clipboard* g_clipboard = nullptr;

QClipboard* systemClipboard()
{
    return qGuiApp ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

Clipboard& clipboard()
{
    static SystemClipboard system;
    return g_clipboard ? *g_clipboard : system;
}

void setClipboard(Clipboard* c) { g_clipboard = c; }

std::string SystemClipboard::text()
{
    QClipboard* cb = systemClipboard();
    return cb ? cb->text().toStdString() : std::string();
}

void SystemClipboard::setText(const std::string& utf8)
{
    if (QClipboard* cb = systemClipboard())
        cb->setText(QString::fromStdString(utf8));
}

std::string SystemClipboard::html()
{
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data && data->hasHtml() ? data->html().toStdString() : std::string();
}

QImage SystemClipboard::image()
{
    QClipboard* cb = systemClipboard();
    return cb ? cb->image() : QImage();
}

void SystemClipboard::setImage(const QImage& image)
{
    if (QClipboard* cb = systemClipboard())
        cb->setImage(image);
}

} // namespace radovaru
