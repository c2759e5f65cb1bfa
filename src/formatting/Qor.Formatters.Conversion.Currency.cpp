// Currency writing: the amount in fixed notation, laid out with the currency text.
#include "Qor.Formatters.Conversion.Internal.h"
#include "Qor.Formatters.Conversion.h"

using namespace QorConversion;

namespace {

// The exact decimal digits of a Scaled magnitude, rounded to 18 with ties to even.
TDecimal18 AmountDigits(std::uint64_t Scaled)
{
    int Count = 0;
    for (std::uint64_t M = Scaled; M; M /= 10)
        ++Count;
    TDecimal18 D{};
    D.Exponent = Count - 4; // the amount is Scaled / 10^4
    std::uint64_t Q = Scaled;
    if (Count > 18) { // at most 19 digits
        const std::uint64_t Dropped = Q % 10;
        Q /= 10;
        if (Dropped > 5 || (Dropped == 5 && (Q & 1)))
            ++Q;
        if (Q == 1000000000000000000ull) {
            Q /= 10;
            ++D.Exponent;
        }
        Count = 18;
    }
    for (; Count < 18; ++Count)
        Q *= 10;
    D.Significand = Q;
    return D;
}

QString AmountText(Currency Value, int Decimals, const TFormatSettings& FS, bool BlankWhenZero,
                   bool Grouped, bool Lakh, bool ShowCurrencySymbol, bool ShowPlusSign)
{
    const QChar Separator = FS.DecimalSeparator;
    QString Number;
    if (Value.Scaled == 0) {
        if (BlankWhenZero)
            return {};
        Number = QStringLiteral("0");
        if (Decimals > 0)
            Number += Separator + QString(Decimals, u'0');
    } else {
        const std::uint64_t Magnitude = Value.Scaled < 0
                                            ? 0 - static_cast<std::uint64_t>(Value.Scaled)
                                            : static_cast<std::uint64_t>(Value.Scaled);
        TShortText Body;
        // Below 10^15 in magnitude, so fixed notation never gives way to exponent notation.
        if (!AppendFixed(Body, AmountDigits(Magnitude), std::min(Decimals, MaxFixedDecimals),
                         DoubleSignificantDigits, Separator))
            return {};
        if (Grouped) {
            TShortText Out;
            int IntegerPart = 0;
            while (IntegerPart < Body.Length && Body.Data[IntegerPart] != Separator.unicode())
                ++IntegerPart;
            AppendGroupedDigits(Out, Body.Data, IntegerPart, FS.ThousandSeparator, Lakh);
            for (int I = IntegerPart; I < Body.Length; ++I)
                Out.Append(Body.Data[I]);
            Number = ToQString(Out);
        } else {
            Number = ToQString(Body);
        }
    }
    return PlaceCurrencySymbol(Number, Value.Scaled < 0, FS, ShowCurrencySymbol, ShowPlusSign);
}

} // namespace

QString PlaceCurrencySymbol(const QString& NumberText, bool Negative, const TFormatSettings& FS,
                            bool ShowCurrencySymbol, bool ShowPlusSign)
{
    try {
        const QString S = ShowCurrencySymbol ? FS.CurrencyString : QString();
        const QString& V = NumberText;
        const QString Space = QStringLiteral(" ");
        const QString Minus = QStringLiteral("-");
        const QString Open = QStringLiteral("(");
        const QString Close = QStringLiteral(")");
        if (!Negative) {
            QString Text;
            switch (FS.CurrencyFormat) {
            case cfValueSymbol:
                Text = V + S;
                break;
            case cfSymbolSpaceValue:
                Text = S + Space + V;
                break;
            case cfValueSpaceSymbol:
                Text = V + Space + S;
                break;
            default: // cfSymbolValue, cfUnknown and any value beyond them
                Text = S + V;
                break;
            }
            return ShowPlusSign ? QStringLiteral("+") + Text : Text;
        }
        switch (FS.NegCurrFormat) {
        case ncfBracketsSymbolValue:
            return Open + S + V + Close;
        case ncfSymbolNegativeValue:
            return S + Minus + V;
        case ncfSymbolValueNegative:
            return S + V + Minus;
        case ncfBracketsValueSymbol:
            return Open + V + S + Close;
        case ncfNegativeValueSymbol:
            return Minus + V + S;
        case ncfValueNegativeSymbol:
            return V + Minus + S;
        case ncfValueSymbolNegative:
            return V + S + Minus;
        case ncfNegativeValueSpaceSymbol:
            return Minus + V + Space + S;
        case ncfNegativeSymbolSpaceValue:
            return Minus + S + Space + V;
        case ncfValueSpaceSymbolNegative:
            return V + Space + S + Minus;
        case ncfSymbolSpaceValueNegative:
            return S + Space + V + Minus;
        case ncfSymbolSpaceNegativeValue:
            return S + Space + Minus + V;
        case ncfValueNegativeSpaceSymbol:
            return V + Minus + Space + S;
        case ncfBracketsSymbolSpaceValue:
            return Open + S + Space + V + Close;
        case ncfBracketsValueSpaceSymbol:
            return Open + V + Space + S + Close;
        default: // ncfNegativeSymbolValue, ncfUnknown and any value beyond them
            return Minus + S + V;
        }
    } catch (...) {
        return {};
    }
}

QString CurrencyToText(Currency Value, std::uint8_t Decimals, bool UseSettingsDecimals,
                       const TFormatSettings& FS, bool ShowCurrencySymbol, bool ShowPlusSign,
                       bool BlankWhenZero)
{
    try {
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
        return AmountText(Value, UseSettingsDecimals ? FS.CurrencyDecimals : Decimals, FS,
                          BlankWhenZero, true, Lakh, ShowCurrencySymbol, ShowPlusSign);
    } catch (...) {
        return {};
    }
}
