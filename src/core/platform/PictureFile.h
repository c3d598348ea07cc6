#pragma once
// The one reader of picture files for every place that shows or prints one:
// the editor thumbnail, the picture window, the photo cards and the page.
// Picture names come from recipe files that other authors send, so nothing
// of a file is trusted beyond what the file holds, and decoding is bounded.

#include <QImage>

#include <string>

class QIODevice;

namespace radovaru {

enum class PictureStatus {
    Ok,
    Missing,     // no such file, or it cannot be opened
    NotRegular,  // a folder, device, pipe or socket
    NotPicture,  // no format we read, or the decoder gave up
    Truncated,   // the file ends before the picture does
    TooLarge,    // the file or the declared picture exceeds the bounds below
    Unsupported, // a bitmap compression, depth or channel mask we cannot honour
};

struct LoadedPicture {
    QImage image; // upright (orientation tag applied); null unless ok
    PictureStatus status = PictureStatus::Missing;
    bool ok() const { return status == PictureStatus::Ok; }
};

// Bounds of every load. A picture declaring more pixels than this is refused
// from its header, before any pixel is decoded (a 48-megapixel phone photo
// still fits).
constexpr long long kPictureMaxPixels = 50LL * 1000 * 1000;
constexpr long long kPictureMaxSide = 30000;
// The image reader's allocation limit for one decoded picture.
constexpr int kPictureAllocationLimitMb = 128;
// Files larger than this are not read at all.
constexpr long long kPictureMaxFileBytes = 256LL * 1024 * 1024;
// The long side, in pixels, that prints sharply on the largest picture area:
// the picture half of an A3 page in the first picture layout is about
// 140 mm, and 140 mm at 300 dpi is 1654 pixels.
constexpr int kPictureSharpSide = 1654;

// Reads a picture from a regular file: BMP (header checked against the file
// size from the first bytes, before anything else is read), JPEG, PNG, GIF
// (first frame) and whatever other format Qt's plug-ins read. maxSide > 0
// scales the result down to at most that many pixels on its long side
// (JPEG decodes at the smaller size directly).
LoadedPicture LoadPictureFile(const std::string& localPath, int maxSide = 0);
// The same from an open, seekable device whose size is known (a buffer).
LoadedPicture LoadPictureDevice(QIODevice& device, int maxSide = 0);

} // namespace radovaru
