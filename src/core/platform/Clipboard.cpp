#include "core/platform/Clipboard.h"

#include "core/platform/PictureFile.h"

#include <QBuffer>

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

QImage pictureFromMimeData(const QMimeData& data)
{
    for (const QString& format : data.formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        QByteArray bytes = data.data(format);
        QBuffer buffer(&bytes);
        if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly))
            continue;
        const LoadedPicture picture = LoadPictureDevice(buffer);
        if (picture.ok())
            return picture.image;
        // Bytes that are a picture the reader refuses (too large, cut
        // short) are not handed to a decoder without those bounds.
        if (picture.status != PictureStatus::NotPicture)
            return {};
    }
    return data.hasImage() ? qvariant_cast<QImage>(data.imageData()) : QImage();
}

bool hasPictureData(const QMimeData& data)
{
    if (data.hasImage())
        return true;
    for (const QString& format : data.formats())
        if (format.startsWith(QLatin1String("image/")))
            return true;
    return false;
}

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
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data ? pictureFromMimeData(*data) : QImage();
}

void SystemClipboard::setImage(const QImage& image)
{
    if (QClipboard* cb = systemClipboard())
        cb->setImage(image);
}

} // namespace radovaru
