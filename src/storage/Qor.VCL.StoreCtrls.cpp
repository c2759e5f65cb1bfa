/*
 * TQorStoreCtrl reads and writes typed settings through one of three stores chosen by
 * FStorageType: a registry key (TQorRegistryIniFile), an INI file written at once (TQorIniFile) or
 * a buffered one (TQorMemIniFile). Store() opens the chosen store on first use, and every typed
 * Read or Write turns its value into text and goes through ReadValue or WriteString with the
 * current section FSection. Setters that move the store's location close it so that the next
 * access reopens it there, while section setters only recompute FSection. A buffered file survives
 * CloseStorage and is written only by ForceCloseStorage, which the destructor also calls.
 */
#include "Qor.VCL.StoreCtrls.h"

#include "Qor.Formatters.Conversion.h"
#include "Qor.System.Tools.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

// The storage type each control starts with; changing it affects only controls constructed
// afterwards.
TQorStorageType DefaultStorageType = stIniFile;

namespace {

// The stored text of a floating-point value: fixed notation with at most DP decimals, or the
// exponent form of a value too large for it. Rounded to those digits, a value next to the
// largest one can lie beyond the range ("1.7977E+308" for the largest Double), which would read
// back as the caller's default: it is then written with all 18 digits of the exponent form, and
// where even those round beyond the range, one lower in the last digit.
template <typename T> QString StoredFloatText(T Value, std::uint8_t DP, const TFormatSettings& FS)
{
    // Fixed notation is kept whenever it parses back into T; only a value whose rounded digits
    // leave the range goes on to the exponent form.
    QString Text = FloatToFixedText(Value, DP, FS, false, false, false, true);
    T Back = 0;
    if (TryTextToFloat(Text, Back, FS))
        return Text;
    Text = FloatToSciText(Value, MaxExponentDigits - 1, FS, false, false, false);
    if (TryTextToFloat(Text, Back, FS))
        return Text;
    // Rounded away from zero, the digits stand above the value: one less in the last of them
    // stands below it, within the range.
    for (qsizetype I = Text.indexOf(u'E') - 1; I >= 0; --I) {
        if (Text[I] < u'0' || Text[I] > u'9')
            continue;
        if (Text[I] != u'0') {
            Text[I] = QChar(Text[I].unicode() - 1);
            break;
        }
        Text[I] = u'9';
    }
    return Text;
}

// Decimal within the Integer range, or hexadecimal after "$", "x", "X", "0x" or "0X" (any 32 bits,
// so "$FF00000F" is a system colour), with an optional sign and leading blanks; nothing after.
bool TryReadInteger(const QString& Text, std::int32_t& Value)
{
    qsizetype I = 0;
    // Only spaces are skipped, not tabs; a trailing blank counts as a non-digit and fails the
    // parse.
    while (I < Text.size() && Text[I] == u' ')
        ++I;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == u'-' || Text[I] == u'+'))
        Negative = Text[I++] == u'-';
    int Base = 10;
    // A sign may come before the prefix, so "-$10" gives -16, while "0" not followed by "x" stays
    // a decimal digit.
    if (I < Text.size() && (Text[I] == u'$' || Text[I] == u'x' || Text[I] == u'X')) {
        Base = 16;
        ++I;
    } else if (I + 1 < Text.size() && Text[I] == u'0' &&
               (Text[I + 1] == u'x' || Text[I + 1] == u'X')) {
        Base = 16;
        I += 2;
    }
    // A text with no digits after the sign and prefix, such as "", "-" or "$", is rejected.
    if (I == Text.size())
        return false;
    // Decimal allows -2147483648 because its magnitude limit is 0x80000000. Checking after each
    // digit keeps Magnitude far below the 64-bit limit: at most 0xFFFFFFFF * 16 + 15.
    const std::uint64_t Limit = Base == 16 ? 0xFFFFFFFFu : (Negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t Magnitude = 0;
    for (; I < Text.size(); ++I) {
        const char16_t C = Text[I].unicode();
        int Digit = -1;
        if (C >= u'0' && C <= u'9')
            Digit = C - u'0';
        else if (Base == 16 && C >= u'a' && C <= u'f')
            Digit = C - u'a' + 10;
        else if (Base == 16 && C >= u'A' && C <= u'F')
            Digit = C - u'A' + 10;
        if (Digit < 0)
            return false;
        Magnitude =
            Magnitude * static_cast<std::uint64_t>(Base) + static_cast<std::uint64_t>(Digit);
        if (Magnitude > Limit)
            return false;
    }
    // Negation is done on the unsigned bits and cast, so a hex value above 0x7FFFFFFF such as
    // "$FF00000F" becomes a negative Integer with the same 32 bits.
    const auto Bits = static_cast<std::uint32_t>(Magnitude);
    Value = static_cast<std::int32_t>(Negative ? 0u - Bits : Bits);
    return true;
}

QString CustomColorName(int Index)
{
    // Gives "CustomColour 0", "CustomColour 1" and so on; the index is not padded.
    return QStringLiteral("CustomColour ") + QString::number(Index);
}

} // namespace

// The INI file name keeps its macros here; ExpandIniFile resolves them only when the store is
// opened.
TQorStoreCtrl::TQorStoreCtrl(TComponent* AOwner)
    : TQorBaseComponent(AOwner), FStorageType(DefaultStorageType),
      FRegistryPath(QStringLiteral("\\Software\\Ulvwood")),
      FRegistrySection(QStringLiteral("Defaults")),
      FIniFile(QStringLiteral("%AppDir%\\qorkit.ini")), FIniSection(QStringLiteral("Defaults"))
{
}

TQorStoreCtrl::~TQorStoreCtrl()
{
    // A destructor must not let the exception escape, so a failed flush of a buffered file is only
    // logged.
    try {
        ForceCloseStorage();
    } catch (const std::exception& Error) {
        // Nobody is left to hear of it; say it rather than lose the settings silently.
        qWarning("%s", Error.what());
    }
}

void TQorStoreCtrl::SetStorageType(TQorStorageType Value)
{
    // Changing the type force-closes the store, flushing a buffered file, so the next Store()
    // opens the new kind.
    if (Value == FStorageType)
        return;
    if (FOpened)
        ForceCloseStorage();
    FStorageType = Value;
}

void TQorStoreCtrl::SetRegPath(const QString& Value)
{
    if (Value == FRegistryPath)
        return;
    // The registry path matters only to an open registry store; an open INI store is left as it
    // is.
    if (FOpened && FStorageType == stRegistry)
        ForceCloseStorage();
    FRegistryPath = Value;
}

void TQorStoreCtrl::SetRegSection(const QString& Value)
{
    if (Value == FRegistrySection)
        return;
    FRegistrySection = Value;
    // The section is passed with every call, so it takes effect at once without reopening; under
    // stNone FSection is not updated.
    if (FStorageType == stRegistry)
        FSection = ExpandRegSection();
}

void TQorStoreCtrl::SetIniFile(const QString& Value)
{
    if (Value == FIniFile)
        return;
    if (FOpened && (FStorageType == stIniFile || FStorageType == stBufferedIniFile))
        ForceCloseStorage();
    FIniFile = Value;
}

void TQorStoreCtrl::SetIniSection(const QString& Value)
{
    if (Value == FIniSection)
        return;
    FIniSection = Value;
    if (FStorageType == stIniFile || FStorageType == stBufferedIniFile)
        FSection = ExpandIniSection();
}

void TQorStoreCtrl::OpenStorage()
{
    // CloseStorage releases the registry and the unbuffered INI file but not a buffered one, so
    // FOpened still being true means a buffered file is already open.
    CloseStorage();
    if (FOpened)
        return; // a buffered file stays open
    switch (FStorageType) {
    case stRegistry:
        // An empty path or section leaves FOpened false, so each later Store() tries to open
        // again.
        if (!FRegistryPath.isEmpty() && !FRegistrySection.isEmpty()) {
            // Only "%USER%" is replaced in the registry path; folder macros are not expanded.
            FReg = std::make_unique<TQorRegistryIniFile>(ReplaceUserMacro(FRegistryPath));
            FSection = ExpandRegSection();
            FOpened = true;
        }
        break;
    case stIniFile:
        if (!FIniFile.isEmpty() && !FIniSection.isEmpty()) {
            FIni = std::make_unique<TQorIniFile>(ExpandIniFile());
            FSection = ExpandIniSection();
            FOpened = true;
        }
        break;
    case stBufferedIniFile:
        // The !FIni guard keeps an existing buffered file and its unsaved values from being
        // replaced.
        if (!FIniFile.isEmpty() && !FIniSection.isEmpty() && !FIni) {
            FIni = std::make_unique<TQorMemIniFile>(ExpandIniFile());
            FSection = ExpandIniSection();
            FOpened = true;
        }
        break;
    case stNone:
        break;
    }
}

void TQorStoreCtrl::CloseStorage()
{
    if (FReg) {
        FReg.reset();
        FOpened = false;
    }
    // A buffered file is kept here; only ForceCloseStorage flushes and releases it.
    if (FIni && FStorageType == stIniFile) {
        FIni.reset();
        FOpened = false;
    }
}

void TQorStoreCtrl::ForceCloseStorage()
{
    if (FIni) {
        FIni->UpdateFile(); // on failure the values stay in memory, still open
        FIni.reset();
    }
    FReg.reset();
    FOpened = false;
}

QString TQorStoreCtrl::ExpandIniFile() const
{
    return ExpandFileName(FIniFile);
}

QString TQorStoreCtrl::ExpandRegPath() const
{
    return ExpandPathMacros(FRegistryPath);
}

QString TQorStoreCtrl::ExpandIniSection() const
{
    return ReplaceUserMacro(FIniSection);
}

QString TQorStoreCtrl::ExpandRegSection() const
{
    return ReplaceUserMacro(FRegistrySection);
}

TQorCustomIniFile* TQorStoreCtrl::Store()
{
    // Opens the store lazily on the first read or write.
    if (!FOpened)
        OpenStorage();
    // A section name emptied while open selects nothing, as an empty one at opening does.
    if (FSection.isEmpty())
        return nullptr;
    switch (FStorageType) {
    case stRegistry:
        return FReg.get();
    case stIniFile:
    case stBufferedIniFile:
        return FIni.get();
    case stNone:
        break;
    }
    return nullptr;
}

std::optional<QString> TQorStoreCtrl::ReadValue(const QString& Ident)
{
    TQorCustomIniFile* S = Store();
    if (!S)
        return std::nullopt;
    return S->ReadValue(FSection, Ident);
}

QString TQorStoreCtrl::ReadString(const QString& Ident, const QString& Default)
{
    const auto Value = ReadValue(Ident);
    // Under stNone the result is empty, even when the caller gave a Default.
    if (FStorageType == stNone)
        return {};
    return Value.value_or(Default);
}

void TQorStoreCtrl::WriteString(const QString& Ident, const QString& Value)
{
    if (TQorCustomIniFile* S = Store())
        S->WriteString(FSection, Ident, Value);
}

std::int32_t TQorStoreCtrl::ReadInteger(const QString& Ident, std::int32_t Default)
{
    std::int32_t Value = 0;
    const auto Text = ReadValue(Ident);
    // A missing or unparsable value gives Default: "12abc" and "1.5" both fail TryReadInteger.
    return Text && TryReadInteger(*Text, Value) ? Value : Default;
}

void TQorStoreCtrl::WriteInteger(const QString& Ident, std::int32_t Value)
{
    WriteString(Ident, QString::number(Value));
}

bool TQorStoreCtrl::ReadBoolean(const QString& Ident, bool Default)
{
    // Any nonzero integer reads as true; a text such as "true" is not an integer and gives
    // Default. Under stNone the result is false whatever Default is.
    const std::int32_t Value = ReadInteger(Ident, Default ? 1 : 0);
    return FStorageType != stNone && Value != 0;
}

void TQorStoreCtrl::WriteBoolean(const QString& Ident, bool Value)
{
    WriteString(Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TQorStoreCtrl::ReadDouble(const QString& Ident, double Default)
{
    return ReadDouble(Ident, Default, FormatSettings);
}

double TQorStoreCtrl::ReadDouble(const QString& Ident, double Default,
                                 const TFormatSettings& CustomSettings)
{
    const auto Text = ReadValue(Ident);
    return Text ? TextToFloatDef(*Text, Default, CustomSettings) : Default;
}

void TQorStoreCtrl::WriteDouble(const QString& Ident, double Value, std::uint8_t DP)
{
    WriteDouble(Ident, Value, FormatSettings, DP);
}

void TQorStoreCtrl::WriteDouble(const QString& Ident, double Value,
                                const TFormatSettings& CustomSettings, std::uint8_t DP)
{
    WriteFloat(Ident, Value, CustomSettings, DP);
}

Extended TQorStoreCtrl::ReadExtended(const QString& Ident, Extended Default)
{
    return ReadExtended(Ident, Default, FormatSettings);
}

Extended TQorStoreCtrl::ReadExtended(const QString& Ident, Extended Default,
                                     const TFormatSettings& CustomSettings)
{
    const auto Text = ReadValue(Ident);
    return Text ? TextToFloatDef(*Text, Default, CustomSettings) : Default;
}

void TQorStoreCtrl::WriteExtended(const QString& Ident, Extended Value, std::uint8_t DP)
{
    WriteExtended(Ident, Value, FormatSettings, DP);
}

void TQorStoreCtrl::WriteExtended(const QString& Ident, Extended Value,
                                  const TFormatSettings& CustomSettings, std::uint8_t DP)
{
    WriteFloat(Ident, Value, CustomSettings, DP);
}

template <typename T> void TQorStoreCtrl::WriteFloat(const QString& Ident, T Value,
                                                     const TFormatSettings& Settings,
                                                     std::uint8_t DP)
{
    TQorCustomIniFile* S = Store();
    if (S == nullptr)
        return;
    // No reader takes the "NAN" or "INF" that the writers give them.
    if (!std::isfinite(Value))
        S->RaiseCannotWrite(FSection, Ident,
                            QStringLiteral("a number must be finite, not infinite or NaN"));
    S->WriteString(FSection, Ident, StoredFloatText(Value, DP, Settings));
}

TDateTime TQorStoreCtrl::ReadDate(const QString& Ident, TDateTime Default)
{
    return ReadDate(Ident, Default, FormatSettings);
}

TDateTime TQorStoreCtrl::ReadDate(const QString& Ident, TDateTime Default,
                                  const TFormatSettings& CustomSettings)
{
    TDateTime Value = 0;
    const auto Text = ReadValue(Ident);
    return Text && TryTextToDate(*Text, Value, CustomSettings) ? Value : Default;
}

void TQorStoreCtrl::WriteDate(const QString& Ident, TDateTime Value)
{
    WriteDate(Ident, Value, FormatSettings);
}

void TQorStoreCtrl::WriteDate(const QString& Ident, TDateTime Value,
                              const TFormatSettings& CustomSettings)
{
    WriteString(Ident, DateToText(Value, CustomSettings));
}

TDateTime TQorStoreCtrl::ReadTime(const QString& Ident, TDateTime Default)
{
    return ReadTime(Ident, Default, FormatSettings);
}

TDateTime TQorStoreCtrl::ReadTime(const QString& Ident, TDateTime Default,
                                  const TFormatSettings& CustomSettings)
{
    TDateTime Value = 0;
    const auto Text = ReadValue(Ident);
    return Text && TryTextToTime(*Text, Value, CustomSettings) ? Value : Default;
}

void TQorStoreCtrl::WriteTime(const QString& Ident, TDateTime Value)
{
    WriteTime(Ident, Value, FormatSettings);
}

void TQorStoreCtrl::WriteTime(const QString& Ident, TDateTime Value,
                              const TFormatSettings& CustomSettings)
{
    WriteString(Ident, TimeToText(Value, CustomSettings));
}

TQorRefDate TQorStoreCtrl::ReadRefDate(const QString& Ident, TQorRefDate Default)
{
    // A reference date is stored as its integer value and read back with TryReadInteger.
    return ReadInteger(Ident, Default);
}

void TQorStoreCtrl::WriteRefDate(const QString& Ident, TQorRefDate Value)
{
    WriteInteger(Ident, Value);
}

TColor TQorStoreCtrl::ReadColor(const QString& Ident, TColor Default)
{
    return static_cast<TColor>(ReadInteger(Ident, static_cast<std::int32_t>(Default)));
}

void TQorStoreCtrl::WriteColor(const QString& Ident, TColor Value)
{
    WriteInteger(Ident, static_cast<std::int32_t>(Value));
}

void TQorStoreCtrl::ReadCustomColors()
{
    FCustomColors.clear();
    for (int I = 0; I < MaxCustomColors; ++I) {
        // Empty slots are skipped, so the list is compacted: with slot 1 empty, slot 2's value
        // becomes FCustomColors[1] and WriteCustomColors stores it back under "CustomColour 1".
        const QString Value = ReadString(CustomColorName(I), QString());
        if (!Value.isEmpty())
            FCustomColors.append(Value);
    }
}

void TQorStoreCtrl::WriteCustomColors()
{
    // At most MaxCustomColors entries are written; slots at or beyond Count are neither written
    // nor deleted, so earlier values stay in them.
    const int Count = std::min(static_cast<int>(FCustomColors.size()), MaxCustomColors);
    for (int I = 0; I < Count; ++I)
        WriteString(CustomColorName(I), FCustomColors[I]);
}

void TQorStoreCtrl::DeleteKey(const QString& Ident)
{
    if (TQorCustomIniFile* S = Store())
        S->DeleteKey(FSection, Ident);
}

bool TQorStoreCtrl::ValueExists(const QString& Ident)
{
    TQorCustomIniFile* S = Store();
    // Without an open store with a non-empty section the value counts as missing.
    return S && S->ValueExists(FSection, Ident);
}
