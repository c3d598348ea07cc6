#pragma once
// A Windows bitmap's header checked against the file's size before anything
// trusts its content: QImage loads a truncated bitmap with rows of garbage,
// and a picture name may point at a device or a pipe.

#include <cstddef>
#include <string>

namespace radovaru {

enum class BitmapCheck {
    Ok,
    Missing,       // no such file
    NotRegular,    // a folder, device, pipe or socket
    NotBitmap,     // no "BM" header or a header we cannot read
    Unsupported,   // a compression, depth or channel mask the program does not read
    Truncated,     // the file is shorter than the pixel data it declares
    TooLarge,      // absurd dimensions
};

// Looks at the header of a bitmap file and the file's size before anything
// trusts its content (QImage loads a truncated bitmap with garbage rows).
BitmapCheck CheckBitmapFile(const std::string& localPath);
// The same on bytes already in memory.
BitmapCheck CheckBitmapBytes(const std::string& bytes, long long fileSize);

// Whether the bitmap's pixels are run-length coded (those codes may skip
// pixels).
bool BitmapIsRunLength(const std::string& bytes);

// Bytes of the file a header check needs (file header and up to a V5 header).
constexpr std::size_t kBitmapHeaderBytes = 14 + 124;

} // namespace radovaru
