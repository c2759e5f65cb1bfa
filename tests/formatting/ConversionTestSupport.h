// Settings records and helpers shared by the conversion tests.
#pragma once

#include "Qor.Formatters.Conversion.h"
#include "QorTestSupport.h"

#include <QString>

// "." decimals, "," thousands, "$" currency before the value, negatives in brackets.
inline TFormatSettings UsSettings()
{
    TFormatSettings FS;
    FS.DecimalSeparator = u'.';
    FS.ThousandSeparator = u',';
    FS.CurrencyString = QStringLiteral("$");
    FS.CurrencyFormat = cfSymbolValue;
    FS.NegCurrFormat = ncfBracketsSymbolValue;
    FS.CurrencyDecimals = 2;
    return FS;
}

// "," decimals, "." thousands, "EUR" after the value.
inline TFormatSettings GermanSettings()
{
    TFormatSettings FS;
    FS.DecimalSeparator = u',';
    FS.ThousandSeparator = u'.';
    FS.CurrencyString = QStringLiteral("EUR");
    FS.CurrencyFormat = cfValueSpaceSymbol;
    FS.NegCurrFormat = ncfNegativeValueSpaceSymbol;
    FS.CurrencyDecimals = 2;
    return FS;
}

inline QString Q(const char16_t* Text)
{
    return QString::fromUtf16(Text);
}
