/*
 * Builds a blank settings record and implements the base formatter, the null formatter and the
 * null section. Formatters read their record through CurrentFormatSettings, which returns either
 * the settings object's record or one an OnCustomFormatting handler fills in. Section setters
 * compare first and raise Changed only on a real change.
 */
#include "Qor.Formatters.h"

#include "Qor.Resources.Globals.h"

TFormatSettings EmptyFormatSettings()
{
    TFormatSettings S;
    S.CurrencyString.clear();
    S.CurrencyFormat = 0;
    S.CurrencyDecimals = 0;
    S.DateSeparator = S.TimeSeparator = S.ListSeparator = QChar();
    S.ShortDateFormat.clear();
    S.LongDateFormat.clear();
    S.TimeAMString.clear();
    S.TimePMString.clear();
    S.ShortTimeFormat.clear();
    S.LongTimeFormat.clear();
    S.ShortMonthNames.fill(QString());
    S.LongMonthNames.fill(QString());
    S.ShortDayNames.fill(QString());
    S.LongDayNames.fill(QString());
    S.ThousandSeparator = S.DecimalSeparator = QChar();
    S.TwoDigitYearCenturyWindow = 0;
    S.NegCurrFormat = 0;
    return S;
}

// TQorBaseDataFormatter

TQorBaseDataFormatter::TQorBaseDataFormatter()
{
    TQorBaseDataFormatter::Reset();
}

const TFormatSettings& TQorBaseDataFormatter::CurrentFormatSettings()
{
    // A copy per value formatted would cost more than most formatting does: the record holds
    // every month and day name.
    if (!FOnCustomFormatting)
        return FCustomSettings->Record();
    // Built once; copying it in before each handler call means fields the handler leaves alone
    // read blank rather than keeping the previous call's values.
    static const TFormatSettings Empty = EmptyFormatSettings();
    FHandlerRecord = Empty;
    FOnCustomFormatting(this, FHandlerRecord);
    // The reference points into this formatter, so the next call overwrites it.
    return FHandlerRecord;
}

bool TQorBaseDataFormatter::UsingDefaults() const
{
    // Defaults mean BlankWhenZero off and a record equal to the process-wide FormatSettings; the
    // handler is not considered.
    return !FBlankWhenZero && FCustomSettings->FormatSettings() == FormatSettings;
}

void TQorBaseDataFormatter::Reset()
{
    FBlankWhenZero = false;
    FCustomSettings->SetFormatSettings(FormatSettings);
}

// TQorNullFormatter

QString TQorNullFormatter::DefaultNullStr()
{
    return GetGlobalText(egtEmpty);
}

void TQorNullFormatter::SetNullStr(const QString& Value)
{
    if (FNullStr == Value)
        return;
    FNullStr = Value;
    NotifyChange();
}

void TQorNullFormatter::SetBlankWhenNull(bool Value)
{
    if (FBlankWhenNull == Value)
        return;
    FBlankWhenNull = Value;
    NotifyChange();
}

bool TQorNullFormatter::UsingDefaults() const
{
    return FNullStr == DefaultNullStr() && !FBlankWhenNull;
}

void TQorNullFormatter::Reset()
{
    // Unlike the setters, Reset raises no NotifyChange.
    FNullStr = DefaultNullStr();
    FBlankWhenNull = false;
}

// TQorNullSection

void TQorNullSection::SetNullStr(const QString& Value)
{
    if (FNullFormatter.NullStr() == Value)
        return;
    // The formatter's setter also notifies its own listeners, so one change signals both.
    FNullFormatter.SetNullStr(Value);
    Changed();
}

void TQorNullSection::SetBlankWhenNull(bool Value)
{
    if (FNullFormatter.BlankWhenNull() == Value)
        return;
    FNullFormatter.SetBlankWhenNull(Value);
    Changed();
}

void TQorNullSection::Reset()
{
    TQorBaseSection::Reset();
    FNullFormatter.Reset();
    // One Changed after both resets, whatever they altered.
    Changed();
}
