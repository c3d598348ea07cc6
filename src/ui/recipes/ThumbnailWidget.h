#pragma once
// Pic2: the thumbnail area of the recipe editor. Draws the held picture
// scaled into the top-left corner with its aspect ratio kept, or the hint
// text when it holds none.

#include <QFrame>
#include <QImage>

#include <functional>

namespace radovaru {

class ThumbnailWidget : public QFrame {
public:
    explicit ThumbnailWidget(QWidget* parent = nullptr);

    void setPicture(const QImage& image); // a null image empties the area
    void clearPicture() { setPicture(QImage()); }
    bool hasPicture() const { return !image_.isNull(); }
    // Where the picture is drawn, in widget coordinates; empty without one.
    QRect pictureRect() const;

    std::function<void()> onDoubleClick;

    // The drawn size of a picture in an area: the full width, unless the
    // picture is relatively taller than the area, then the full height.
    static QSize fittedSize(QSize picture, QSize area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QImage scaled_; // image_ at the drawn size in device pixels
};

} // namespace radovaru
