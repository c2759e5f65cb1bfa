// The settings storage component: typed values of one current section, kept in the registry
// stand-in, an INI file written through at once, an INI file buffered in memory, or nowhere.
//
// Every read and write opens the storage when it is closed and leaves it open. CloseStorage
// closes the registry and a direct INI file but not a buffered one, which is read once and
// reaches the disk only through ForceCloseStorage: when it is called, when StorageType or (for
// an INI type) IniFile changes while open, and when the component is destroyed. Only the values
// changed since it was read reach the disk then, merged into the file as it is at that moment
// (TQorMemIniFile::UpdateFile), so that other programs' values and hand edits are kept.
//
// Values are texts: integers in decimal (read also as "$1F", "0x1F"), Booleans "1" and "0",
// floating-point values in fixed notation with the regional decimal separator and trailing
// zeroes removed. A value that is absent or cannot be read gives the caller's default. With
// stNone nothing is stored: ReadString gives "" and ReadBoolean false whatever the default, the
// other reads give their default.
#pragma once

#include "Qor.Classes.h"
#include "Qor.Export.h"
#include "Qor.Formatters.DateTexts.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.Platform.Types.h"
#include "Qor.System.IniFiles.h"
#include "Qor.System.Registry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

enum TQorStorageType : std::uint8_t { stNone, stRegistry, stIniFile, stBufferedIniFile };

// The storage type of every new store control. The application never changes it.
extern QOR_EXPORT TQorStorageType DefaultStorageType;

// A colour: 0x00BBGGRR, or 0xFF000000 plus the index of a system colour.
using TColor = std::uint32_t;
// A day number of the library's reference dates.
using TQorRefDate = std::int32_t;

// The custom colours are the values "CustomColour 0" to "CustomColour 15".
inline constexpr int MaxCustomColors = 16;

class QOR_EXPORT TQorStoreCtrl : public TQorBaseComponent {
public:
    explicit TQorStoreCtrl(TComponent* AOwner);
    // Force-closes the storage. A buffered file that cannot be saved here cannot report to a
    // caller: call ForceCloseStorage first to learn of it.
    ~TQorStoreCtrl() override;

    TQorStorageType StorageType() const { return FStorageType; }
    // A change force-closes an open storage first; when that raises, nothing changes.
    void SetStorageType(TQorStorageType Value);
    // Registry key path, "\Software\Ulvwood"; may hold "%USER%".
    const QString& RegPath() const { return FRegistryPath; }
    void SetRegPath(const QString& Value);
    const QString& RegSection() const { return FRegistrySection; }
    void SetRegSection(const QString& Value);
    // INI file name, "%AppDir%\qorkit.ini"; may begin with a folder macro and hold "%USER%".
    const QString& IniFile() const { return FIniFile; }
    void SetIniFile(const QString& Value);
    const QString& IniSection() const { return FIniSection; }
    void SetIniSection(const QString& Value);
    // Whether the four path and section properties belong to the component's stored form.
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool Value) { FStoreValue = Value; }

    const QStringList& CustomColors() const { return FCustomColors; }
    void SetCustomColors(const QStringList& Value) { FCustomColors = Value; }

    // Opens the storage of StorageType, unless a buffered file is open already. An empty path or
    // section name leaves it closed; reads then give their defaults and writes are dropped.
    void OpenStorage();
    void CloseStorage();
    // Closes any storage, writing a buffered file to disk first. Raises EIniFileException when
    // the file cannot be saved; the file on disk is then unchanged and the storage stays open
    // with its values, so that a later call can still save them.
    void ForceCloseStorage();

    QString ExpandIniFile() const;
    QString ExpandRegPath() const;
    QString ExpandIniSection() const;
    QString ExpandRegSection() const;

    // The writes raise EIniFileException or ERegistryException when the value cannot be stored:
    // a direct file that cannot be saved, or a name or value an INI file cannot hold.
    QString ReadString(const QString& Ident, const QString& Default);
    void WriteString(const QString& Ident, const QString& Value);
    std::int32_t ReadInteger(const QString& Ident, std::int32_t Default);
    void WriteInteger(const QString& Ident, std::int32_t Value);
    bool ReadBoolean(const QString& Ident, bool Default);
    void WriteBoolean(const QString& Ident, bool Value);

    // Fixed notation with at most DP decimals and 15 (Double) or 18 (Extended) significant
    // digits: with DP 4, 2.5 is written "2.5", 3.0 "3" and 0.123456 "0.1235". Every finite value
    // reads back, the largest ones too (with all the digits their exponent form holds); NaN and
    // infinity raise the exception of an unstorable value (EIniFileException or
    // ERegistryException).
    double ReadDouble(const QString& Ident, double Default);
    double ReadDouble(const QString& Ident, double Default, const TFormatSettings& CustomSettings);
    void WriteDouble(const QString& Ident, double Value, std::uint8_t DP);
    void WriteDouble(const QString& Ident, double Value, const TFormatSettings& CustomSettings,
                     std::uint8_t DP);
    Extended ReadExtended(const QString& Ident, Extended Default);
    Extended ReadExtended(const QString& Ident, Extended Default,
                          const TFormatSettings& CustomSettings);
    void WriteExtended(const QString& Ident, Extended Value, std::uint8_t DP);
    void WriteExtended(const QString& Ident, Extended Value, const TFormatSettings& CustomSettings,
                       std::uint8_t DP);

    // The date part in the short date format; the time of day in the long time format. The
    // writes raise Exception "Invalid Date" / "Invalid Time" for a value that is no moment.
    TDateTime ReadDate(const QString& Ident, TDateTime Default);
    TDateTime ReadDate(const QString& Ident, TDateTime Default,
                       const TFormatSettings& CustomSettings);
    void WriteDate(const QString& Ident, TDateTime Value);
    void WriteDate(const QString& Ident, TDateTime Value, const TFormatSettings& CustomSettings);
    TDateTime ReadTime(const QString& Ident, TDateTime Default);
    TDateTime ReadTime(const QString& Ident, TDateTime Default,
                       const TFormatSettings& CustomSettings);
    void WriteTime(const QString& Ident, TDateTime Value);
    void WriteTime(const QString& Ident, TDateTime Value, const TFormatSettings& CustomSettings);

    TQorRefDate ReadRefDate(const QString& Ident, TQorRefDate Default);
    void WriteRefDate(const QString& Ident, TQorRefDate Value);
    // System colours are written as the negative integers they are as 32-bit values.
    TColor ReadColor(const QString& Ident, TColor Default);
    void WriteColor(const QString& Ident, TColor Value);

    // Fills CustomColors with the non-empty custom colour values, in index order.
    void ReadCustomColors();
    // Writes the first 16 entries of CustomColors; values of higher indexes stay as they are.
    void WriteCustomColors();

    void DeleteKey(const QString& Ident);
    bool ValueExists(const QString& Ident);

private:
    // The open storage object of the current type, or null.
    TQorCustomIniFile* Store();
    // The stored text of Ident in the current section, after opening when closed.
    std::optional<QString> ReadValue(const QString& Ident);
    template <typename T> void WriteFloat(const QString& Ident, T Value,
                                          const TFormatSettings& Settings, std::uint8_t DP);

    TQorStorageType FStorageType;
    QString FRegistryPath;
    QString FRegistrySection;
    QString FIniFile;
    QString FIniSection;
    std::unique_ptr<TQorRegistryIniFile> FReg;
    std::unique_ptr<TQorCustomIniFile> FIni;
    bool FOpened = false;
    QString FSection;
    QStringList FCustomColors;
    bool FStoreValue = true;
};
