// Currency writing: the amount in fixed notation, laid out with the currency text.
#include "Qor.Formatters.Conversion.Internal.h"
#include "Qor.Formatters.Conversion.h"

#include <iterator>
#include <string_view>

using namespace QorConversion;

namespace {

// The exact decimal digits of a Scaled magnitude, rounded to 18 with ties to even.
TDecimal18 AmountDigits(std::uint64_t Scaled)
{
    // Count is the number of decimal digits of Scaled, for example 5 for 12345.
    int Count = 0;
    for (std::uint64_t M = Scaled; M; M /= 10)
        ++Count;
    TDecimal18 D{};
    D.Exponent = Count - 4; // the amount is Scaled / 10^4
    std::uint64_t Q = Scaled;
    if (Count > 18) { // at most 19 digits
        // A 19-digit magnitude loses its last digit, rounded half to even: 1234567890123456785
        // keeps 123456789012345678, because that remainder is even.
        const std::uint64_t Dropped = Q % 10;
        Q /= 10;
        if (Dropped > 5 || (Dropped == 5 && (Q & 1)))
            ++Q;
        // A carry up to 10^18 would leave 19 digits, so the significand drops back to 10^17 and
        // the amount gains one integer digit.
        if (Q == Pow10Table[18]) {
            Q /= 10;
            ++D.Exponent;
        }
        Count = 18;
    }
    // Shorter magnitudes are padded with trailing zeros, so Significand stays in [10^17, 10^18) as
    // TDecimal18 requires.
    for (; Count < 18; ++Count)
        Q *= 10;
    // For Scaled = 12345 (1.2345), this gives Exponent 1 and Significand 123450000000000000.
    D.Significand = Q;
    return D;
}

QString AmountText(Currency Value, int Decimals, const TFormatSettings& FS, bool BlankWhenZero,
                   bool Grouped, bool Lakh, bool ShowCurrencySymbol, bool ShowPlusSign)
{
    const QChar Separator = FS.DecimalSeparator;
    QString Number;
    // Zero bypasses AmountDigits, whose significand would otherwise be 0 rather than at least
    // 10^17; with Decimals 2 the text is "0.00".
    if (Value.Scaled == 0) {
        if (BlankWhenZero)
            return {};
        Number = QStringLiteral("0");
        if (Decimals > 0)
            Number += Separator + QString(Decimals, u'0');
    } else {
        // Negating in unsigned arithmetic also gives the magnitude of the most negative Scaled,
        // which signed negation would overflow.
        const std::uint64_t Magnitude = Value.Scaled < 0
                                            ? 0 - static_cast<std::uint64_t>(Value.Scaled)
                                            : static_cast<std::uint64_t>(Value.Scaled);
        TShortText Body;
        // Below 10^15 in magnitude, so fixed notation never gives way to exponent notation.
        if (!AppendFixed(Body, AmountDigits(Magnitude), std::min(Decimals, MaxFixedDecimals),
                         DoubleSignificantDigits, Separator))
            return {};
        // Grouping works on the finished fixed text and writes the result into a second buffer.
        if (Grouped) {
            TShortText Out;
            AppendGroupedNumber(Out, Body, Separator, FS.ThousandSeparator, Lakh);
            Number = ToQString(Out);
        } else {
            Number = ToQString(Body);
        }
    }
    // Number holds only the magnitude and the sign comes from the layout, so a zero amount counts
    // as positive and can get a plus sign.
    return PlaceCurrencySymbol(Number, Value.Scaled < 0, FS, ShowCurrencySymbol, ShowPlusSign);
}

} // namespace

QString PlaceCurrencySymbol(const QString& NumberText, bool Negative, const TFormatSettings& FS,
                            bool ShowCurrencySymbol, bool ShowPlusSign)
{
    // The layouts in the order of TQorCurrencyFormat and TNegativeCurrencyFormat: S stands for the
    // currency text, V for the number, any other character for itself. The unknown formats, and
    // any value beyond them, lay out as "SV" and "-SV".
    static constexpr std::u16string_view PositiveLayouts[] = {u"SV", u"VS", u"S V", u"V S"};
    static constexpr std::u16string_view NegativeLayouts[] = {
        u"(SV)", u"-SV",  u"S-V",  u"SV-",  u"(VS)", u"-VS",  u"V-S",   u"VS-",
        u"-V S", u"-S V", u"V S-", u"S V-", u"S -V", u"V- S", u"(S V)", u"(V S)"};
    try {
        std::u16string_view Layout;
        if (!Negative) {
            // A format beyond the table falls back to the default layout instead of indexing past
            // the array.
            Layout = FS.CurrencyFormat < std::size(PositiveLayouts)
                         ? PositiveLayouts[FS.CurrencyFormat]
                         : u"SV";
        } else {
            Layout = FS.NegCurrFormat < std::size(NegativeLayouts)
                         ? NegativeLayouts[FS.NegCurrFormat]
                         : u"-SV";
        }
        QString Text;
        // The plus sign goes before the whole layout, so format 1 with "$" and "1.50" gives
        // "+1.50$".
        if (!Negative && ShowPlusSign)
            Text += u'+';
        for (char16_t C : Layout) {
            if (C == u'S') {
                // With the symbol hidden, the layout's spaces and signs still appear: "S V" for
                // 1.50 gives " 1.50".
                if (ShowCurrencySymbol)
                    Text += FS.CurrencyString;
            } else if (C == u'V') {
                Text += NumberText;
            } else {
                // Parentheses, minus signs and spaces are copied as they stand, so NegCurrFormat 0
                // gives "($1.50)".
                Text += QChar(C);
            }
        }
        return Text;
    } catch (...) {
        return {};
    }
}

QString CurrencyToText(Currency Value, std::uint8_t Decimals, bool UseSettingsDecimals,
                       const TFormatSettings& FS, bool ShowCurrencySymbol, bool ShowPlusSign,
                       bool BlankWhenZero)
{
    try {
        // UseSettingsDecimals takes the decimal count from FS instead of Decimals; the ungrouped
        // text passes false for Lakh.
        return AmountText(Value, UseSettingsDecimals ? FS.CurrencyDecimals : Decimals, FS,
                          BlankWhenZero, false, false, ShowCurrencySymbol, ShowPlusSign);
    } catch (...) {
        return {};
    }
}

QString CurrencyToGroupedText(Currency Value, std::uint8_t Decimals, bool UseSettingsDecimals,
                              const TFormatSettings& FS, bool Lakh, bool ShowCurrencySymbol,
                              bool ShowPlusSign, bool BlankWhenZero)
{
    try {
        // This follows the same path as CurrencyToText, but grouped, with Lakh passed on to the
        // grouping step.
        return AmountText(Value, UseSettingsDecimals ? FS.CurrencyDecimals : Decimals, FS,
                          BlankWhenZero, true, Lakh, ShowCurrencySymbol, ShowPlusSign);
    } catch (...) {
        return {};
    }
}
