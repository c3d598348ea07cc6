#pragma once
// Opening a document with the desktop's default program. The program goes
// through documentOpener(), tests install a FakeDocumentOpener.

#include <string>
#include <vector>

namespace radovaru {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Opens an existing local file (absolute path); false when it could not start.
    virtual bool open(const std::string& localPath) = 0;
};

// xdg-open with the path as its one argument (no shell involved).
class XdgDocumentOpener : public DocumentOpener {
public:
    bool open(const std::string& localPath) override;
};


DocumentOpener& documentOpener();
void setDocumentOpener(DocumentOpener* opener);

// The message shown instead of starting a Windows program.
std::string windowsProgramMessage(const std::string& command);

// Opens a document named by a path (stored or local form, relative ones
// against the program folder). Empty does nothing; a missing file does
// nothing; a Windows program (".exe") cannot run here and the user is told.
// Errors are otherwise ignored.
void OpenDocument(const std::string& pathOrCommand);

} // namespace radovaru
