#include "Qor.System.IniFiles.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

// Header-only use without a character converter: the text stays UTF-8 bytes, and names compare
// with ASCII case folding only, independently of the C library's locale.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <chrono>
#include <string>

// SimpleIni drops what it does not parse (comments at the end, lines that are no entries, text
// after a NUL byte) and lays out the rest its own way. So the loaded text is prepared first:
// every line that is not an entry becomes a "raw" comment line that SimpleIni carries along
// with the entry after it, a sentinel section at the end keeps the comments there, and each entry
// is handed over in its plain form. Saving undoes this: raw lines come back byte for byte, the
// entries that were loaded get their original lines back while their values are unchanged, and
// SimpleIni's own blank lines are dropped.
namespace {

using TIni = CSimpleIniA;

// A raw line: the marker, then the line with "%", NUL and CR escaped.
constexpr char RawMark[] = ";\x01";
// The sentinel section. Genuine section lines holding \x01 are raw, so it cannot clash.
constexpr char Sentinel[] = "\x01";
constexpr char Bom[] = "\xEF\xBB\xBF";

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

QByteArray TrimmedRight(QByteArray Text)
{
    qsizetype End = Text.size();
    while (End > 0 && IsBlank(Text[End - 1]))
        --End;
    Text.truncate(End);
    return Text;
}

// ASCII case folding, as SimpleIni compares names.
QByteArray Folded(QByteArray Text)
{
    for (char& C : Text)
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    return Text;
}

QByteArray RawLine(const QByteArray& Line)
{
    QByteArray Result(RawMark);
    for (const char C : Line) {
        if (C == '%')
            Result += "%25";
        else if (C == '\0')
            Result += "%00";
        else if (C == '\r')
            Result += "%0D";
        else
            Result += C;
    }
    return Result;
}

QByteArray UnRawLine(QByteArrayView Escaped)
{
    QByteArray Result;
    Result.reserve(Escaped.size());
    for (qsizetype I = 0; I < Escaped.size(); ++I) {
        if (Escaped[I] == '%' && I + 2 < Escaped.size()) {
            Result += static_cast<char>(QByteArray(Escaped.data() + I + 1, 2).toInt(nullptr, 16));
            I += 2;
        } else {
            Result += Escaped[I];
        }
    }
    return Result;
}

enum TLineKind : std::uint8_t { lkRaw, lkSection, lkEntry };

// How SimpleIni would read Line. For a section Name is its name; for an entry Name is the plain
// "key=value" form that SimpleIni writes back.
TLineKind Classify(const QByteArray& Line, QByteArray& Name)
{
    if (Line.contains('\0') || Line.contains('\r'))
        return lkRaw;
    qsizetype Start = 0;
    while (Start < Line.size() && IsBlank(Line[Start]))
        ++Start;
    if (Start == Line.size() || Line[Start] == ';' || Line[Start] == '#')
        return lkRaw;
    if (Line[Start] == '[') {
        qsizetype NameStart = Start + 1;
        while (NameStart < Line.size() && IsBlank(Line[NameStart]))
            ++NameStart;
        const qsizetype Close = Line.indexOf(']', NameStart);
        if (Close < 0)
            return lkRaw;
        Name = TrimmedRight(Line.mid(NameStart, Close - NameStart));
        // An empty name would merge into the entries above the first section.
        if (Name.isEmpty() || Name.contains('\x01'))
            return lkRaw;
        return lkSection;
    }
    const qsizetype Equals = Line.indexOf('=', Start);
    if (Equals <= Start)
        return lkRaw;
    qsizetype ValueStart = Equals + 1;
    while (ValueStart < Line.size() && IsBlank(Line[ValueStart]))
        ++ValueStart;
    Name = TrimmedRight(Line.mid(Start, Equals - Start)) + '=' + TrimmedRight(Line.mid(ValueStart));
    return lkEntry;
}

// The key of an entry line in the table of original lines: section and name folded, the value
// exact, since SimpleIni writes every duplicate under the first one's spelling.
QByteArray EntryKey(const QByteArray& FoldedSection, const QByteArray& Plain)
{
    const qsizetype Equals = Plain.indexOf('=');
    return FoldedSection + '\n' + Folded(Plain.left(Equals)) + Plain.mid(Equals);
}

QString DecodeText(const char* Bytes)
{
    const QByteArrayView View(Bytes);
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString Text = Decoder(View);
    if (!Decoder.hasError())
        return Text;
    return QString::fromLatin1(View);
}

// The bytes a name listed by DecodeText can be held under: its UTF-8 form, and its Latin-1 form
// when that is no valid UTF-8 (a name from a Latin-1 file). Without the second, a name that
// Sections or Keys lists could not be read, written over or deleted.
QList<QByteArray> Spellings(const QString& Name)
{
    QList<QByteArray> Result{Name.toUtf8()};
    for (const QChar C : Name)
        if (C.unicode() > 0xFF)
            return Result;
    const QByteArray Latin1 = Name.toLatin1();
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString Decoded = Decoder(Latin1);
    if (Decoder.hasError())
        Result.append(Latin1);
    return Result;
}

// A name that cannot reach SimpleIni intact: it would be cut at the NUL.
bool HasNul(const QString& Text)
{
    return Text.contains(QChar(u'\0'));
}

bool HasControl(const QString& Text)
{
    for (const QChar C : Text)
        if (C.unicode() < 0x20 || C.unicode() == 0x7F)
            return true;
    return false;
}

// Half of a surrogate pair has no UTF-8 form: it would be written as "?".
bool HasLoneSurrogate(const QString& Text)
{
    for (qsizetype I = 0; I < Text.size(); ++I) {
        if (Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate())
            ++I;
        else if (Text[I].isSurrogate())
            return true;
    }
    return false;
}

bool HasOuterBlanks(const QString& Text)
{
    auto Blank = [](QChar C) { return C == u' ' || C == u'\t'; };
    return !Text.isEmpty() && (Blank(Text.front()) || Blank(Text.back()));
}

[[noreturn]] void OutOfMemory()
{
    throw EIniFileException(QStringLiteral("Out of memory"));
}

} // namespace

struct TQorIniDocument::TImpl {
    TIni Ini{true, true, false};
    bool HasBom = false;
    bool Crlf = false;
    // Folded names of the sections of the loaded text, with their original first lines.
    QHash<QByteArray, QByteArray> SectionLines;
    // The original lines of the loaded entries, by EntryKey, in file order.
    QHash<QByteArray, QList<QByteArray>> EntryLines;

    TImpl()
    {
        Ini.SetSpaces(false);
        Ini.SetQuotes(false);
        Ini.SetAllowKeyOnly(false);
    }
};

TQorIniDocument::TQorIniDocument() : FImpl(std::make_unique<TImpl>())
{
    Load({});
}

TQorIniDocument::~TQorIniDocument() = default;

void TQorIniDocument::Load(const QByteArray& Data)
{
    TImpl& D = *FImpl;
    D.Ini.Reset();
    D.Ini.SetUnicode(true);
    D.SectionLines.clear();
    D.EntryLines.clear();

    QByteArrayView Text(Data);
    D.HasBom = Text.startsWith(QByteArrayView(Bom));
    if (D.HasBom)
        Text = Text.sliced(3);
    const qsizetype FirstBreak = Text.indexOf('\n');
    D.Crlf = FirstBreak > 0 && Text[FirstBreak - 1] == '\r';

    QByteArray Prepared;
    Prepared.reserve(Text.size() + Text.size() / 4 + 16);
    // SimpleIni takes a BOM at the start for its own; one of ours keeps a first name that begins
    // with those bytes.
    Prepared += Bom;
    QList<QByteArray> Pending;
    auto Flush = [&] {
        for (const QByteArray& Line : Pending)
            Prepared += Line + '\n';
        Pending.clear();
    };
    QByteArray Section;
    qsizetype Pos = 0;
    while (Pos < Text.size()) {
        qsizetype End = Text.indexOf('\n', Pos);
        if (End < 0)
            End = Text.size();
        QByteArray Line = Text.sliced(Pos, End - Pos).toByteArray();
        Pos = End + 1;
        const bool CrBeforeEnd = Line.endsWith('\r');
        if (CrBeforeEnd)
            Line.chop(1);
        // In a file of LF line ends, a line kept as it was keeps its CR: without it, "k=\r\r"
        // would come back as "k=\r" and read as an entry.
        const QByteArray Kept = CrBeforeEnd && !D.Crlf ? Line + '\r' : Line;

        QByteArray Name;
        switch (Classify(Line, Name)) {
        case lkRaw:
            Pending.append(RawLine(Kept));
            break;
        case lkEntry:
            Flush();
            Prepared += Name + '\n';
            D.EntryLines[EntryKey(Section, Name)].append(Line);
            break;
        case lkSection:
            if (D.SectionLines.contains(Folded(Name))) {
                // SimpleIni merges a repeated section into the first one and drops its line; the
                // line goes along as a raw line with the entries that follow it.
                Section = Folded(Name);
                Prepared += '[' + Name + "]\n";
                Pending.append(RawLine(Kept));
            } else {
                Flush();
                Section = Folded(Name);
                Prepared += '[' + Name + "]\n";
                D.SectionLines.insert(Section, Line);
            }
            break;
        }
    }
    // Comments and other lines after the last entry go along with the sentinel section.
    Flush();
    Prepared += '[' + QByteArray(Sentinel) + "]\n";

    if (D.Ini.LoadData(Prepared.constData(), static_cast<size_t>(Prepared.size())) < 0)
        OutOfMemory();
}

QByteArray TQorIniDocument::Save() const
{
    const TImpl& D = *FImpl;
    std::string Out;
    if (D.Ini.Save(Out, false) < 0)
        OutOfMemory();

    QHash<QByteArray, QList<QByteArray>> Originals = D.EntryLines;
    QSet<QByteArray> SectionsWritten;
    const QByteArray SentinelLine = '[' + QByteArray(Sentinel) + ']';
    QList<QByteArray> Lines;
    QByteArray Section;
    const QByteArrayView Text(Out.data(), static_cast<qsizetype>(Out.size()));
    qsizetype Pos = 0;
    while (Pos < Text.size()) {
        qsizetype End = Text.indexOf('\n', Pos);
        if (End < 0)
            End = Text.size();
        const QByteArray Line = Text.sliced(Pos, End - Pos).toByteArray();
        Pos = End + 1;
        if (Line.isEmpty())
            continue; // SimpleIni's own spacing; the file's blank lines come back as raw lines
        if (Line.startsWith(RawMark)) {
            Lines.append(UnRawLine(QByteArrayView(Line).sliced(2)));
        } else if (Line == SentinelLine) {
            Section = Sentinel;
        } else if (Line.startsWith('[')) {
            Section = Folded(Line.mid(1, Line.size() - 2));
            const auto Original = D.SectionLines.constFind(Section);
            if (Original != D.SectionLines.constEnd() && !SectionsWritten.contains(Section)) {
                Lines.append(*Original);
                SectionsWritten.insert(Section);
            } else {
                // A section added since the load: set off from the text above it.
                if (!Lines.isEmpty() && !Lines.back().trimmed().isEmpty())
                    Lines.append(QByteArray());
                Lines.append(Line);
            }
        } else {
            const auto Original = Originals.find(EntryKey(Section, Line));
            if (Original != Originals.end() && !Original->isEmpty())
                Lines.append(Original->takeFirst());
            else
                Lines.append(Line);
        }
    }

    const QByteArray Eol = D.Crlf ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray Result;
    // A first line that begins with the BOM's bytes (its line above deleted) would lose them to
    // the next load; a BOM in front keeps them.
    if (D.HasBom || (!Lines.isEmpty() && Lines.front().startsWith(Bom)))
        Result += Bom;
    for (const QByteArray& Line : Lines)
        Result += Line + Eol;
    return Result;
}

std::optional<QString> TQorIniDocument::Value(const QString& Section, const QString& Ident) const
{
    if (HasNul(Section) || HasNul(Ident))
        return std::nullopt;
    for (const QByteArray& S : Spellings(Section)) {
        if (S == Sentinel)
            continue;
        for (const QByteArray& K : Spellings(Ident))
            if (const char* Found = FImpl->Ini.GetValue(S.constData(), K.constData(), nullptr))
                return DecodeText(Found);
    }
    return std::nullopt;
}

void TQorIniDocument::SetValue(const QString& Section, const QString& Ident, const QString& Value)
{
    const QString Problem = CheckEntry(Section, Ident, Value);
    if (!Problem.isEmpty())
        throw EIniFileException(Problem);
    const QByteArray V = Value.toUtf8();
    // An existing name keeps the spelling of the file.
    const QList<QByteArray> SectionSpellings = Spellings(Section);
    const QList<QByteArray> KeySpellings = Spellings(Ident);
    QByteArray S = SectionSpellings.front();
    for (const QByteArray& Spelling : SectionSpellings)
        if (FImpl->Ini.GetSectionSize(Spelling.constData()) >= 0) {
            S = Spelling;
            break;
        }
    TIni::TNamesDepend Names;
    FImpl->Ini.GetAllKeys(S.constData(), Names);
    const QByteArray K = [&] {
        for (const QByteArray& Spelling : KeySpellings)
            for (const TIni::Entry& Name : Names)
                if (Folded(Name.pItem) == Folded(Spelling))
                    return QByteArray(Name.pItem);
        return KeySpellings.front();
    }();
    // Replacing all duplicates keeps the first one's place and comment.
    if (FImpl->Ini.SetValue(S.constData(), K.constData(), V.constData(), nullptr, true) < 0)
        OutOfMemory();
}

bool TQorIniDocument::DeleteKey(const QString& Section, const QString& Ident)
{
    if (HasNul(Section) || HasNul(Ident))
        return false;
    bool Deleted = false;
    for (const QByteArray& S : Spellings(Section)) {
        if (S == Sentinel)
            continue;
        for (const QByteArray& K : Spellings(Ident))
            Deleted = FImpl->Ini.Delete(S.constData(), K.constData(), false) || Deleted;
    }
    return Deleted;
}

QStringList TQorIniDocument::Sections() const
{
    TIni::TNamesDepend Names;
    FImpl->Ini.GetAllSections(Names);
    Names.sort(TIni::Entry::LoadOrder());
    QStringList Result;
    for (const TIni::Entry& Name : Names)
        if (QByteArrayView(Name.pItem) != QByteArrayView(Sentinel))
            Result.append(DecodeText(Name.pItem));
    return Result;
}

QStringList TQorIniDocument::Keys(const QString& Section) const
{
    QStringList Result;
    if (HasNul(Section))
        return Result;
    TIni::TNamesDepend Names;
    bool Found = false;
    for (const QByteArray& S : Spellings(Section))
        if (S != Sentinel && FImpl->Ini.GetAllKeys(S.constData(), Names)) {
            Found = true;
            break;
        }
    if (!Found)
        return Result;
    Names.sort(TIni::Entry::LoadOrder());
    for (const TIni::Entry& Name : Names)
        Result.append(DecodeText(Name.pItem));
    return Result;
}

QString TQorIniDocument::CheckEntry(const QString& Section, const QString& Ident,
                                    const QString& Value)
{
    if (Section.isEmpty())
        return QStringLiteral("the section name is empty");
    if (Section.contains(u']') || HasControl(Section) || HasOuterBlanks(Section))
        return QStringLiteral("a section name cannot hold \"]\", control characters or outer "
                              "blanks");
    if (Ident.isEmpty())
        return QStringLiteral("the value name is empty");
    if (Ident.contains(u'=') || HasControl(Ident) || HasOuterBlanks(Ident) ||
        Ident.startsWith(u'[') || Ident.startsWith(u';') || Ident.startsWith(u'#'))
        return QStringLiteral("a value name cannot hold \"=\", control characters or outer "
                              "blanks, nor begin with \"[\", \";\" or \"#\"");
    if (Value.contains(u'\n') || Value.contains(u'\r') || HasNul(Value))
        return QStringLiteral("a value cannot hold line breaks or NUL characters");
    if (HasLoneSurrogate(Section) || HasLoneSurrogate(Ident) || HasLoneSurrogate(Value))
        return QStringLiteral("a name or value cannot hold half of a UTF-16 surrogate pair");
    return {};
}

bool ReadWholeFile(const QString& FileName, QByteArray& Data, QString& Error)
{
    Data.clear();
    Error.clear();
    const QFileInfo Info(FileName);
    if (!Info.exists())
        return true;
    if (Info.isDir()) {
        Error = QStringLiteral("it is a folder");
        return false;
    }
    // A pipe or a device would block the read or never end it.
    if (!Info.isFile()) {
        Error = QStringLiteral("it is not a regular file");
        return false;
    }
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        Error = File.errorString();
        return false;
    }
    Data = File.readAll();
    if (File.error() != QFileDevice::NoError) {
        Error = File.errorString();
        Data.clear();
        return false;
    }
    return true;
}

void SaveFileAtomically(const QString& FileName, const QByteArray& Data)
{
    auto Fail = [&](const QString& Reason) {
        throw EIniFileException(QStringLiteral("Cannot save \"%1\": %2").arg(FileName, Reason));
    };
    QSaveFile File(FileName);
    // Unbuffered, so that a write that fails reports the system's reason ("No space left on
    // device"): a buffered one fails only in commit, which then says "Unknown error".
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(File.errorString());
    // A short write (the disk filled up meanwhile) is no error yet: the next write tells why.
    for (qint64 Written = 0; Written < Data.size();) {
        const qint64 Count = File.write(Data.constData() + Written, Data.size() - Written);
        if (Count <= 0) {
            const QString Reason = File.errorString();
            File.cancelWriting();
            Fail(Reason);
        }
        Written += Count;
    }
    if (!File.commit())
        Fail(File.errorString());
}

namespace {

// How long a direct write waits for another process's write to the same file.
constexpr std::chrono::milliseconds DirectWriteLockWait{10000};

[[noreturn]] void RaiseBadEntry(const QString& FileName, const QString& Section,
                                const QString& Ident, const QString& Problem)
{
    throw EIniFileException(QStringLiteral("Cannot write \"%1\" in section [%2] of \"%3\": %4")
                                .arg(Ident, Section, FileName, Problem));
}

[[noreturn]] void RaiseUnread(const QString& FileName, const QString& Error)
{
    throw EIniFileException(
        QStringLiteral("Cannot save \"%1\": it could not be read (%2), so it was left unchanged")
            .arg(FileName, Error));
}

} // namespace

QString TQorCustomIniFile::ReadString(const QString& Section, const QString& Ident,
                                      const QString& Default)
{
    return ReadValue(Section, Ident).value_or(Default);
}

bool TQorCustomIniFile::ValueExists(const QString& Section, const QString& Ident)
{
    return ReadValue(Section, Ident).has_value();
}

void TQorCustomIniFile::RaiseCannotWrite(const QString& Section, const QString& Ident,
                                         const QString& Problem) const
{
    RaiseBadEntry(FileName(), Section, Ident, Problem);
}

TQorIniFile::TQorIniFile(QString FileName) : TQorCustomIniFile(std::move(FileName))
{
}

bool TQorIniFile::LoadInto(TQorIniDocument& Document, QString& Error) const
{
    QByteArray Data;
    if (!ReadWholeFile(FileName(), Data, Error))
        return false;
    Document.Load(Data);
    return true;
}

void TQorIniFile::Rewrite(const std::function<bool(TQorIniDocument&)>& Change)
{
    // Another process may save the file between this read and this save, and one of the two
    // writes would be lost: the lock file makes read, change and save one step. A lock file
    // that cannot be made (a folder that is no folder, no right to write) leaves the save to
    // report why it fails; one left by a process that died is taken over.
    QLockFile Lock(FileName() + QStringLiteral(".lock"));
    if (!Lock.tryLock(DirectWriteLockWait) && Lock.error() == QLockFile::LockFailedError)
        throw EIniFileException(
            QStringLiteral("Cannot save \"%1\": another program holds its lock file \"%2\"")
                .arg(FileName(), Lock.fileName()));
    TQorIniDocument Document;
    QString Error;
    if (!LoadInto(Document, Error))
        RaiseUnread(FileName(), Error);
    if (Change(Document))
        SaveFileAtomically(FileName(), Document.Save());
}

std::optional<QString> TQorIniFile::ReadValue(const QString& Section, const QString& Ident)
{
    TQorIniDocument Document;
    QString Error;
    if (!LoadInto(Document, Error))
        return std::nullopt;
    return Document.Value(Section, Ident);
}

void TQorIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    const QString Problem = TQorIniDocument::CheckEntry(Section, Ident, Value);
    if (!Problem.isEmpty())
        RaiseBadEntry(FileName(), Section, Ident, Problem);
    Rewrite([&](TQorIniDocument& Document) {
        Document.SetValue(Section, Ident, Value);
        return true;
    });
}

void TQorIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    Rewrite([&](TQorIniDocument& Document) { return Document.DeleteKey(Section, Ident); });
}

TQorMemIniFile::TQorMemIniFile(QString FileName) : TQorCustomIniFile(std::move(FileName))
{
    QByteArray Data;
    if (ReadWholeFile(this->FileName(), Data, FLoadError))
        FDocument.Load(Data);
}

std::optional<QString> TQorMemIniFile::ReadValue(const QString& Section, const QString& Ident)
{
    return FDocument.Value(Section, Ident);
}

void TQorMemIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
    const QString Problem = TQorIniDocument::CheckEntry(Section, Ident, Value);
    if (!Problem.isEmpty())
        RaiseBadEntry(FileName(), Section, Ident, Problem);
    FDocument.SetValue(Section, Ident, Value);
}

void TQorMemIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    FDocument.DeleteKey(Section, Ident);
}

void TQorMemIniFile::UpdateFile()
{
    // A file we could not read would be replaced by only what was written since.
    if (!FLoadError.isEmpty())
        RaiseUnread(FileName(), FLoadError);
    SaveFileAtomically(FileName(), FDocument.Save());
}
