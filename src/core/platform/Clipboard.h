#pragma once
// The system clipboard (text and picture), behind an interface so that tests
// plant what the user copied.

#include <QImage>

#include <string>

class QMimeData;

namespace radovaru {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // UTF-8 text; empty when the clipboard holds no text.
    virtual std::string text() = 0;
    virtual void setText(const std::string& utf8) = 0;
    // The HTML that a browser puts beside the text (text/html), UTF-8; empty
    // when there is none.
    virtual std::string html() { return {}; }
    // A null image when the clipboard holds no picture.
    virtual QImage image() = 0;
    virtual void setImage(const QImage& image) = 0;
};

// The picture that copied or dropped data carries. Encoded picture bytes (a
// phone photo copied as image/jpeg) go through the program's picture reader,
// so that the orientation tag turns it upright and the bounds of an untrusted
// picture hold; data that the toolkit holds only as a bitmap is taken as is.
// A null image when there is no picture, or one the reader refuses.
QImage pictureFromMimeData(const QMimeData& data);
// Whether the data offers a picture at all (bitmap or encoded bytes).
bool hasPictureData(const QMimeData& data);

// The program-wide clipboard: the system one unless a test installed another.
Clipboard& clipboard();
void setClipboard(Clipboard* c);

// The desktop clipboard through QGuiApplication (needs a running application).
class SystemClipboard : public Clipboard {
public:
    std::string text() override;
    void setText(const std::string& utf8) override;
    std::string html() override;
    QImage image() override;
    void setImage(const QImage& image) override;
};


} // namespace radovaru
