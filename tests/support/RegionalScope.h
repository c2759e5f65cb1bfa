// Sets the process-wide regional settings for the life of a test and restores them afterwards, so
// that nothing depends on the machine's locale.
#pragma once

#include "Qor.Platform.FormatSettings.h"

class RegionalSettingsScope {
public:
    explicit RegionalSettingsScope(const TFormatSettings& Value) : FSaved(FormatSettings)
    {
        FormatSettings = Value;
    }
    ~RegionalSettingsScope() { FormatSettings = FSaved; }

    RegionalSettingsScope(const RegionalSettingsScope&) = delete;
    RegionalSettingsScope& operator=(const RegionalSettingsScope&) = delete;

private:
    TFormatSettings FSaved;
};

// The invariant record with "$" as currency.
class KnownRegionalSettings : public RegionalSettingsScope {
public:
    KnownRegionalSettings() : RegionalSettingsScope(Known()) {}

    static TFormatSettings Known()
    {
        TFormatSettings FS;
        FS.CurrencyString = QStringLiteral("$");
        return FS;
    }
};

// The invariant record with the given separators.
inline TFormatSettings SeparatorSettings(QChar Decimal, QChar Thousand)
{
    TFormatSettings FS;
    FS.DecimalSeparator = Decimal;
    FS.ThousandSeparator = Thousand;
    return FS;
}
