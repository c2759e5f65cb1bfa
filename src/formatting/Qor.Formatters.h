// The data formatter base and the null formatter, with its section.
//
// A data formatter holds options and a settings object and hands the work to the conversion
// routines. Every operation fetches its settings record anew (CurrentFormatSettings): from the
// OnCustomFormatting handler when one is assigned, else from CustomSettings. Option writers
// notify registered objects (NotifyChange); a section wraps a formatter and reports through
// OnChange instead.
#pragma once

#include "Qor.Classes.h"
#include "Qor.Export.h"
#include "Qor.Formatters.FormatSettings.h"

#include <QString>

#include <functional>

// Fills CustomSettings with the record the formatter Sender is to use.
using TQorFormatSettingsEvent =
    std::function<void(TObject* Sender, TFormatSettings& CustomSettings)>;

// A record whose texts are all empty and whose numbers are zero: what a handler starts from.
QOR_EXPORT TFormatSettings EmptyFormatSettings();

class QOR_EXPORT TQorBaseDataFormatter : public TQorBaseClass {
public:
    TQorBaseDataFormatter();

    virtual bool BlankWhenZero() const { return FBlankWhenZero; }
    virtual void SetBlankWhenZero(bool Value) { SetOption(FBlankWhenZero, Value); }

    // The settings object: the formatter's own, or another one pointed at, which stays its
    // owner's. Null points back at the own one. A plain reference: tells nobody.
    TQorFormatSettings* CustomSettings() const { return FCustomSettings; }
    void SetCustomSettings(TQorFormatSettings* Value)
    {
        FCustomSettings = Value != nullptr ? Value : &FSettings;
    }

    // A plain reference: tells nobody.
    const TQorFormatSettingsEvent& OnCustomFormatting() const { return FOnCustomFormatting; }
    void SetOnCustomFormatting(TQorFormatSettingsEvent Value)
    {
        FOnCustomFormatting = std::move(Value);
    }

    // The record for one operation, read in place: that of CustomSettings, or the one the
    // handler filled, kept until the next call. Valid until the next call or a change of the
    // settings object, so an operation fetches it once and keeps no reference beyond itself.
    virtual const TFormatSettings& CurrentFormatSettings();
    // True when every option has its default and the settings are the regional ones.
    virtual bool UsingDefaults() const;
    // BlankWhenZero off and the regional settings written into CustomSettings as a record.
    void Reset() override;

protected:
    // The common writer: stores Value and notifies registrants unless it is unchanged.
    template <typename T> void SetOption(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        NotifyChange();
    }

private:
    TQorFormatSettings FSettings;
    TQorFormatSettings* FCustomSettings = &FSettings;
    bool FBlankWhenZero = false;
    TQorFormatSettingsEvent FOnCustomFormatting;
    // What the handler filled for the current operation.
    TFormatSettings FHandlerRecord;
};

// The text shown for a missing value.
class QOR_EXPORT TQorNullFormatter : public TQorBaseClass {
public:
    TQorNullFormatter() { TQorNullFormatter::Reset(); }

    // Empty while BlankWhenNull is on, else the stored text.
    virtual QString NullStr() const { return FBlankWhenNull ? QString() : FNullStr; }
    virtual void SetNullStr(const QString& Value);
    virtual bool BlankWhenNull() const { return FBlankWhenNull; }
    virtual void SetBlankWhenNull(bool Value);

    // The global text egtEmpty ("<empty>") in the default language.
    static QString DefaultNullStr();

    bool UsingDefaults() const;
    void Reset() override;

private:
    QString FNullStr;
    bool FBlankWhenNull = false;
};

class QOR_EXPORT TQorNullSection : public TQorBaseSection {
public:
    TQorNullSection() = default;

    TQorNullFormatter* NullFormatter() { return &FNullFormatter; }

    QString NullStr() const { return FNullFormatter.NullStr(); }
    void SetNullStr(const QString& Value);
    bool BlankWhenNull() const { return FNullFormatter.BlankWhenNull(); }
    void SetBlankWhenNull(bool Value);

    bool GetAllDefaults() const override { return FNullFormatter.UsingDefaults(); }
    void Reset() override;

private:
    TQorNullFormatter FNullFormatter;
};
