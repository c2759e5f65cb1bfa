// The record of regional conventions that every formatting and reading routine takes.
// A default-constructed record holds invariant conventions (".", ",", English names).
#pragma once

#include "Qor.Export.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

// Layout of a currency amount not below zero; S the currency text, V the number.
enum TQorCurrencyFormat : std::uint8_t {
    cfSymbolValue,      // SV
    cfValueSymbol,      // VS
    cfSymbolSpaceValue, // S V
    cfValueSpaceSymbol, // V S
    cfUnknown           // SV
};

// Layout of a negative currency amount.
enum TNegativeCurrencyFormat : std::uint8_t {
    ncfBracketsSymbolValue,      // (SV)
    ncfNegativeSymbolValue,      // -SV
    ncfSymbolNegativeValue,      // S-V
    ncfSymbolValueNegative,      // SV-
    ncfBracketsValueSymbol,      // (VS)
    ncfNegativeValueSymbol,      // -VS
    ncfValueNegativeSymbol,      // V-S
    ncfValueSymbolNegative,      // VS-
    ncfNegativeValueSpaceSymbol, // -V S
    ncfNegativeSymbolSpaceValue, // -S V
    ncfValueSpaceSymbolNegative, // V S-
    ncfSymbolSpaceValueNegative, // S V-
    ncfSymbolSpaceNegativeValue, // S -V
    ncfValueNegativeSpaceSymbol, // V- S
    ncfBracketsSymbolSpaceValue, // (S V)
    ncfBracketsValueSpaceSymbol, // (V S)
    ncfUnknown                   // -SV
};

struct QOR_EXPORT TFormatSettings {
    QString CurrencyString = QStringLiteral("\u00A4");
    std::uint8_t CurrencyFormat = cfSymbolValue; // a TQorCurrencyFormat as stored
    std::uint8_t CurrencyDecimals = 2;
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString ShortTimeFormat = QStringLiteral("HH:mm");
    QString LongTimeFormat = QStringLiteral("HH:mm:ss");
    std::array<QString, 12> ShortMonthNames = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    std::array<QString, 12> LongMonthNames = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    std::array<QString, 7> ShortDayNames = {
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    std::array<QString, 7> LongDayNames = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                           QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                           QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                           QStringLiteral("Saturday")};
    QChar ThousandSeparator = u',';
    QChar DecimalSeparator = u'.';
    std::uint16_t TwoDigitYearCenturyWindow = 50;
    std::uint8_t NegCurrFormat = ncfBracketsSymbolValue; // a TNegativeCurrencyFormat as stored
    // Not part of the comparison: where the record came from.
    QString LocaleName;

    // Every field above except LocaleName, texts compared exactly.
    friend QOR_EXPORT bool operator==(const TFormatSettings& A, const TFormatSettings& B);
};

class QLocale;

// The conventions of a Qt locale: separators, currency text, decimals and layouts (derived from
// how the locale writes 1234.5 and -1234.5), date and time texts, month and day names.
QOR_EXPORT TFormatSettings FormatSettingsFromLocale(const QLocale& Locale);

// The conventions of a named locale ("de_DE", "de-DE"); an empty name means the user's own.
// A name Qt has no data for yields what Qt gives for it.
QOR_EXPORT TFormatSettings LocaleFormatSettings(const QString& Name);

// The process-wide regional settings, filled from the user's locale at start.
extern QOR_EXPORT TFormatSettings FormatSettings;
