#pragma once
// Reads a picture file for the page and the picture boxes.

#include <QImage>

#include <string>

namespace radovaru {

// Loads a picture from a regular file (local path). A Windows bitmap whose
// file is shorter than the pixel data its header declares is refused: the
// image reader would accept it with rows of garbage.
bool loadPicture(const std::string& path, QImage& out);

} // namespace radovaru
