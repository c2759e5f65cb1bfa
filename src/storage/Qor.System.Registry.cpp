#include "Qor.System.Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {

enum TTextKind : std::uint8_t { tkSection, tkName, tkValue };

const QString KeyFileSuffix = QStringLiteral(".ini");

QString Hex(QChar C)
{
    return u'%' + QString::number(C.unicode(), 16).rightJustified(2, u'0').toUpper();
}

// What an INI line cannot hold becomes "%XX"; "%" itself too, so decoding is unambiguous.
QString Escaped(const QString& Text, TTextKind Kind)
{
    // NUL cannot occur in a registry name, so "%00" is free to stand for the empty name (the
    // key's default value).
    if (Text.isEmpty())
        return Kind == tkValue ? Text : QStringLiteral("%00");
    QString Result;
    Result.reserve(Text.size());
    const qsizetype Last = Text.size() - 1;
    for (qsizetype I = 0; I <= Last; ++I) {
        const QChar C = Text[I];
        bool Escape = C == u'%' || C.unicode() < 0x20 || C.unicode() == 0x7F;
        Escape = Escape || ((I == 0 || I == Last) && C == u' ');
        if (Kind == tkSection)
            Escape = Escape || C == u']';
        if (Kind == tkName)
            Escape = Escape || C == u'=' || (I == 0 && (C == u'[' || C == u';' || C == u'#'));
        Result += Escape ? Hex(C) : QString(C);
    }
    return Result;
}

QString Unescaped(const QString& Text)
{
    QString Result;
    Result.reserve(Text.size());
    for (qsizetype I = 0; I < Text.size(); ++I) {
        bool Ok = false;
        const ushort Code =
            Text[I] == u'%' && I + 2 < Text.size() ? Text.mid(I + 1, 2).toUShort(&Ok, 16) : 0;
        if (Ok) {
            Result += QChar(Code);
            I += 2;
        } else {
            Result += Text[I];
        }
    }
    return Result;
}

// One part of a key path as a file name: case folded, as the registry ignores case, and with
// "/", "%" and control characters escaped; "." and ".." cannot climb out of the folder.
QString PartFileName(const QString& Part)
{
    QString Result;
    for (const QChar C : Part.toCaseFolded()) {
        if (C == u'/' || C == u'%' || C.unicode() < 0x20 || C.unicode() == 0x7F)
            Result += Hex(C);
        else
            Result += C;
    }
    if (Result == u"." || Result == u"..")
        Result.replace(u'.', QStringLiteral("%2E"));
    // The folder of key "A.ini" would be the file of key "A", that of key "A.ini.lock" the lock
    // file of key "A" (and "A.ini.lock.rmlock" the one QLockFile takes to remove a stale lock):
    // no part may end like a key file or a lock file.
    for (const QString& Suffix :
         {KeyFileSuffix, QStringLiteral(".lock"), QStringLiteral(".rmlock")})
        if (Result.endsWith(Suffix)) {
            Result.replace(Result.size() - Suffix.size(), 1, QStringLiteral("%2E"));
            break;
        }
    return Result;
}

// The spelling under which Names holds the escaped name Wanted. The registry ignores the case of
// every letter, where an INI file ignores that of ASCII letters only.
QString StoredName(const QStringList& Names, const QString& Wanted)
{
    for (const QString& Name : Names)
        if (Name.compare(Wanted, Qt::CaseInsensitive) == 0)
            return Name;
    return Wanted;
}

QString StoredSection(const TQorIniDocument& Document, const QString& Section)
{
    return StoredName(Document.Sections(), Escaped(Section, tkSection));
}

} // namespace

QString RegistryRootFolder()
{
    const QString Config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (Config.isEmpty())
        return {};
    return Config + QStringLiteral("/qorkit/registry/HKEY_CURRENT_USER");
}

QString RegistryKeyFile(const QString& KeyPath)
{
    const QString Root = RegistryRootFolder();
    if (Root.isEmpty())
        return {};
    QStringList Parts;
    for (const QString& Part : KeyPath.split(u'\\', Qt::SkipEmptyParts))
        Parts.append(PartFileName(Part));
    if (Parts.isEmpty())
        return Root + KeyFileSuffix;
    return Root + u'/' + Parts.join(u'/') + KeyFileSuffix;
}

TQorRegistryIniFile::TQorRegistryIniFile(QString KeyPath)
    : TQorCustomIniFile(RegistryKeyFile(KeyPath)), FKeyPath(std::move(KeyPath))
{
    if (FileName().isEmpty() || QFileInfo::exists(FileName()))
        return;
    QDir().mkpath(QFileInfo(FileName()).absolutePath());
    // Created only if still missing: a program that wrote the key meanwhile keeps its values.
    // Opening never fails; the first write reports what is wrong.
    QFile Key(FileName());
    [[maybe_unused]] const bool Created = Key.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

std::optional<QString> TQorRegistryIniFile::ReadValue(const QString& Section, const QString& Ident)
{
    QByteArray Data;
    QString Error;
    if (!ReadWholeFile(FileName(), Data, Error))
        return std::nullopt;
    TQorIniDocument Document;
    Document.Load(Data);
    const QString S = StoredSection(Document, Section);
    const auto Value = Document.Value(S, StoredName(Document.Keys(S), Escaped(Ident, tkName)));
    if (!Value)
        return std::nullopt;
    return Unescaped(*Value);
}

void TQorRegistryIniFile::Rewrite(const QString& Action,
                                  const std::function<bool(TQorIniDocument&)>& Change)
{
    auto Fail = [&](const QString& Reason) {
        throw ERegistryException(
            QStringLiteral("Failed to %1 in key \"%2\": %3").arg(Action, FKeyPath, Reason));
    };
    if (FileName().isEmpty())
        Fail(QStringLiteral("there is no configuration folder"));
    QByteArray Data;
    QString Error;
    // Another process writing the same key between this read and this save would lose its
    // values or ours: the lock of the INI files makes read, change and save one step.
    QDir().mkpath(QFileInfo(FileName()).absolutePath());
    std::optional<TQorFileLock> Lock;
    try {
        Lock.emplace(FileName(), IniFileLockWait);
    } catch (const EIniFileException& Error) {
        Fail(Error.Message());
    }
    if (!ReadWholeFile(FileName(), Data, Error))
        Fail(QStringLiteral("\"%1\" could not be read (%2)").arg(FileName(), Error));
    TQorIniDocument Document;
    Document.Load(Data);
    try {
        if (!Change(Document))
            return;
    } catch (const EIniFileException& Error) {
        Fail(Error.Message()); // a text that no key file can hold
    }
    try {
        SaveFileAtomically(FileName(), Document.Save());
    } catch (const EIniFileException& Error) {
        Fail(Error.Message());
    }
}

void TQorRegistryIniFile::WriteString(const QString& Section, const QString& Ident,
                                      const QString& Value)
{
    Rewrite(QStringLiteral("set data for \"%1\"").arg(Ident), [&](TQorIniDocument& Document) {
        const QString S = StoredSection(Document, Section);
        Document.SetValue(S, StoredName(Document.Keys(S), Escaped(Ident, tkName)),
                          Escaped(Value, tkValue));
        return true;
    });
}

void TQorRegistryIniFile::RaiseCannotWrite(const QString& Section, const QString& Ident,
                                           const QString& Problem) const
{
    Q_UNUSED(Section);
    throw ERegistryException(QStringLiteral("Failed to set data for \"%1\" in key \"%2\": %3")
                                 .arg(Ident, FKeyPath, Problem));
}

void TQorRegistryIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
    Rewrite(QStringLiteral("delete \"%1\"").arg(Ident), [&](TQorIniDocument& Document) {
        const QString S = StoredSection(Document, Section);
        const QString Wanted = Escaped(Ident, tkName);
        bool Deleted = false;
        for (const QString& Name : Document.Keys(S))
            if (Name.compare(Wanted, Qt::CaseInsensitive) == 0)
                Deleted = Document.DeleteKey(S, Name) || Deleted;
        return Deleted;
    });
}
