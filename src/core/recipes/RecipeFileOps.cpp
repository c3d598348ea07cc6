#include "core/recipes/RecipeFileOps.h"

#include "core/platform/Text.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Clock.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/platform/Paths.h"
#include "core/recipes/RecipeRecord.h"
#include "core/base/FileDialog.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace radovaru {

const char* const kCreateTitle = "新規レシピファイル作成";
const char* const kCreatePrompt =
    "新しく作成するレシピファイル名を指定してください。\r\n\r\n（ファイル名は英字8文字以下でお願いします）";
const char* const kNameLengthMessage = "レシピファイル名は英数字２～８文字にしてください。";
const char* const kNameSymbolMessage = "レシピファイル名に記号(./\\等)は使わないでください。";
const char* const kNameExistsMessage =
    "すでに同じ名前のレシピファイルがあります。\r\n違うレシピファイル名を指定してください\r\n";
const char* const kRecipeFileFilter = "ＣＳＶ (*.csv)|*.csv|全て (*.*)|*.*||";
const char* const kImportFileFilter =
    "CSVファイル (*.csv)|*.csv|テキスト (*.csv;*.txt)|*.csv;*.txt|全て (*.*)|*.*||";

namespace {

const std::string kLineEnd = "\r\n";
RecipeRewriteHook g_rewriteHook = nullptr;

bool isFile(const std::string& local) { return !local.empty() && QFileInfo(toQString(local)).isFile(); }

std::string defaultFileName() { return programGlobals().programName + ".csv"; }

std::string programFolder()
{
    std::string f = programGlobals().programFolder;
    return f.empty() ? QDir::currentPath().toStdString() + "/" : f;
}

std::string encodedOrEmpty(const std::string& utf8) { return encodeCp932(utf8).bytes; }

// Commits a writer with the rewrite hook in place, as the settings file does.
bool commitWithHook(AtomicFileWriter& out)
{
    setAtomicCommitHook(g_rewriteHook);
    bool ok = out.commit();
    setAtomicCommitHook(nullptr);
    return ok;
}

bool writeNewFile(const std::string& local, const std::string& bytes, std::string* error)
{
    AtomicFileWriter out(local);
    bool ok = out.open() && out.write(bytes) && commitWithHook(out);
    if (!ok && error)
        *error = out.errorString();
    return ok;
}

bool copyFileAtomically(const std::string& from, const std::string& to)
{
    QFile in(toQString(from));
    if (!QFileInfo(toQString(from)).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    AtomicFileWriter out(to);
    if (!out.open())
        return false;
    char buf[1 << 16];
    for (;;) {
        qint64 n = in.read(buf, sizeof buf);
        if (n < 0)
            return false; // the writer's destructor drops the temporary file
        if (n == 0)
            break;
        if (!out.write(std::string_view(buf, static_cast<std::size_t>(n))))
            return false;
    }
    return out.commit();
}

std::string newFileContent(bool withSamples)
{
    std::string text;
    for (const char* h : kAuthorHeaderLines)
        text += std::string(h) + kLineEnd;
    text += std::string(kColumnHeaderLine) + kLineEnd;
    if (withSamples)
        for (const char* s : kSampleRecordLines)
            text += std::string(s) + kLineEnd;
    return encodedOrEmpty(text);
}

int countRecords(const std::string& local)
{
    RecipeFileReader in(local);
    RecipeRecord r;
    int n = 0;
    while (in.nextRecord(r))
        ++n;
    return n;
}

int refreshList(const ListRefresher& refresh)
{
    return refresh ? refresh() : countRecords(recipeFile().localPath());
}

void warn(const std::string& text)
{
    dialogs().message(text, programGlobals().programName, MsgIcon::Exclamation, MsgButtons::Ok);
}

void inform(const std::string& text)
{
    dialogs().message(text, programGlobals().programName, MsgIcon::None, MsgButtons::Ok);
}

std::string absoluteUpper(const std::string& local)
{
    return asciiUpper(QDir::cleanPath(QFileInfo(toQString(local)).absoluteFilePath()).toStdString());
}

bool sameFile(const std::string& a, const std::string& b)
{
    if (absoluteUpper(a) == absoluteUpper(b))
        return true;
    QString ca = QFileInfo(toQString(a)).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(toQString(b)).canonicalFilePath();
}

// Whether bytes are valid UTF-8 and contain at least one multi-byte character.
void scanUtf8(std::string_view s, bool& valid, bool& multibyte)
{
    if (!isValidUtf8(s)) {
        valid = false;
        return;
    }
    multibyte = multibyte || std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string mergeKeyOfRaw(const std::string& raw, bool* ok)
{
    RecipeRecord r;
    SplitRecordLine(decodeCp932(raw, ok), r);
    return RecordMergeKey(r);
}

std::string sortKeyOfRaw(const std::string& raw)
{
    RecipeRecord r;
    SplitRecordLine(decodeCp932(raw), r);
    return RecordSortKey(r);
}

} // namespace

// A file that a text editor saved as UTF-8: valid UTF-8 throughout, with
// characters beyond ASCII. Read as CP932 it would list and print garbage.
bool IsUtf8RecipeFile(const std::string& path)
{
    RecipeFileReader in(path);
    bool utf8 = true;
    bool multibyte = false;
    RecipeLine line;
    while (utf8 && in.nextLine(line))
        scanUtf8(line.raw, utf8, multibyte);
    return utf8 && multibyte;
}

// ---------------------------------------------------------------- state

RecipeFileState& recipeFile()
{
    static RecipeFileState state;
    return state;
}

std::string RecipeFileState::localPath() const
{
    if (storedPath.empty())
        return {};
    std::string local = LocalPath(storedPath);
    std::string found = ShortPathName(local);
    return found.empty() ? local : found;
}

std::string RecipeFileState::fileName() const
{
    std::size_t cut = storedPath.find_last_of("\\/");
    return cut == std::string::npos ? storedPath : storedPath.substr(cut + 1);
}

void setRecipeRewriteHook(RecipeRewriteHook hook) { g_rewriteHook = hook; }

FileStamp fileStampOf(const std::string& localPath)
{
    FileStamp stamp;
    struct stat st;
    if (localPath.empty() || ::stat(localPath.c_str(), &st) != 0)
        return stamp;
    stamp.device = static_cast<unsigned long long>(st.st_dev);
    stamp.inode = static_cast<unsigned long long>(st.st_ino);
    stamp.size = static_cast<long long>(st.st_size);
    stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return stamp;
}

void noteListedFile(const std::string& localPath, const FileStamp& before, std::uint64_t hash)
{
    RecipeFileState& state = recipeFile();
    state.listedPath = localPath;
    state.listedStamp = before;
    state.listedHash = hash;
}

void noteListedFile(const std::string& localPath)
{
    const FileStamp before = fileStampOf(localPath);
    RecipeFileReader in(localPath);
    RecipeLine line;
    while (in.nextLine(line)) {}
    noteListedFile(localPath, before, in.contentHash());
}

bool listedFileChanged()
{
    const RecipeFileState& state = recipeFile();
    const std::string path = state.localPath();
    return !state.listedPath.empty() && state.listedPath == path && fileStampOf(path) != state.listedStamp;
}

std::string changedOutsideMessage(const std::string& path)
{
    return "レシピファイル「" + path + "」は、一覧を読み込んだ後に他のプログラムによって変更されました。"
           + kLineEnd + "何も書き込んでいません。一覧を読み込み直します。";
}

std::string notCp932WriteMessage(const std::string& path)
{
    return "レシピファイル「" + path + "」はシフトJIS（CP932）のファイルではないため、書き込めません。"
           + kLineEnd + "ファイルは変更前のままです。";
}

std::string notCp932OpenMessage(const std::string& path)
{
    return "レシピファイル「" + path + "」はシフトJIS（CP932）のファイルではないため、開けません。" + kLineEnd
           + "文字コードをシフトJISにして保存し直してから開いてください。";
}

// ---------------------------------------------------------------- messages

std::string switchedMessage(const std::string& path, int rows)
{
    return "レシピファイルを読み込みました" + kLineEnd + "「" + path + "」" + kLineEnd + kLineEnd
           + "    レシピ数：" + std::to_string(rows) + kLineEnd;
}

std::string importedMessage(const std::string& path, const ImportCounts& c)
{
    return "レシピファイルをインポートしました" + kLineEnd + "「" + path + "」" + kLineEnd + kLineEnd
           + "    追加レシピ数：" + std::to_string(c.added) + kLineEnd
           + "    更新レシピ数：" + std::to_string(c.updated) + kLineEnd
           + "    合計レシピ数：" + std::to_string(c.total()) + kLineEnd;
}

std::string alreadyLoadedMessage(const std::string& path) { return "「" + path + "」は既に読み込み済です"; }

namespace {

std::string rewriteFailedMessage(const std::string& path, const std::string& reason)
{
    return "レシピファイル「" + path + "」に書き込めませんでした。" + kLineEnd
           + "ファイルは変更前のままです。" + (reason.empty() ? "" : kLineEnd + reason);
}

} // namespace

std::string rewriteMessage(RewriteStatus status, const std::string& path, const RewriteProblem& problem)
{
    switch (status) {
    case RewriteStatus::Ok: return {};
    case RewriteStatus::NotFound:
        return "レシピ（" + std::to_string(problem.record) + "行目）が見つかりません。";
    case RewriteStatus::Unencodable: return unencodableMessage(problem.badChar);
    case RewriteStatus::LineBreakInside: return "レシピに改行文字が含まれているため保存できません。";
    case RewriteStatus::ReadFailed:
        return "レシピファイル「" + path + "」を読み込めませんでした。"
               + (problem.reason.empty() ? "" : kLineEnd + problem.reason);
    case RewriteStatus::WriteFailed: return rewriteFailedMessage(path, problem.reason);
    case RewriteStatus::ChangedOutside: return changedOutsideMessage(path);
    case RewriteStatus::NotCp932: return notCp932WriteMessage(path);
    }
    return {};
}

std::string mergeMessage(MergeStatus status, const std::string& ownPath, const std::string& importPath,
                         const std::string& reason)
{
    switch (status) {
    case MergeStatus::Ok: return {};
    case MergeStatus::CannotReadImport:
        return "「" + importPath + "」を読み込めませんでした。" + (reason.empty() ? "" : kLineEnd + reason);
    case MergeStatus::NotCp932:
        return "「" + importPath + "」はシフトJIS（CP932）のレシピファイルではないため、インポートできません。";
    case MergeStatus::CannotReadOwn:
        return "レシピファイル「" + ownPath + "」を読み込めませんでした。" + (reason.empty() ? "" : kLineEnd + reason);
    case MergeStatus::OwnNotCp932: return notCp932WriteMessage(ownPath);
    case MergeStatus::WriteFailed: return rewriteFailedMessage(ownPath, reason);
    }
    return {};
}

// ---------------------------------------------------------------- start

std::string backupPathForToday()
{
    std::string folder = programGlobals().backupFolder.empty() ? programFolder() + "bak/" : programGlobals().backupFolder;
    return folder + programGlobals().programName
           + appClock().now().date().toString(QStringLiteral("yyyyMMdd")).toStdString() + ".csv";
}

std::string OpenRecipeFileAtStart()
{
    RecipeFileState& state = recipeFile();
    state.currentRecord = -1;
    std::string file = trimSpaces(ReadSetting("", "FILE"));
    if (file.empty()) {
        file = defaultFileName();
        WriteSetting("", "FILE", file);
    }
    state.storedPath = file;
    if (!isFile(ShortPathName(LocalPath(file)))) {
        // FILE stays as it is: the fallback repeats until the user chooses a file.
        state.storedPath = defaultFileName();
        if (!isFile(ShortPathName(LocalPath(state.storedPath)))) {
            std::string target = LocalPath(state.storedPath);
            std::string sample = ShortPathName(LocalPath("sample.csv"));
            if (isFile(sample))
                copyFileAtomically(sample, target);
            else
                writeNewFile(target, newFileContent(true), nullptr);
        }
    }
    std::string local = state.localPath();
    if (isFile(local)) {
        // Errors are ignored: a read-only backup folder must not stop the start.
        std::string backup = backupPathForToday();
        QDir().mkpath(toQString(FolderOf(backup)));
        copyFileAtomically(local, backup);
    }
    return local;
}

// ---------------------------------------------------------------- switch

FileOpResult SwitchRecipeFile(const ListRefresher& refresh)
{
    std::string chosen = FileDialog(true, nullptr, programFolder(), "", "レシピファイルの切替え",
                                    kRecipeFileFilter);
    return SwitchRecipeFileTo(chosen, refresh);
}

FileOpResult SwitchRecipeFileTo(const std::string& chosen, const ListRefresher& refresh)
{
    FileOpResult result;
    if (chosen.empty() || !isFile(chosen)) {
        result.status = FileOpStatus::Cancelled;
        return result;
    }
    // The file the list shows stays: a UTF-8 file is not turned into garbage.
    if (IsUtf8RecipeFile(chosen)) {
        result.status = FileOpStatus::Refused;
        result.message = notCp932OpenMessage(chosen);
        warn(result.message);
        return result;
    }
    std::string stored = StoredPath(chosen);
    SettingsWriteResult w = WriteSetting("", "FILE", stored);
    if (!w.ok()) {
        result.status = FileOpStatus::Failed;
        result.message = w.message;
        warn(w.message);
        return result;
    }
    RecipeFileState& state = recipeFile();
    state.storedPath = stored;
    state.currentRecord = -1;
    result.path = stored;
    result.rows = refreshList(refresh);
    result.message = switchedMessage(stored, result.rows);
    inform(result.message);
    return result;
}

// ---------------------------------------------------------------- create

FileOpResult CreateRecipeFile(const ListRefresher& refresh)
{
    std::optional<std::string> name = dialogs().input(kCreatePrompt, kCreateTitle, "");
    if (!name || name->empty()) {
        FileOpResult result;
        result.status = FileOpStatus::Cancelled;
        return result;
    }
    return CreateRecipeFileNamed(*name, refresh);
}

FileOpResult CreateRecipeFileNamed(const std::string& name, const ListRefresher& refresh)
{
    FileOpResult result;
    auto refuse = [&result](const std::string& text) {
        result.status = FileOpStatus::Refused;
        result.message = text;
        warn(text);
        return result;
    };
    if (name.empty()) {
        result.status = FileOpStatus::Cancelled;
        return result;
    }
    std::size_t n = charCount(name);
    if (n < 2 || n > 8)
        return refuse(kNameLengthMessage);
    if (name.find_first_of(".\\/:") != std::string::npos)
        return refuse(kNameSymbolMessage);
    Cp932Encoding enc = encodeCp932(name);
    if (!enc.ok)
        return refuse(unencodableMessage(enc.badChar));
    if (name.find('\0') != std::string::npos)
        return refuse(kNameSymbolMessage);

    std::string stored = ".\\" + name + "\\" + name + ".csv";
    if (!ShortPathName(LocalPath(stored)).empty())
        return refuse(kNameExistsMessage);

    // A folder of that name in another case serves, as it would on Windows.
    std::string folder = ShortPathName(programFolder() + name);
    if (folder.empty()) {
        folder = programFolder() + name;
        QDir().mkpath(toQString(folder));
    }
    std::string local = folder + "/" + name + ".csv";
    std::string error;
    if (!writeNewFile(local, newFileContent(false), &error)) {
        result.status = FileOpStatus::Failed;
        result.message = "レシピファイル「" + stored + "」を作成できませんでした。"
                         + (error.empty() ? "" : kLineEnd + error);
        warn(result.message);
        return result;
    }
    RecipeFileState& state = recipeFile();
    state.storedPath = stored;
    state.currentRecord = -1;
    SettingsWriteResult w = WriteSetting("", "FILE", stored);
    if (!w.ok())
        warn(w.message);
    result.path = stored;
    result.rows = refreshList(refresh);
    return result;
}

// ---------------------------------------------------------------- import

FileOpResult ImportRecipeFile(const ListRefresher& refresh)
{
    std::string chosen = FileDialog(true, nullptr, programFolder(), "", "レシピのインポート",
                                    kImportFileFilter);
    return ImportRecipeFileFrom(chosen, refresh);
}

FileOpResult ImportRecipeFileFrom(const std::string& chosen, const ListRefresher& refresh)
{
    FileOpResult result;
    if (chosen.empty()) {
        result.status = FileOpStatus::Cancelled;
        return result;
    }
    std::string own = recipeFile().localPath();
    if (sameFile(chosen, own)) {
        result.status = FileOpStatus::Refused;
        result.message = alreadyLoadedMessage(chosen);
        warn(result.message);
        return result;
    }
    std::string error;
    MergeStatus m = MergeRecipeFiles(own, chosen, result.counts, &error);
    if (m != MergeStatus::Ok) {
        result.status = FileOpStatus::Failed;
        result.message = error;
        warn(error);
        return result;
    }
    recipeFile().currentRecord = -1;
    result.path = chosen;
    result.rows = refreshList(refresh);
    result.message = importedMessage(chosen, result.counts);
    inform(result.message);
    return result;
}

namespace {

// One side of the merge: the current line and its key; ended sorts last.
struct MergeSide {
    MergeSide(RecipeFileReader& reader, bool fromImport) : in(reader), imported(fromImport) {}
    RecipeFileReader& in;
    bool imported;
    bool ended = false;
    bool badCp932 = false;
    bool utf8 = true;
    bool multibyte = false;
    RecipeLine line;
    std::string key;

    void checkText(const std::string& raw)
    {
        if (utf8)
            scanUtf8(raw, utf8, multibyte);
        if (!imported)
            return;
        bool ok = true;
        decodeCp932(raw, &ok);
        badCp932 = badCp932 || !ok;
    }
    void advance()
    {
        if (ended || !in.nextLine(line)) {
            ended = true;
            return;
        }
        bool ok = true;
        key = mergeKeyOfRaw(line.raw, &ok);
        if (imported)
            badCp932 = badCp932 || !ok;
        if (utf8)
            scanUtf8(line.raw, utf8, multibyte);
    }
};

} // namespace

MergeStatus MergeRecipeFiles(const std::string& ownPath, const std::string& importPath,
                             ImportCounts& counts, std::string* error)
{
    counts = {};
    auto fail = [&](MergeStatus s, const std::string& reason = {}) {
        if (error)
            *error = mergeMessage(s, ownPath, importPath, reason);
        return s;
    };
    // Only a regular file: a device or a pipe named here must not hang the program.
    if (!isFile(importPath))
        return fail(MergeStatus::CannotReadImport);
    RecipeFileReader imp(importPath);
    if (!imp.isOpen())
        return fail(MergeStatus::CannotReadImport, imp.errorString());
    bool ownExists = QFileInfo::exists(toQString(ownPath));
    RecipeFileReader own(ownExists ? ownPath : std::string());
    if (ownExists && !own.isOpen())
        return fail(MergeStatus::CannotReadOwn, own.errorString());

    AtomicFileWriter out(ownPath);
    if (!out.open())
        return fail(MergeStatus::WriteFailed, out.errorString());

    MergeSide a(own, false);
    MergeSide b(imp, true);

    // Header lines at the top of the own file; its column header line is dropped.
    std::unordered_set<std::string> remembered;
    RecipeLine line;
    while (a.in.nextLine(line) && line.kind == RecipeLineKind::Header) {
        a.checkText(line.raw);
        out.write(line.raw);
        out.write(kLineEnd);
        remembered.insert(trimSpaces(line.raw));
    }
    // The imported file's header lines that the own file does not have yet.
    line = {}; // an empty imported file must not be judged by the own file's last line
    while (b.in.nextLine(line) && line.kind == RecipeLineKind::Header) {
        b.checkText(line.raw);
        if (remembered.count(trimSpaces(line.raw)))
            continue;
        out.write(line.raw);
        out.write(kLineEnd);
    }
    b.checkText(line.raw); // the imported column header line
    out.write(encodedOrEmpty(kColumnHeaderLine));
    out.write(kLineEnd);

    // Every later line takes part in the merge, "@" lines included.
    a.advance();
    b.advance();
    while (!(a.ended && b.ended)) {
        if (b.badCp932)
            break;
        bool aFirst = b.ended || (!a.ended && a.key < b.key);
        bool bFirst = !aFirst && (a.ended || b.key < a.key);
        if (aFirst) {
            out.write(a.line.raw);
            out.write(kLineEnd);
            ++counts.kept;
            a.advance();
        } else if (bFirst) {
            out.write(b.line.raw);
            out.write(kLineEnd);
            ++counts.added;
            b.advance();
        } else {
            a.advance(); // the own record is replaced by the imported one
            out.write(b.line.raw);
            out.write(kLineEnd);
            ++counts.updated;
            b.advance();
        }
    }
    if (b.badCp932 || (b.utf8 && b.multibyte)) {
        counts = {};
        return fail(MergeStatus::NotCp932);
    }
    if (a.utf8 && a.multibyte) {
        counts = {};
        return fail(MergeStatus::OwnNotCp932);
    }
    if (imp.readError()) {
        counts = {};
        return fail(MergeStatus::CannotReadImport);
    }
    if (own.readError()) {
        counts = {};
        return fail(MergeStatus::CannotReadOwn);
    }
    if (!commitWithHook(out)) {
        counts = {};
        return fail(MergeStatus::WriteFailed, out.errorString());
    }
    return MergeStatus::Ok;
}

// ---------------------------------------------------------------- rewrites

namespace {

// One pass over the file: drops record `remove` (0: none) and puts `newLine`
// (CP932 bytes, no line end; empty: none) before the first record whose sort
// key is greater than `key`.
// The version of the file a rewrite of the current file must find.
struct ListedVersion {
    FileStamp stamp;
    std::uint64_t hash = 0;
};

RewriteResult rewriteRecords(const std::string& path, int remove, const std::string& newLine,
                             const std::string& key, bool insert, const ListedVersion* expected = nullptr,
                             std::uint64_t* writtenHash = nullptr)
{
    RewriteResult result;
    auto fail = [&result, &path](RewriteStatus s, const std::string& reason) {
        result.status = s;
        result.recordNumber = -1;
        result.message = rewriteMessage(s, path, {reason});
        return result;
    };
    auto changed = [&result, &path] {
        result.status = RewriteStatus::ChangedOutside;
        result.recordNumber = -1;
        result.message = rewriteMessage(result.status, path, {});
        return result;
    };
    if (!isFile(path))
        return fail(RewriteStatus::ReadFailed, "");
    if (expected && fileStampOf(path) != expected->stamp)
        return changed();
    RecipeFileReader in(path);
    if (!in.isOpen())
        return fail(RewriteStatus::ReadFailed, in.errorString());
    AtomicFileWriter file(path);
    if (!file.open())
        return fail(RewriteStatus::WriteFailed, file.errorString());
    // Every byte written also goes into the hash of the new version.
    ContentHash written;
    struct Out {
        AtomicFileWriter& file;
        ContentHash& hash;
        void write(std::string_view b)
        {
            file.write(b);
            hash.add(b);
        }
    } out{file, written};

    const std::string columnHeader = encodedOrEmpty(kColumnHeaderLine);
    bool sawColumnHeader = false;
    bool removed = false;
    bool inserted = !insert;
    int next = 1; // number of the next non-"@" line written
    bool utf8 = true; // so far every line is valid UTF-8 ...
    bool multibyte = false; // ... and some hold characters beyond ASCII
    RecipeLine line;
    while (in.nextLine(line)) {
        if (utf8)
            scanUtf8(line.raw, utf8, multibyte);
        switch (line.kind) {
        case RecipeLineKind::Header:
            out.write(line.raw);
            break;
        case RecipeLineKind::ColumnHeader:
            out.write(columnHeader);
            sawColumnHeader = true;
            next = 2;
            break;
        case RecipeLineKind::Record:
            if (line.recordNumber == remove) {
                removed = true;
                continue;
            }
            if (!inserted && sortKeyOfRaw(line.raw) > key) {
                out.write(newLine);
                out.write(kLineEnd);
                result.recordNumber = next++;
                inserted = true;
            }
            out.write(line.raw);
            ++next;
            break;
        }
        out.write(kLineEnd);
    }
    if (in.readError())
        return fail(RewriteStatus::ReadFailed, in.errorString());
    // A UTF-8 file would get CP932 lines: a file in two encodings.
    if (utf8 && multibyte) {
        result.status = RewriteStatus::NotCp932;
        result.recordNumber = -1;
        result.message = rewriteMessage(result.status, path, {});
        return result;
    }
    if (remove > 0 && !removed) {
        result.status = RewriteStatus::NotFound;
        result.message = rewriteMessage(result.status, path, {{}, remove});
        return result;
    }
    if (!inserted) {
        if (!sawColumnHeader) {
            // Without it the new record would be read as the column header line.
            out.write(columnHeader);
            out.write(kLineEnd);
            next = 2;
        }
        out.write(newLine);
        out.write(kLineEnd);
        result.recordNumber = next;
    }
    // The bytes read must be the ones the list came from, and nobody may
    // have written while this pass read.
    if (expected && (in.contentHash() != expected->hash || fileStampOf(path) != expected->stamp))
        return changed();
    if (!commitWithHook(file))
        return fail(RewriteStatus::WriteFailed, file.errorString());
    if (writtenHash)
        *writtenHash = written.value();
    return result;
}

bool encodeLine(const std::string& recordLine, std::string& bytes, RewriteResult& result)
{
    std::string_view l = recordLine;
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
        l.remove_suffix(1);
    Cp932Encoding e = encodeCp932(l);
    if (!e.ok) {
        result.status = RewriteStatus::Unencodable;
        result.message = rewriteMessage(result.status, {}, {{}, 0, e.badChar});
        return false;
    }
    if (e.bytes.find_first_of("\r\n") != std::string::npos) {
        // A line break inside would split the record in two.
        result.status = RewriteStatus::LineBreakInside;
        result.message = rewriteMessage(result.status, {}, {});
        return false;
    }
    bytes = std::move(e.bytes);
    return true;
}

// The version the current file must still be, when the list was read from it.
std::optional<ListedVersion> listedVersionOf(const std::string& path)
{
    const RecipeFileState& state = recipeFile();
    if (state.listedPath.empty() || state.listedPath != path)
        return std::nullopt;
    return ListedVersion{state.listedStamp, state.listedHash};
}

// Runs a rewrite of the current file against the listed version; the new
// content becomes the listed version, as the list is refilled from it.
template <typename Pass>
RewriteResult onCurrentFile(bool deleting, Pass pass)
{
    RecipeFileState& state = recipeFile();
    const std::string path = state.localPath();
    const std::optional<ListedVersion> listed = listedVersionOf(path);
    std::uint64_t written = 0;
    RewriteResult r = pass(path, listed ? &*listed : nullptr, &written);
    if (r.ok()) {
        state.currentRecord = deleting ? -1 : r.recordNumber;
        if (listed)
            noteListedFile(path, fileStampOf(path), written);
    } else if (r.status == RewriteStatus::ChangedOutside) {
        state.currentRecord = -1; // its number may name another recipe now
    }
    return r;
}

} // namespace

namespace {

RewriteResult deleteIn(const std::string& localPath, int r, const ListedVersion* expected = nullptr,
                       std::uint64_t* written = nullptr)
{
    if (r < 2) {
        RewriteResult result;
        result.status = RewriteStatus::NotFound;
        result.message = rewriteMessage(result.status, localPath, {{}, r});
        return result;
    }
    RewriteResult result = rewriteRecords(localPath, r, {}, {}, false, expected, written);
    result.recordNumber = -1;
    return result;
}

RewriteResult insertIn(const std::string& localPath, const std::string& recordLine,
                       const std::string& sortKey, const ListedVersion* expected = nullptr,
                       std::uint64_t* written = nullptr)
{
    RewriteResult result;
    std::string bytes;
    if (!encodeLine(recordLine, bytes, result))
        return result;
    return rewriteRecords(localPath, 0, bytes, sortKey, true, expected, written);
}

RewriteResult updateIn(const std::string& localPath, int r, const std::string& recordLine,
                       const std::string& sortKey, const ListedVersion* expected = nullptr,
                       std::uint64_t* written = nullptr)
{
    RewriteResult result;
    std::string bytes;
    if (!encodeLine(recordLine, bytes, result))
        return result;
    return rewriteRecords(localPath, r < 2 ? 0 : r, bytes, sortKey, true, expected, written);
}

} // namespace

RewriteResult DeleteRecordIn(const std::string& localPath, int r) { return deleteIn(localPath, r); }

RewriteResult InsertRecordIn(const std::string& localPath, const std::string& recordLine,
                             const std::string& sortKey)
{
    return insertIn(localPath, recordLine, sortKey);
}

RewriteResult UpdateRecordIn(const std::string& localPath, int r, const std::string& recordLine,
                             const std::string& sortKey)
{
    return updateIn(localPath, r, recordLine, sortKey);
}

RewriteResult DeleteRecord(int r)
{
    return onCurrentFile(true, [&](const std::string& path, const ListedVersion* v, std::uint64_t* w) {
        return deleteIn(path, r, v, w);
    });
}

RewriteResult InsertRecord(const std::string& recordLine, const std::string& sortKey)
{
    return onCurrentFile(false, [&](const std::string& path, const ListedVersion* v, std::uint64_t* w) {
        return insertIn(path, recordLine, sortKey, v, w);
    });
}

RewriteResult UpdateRecord(int r, const std::string& recordLine, const std::string& sortKey)
{
    return onCurrentFile(false, [&](const std::string& path, const ListedVersion* v, std::uint64_t* w) {
        return updateIn(path, r, recordLine, sortKey, v, w);
    });
}

} // namespace radovaru
