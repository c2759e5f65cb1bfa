#include "Qor.Platform.FormatSettings.h"

#include <tuple>

namespace {
auto Compared(const TFormatSettings& S)
{
    return std::tie(S.CurrencyString, S.CurrencyFormat, S.CurrencyDecimals, S.DateSeparator,
                    S.TimeSeparator, S.ListSeparator, S.ShortDateFormat, S.LongDateFormat,
                    S.TimeAMString, S.TimePMString, S.ShortTimeFormat, S.LongTimeFormat,
                    S.ThousandSeparator, S.DecimalSeparator, S.TwoDigitYearCenturyWindow,
                    S.NegCurrFormat, S.ShortMonthNames, S.LongMonthNames, S.ShortDayNames,
                    S.LongDayNames);
}
} // namespace

bool operator==(const TFormatSettings& A, const TFormatSettings& B)
{
    return Compared(A) == Compared(B);
}

TFormatSettings FormatSettings;
