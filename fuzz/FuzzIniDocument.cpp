// An INI document loaded from any bytes: every name it lists reads back a value, an unchanged
// document saves back what was loaded, its saved text loads as the same document, and one entry
// written or deleted changes that entry and nothing else.
#include "FuzzCheck.h"
#include "Qor.System.IniFiles.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

struct TEntry {
    QString Section;
    QString Ident;
    std::optional<QString> Value;
};

// Every value the document lists, in its order.
QList<TEntry> Entries(const TQorIniDocument& Document)
{
    QList<TEntry> Result;
    for (const QString& Section : Document.Sections())
        for (const QString& Ident : Document.Keys(Section))
            Result.append({Section, Ident, Document.Value(Section, Ident)});
    return Result;
}

// ASCII case folding, as the document compares names.
QString Folded(const QString& Name)
{
    QString Result = Name;
    for (QChar& C : Result)
        if (C >= u'A' && C <= u'Z')
            C = QChar(C.unicode() - u'A' + u'a');
    return Result;
}

// Names compare as the document compares them: ASCII letters without regard to case, nothing else.
bool SameName(const QString& A, const QString& B)
{
    return Folded(A) == Folded(B);
}

// The same values under the same names. Sections may come back in another order and case: the
// line of a repeated section whose second part is empty goes along with the entries that follow
// it, and may come to stand before the section's first line.
bool SameEntries(QList<TEntry> A, QList<TEntry> B)
{
    const auto BySection = [](const TEntry& X, const TEntry& Y) {
        return Folded(X.Section) < Folded(Y.Section);
    };
    std::stable_sort(A.begin(), A.end(), BySection);
    std::stable_sort(B.begin(), B.end(), BySection);
    if (A.size() != B.size())
        return false;
    for (qsizetype I = 0; I < A.size(); ++I)
        if (!SameName(A[I].Section, B[I].Section) || !SameName(A[I].Ident, B[I].Ident) ||
            A[I].Value != B[I].Value)
            return false;
    return true;
}

// Readers drop the blanks around a value.
QString WithoutOuterBlanks(const QString& Text)
{
    auto Blank = [](QChar C) { return C == u' ' || C == u'\t'; };
    qsizetype Start = 0, End = Text.size();
    while (Start < End && Blank(Text[Start]))
        ++Start;
    while (End > Start && Blank(Text[End - 1]))
        --End;
    return Text.mid(Start, End - Start);
}

// The values of Before other than Section/Ident, as After reads them.
void CheckOthersUnchanged(const QList<TEntry>& Before, const TQorIniDocument& After,
                          const QString& Section, const QString& Ident)
{
    for (const TEntry& E : Before)
        if (!SameName(E.Section, Section) || !SameName(E.Ident, Ident))
            FUZZ_CHECK(After.Value(E.Section, E.Ident) == E.Value);
}

// A name as the document reads it: UTF-8, or Latin-1 when it is no valid UTF-8 (so a Latin-1
// spelling and a UTF-8 one are the same name), ASCII letters folded.
QString ReadName(const QByteArray& Bytes)
{
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const QString Text = Decoder(Bytes);
    return Folded(Decoder.hasError() ? QString::fromLatin1(Bytes) : Text);
}

// Whether Data must come back byte for byte: no name twice, whatever its line ends. (The
// document keeps a repeated section with its first part, so its lines may move up; reading them
// is checked separately.)
bool KeptExactly(QByteArray Data)
{
    // A UTF-16 file is read as its text; one that does not decode cleanly is saved repaired.
    if (Data.startsWith("\xFF\xFE") || Data.startsWith("\xFE\xFF")) {
        const bool Little = Data.startsWith("\xFF\xFE");
        QStringDecoder Decoder(Little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless |
                                   QStringDecoder::Flag::ConvertInitialBom);
        const QString Text = Decoder(QByteArrayView(Data).sliced(2));
        QStringEncoder Encoder(Little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                               QStringEncoder::Flag::Stateless);
        if (Decoder.hasError() || Data.size() % 2 != 0 ||
            QByteArray(Encoder(QString::fromUtf8(Text.toUtf8()))) != Data.mid(2))
            return false;
        Data = Text.toUtf8();
    }
    // The file's BOM is no part of its first line, which may be a section line.
    if (Data.startsWith("\xEF\xBB\xBF"))
        Data.remove(0, 3);
    // Names are compared loosely here (any blanks trimmed, across sections): this only decides
    // which inputs to hold to the strict check, so it may see a repeat where the document sees
    // none, never the other way round.
    QSet<QString> Names;
    for (const QByteArray& Line : Data.split('\n')) {
        const QByteArray Trimmed = Line.trimmed();
        QString Name;
        if (Trimmed.startsWith('[')) {
            const qsizetype Close = Trimmed.indexOf(']');
            Name = u'[' + ReadName(Trimmed.mid(1, Close < 0 ? -1 : Close - 1).trimmed());
        } else if (Trimmed.contains('=') && !Trimmed.startsWith(';') && !Trimmed.startsWith('#')) {
            Name = ReadName(Trimmed.left(Trimmed.indexOf('=')).trimmed());
        } else {
            continue;
        }
        if (Names.contains(Name))
            return false;
        Names.insert(Name);
    }
    return true;
}

std::uint32_t Hash(const std::uint8_t* Data, std::size_t Size)
{
    std::uint32_t H = 2166136261u;
    for (std::size_t I = 0; I < Size; ++I)
        H = (H ^ Data[I]) * 16777619u;
    return H;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    TQorIniDocument Document;
    Document.Load(Bytes);

    const QList<TEntry> Loaded = Entries(Document);
    for (const TEntry& E : Loaded)
        FUZZ_CHECK(E.Value.has_value());

    const QByteArray Saved = Document.Save();
    if (KeptExactly(Bytes))
        FUZZ_CHECK(Saved == Bytes);

    // The saved text is the same document, and it is kept as the loaded text is.
    TQorIniDocument Reloaded;
    Reloaded.Load(Saved);
    FUZZ_CHECK(SameEntries(Entries(Reloaded), Loaded));
    if (KeptExactly(Saved))
        FUZZ_CHECK(Reloaded.Save() == Saved);

    // One entry to write: a line of the input split at its first "=" gives a name and a value;
    // the section and often the name are taken from the document, so that existing entries,
    // duplicates and other spellings are written over as well as new ones added.
    const std::uint32_t H = Hash(Data, Size);
    const QList<QByteArray> Lines = Bytes.split('\n');
    const QByteArray Line = Lines.isEmpty() ? QByteArray() : Lines[H % Lines.size()];
    const qsizetype Equals = Line.indexOf('=');
    const QString NameText = QString::fromUtf8(Equals < 0 ? Line : Line.left(Equals));
    const QString ValueText = QString::fromUtf8(Equals < 0 ? QByteArray() : Line.mid(Equals + 1));
    const std::uint32_t Mode = (H >> 8) % 3;
    const TEntry* Existing = Loaded.isEmpty() ? nullptr : &Loaded[(H >> 10) % Loaded.size()];
    const QString Section = Existing && Mode != 2 ? Existing->Section : NameText;
    const QString Ident = Existing && Mode == 0 ? Existing->Ident : NameText;

    const QString Problem = TQorIniDocument::CheckEntry(Section, Ident, ValueText);
    if (!Problem.isEmpty()) {
        bool Raised = false;
        try {
            Document.SetValue(Section, Ident, ValueText);
        } catch (const EIniFileException& Error) {
            Raised = Error.Message() == Problem;
        }
        FUZZ_CHECK(Raised);
        FUZZ_CHECK(Document.Save() == Saved);
    } else {
        Document.SetValue(Section, Ident, ValueText);
        FUZZ_CHECK(Document.Value(Section, Ident) == ValueText);
        CheckOthersUnchanged(Loaded, Document, Section, Ident);

        Reloaded.Load(Document.Save());
        FUZZ_CHECK(Reloaded.Value(Section, Ident) == WithoutOuterBlanks(ValueText));
        CheckOthersUnchanged(Loaded, Reloaded, Section, Ident);
    }

    // Deleting a listed entry removes it, and only it.
    if (Existing) {
        TQorIniDocument Deleted;
        Deleted.Load(Bytes);
        FUZZ_CHECK(Deleted.DeleteKey(Existing->Section, Existing->Ident));
        FUZZ_CHECK(!Deleted.Value(Existing->Section, Existing->Ident).has_value());
        CheckOthersUnchanged(Loaded, Deleted, Existing->Section, Existing->Ident);
        Reloaded.Load(Deleted.Save());
        FUZZ_CHECK(!Reloaded.Value(Existing->Section, Existing->Ident).has_value());
        CheckOthersUnchanged(Loaded, Reloaded, Existing->Section, Existing->Ident);
    }
    return 0;
}
