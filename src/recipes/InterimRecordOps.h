#pragma once
// Stand-ins for the picture helpers that the record layer is about to
// provide; removed when they land.

#include <QImage>

#include <string>

namespace radovaru::interim {

struct PictureResult {
    bool success = true;
    std::string message;
    bool ok() const { return success; }
};
using PictureDeleteResult = PictureResult;
using PictureWriteResult = PictureResult;

std::string ResolvePicturePath(const std::string& name, const std::string& recipePath);
QImage LoadRecipeBitmap(const std::string& localPath);
std::string NextPictureName(const std::string& folder);
std::string PicturePathForWrite(const std::string& name, const std::string& recipePath);
PictureWriteResult WriteRecipeBitmap(const QImage& image, const std::string& path, const std::string& recipePath);
PictureDeleteResult DeletePictureFile(const std::string& path, const std::string& recipePath);

} // namespace radovaru::interim

namespace radovaru {
using namespace interim;
}
