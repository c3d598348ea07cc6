#pragma once
// Pictures as phones and browsers make them, written by the tests.

#include <QImage>

#include <string>

namespace radovaru::test {

// The picture encoded in a format Qt writes ("jpeg", "png", "bmp", ...).
std::string encodedPicture(const QImage& image, const char* format, int quality = -1);

// Left half red, right half blue.
QImage redBlueHalves(int w, int h);

// A JPEG with an EXIF block whose orientation tag is `orientation` (6: the
// camera was turned a quarter clockwise), right after the start marker.
std::string jpegWithOrientation(const QImage& image, int orientation);

} // namespace radovaru::test
