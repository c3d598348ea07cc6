#pragma once
// Paths as the recipe files and the settings store them (Windows form: "\"
// separators, ".\" prefixes, names in any case) and the local paths they
// stand for. Names resolve case-insensitively, as on Windows; there are no
// short (8.3) names here, so the existing name serves as the short one.

#include <string>
#include <string_view>

namespace radovaru {

// The folder that relative stored paths are taken against (the program
// folder); the current directory until it is set.
void SetPathsProgramFolder(std::string_view folder);

// Local form of a stored path: "\" becomes "/", a relative path is taken
// against `baseFolder` (a local folder; the program folder when empty), a
// leading ".\" or "\" is dropped first. A drive letter is dropped ("C:\x" is
// "/x"); a path that starts with "/" is already local. Nothing is looked up.
std::string LocalPath(std::string_view stored, std::string_view baseFolder = {});

// The path as stored in the settings: its name when directly in the program
// folder, ".\" + the rest (with "\") when below it, else the full local path.
std::string StoredPath(std::string_view localPath);

// The existing file or folder that the path names, found case-insensitively
// component by component; empty when there is none. "\" counts as "/".
std::string ShortPathName(std::string_view path);

// Resolves a stored path (a picture name, say) against the folder of
// `baseFile`: upper-cased and trimmed first, then made local, then looked up
// (so a missing file gives empty). A leading "..\" loses only its first
// character, which keeps it in the base folder, as older files expect.
std::string ResolvePath(std::string_view path, std::string_view baseFile);

// The local path a stored path would name as a new file: the rules of
// ResolvePath without upper-casing and without needing the file; the folder
// part is found without case where it exists.
std::string ResolveNewPath(std::string_view path, std::string_view baseFile);

// Folder of a local path, with a trailing '/'; empty for a bare name.
std::string FolderOf(std::string_view localPath);

// Whether `localPath` is `folder` itself or lies below it, after both are made
// absolute and clean (symbolic links resolved; for a file that does not
// exist yet, those of its folder).
bool IsInsideFolder(std::string_view localPath, std::string_view folder);

} // namespace radovaru
