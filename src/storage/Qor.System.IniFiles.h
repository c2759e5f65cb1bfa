// INI files: a document in memory that keeps what the file held, a file written through at once,
// a file buffered in memory, and the atomic save both use.
//
// The files are the standard INI layout that people edit by hand: "[Section]" lines followed by
// "Name=Value" lines. Section and value names compare without regard to ASCII case; the first of
// duplicate names is the one read. Text is UTF-8; a name or value that is not valid UTF-8 (a file
// saved in Latin-1) is read as Latin-1, so both spellings of a name are the same name. A file
// that begins with a UTF-16 byte-order mark (little or big endian, as Windows editors save) is
// read as UTF-16 (units that do not decode are replaced) and written back so; a UTF-8 byte-order
// mark is kept too. A rewrite
// keeps the other sections, keys, comments, blank lines and even lines that are no entries, byte
// for byte; only entries written since are new.
#pragma once

#include "Qor.Export.h"
#include "Qor.Platform.Classes.h"
#include "Qor.Platform.Exceptions.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

// Raised when an INI file cannot be saved or a name or value cannot be held by the format.
class QOR_EXPORT EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// An INI text in memory.
class QOR_EXPORT TQorIniDocument {
public:
    TQorIniDocument();
    ~TQorIniDocument();
    TQorIniDocument(const TQorIniDocument&) = delete;
    TQorIniDocument& operator=(const TQorIniDocument&) = delete;

    // Replaces the contents by Data. Never fails: lines that are no entries are kept as they are.
    void Load(const QByteArray& Data);
    // The text to write back: unchanged lines as loaded, each with its own line end; new lines
    // take the line end of the first line. The lines of a repeated section come after its first
    // part, where readers take them to be.
    QByteArray Save() const;

    // The first value Ident of Section, or nothing.
    std::optional<QString> Value(const QString& Section, const QString& Ident) const;
    // Sets Ident, replacing all duplicates of it; a new section is added at the end.
    // Raises EIniFileException when the format cannot hold the names or the value (see
    // CheckEntry).
    void SetValue(const QString& Section, const QString& Ident, const QString& Value);
    // Removes every value Ident of Section; false when there was none.
    bool DeleteKey(const QString& Section, const QString& Ident);

    // Section names and the value names of one section, in file order, duplicates once.
    QStringList Sections() const;
    QStringList Keys(const QString& Section) const;

    // Empty when an INI file can hold the entry; otherwise why not. A section name must not be
    // empty, hold "]" or a line break, or begin or end with blanks; a value name must not be
    // empty, hold "=" or a line break, begin with "[", ";" or "#", or begin or end with blanks; a
    // value must not hold a line break. Such names would read back as other names or break the
    // lines that follow. No text may hold half of a surrogate pair, which UTF-8 cannot encode.
    // Blanks around a value are not kept (INI readers drop them), as ever.
    static QString CheckEntry(const QString& Section, const QString& Ident, const QString& Value);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// Reads FileName. A missing file gives an empty text and true; a file that exists but cannot be
// read gives false and the reason in Error.
QOR_EXPORT bool ReadWholeFile(const QString& FileName, QByteArray& Data, QString& Error);

// Why a new file cannot be made in Folder: "the folder \"<folder>\" cannot be written
// (<reason>)", naming the nearest folder that exists when Folder does not; empty when it can.
QOR_EXPORT QString FolderWriteProblem(const QString& Folder);

// Writes Data to FileName atomically: a failed or interrupted save leaves the previous file
// whole. Raises EIniFileException "Cannot save \"<file>\": <reason>"; when the file's folder is
// what stops it, the reason is FolderWriteProblem's.
QOR_EXPORT void SaveFileAtomically(const QString& FileName, const QByteArray& Data);

// Holds the lock file "<file>.lock" beside FileName while it lives, so that another process's
// read, change and save of that file waits for this one's. A lock held by a live process is
// waited for up to Wait; one whose process is gone, or one that is empty or unreadable and older
// than a few seconds (left by a process killed while making it), is taken over. A lock file that
// cannot be made for any other reason (a folder that cannot be written) is no lock: the save
// that follows reports why it fails.
class QOR_EXPORT TQorFileLock {
public:
    // Raises EIniFileException "Cannot save \"<file>\": ..." when something that is no regular
    // file stands in the lock's place (at once, naming it), or when a live holder keeps the lock
    // for longer than Wait.
    TQorFileLock(const QString& FileName, std::chrono::milliseconds Wait);
    ~TQorFileLock();
    TQorFileLock(const TQorFileLock&) = delete;
    TQorFileLock& operator=(const TQorFileLock&) = delete;

    static QString LockFileName(const QString& FileName);

private:
    std::unique_ptr<QLockFile> FLock;
};

// How long a save waits for another process's save of the same file.
inline constexpr std::chrono::milliseconds IniFileLockWait{10000};

// The common face of the INI file objects and the registry stand-in: named values of sections.
class QOR_EXPORT TQorCustomIniFile : public TObject {
public:
    explicit TQorCustomIniFile(QString FileName) : FFileName(std::move(FileName)) {}

    const QString& FileName() const { return FFileName; }

    virtual std::optional<QString> ReadValue(const QString& Section, const QString& Ident) = 0;
    // Raises EIniFileException (or the registry's exception) when the value cannot be stored.
    virtual void WriteString(const QString& Section, const QString& Ident,
                             const QString& Value) = 0;
    virtual void DeleteKey(const QString& Section, const QString& Ident) = 0;
    // Writes what is held only in memory to the file; raises on failure.
    virtual void UpdateFile() = 0;
    // Raises what WriteString raises for a value that cannot be stored, with Problem as the
    // reason.
    [[noreturn]] virtual void RaiseCannotWrite(const QString& Section, const QString& Ident,
                                               const QString& Problem) const;

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default);
    bool ValueExists(const QString& Section, const QString& Ident);

private:
    QString FFileName;
};

// An INI file accessed directly: every read reads the file, every write rewrites it at once.
// A write holds the lock file "<file>.lock" (TQorFileLock) from its read to its save, so that
// processes writing the same file at once keep each other's values.
class QOR_EXPORT TQorIniFile : public TQorCustomIniFile {
public:
    explicit TQorIniFile(QString FileName);

    std::optional<QString> ReadValue(const QString& Section, const QString& Ident) override;
    // Raises EIniFileException when the file exists but cannot be read (it is left alone),
    // cannot be saved, stays locked by another process for 10 seconds, or has something that is
    // no regular file in the place of its lock file.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    // Every write is on disk already.
    void UpdateFile() override {}

protected:
    // Loads the file into Document; false (with the reason) when it exists but cannot be read.
    bool LoadInto(TQorIniDocument& Document, QString& Error) const;
    void Rewrite(const std::function<bool(TQorIniDocument&)>& Change);
};

// An INI file read once into memory; writes change the memory copy, and UpdateFile brings the
// changes to the file. A file that exists but cannot be read is never overwritten: UpdateFile
// raises instead.
class QOR_EXPORT TQorMemIniFile : public TQorCustomIniFile {
public:
    explicit TQorMemIniFile(QString FileName);

    std::optional<QString> ReadValue(const QString& Section, const QString& Ident) override;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    void DeleteKey(const QString& Section, const QString& Ident) override;
    // Merges into the file as it is now: under the lock of the direct file, the file is read
    // again and only the entries changed since it was read here are applied to it (a value that
    // differs from the one read, a new entry, a deletion; a value written back as it was read
    // changes nothing). Whatever another program or a hand edit put into the file meanwhile is
    // kept byte for byte; on an entry both changed, this later save wins. Creates the file when
    // missing; writes nothing when nothing changed. The memory copy then holds the merged file.
    // Raises EIniFileException; the changes are kept, so a later call can still save them.
    void UpdateFile() override;

private:
    // An entry changed in memory: its value as read and as it stands (none: deleted).
    struct TChange {
        QString Section;
        QString Ident;
        std::optional<QString> Read;
        std::optional<QString> Now;
    };
    TChange& Change(const QString& Section, const QString& Ident);

    TQorIniDocument FDocument;
    std::vector<TChange> FChanges;            // in the order first changed
    QHash<QString, std::size_t> FChangeIndex; // folded section and name to change
};
