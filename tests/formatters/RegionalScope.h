// Makes the process-wide regional settings a known, invariant record for the life of a test, so
// that nothing depends on the machine's locale.
#pragma once

#include <Qor.Platform.FormatSettings.h>

class KnownRegionalSettings {
public:
    KnownRegionalSettings() : FSaved(FormatSettings)
    {
        FormatSettings = TFormatSettings();
        FormatSettings.CurrencyString = QStringLiteral("$");
    }
    ~KnownRegionalSettings() { FormatSettings = FSaved; }

    KnownRegionalSettings(const KnownRegionalSettings&) = delete;
    KnownRegionalSettings& operator=(const KnownRegionalSettings&) = delete;

private:
    TFormatSettings FSaved;
};
