// The date formatter and its section, as far as the formatter component needs them: a data
// formatter with its settings, and a section with CustomSettings, OnCustomFormatting and
// OnChange. Formatting of dates belongs to the date and calendar formatting.
#pragma once

#include "Qor.Export.h"
#include "Qor.Formatters.h"

class QOR_EXPORT TQorDateFormatter : public TQorBaseDataFormatter {
public:
    TQorDateFormatter() = default;
};

class QOR_EXPORT TQorDateSection : public TQorBaseSection {
public:
    TQorDateSection() = default;

    TQorDateFormatter* DateFormatter() { return &FDateFormatter; }

    // The record of the formatter's settings object; a differing record is handed to its
    // record setter and raises OnChange.
    TFormatSettings CustomSettings() const
    {
        return FDateFormatter.CustomSettings()->FormatSettings();
    }
    void SetCustomSettings(const TFormatSettings& Value)
    {
        TQorFormatSettings* Settings = FDateFormatter.CustomSettings();
        if (Settings->FormatSettings() == Value)
            return;
        Settings->SetFormatSettings(Value);
        Changed();
    }

    const TQorFormatSettingsEvent& OnCustomFormatting() const
    {
        return FDateFormatter.OnCustomFormatting();
    }
    void SetOnCustomFormatting(TQorFormatSettingsEvent Value)
    {
        FDateFormatter.SetOnCustomFormatting(std::move(Value));
    }

    bool GetAllDefaults() const override { return FDateFormatter.UsingDefaults(); }
    void Reset() override
    {
        TQorBaseSection::Reset();
        FDateFormatter.Reset();
        Changed();
    }

private:
    TQorDateFormatter FDateFormatter;
};
