// Holders of a TFormatSettings record: TQorFormatSettings, the plain object each data formatter
// owns, and TQorFormatSettingsSection, the published group of the formatter component.
//
// Both are either regional (the record is a copy of the process-wide FormatSettings, taken when
// that state is entered) or hold values of their own. Value setters work only in the second
// state; to change one value, a caller first sets UseRegional off, which keeps the current values.
#pragma once

#include "Qor.Classes.h"
#include "Qor.Export.h"
#include "Qor.Platform.FormatSettings.h"

#include <QString>

// The properties both holders share. Base is TQorBaseClass or TQorBaseSection; Changed() is the
// holder's way of telling about a change (nothing for the object, OnChange for the section).
template <typename Base> class TQorFormatSettingsHolder : public Base {
public:
    TQorFormatSettingsHolder() : FSettings(::FormatSettings) {}

    // A copy of the record.
    TFormatSettings FormatSettings() const { return FSettings; }
    // The record in place, valid until the holder changes or goes.
    const TFormatSettings& Record() const { return FSettings; }
    // Copies Record unless it equals the current one (LocaleName is not compared); the holder
    // then holds values of its own.
    void SetFormatSettings(const TFormatSettings& Record)
    {
        if (Record == FSettings)
            return;
        FSettings = Record;
        FUseRegional = false;
        Changed();
    }

    bool UseRegional() const { return FUseRegional; }
    // Turning it on copies the regional settings; turning it off keeps the current values.
    void SetUseRegional(bool Value)
    {
        if (Value == FUseRegional)
            return;
        FUseRegional = Value;
        if (Value)
            FSettings = ::FormatSettings;
        Changed();
    }

    virtual QString CurrencyString() const { return FSettings.CurrencyString; }
    virtual void SetCurrencyString(const QString& V)
    {
        SetField(&TFormatSettings::CurrencyString, V);
    }
    virtual std::uint8_t CurrencyDecimals() const { return FSettings.CurrencyDecimals; }
    virtual void SetCurrencyDecimals(std::uint8_t V)
    {
        SetField(&TFormatSettings::CurrencyDecimals, V);
    }
    virtual QString TimeAMString() const { return FSettings.TimeAMString; }
    virtual void SetTimeAMString(const QString& V) { SetField(&TFormatSettings::TimeAMString, V); }
    virtual QString TimePMString() const { return FSettings.TimePMString; }
    virtual void SetTimePMString(const QString& V) { SetField(&TFormatSettings::TimePMString, V); }
    virtual QString ShortDateFormat() const { return FSettings.ShortDateFormat; }
    virtual void SetShortDateFormat(const QString& V)
    {
        SetField(&TFormatSettings::ShortDateFormat, V);
    }
    virtual QString LongDateFormat() const { return FSettings.LongDateFormat; }
    virtual void SetLongDateFormat(const QString& V)
    {
        SetField(&TFormatSettings::LongDateFormat, V);
    }
    virtual QString ShortTimeFormat() const { return FSettings.ShortTimeFormat; }
    virtual void SetShortTimeFormat(const QString& V)
    {
        SetField(&TFormatSettings::ShortTimeFormat, V);
    }
    virtual QString LongTimeFormat() const { return FSettings.LongTimeFormat; }
    virtual void SetLongTimeFormat(const QString& V)
    {
        SetField(&TFormatSettings::LongTimeFormat, V);
    }
    virtual QChar ThousandSeparator() const { return FSettings.ThousandSeparator; }
    virtual void SetThousandSeparator(QChar V) { SetField(&TFormatSettings::ThousandSeparator, V); }
    virtual QChar DecimalSeparator() const { return FSettings.DecimalSeparator; }
    virtual void SetDecimalSeparator(QChar V) { SetField(&TFormatSettings::DecimalSeparator, V); }
    virtual QChar DateSeparator() const { return FSettings.DateSeparator; }
    virtual void SetDateSeparator(QChar V) { SetField(&TFormatSettings::DateSeparator, V); }
    virtual QChar TimeSeparator() const { return FSettings.TimeSeparator; }
    virtual void SetTimeSeparator(QChar V) { SetField(&TFormatSettings::TimeSeparator, V); }
    virtual QChar ListSeparator() const { return FSettings.ListSeparator; }
    virtual void SetListSeparator(QChar V) { SetField(&TFormatSettings::ListSeparator, V); }
    // A stored value above 3 reads as cfUnknown.
    virtual TQorCurrencyFormat CurrencyFormat() const
    {
        return FSettings.CurrencyFormat > cfValueSpaceSymbol
                   ? cfUnknown
                   : static_cast<TQorCurrencyFormat>(FSettings.CurrencyFormat);
    }
    virtual void SetCurrencyFormat(TQorCurrencyFormat V)
    {
        SetField(&TFormatSettings::CurrencyFormat, static_cast<std::uint8_t>(V));
    }
    // A stored value above 15 reads as ncfUnknown.
    virtual TNegativeCurrencyFormat NegCurrencyFormat() const
    {
        return FSettings.NegCurrFormat > ncfBracketsValueSpaceSymbol
                   ? ncfUnknown
                   : static_cast<TNegativeCurrencyFormat>(FSettings.NegCurrFormat);
    }
    virtual void SetNegCurrencyFormat(TNegativeCurrencyFormat V)
    {
        SetField(&TFormatSettings::NegCurrFormat, static_cast<std::uint8_t>(V));
    }
    virtual std::uint16_t TwoDigitYearCenturyWindow() const
    {
        return FSettings.TwoDigitYearCenturyWindow;
    }
    virtual void SetTwoDigitYearCenturyWindow(std::uint16_t V)
    {
        SetField(&TFormatSettings::TwoDigitYearCenturyWindow, V);
    }

    // Negative amounts in brackets: layouts 0, 4, 14 and 15.
    bool BracketsForNegatives() const
    {
        switch (NegCurrencyFormat()) {
        case ncfBracketsSymbolValue:
        case ncfBracketsValueSymbol:
        case ncfBracketsSymbolSpaceValue:
        case ncfBracketsValueSpaceSymbol:
            return true;
        default:
            return false;
        }
    }

    // The minus sign after the number: layouts 3, 6, 7, 10, 11 and 13.
    bool NegativeAppended() const
    {
        switch (NegCurrencyFormat()) {
        case ncfSymbolValueNegative:
        case ncfValueNegativeSymbol:
        case ncfValueSymbolNegative:
        case ncfValueSpaceSymbolNegative:
        case ncfSymbolSpaceValueNegative:
        case ncfValueNegativeSpaceSymbol:
            return true;
        default:
            return false;
        }
    }

protected:
    // Month names Index 1..12, day names Index 1..7 (1 is Sunday). Outside the range a read
    // gives an empty text and a write does nothing.
    QString GetShortMonthName(int Index) const { return Name(FSettings.ShortMonthNames, Index); }
    void SetShortMonthName(int Index, const QString& V)
    {
        SetName(FSettings.ShortMonthNames, Index, V);
    }
    QString GetLongMonthName(int Index) const { return Name(FSettings.LongMonthNames, Index); }
    void SetLongMonthName(int Index, const QString& V)
    {
        SetName(FSettings.LongMonthNames, Index, V);
    }
    QString GetShortDayName(int Index) const { return Name(FSettings.ShortDayNames, Index); }
    void SetShortDayName(int Index, const QString& V)
    {
        SetName(FSettings.ShortDayNames, Index, V);
    }
    QString GetLongDayName(int Index) const { return Name(FSettings.LongDayNames, Index); }
    void SetLongDayName(int Index, const QString& V) { SetName(FSettings.LongDayNames, Index, V); }

    // Back to the regional state; LocaleName is kept.
    void LoadDefaults()
    {
        FUseRegional = true;
        FSettings = ::FormatSettings;
    }

    virtual void Changed() = 0;

    TFormatSettings FSettings;
    bool FUseRegional = true;
    QString FLocaleName;

private:
    template <typename T, typename V> void SetField(T TFormatSettings::*Field, const V& Value)
    {
        if (FUseRegional || FSettings.*Field == Value)
            return;
        FSettings.*Field = Value;
        Changed();
    }

    template <size_t N> static QString Name(const std::array<QString, N>& Names, int Index)
    {
        return Index >= 1 && Index <= int(N) ? Names[size_t(Index - 1)] : QString();
    }

    template <size_t N> void SetName(std::array<QString, N>& Names, int Index, const QString& Value)
    {
        if (FUseRegional || Index < 1 || Index > int(N) || Names[size_t(Index - 1)] == Value)
            return;
        Names[size_t(Index - 1)] = Value;
        Changed();
    }
};

// The settings object of a data formatter. It tells nobody of its own changes: the formatter
// that owns it does.
class QOR_EXPORT TQorFormatSettings : public TQorFormatSettingsHolder<TQorBaseClass> {
public:
    TQorFormatSettings() = default;

    QString LocaleName() const { return FLocaleName; }
    // An empty name turns UseRegional on and keeps the stored name; another name is stored and
    // its locale's settings applied as a record (so UseRegional turns off when they differ).
    void SetLocaleName(const QString& Value);

    void Reset() override { LoadDefaults(); }

    using TQorFormatSettingsHolder::GetLongDayName;
    using TQorFormatSettingsHolder::GetLongMonthName;
    using TQorFormatSettingsHolder::GetShortDayName;
    using TQorFormatSettingsHolder::GetShortMonthName;
    using TQorFormatSettingsHolder::SetLongDayName;
    using TQorFormatSettingsHolder::SetLongMonthName;
    using TQorFormatSettingsHolder::SetShortDayName;
    using TQorFormatSettingsHolder::SetShortMonthName;

protected:
    void Changed() override {}
};

// The published format settings of the formatter component; reports through OnChange only.
class QOR_EXPORT TQorFormatSettingsSection : public TQorFormatSettingsHolder<TQorBaseSection> {
public:
    TQorFormatSettingsSection() = default;

    // The section keeps no name: reading gives an empty text.
    QString LocaleName() const { return QString(); }
    // Applies the named locale's settings (the user's own for an empty name) as a record.
    void SetLocaleName(const QString& Value);

    bool GetAllDefaults() const override { return FUseRegional; }
    void Reset() override;

    using TQorFormatSettingsHolder::GetLongDayName;
    using TQorFormatSettingsHolder::GetLongMonthName;
    using TQorFormatSettingsHolder::GetShortDayName;
    using TQorFormatSettingsHolder::GetShortMonthName;
    using TQorFormatSettingsHolder::SetLongDayName;
    using TQorFormatSettingsHolder::SetLongMonthName;
    using TQorFormatSettingsHolder::SetShortDayName;
    using TQorFormatSettingsHolder::SetShortMonthName;

protected:
    void Changed() override { TQorBaseSection::Changed(); }
};
