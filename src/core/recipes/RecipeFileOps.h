#pragma once
// Choosing, creating, backing up, rewriting and merging recipe files.
//
// Every rewrite streams the current file into a temporary file in the same
// folder and replaces the file by rename only when the new content is
// complete: on any failure the file is as it was and the user gets one
// message. Untouched lines are copied as the bytes they were.
//
// The operations take paths and record numbers and show their messages
// through dialogs(); the recipe window passes a function that refills its
// list and returns the number of rows.

#include <cstdint>
#include <functional>
#include <string>

namespace radovaru {

// What tells one version of a file from another: a rewrite by another
// program changes its size, its modification time or (a rename over it) its
// file number.
struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1; // -1: no such file
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStampOf(const std::string& localPath);

// The current recipe file and the record the editor shows.
struct RecipeFileState {
    std::string storedPath; // as in the FILE setting (Windows form, relative where possible)
    int currentRecord = -1; // record number shown in the editor, -1 for none
    // The file the recipe list was read from and its stamp at that moment:
    // record numbers are only valid for that version of the file.
    std::string listedPath;
    FileStamp listedStamp;
    std::uint64_t listedHash = 0; // of every byte the list was read from

    // Local path of the file (found without case when it exists).
    std::string localPath() const;
    // The name shown in the window caption ("RECIPE - " + this).
    std::string fileName() const;
};
RecipeFileState& recipeFile();

// Notes the version of `localPath` the list was read from: its stamp taken
// before the read and the hash of the bytes read.
void noteListedFile(const std::string& localPath, const FileStamp& before, std::uint64_t hash);
// The same for the file as it is now (reads it to hash it).
void noteListedFile(const std::string& localPath);
// Whether the current file is no longer the version the list was read from
// (false when no list was read from it).
bool listedFileChanged();
std::string changedOutsideMessage(const std::string& path);
std::string notCp932WriteMessage(const std::string& path);
// Whether the file is one a text editor saved as UTF-8 (valid UTF-8 with
// characters beyond ASCII), which read as CP932 would show garbage.
bool IsUtf8RecipeFile(const std::string& localPath);
// A UTF-8 recipe file is not opened: the message that says so.
std::string notCp932OpenMessage(const std::string& path);

// Refills the recipe list and returns its number of rows.
using ListRefresher = std::function<int()>;

// ---- start, switch, create, import

// Reads FILE (writing the default name when empty), falls back to the default
// file (made from sample.csv or the built-in samples) and copies the file to
// the backup folder as "RADOVARU" + yyyymmdd + ".csv". Returns the local path.
std::string OpenRecipeFileAtStart();
// Backup path for the clock's date.
std::string backupPathForToday();

enum class FileOpStatus { Done, Cancelled, Refused, Failed };

struct ImportCounts {
    int kept = 0;
    int added = 0;
    int updated = 0;
    int total() const { return kept + added + updated; }
};

struct FileOpResult {
    FileOpStatus status = FileOpStatus::Done;
    std::string message; // the message shown (empty when none)
    std::string path;    // the file switched to, created or imported
    int rows = 0;        // list rows after the refill
    ImportCounts counts; // import only
    bool done() const { return status == FileOpStatus::Done; }
};

FileOpResult SwitchRecipeFile(const ListRefresher& refresh = {});
FileOpResult CreateRecipeFile(const ListRefresher& refresh = {});
FileOpResult ImportRecipeFile(const ListRefresher& refresh = {});

// The steps after the dialogs, for callers that already have the answer.
FileOpResult SwitchRecipeFileTo(const std::string& chosenLocalPath, const ListRefresher& refresh = {});
FileOpResult CreateRecipeFileNamed(const std::string& name, const ListRefresher& refresh = {});
FileOpResult ImportRecipeFileFrom(const std::string& chosenLocalPath, const ListRefresher& refresh = {});

// The merge itself: current file `ownPath` merged with `importPath`, the
// result replacing `ownPath`. No dialogs; `error` holds the user's message.
enum class MergeStatus { Ok, CannotReadImport, NotCp932, CannotReadOwn, OwnNotCp932, WriteFailed };
// The user's message for each way an import can fail.
std::string mergeMessage(MergeStatus status, const std::string& ownPath, const std::string& importPath,
                         const std::string& reason = {});
MergeStatus MergeRecipeFiles(const std::string& ownPath, const std::string& importPath,
                             ImportCounts& counts, std::string* error = nullptr);

// ---- record rewrites (editor add, update, delete)

enum class RewriteStatus { Ok, NotFound, Unencodable, LineBreakInside, ReadFailed, WriteFailed, ChangedOutside, NotCp932 };

// What a rewrite that did not happen names in its message.
struct RewriteProblem {
    std::string reason;   // the system's words for a read or write failure
    int record = 0;       // NotFound: the record number looked for
    char32_t badChar = 0; // Unencodable: the first character CP932 cannot hold
};
// The user's message for each way a rewrite of `path` can fail.
std::string rewriteMessage(RewriteStatus status, const std::string& path, const RewriteProblem& problem);

struct RewriteResult {
    RewriteStatus status = RewriteStatus::Ok;
    int recordNumber = -1; // the new record's number (insert, update), -1 after delete
    std::string message;   // the user's message when not Ok
    bool ok() const { return status == RewriteStatus::Ok; }
};
using RecipeFileResult = RewriteResult;

// These work on the current recipe file and keep recipeFile().currentRecord
// right. When another program changed the file since the list was read,
// they write nothing and say so (ChangedOutside): the list must be read
// again. They show nothing: the editor command that runs them shows
// result.message (one message) when one fails; the file is then unchanged.
// Deletes record r. The current record number becomes -1.
RewriteResult DeleteRecord(int r);
// Inserts a record line (UTF-8, as FormatRecordLine gives it) before the
// first record whose sort key (RecordSortKey bytes) is greater than `sortKey`.
RewriteResult InsertRecord(const std::string& recordLine, const std::string& sortKey);
// Replaces record r by the line at its sorted place in one rewrite, so that
// a failure can never lose the record.
RewriteResult UpdateRecord(int r, const std::string& recordLine, const std::string& sortKey);
inline RewriteResult ReplaceRecord(int r, const std::string& recordLine, const std::string& sortKey)
{
    return UpdateRecord(r, recordLine, sortKey);
}

// The same on any file, without dialogs.
RewriteResult DeleteRecordIn(const std::string& localPath, int r);
RewriteResult InsertRecordIn(const std::string& localPath, const std::string& recordLine,
                             const std::string& sortKey);
RewriteResult UpdateRecordIn(const std::string& localPath, int r, const std::string& recordLine,
                             const std::string& sortKey);

// Test hook: called when a rewrite's new content is complete in its
// temporary file, before it replaces the recipe file.
using RecipeRewriteHook = void (*)(const std::string& targetPath);
void setRecipeRewriteHook(RecipeRewriteHook hook);

// Messages.
std::string switchedMessage(const std::string& path, int rows);
std::string importedMessage(const std::string& path, const ImportCounts& counts);
std::string alreadyLoadedMessage(const std::string& path);
extern const char* const kCreateTitle;
extern const char* const kCreatePrompt;
extern const char* const kNameLengthMessage;
extern const char* const kNameSymbolMessage;
extern const char* const kNameExistsMessage;
extern const char* const kRecipeFileFilter;
extern const char* const kImportFileFilter;

} // namespace radovaru
