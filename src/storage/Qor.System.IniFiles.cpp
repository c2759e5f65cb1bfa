#include "Qor.System.IniFiles.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The document is the list of the file's lines, each kept as it stands with its own line end,
// in parts: the lines before the first section, then one part per section line. An index from
// the folded section name to its parts finds a section; values are found by reading the lines of
// those parts. Only lines written since the load are new; everything else is saved as loaded.
namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr char Utf16LeBom[] = "\xFF\xFE";
constexpr char Utf16BeBom[] = "\xFE\xFF";

// How the file's bytes encode the text: the document itself always holds UTF-8.
enum TFileEncoding : std::uint8_t { feUtf8, feUtf16Le, feUtf16Be };

[[noreturn]] void RaiseNotSaved(const QString& FileName, const QString& Reason)
{
    throw EIniFileException(QStringLiteral("Cannot save \"%1\": %2").arg(FileName, Reason));
}

TFileEncoding Utf16Encoding(QByteArrayView Data)
{
    if (Data.startsWith(QByteArrayView(Utf16LeBom)))
        return feUtf16Le;
    if (Data.startsWith(QByteArrayView(Utf16BeBom)))
        return feUtf16Be;
    return feUtf8;
}

// UTF-8 text as a UTF-16 file of that byte order, its byte-order mark first.
QByteArray EncodeUtf16(const QByteArray& Utf8, TFileEncoding Encoding)
{
    const bool Little = Encoding == feUtf16Le;
    QStringEncoder Encoder(Little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::Stateless);
    QByteArray Result(Little ? Utf16LeBom : Utf16BeBom);
    Result += QByteArray(Encoder(QString::fromUtf8(Utf8)));
    return Result;
}

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

QByteArrayView TrimmedRight(QByteArrayView Text)
{
    while (!Text.isEmpty() && IsBlank(Text.back()))
        Text.chop(1);
    return Text;
}

char FoldedChar(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// Names compare without regard to the case of ASCII letters only, independently of any locale.
QString Folded(QString Text)
{
    for (QChar& C : Text)
        if (C >= u'A' && C <= u'Z')
            C = QChar(C.unicode() - u'A' + u'a');
    return Text;
}

bool SameFolded(QByteArrayView A, QByteArrayView B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype I = 0; I < A.size(); ++I)
        if (FoldedChar(A[I]) != FoldedChar(B[I]))
            return false;
    return true;
}

enum TLineKind : std::uint8_t { lkOther, lkSection, lkEntry };

// What a line holds: a section line its name, an entry its name and value, blanks around each
// dropped. Comments, blank lines and lines that are neither (no "=", no name, an unclosed or empty
// section name, a NUL or CR inside) are lkOther.
struct TParsed {
    TLineKind Kind = lkOther;
    QByteArrayView Name;
    QByteArrayView Value;
};

TParsed Parse(QByteArrayView Line)
{
    TParsed Result;
    if (Line.contains('\0') || Line.contains('\r'))
        return Result;
    qsizetype Start = 0;
    while (Start < Line.size() && IsBlank(Line[Start]))
        ++Start;
    if (Start == Line.size() || Line[Start] == ';' || Line[Start] == '#')
        return Result;
    if (Line[Start] == '[') {
        qsizetype NameStart = Start + 1;
        while (NameStart < Line.size() && IsBlank(Line[NameStart]))
            ++NameStart;
        const qsizetype Close = Line.indexOf(']', NameStart);
        if (Close < 0)
            return Result;
        Result.Name = TrimmedRight(Line.sliced(NameStart, Close - NameStart));
        // An empty name would merge into the entries above the first section.
        if (!Result.Name.isEmpty())
            Result.Kind = lkSection;
        return Result;
    }
    const qsizetype Equals = Line.indexOf('=', Start);
    if (Equals <= Start)
        return Result;
    qsizetype ValueStart = Equals + 1;
    while (ValueStart < Line.size() && IsBlank(Line[ValueStart]))
        ++ValueStart;
    Result.Kind = lkEntry;
    Result.Name = TrimmedRight(Line.sliced(Start, Equals - Start));
    Result.Value = TrimmedRight(Line.sliced(ValueStart));
    return Result;
}

QString DecodeText(QByteArrayView Bytes)
{
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString Text = Decoder(Bytes);
    if (!Decoder.hasError())
        return Text;
    return QString::fromLatin1(Bytes);
}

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

// The bytes that DecodeText reads as Name, folded: its UTF-8 form, and its Latin-1 form when that
// is no valid UTF-8 (a name from a Latin-1 file). Matching bytes against these is the same as
// comparing decoded names, without decoding every line.
class TNameMatch {
public:
    explicit TNameMatch(const QString& Name)
    {
        // No stored name decodes to a NUL or half a surrogate pair.
        if (HasNul(Name) || HasLoneSurrogate(Name))
            return;
        FSpellings.append(Name.toUtf8());
        for (const QChar C : Name)
            if (C.unicode() > 0xFF)
                return;
        const QByteArray Latin1 = Name.toLatin1();
        QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString Decoded = Decoder(Latin1);
        if (Decoder.hasError())
            FSpellings.append(Latin1);
    }

    bool operator()(QByteArrayView Stored) const
    {
        for (const QByteArray& Spelling : FSpellings)
            if (SameFolded(Stored, Spelling))
                return true;
        return false;
    }

private:
    QList<QByteArray> FSpellings;
};

} // namespace

struct TQorIniDocument::TImpl {
    struct TLine {
        QByteArray Text;          // as in the file, with its line end
        std::uint8_t EndSize = 0; // 2 for CR LF, 1 for LF (or a CR ending the file), 0 for none
        TLineKind Kind = lkOther;
        // An entry written since the load: its value is all after the "=", blanks included, as
        // it was written (a reader drops them when the file is loaded again).
        bool Written = false;

        QByteArrayView Content() const { return QByteArrayView(Text).chopped(EndSize); }
        QByteArrayView Name() const
        {
            return Written ? Content().first(Content().indexOf('=')) : Parse(Content()).Name;
        }
        QByteArrayView Value() const
        {
            return Written ? Content().sliced(Content().indexOf('=') + 1) : Parse(Content()).Value;
        }
        bool Ended() const { return Text.endsWith('\n'); }
    };
    // The lines before the first section line, or one section line (Header) with the lines that
    // follow it up to the next section line, less the comments and other lines just above that
    // one: those go with it.
    struct TPart {
        std::vector<TLine> Lines;
        qsizetype Header = -1;
        bool Added = false; // a section new since the load, set off by a blank line
    };
    struct TSection {
        QString Name;                 // as its first section line spells it
        std::vector<qsizetype> Parts; // in file order
    };

    bool HasBom = false;
    TFileEncoding Encoding = feUtf8;
    QByteArray Eol = "\n"; // for new lines: the line end of the first line
    std::vector<TPart> Parts;
    std::vector<TSection> Sections;  // in file order; a section new since the load at the end
    QHash<QString, qsizetype> Index; // folded name to section

    // The line end for a line written in place of Line or after it: Line's own, unless it is the
    // last line and has none.
    QByteArray EndAfter(const TLine& Line) const
    {
        return Line.Ended() ? Line.Text.right(Line.EndSize) : Eol;
    }

    // Lines are saved section by section: a repeated section's lines come with its first part,
    // as readers see them.
    template <typename F> void ForEachPartInSaveOrder(F Do) const
    {
        Do(Parts.front());
        for (const TSection& S : Sections)
            for (const qsizetype P : S.Parts)
                Do(Parts[P]);
    }

    const TSection* Find(const QString& Section) const
    {
        const auto Found = Index.constFind(Folded(Section));
        return Found == Index.constEnd() ? nullptr : &Sections[*Found];
    }

    // The entries before the first section line have the empty name.
    std::vector<qsizetype> PartsOf(const QString& Section) const
    {
        if (Section.isEmpty())
            return {0};
        const TSection* S = Find(Section);
        return S ? S->Parts : std::vector<qsizetype>{};
    }

    void AddPart(TPart Part, const QString& Name)
    {
        const qsizetype P = static_cast<qsizetype>(Parts.size());
        Parts.push_back(std::move(Part));
        const QString Key = Folded(Name);
        const auto Found = Index.constFind(Key);
        if (Found != Index.constEnd()) {
            Sections[*Found].Parts.push_back(P);
        } else {
            Index.insert(Key, static_cast<qsizetype>(Sections.size()));
            Sections.push_back({Name, {P}});
        }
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
    D.Parts.assign(1, {});
    D.Sections.clear();
    D.Index.clear();

    QByteArrayView Text(Data);
    // A UTF-16 file is read as its UTF-8 text; Save encodes it back.
    QByteArray Utf8;
    D.Encoding = feUtf8;
    if (const TFileEncoding Encoding = Utf16Encoding(Text); Encoding != feUtf8) {
        // The mark decides, as for any reader: what does not decode (an odd byte, half a
        // surrogate pair) is replaced, and the file is saved as clean UTF-16. The mark is taken
        // off here; a second one is text and stays.
        QStringDecoder Decoder(
            Encoding == feUtf16Le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        D.Encoding = Encoding;
        Utf8 = QString(Decoder(Text.sliced(2))).toUtf8();
        Text = Utf8;
    }
    D.HasBom = Text.startsWith(QByteArrayView(Bom));
    if (D.HasBom)
        Text = Text.sliced(3);
    const qsizetype FirstBreak = Text.indexOf('\n');
    D.Eol = FirstBreak > 0 && Text[FirstBreak - 1] == '\r' ? "\r\n" : "\n";

    qsizetype Pos = 0;
    while (Pos < Text.size()) {
        qsizetype End = Text.indexOf('\n', Pos);
        End = End < 0 ? Text.size() : End + 1;
        TImpl::TLine Line;
        Line.Text = Text.sliced(Pos, End - Pos).toByteArray();
        Pos = End;
        if (Line.Text.endsWith('\n'))
            Line.EndSize = Line.Text.endsWith("\r\n") ? 2 : 1;
        else if (Line.Text.endsWith('\r'))
            Line.EndSize = 1;
        const TParsed Parsed = Parse(Line.Content());
        Line.Kind = Parsed.Kind;
        if (Parsed.Kind != lkSection) {
            D.Parts.back().Lines.push_back(std::move(Line));
            continue;
        }
        // The comments and other lines just above a section line go with it.
        TImpl::TPart Part;
        std::vector<TImpl::TLine>& Above = D.Parts.back().Lines;
        auto First = Above.end();
        while (First != Above.begin() && (First - 1)->Kind == lkOther &&
               First - 1 - Above.begin() != D.Parts.back().Header)
            --First;
        Part.Lines.assign(std::make_move_iterator(First), std::make_move_iterator(Above.end()));
        Above.erase(First, Above.end());
        Part.Header = static_cast<qsizetype>(Part.Lines.size());
        const QString Name = DecodeText(Parsed.Name);
        Part.Lines.push_back(std::move(Line));
        D.AddPart(std::move(Part), Name);
    }
}

QByteArray TQorIniDocument::Save() const
{
    const TImpl& D = *FImpl;
    QByteArray Result;
    qsizetype Size = 0;
    D.ForEachPartInSaveOrder([&](const TImpl::TPart& Part) {
        for (const TImpl::TLine& Line : Part.Lines)
            Size += Line.Text.size() + D.Eol.size();
    });
    Result.reserve(Size + 2 * D.Eol.size() + 3);
    const TImpl::TLine* Last = nullptr;
    D.ForEachPartInSaveOrder([&](const TImpl::TPart& Part) {
        for (qsizetype I = 0; I < static_cast<qsizetype>(Part.Lines.size()); ++I) {
            // A last line without a line end that no longer comes last gets one. A CR that ended
            // the file becomes a CR LF: the file's line end after it would make it part of the
            // line.
            if (Last && !Last->Ended())
                Result += Last->Text.endsWith('\r') ? QByteArray("\n") : D.Eol;
            // A section added since the load: set off from the text above it.
            if (Part.Added && I == Part.Header && Last && !Last->Text.trimmed().isEmpty())
                Result += D.Eol;
            Result += Part.Lines[I].Text;
            Last = &Part.Lines[I];
        }
    });
    // A first line that begins with the BOM's bytes (its line above deleted) would lose them to
    // the next load; a BOM in front keeps them.
    if (D.HasBom || Result.startsWith(Bom))
        Result.prepend(Bom);
    return D.Encoding == feUtf8 ? Result : EncodeUtf16(Result, D.Encoding);
}

std::optional<QString> TQorIniDocument::Value(const QString& Section, const QString& Ident) const
{
    const TNameMatch Matches(Ident);
    for (const qsizetype P : FImpl->PartsOf(Section))
        for (const TImpl::TLine& Line : FImpl->Parts[P].Lines)
            if (Line.Kind == lkEntry && Matches(Line.Name()))
                return DecodeText(Line.Value());
    return std::nullopt;
}

void TQorIniDocument::SetValue(const QString& Section, const QString& Ident, const QString& Value)
{
    const QString Problem = CheckEntry(Section, Ident, Value);
    if (!Problem.isEmpty())
        throw EIniFileException(Problem);
    TImpl& D = *FImpl;
    const QByteArray V = Value.toUtf8();
    auto NewLine = [&](const QByteArray& Name, const QByteArray& End) {
        TImpl::TLine Line;
        Line.Text = Name + '=' + V + End;
        Line.EndSize = static_cast<std::uint8_t>(End.size());
        Line.Kind = lkEntry;
        Line.Written = true;
        return Line;
    };

    const TImpl::TSection* S = D.Find(Section);
    if (!S) {
        TImpl::TPart Part;
        Part.Added = true;
        Part.Header = 0;
        Part.Lines.push_back({'[' + Section.toUtf8() + ']' + D.Eol,
                              static_cast<std::uint8_t>(D.Eol.size()), lkSection});
        Part.Lines.push_back(NewLine(Ident.toUtf8(), D.Eol));
        D.AddPart(std::move(Part), Section);
        return;
    }

    // The first entry of that name takes the value, keeping the file's spelling of the name (and
    // its whole line when the value is the same); its duplicates go.
    const TNameMatch Matches(Ident);
    bool Set = false;
    for (const qsizetype P : S->Parts) {
        std::vector<TImpl::TLine>& Lines = D.Parts[P].Lines;
        for (auto Line = Lines.begin(); Line != Lines.end();) {
            if (Line->Kind != lkEntry || !Matches(Line->Name())) {
                ++Line;
            } else if (Set) {
                Line = Lines.erase(Line);
            } else {
                if (Line->Value() != QByteArrayView(V))
                    *Line = NewLine(Line->Name().toByteArray(), D.EndAfter(*Line));
                Set = true;
                ++Line;
            }
        }
    }
    if (Set)
        return;

    // A new entry follows the section's last entry, or its first section line.
    for (auto P = S->Parts.rbegin(); P != S->Parts.rend(); ++P) {
        std::vector<TImpl::TLine>& Lines = D.Parts[*P].Lines;
        for (auto Line = Lines.rbegin(); Line != Lines.rend(); ++Line)
            if (Line->Kind == lkEntry) {
                Lines.insert(Line.base(), NewLine(Ident.toUtf8(), D.EndAfter(*Line)));
                return;
            }
    }
    TImpl::TPart& First = D.Parts[S->Parts.front()];
    First.Lines.insert(First.Lines.begin() + First.Header + 1,
                       NewLine(Ident.toUtf8(), D.EndAfter(First.Lines[First.Header])));
}

bool TQorIniDocument::DeleteKey(const QString& Section, const QString& Ident)
{
    const TNameMatch Matches(Ident);
    bool Deleted = false;
    for (const qsizetype P : FImpl->PartsOf(Section)) {
        std::vector<TImpl::TLine>& Lines = FImpl->Parts[P].Lines;
        const auto Kept = std::remove_if(Lines.begin(), Lines.end(), [&](const TImpl::TLine& L) {
            return L.Kind == lkEntry && Matches(L.Name());
        });
        Deleted = Deleted || Kept != Lines.end();
        Lines.erase(Kept, Lines.end());
    }
    return Deleted;
}

QStringList TQorIniDocument::Sections() const
{
    QStringList Result;
    for (const TImpl::TLine& Line : FImpl->Parts.front().Lines)
        if (Line.Kind == lkEntry) {
            Result.append(QString());
            break;
        }
    for (const TImpl::TSection& S : FImpl->Sections)
        Result.append(S.Name);
    return Result;
}

QStringList TQorIniDocument::Keys(const QString& Section) const
{
    QStringList Result;
    QSet<QString> Seen;
    for (const qsizetype P : FImpl->PartsOf(Section))
        for (const TImpl::TLine& Line : FImpl->Parts[P].Lines)
            if (Line.Kind == lkEntry) {
                QString Name = DecodeText(Line.Name());
                if (!Seen.contains(Folded(Name))) {
                    Seen.insert(Folded(Name));
                    Result.append(std::move(Name));
                }
            }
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

QString FolderWriteProblem(const QString& Folder)
{
    const QFileInfo Info(Folder);
    if (!Info.exists()) {
        // Name the nearest folder that is there, and why nothing can be made in it.
        QString Parent = Info.absolutePath();
        if (Parent == Folder)
            return QStringLiteral("the folder \"%1\" does not exist").arg(Folder);
        while (!QFileInfo(Parent).exists() && QFileInfo(Parent).absolutePath() != Parent)
            Parent = QFileInfo(Parent).absolutePath();
        const QString Why = FolderWriteProblem(Parent);
        return Why.isEmpty() ? QStringLiteral("the folder \"%1\" does not exist").arg(Folder) : Why;
    }
    if (!Info.isDir())
        return QStringLiteral("\"%1\" is no folder").arg(Folder);
    // The effective user and its capabilities: what this process may do.
    if (::faccessat(AT_FDCWD, QFile::encodeName(Folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("the folder \"%1\" cannot be written (%2)")
            .arg(Folder, qt_error_string(errno));
    return {};
}

void SaveFileAtomically(const QString& FileName, const QByteArray& Data)
{
    auto Fail = [&](const QString& Reason) { RaiseNotSaved(FileName, Reason); };
    QSaveFile File(FileName);
    // Unbuffered, so that a write that fails reports the system's reason ("No space left on
    // device"): a buffered one fails only in commit, which then says "Unknown error".
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The new file is made in the file's folder: say which folder is in the way, and why.
        const QString Folder = FolderWriteProblem(QFileInfo(FileName).absolutePath());
        Fail(Folder.isEmpty() ? File.errorString() : Folder);
    }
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

// An empty or unreadable lock file this old was left by a process killed while it made the lock:
// a live one writes its stamp at once.
constexpr std::chrono::seconds AbandonedLockAge{3};
// A held lock is tried again soon at first (a write takes a moment), then less often.
constexpr std::chrono::milliseconds FirstLockRetryPause{1};
constexpr std::chrono::milliseconds LastLockRetryPause{50};

// An empty or unreadable lock file old enough that its maker cannot still be writing it.
bool IsAbandonedLock(const QString& LockName)
{
    QLockFile Lock(LockName);
    qint64 Pid = 0;
    QString Host;
    QString App;
    if (Lock.getLockInfo(&Pid, &Host, &App))
        return false; // a stamped lock: QLockFile knows whether its process lives
    const QFileInfo Info(LockName);
    if (!Info.isFile())
        return false;
    const qint64 Age = std::abs(Info.lastModified().msecsTo(QDateTime::currentDateTime()));
    return Age > std::chrono::milliseconds(AbandonedLockAge).count();
}

// Removes the lock file unless a process holds it: QLockFile keeps an flock on the lock it made.
// A lock that cannot even be opened has no holder that QLockFile could have made.
void RemoveAbandonedLock(const QString& LockName)
{
    const QByteArray Name = QFile::encodeName(LockName);
    const int Fd = ::open(Name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (Fd < 0) {
        if (errno == EACCES)
            ::unlink(Name.constData());
        return;
    }
    struct stat Opened {};
    struct stat Named {};
    // Still the file that was judged abandoned, not one another process has just made there.
    if (::flock(Fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(Fd, &Opened) == 0 &&
        ::lstat(Name.constData(), &Named) == 0 && Opened.st_ino == Named.st_ino &&
        Opened.st_dev == Named.st_dev)
        ::unlink(Name.constData());
    ::close(Fd);
}

// Something other than a regular file where the lock file belongs: no one can take it over.
QString NotALockFile(const QString& LockName)
{
    const QFileInfo Info(LockName);
    if (Info.isSymLink())
        return QStringLiteral("a symbolic link");
    if (!Info.exists() || Info.isFile())
        return {};
    return Info.isDir() ? QStringLiteral("a folder") : QStringLiteral("not a regular file");
}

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

QString TQorFileLock::LockFileName(const QString& FileName)
{
    return FileName + QStringLiteral(".lock");
}

TQorFileLock::TQorFileLock(const QString& FileName, std::chrono::milliseconds Wait)
{
    const QString LockName = LockFileName(FileName);
    auto Lock = std::make_unique<QLockFile>(LockName);
    // Age alone never makes a stamped lock stale: a live holder is waited for however long it
    // has held it; one whose process is gone is taken over by QLockFile itself.
    Lock->setStaleLockTime(0);
    QElapsedTimer Waited;
    Waited.start();
    std::chrono::milliseconds Pause = FirstLockRetryPause;
    for (;;) {
        if (const QString Kind = NotALockFile(LockName); !Kind.isEmpty())
            RaiseNotSaved(FileName,
                          QStringLiteral("its lock file \"%1\" is %2; remove it to save again")
                              .arg(LockName, Kind));
        if (IsAbandonedLock(LockName))
            RemoveAbandonedLock(LockName);
        if (Lock->tryLock(0)) {
            FLock = std::move(Lock);
            return;
        }
        // A lock that cannot be made at all is no lock: the save tells why it cannot be made.
        if (Lock->error() != QLockFile::LockFailedError)
            return;
        if (Waited.elapsed() >= Wait.count())
            RaiseNotSaved(
                FileName,
                QStringLiteral("another program holds its lock file \"%1\"").arg(LockName));
        std::this_thread::sleep_for(Pause);
        Pause = std::min(2 * Pause, LastLockRetryPause);
    }
}

TQorFileLock::~TQorFileLock() = default;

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
    // writes would be lost: the lock file makes read, change and save one step.
    const TQorFileLock Lock(FileName(), IniFileLockWait);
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
    // A file that cannot be read reads as empty; its save reads it again, and raises if it
    // still cannot.
    QString Error;
    if (ReadWholeFile(this->FileName(), Data, Error))
        FDocument.Load(Data);
}

TQorMemIniFile::TChange& TQorMemIniFile::Change(const QString& Section, const QString& Ident)
{
    // Names as the document compares them; no name holds a NUL.
    const QString Key = Folded(Section) + QChar(u'\0') + Folded(Ident);
    if (const auto Found = FChangeIndex.constFind(Key); Found != FChangeIndex.constEnd())
        return FChanges[*Found];
    FChangeIndex.insert(Key, FChanges.size());
    FChanges.push_back({Section, Ident, FDocument.Value(Section, Ident), std::nullopt});
    FChanges.back().Now = FChanges.back().Read;
    return FChanges.back();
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
    TChange& C = Change(Section, Ident);
    FDocument.SetValue(Section, Ident, Value);
    // As a reader will see it: blanks around a value are not kept.
    C.Now = FDocument.Value(Section, Ident);
}

void TQorMemIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    TChange& C = Change(Section, Ident);
    FDocument.DeleteKey(Section, Ident);
    C.Now.reset();
}

void TQorMemIniFile::UpdateFile()
{
    // The file as it is now, not as it was read: another program or a hand edit may have
    // changed it meanwhile, and only what this one changed is applied to it.
    if (std::none_of(FChanges.begin(), FChanges.end(),
                     [](const TChange& C) { return C.Now != C.Read; }))
        return;
    const TQorFileLock Lock(FileName(), IniFileLockWait);
    QByteArray Data;
    QString Error;
    // A file we cannot read would be replaced by only what was written here.
    if (!ReadWholeFile(FileName(), Data, Error))
        RaiseUnread(FileName(), Error);
    TQorIniDocument Merged;
    Merged.Load(Data);
    for (const TChange& C : FChanges) {
        if (C.Now == C.Read)
            continue;
        if (C.Now)
            Merged.SetValue(C.Section, C.Ident, *C.Now);
        else
            Merged.DeleteKey(C.Section, C.Ident);
    }
    const QByteArray Text = Merged.Save();
    if (Text != Data)
        SaveFileAtomically(FileName(), Text);
    FDocument.Load(Text);
    FChanges.clear();
    FChangeIndex.clear();
}
