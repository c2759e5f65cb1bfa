// Floating-point writing: fixed, grouped, padded and exponent notation, and unit texts.
#include "Qor.Formatters.Conversion.Internal.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Platform.Exceptions.h"
#include "Qor.Resources.Math.h"

#include <algorithm>
#include <cmath>

using namespace QorConversion;

namespace {

// Any value whose magnitude is below the type's ZeroTolerance counts as zero, so a tiny nonzero
// value takes the same path as 0. NaN never counts as zero, because its comparison is false.
template <typename T> bool CountsAsZero(T Value)
{
    return std::fabs(Value) < QorMath::TFloatTraits<T>::ZeroTolerance;
}

void AppendNonFinite(TShortText& Out, bool IsNaN)
{
    // Writes no sign; callers append "-" or "+" before calling this.
    for (char16_t C : IsNaN ? std::u16string_view(u"NAN") : std::u16string_view(u"INF"))
        Out.Append(C);
}

// "0", the separator and Decimals zeros; "0" alone when trimmed or without decimals. Decimals is
// not held to MaxFixedDecimals here.
QString ZeroText(int Decimals, bool TrimTrailingZeroes, QChar Separator)
{
    // With Decimals 2 and separator ".", Result starts as "0000" and slot 1 becomes the separator,
    // giving "0.00".
    if (TrimTrailingZeroes || Decimals == 0)
        return QStringLiteral("0");
    QString Result(Decimals + 2, u'0');
    Result[1] = Separator;
    return Result;
}

template <typename T> QString SciText(T Value, int Decimals, const TFormatSettings& FS,
                                      bool BlankWhenZero, bool ShowPlusSign,
                                      bool TrimTrailingZeroes)
{
    if (BlankWhenZero && CountsAsZero(Value))
        return {};
    TShortText Out;
    // Zero, -0.0 and NaN get no sign, because both comparisons are false for them. A negative
    // infinity keeps its "-" before "INF".
    if (ShowPlusSign && Value > 0)
        Out.Append(u'+');
    if (Value < 0)
        Out.Append(u'-');
    if (!std::isfinite(Value)) {
        AppendNonFinite(Out, std::isnan(Value));
        return ToQString(Out);
    }
    // The mantissa gets Decimals + 1 significant digits, held between MinExponentDigits and
    // MaxExponentDigits. For example, Decimals 3 asks for 4 digits.
    const int Digits = std::clamp(Decimals + 1, MinExponentDigits, MaxExponentDigits);
    int EPos;
    // Zero skips DecimalExpansion and passes no expansion to AppendScientific.
    if (Value == 0) {
        // EPos is where the exponent part begins. The trimming below walks back from it through
        // the mantissa.
        EPos = AppendScientific(Out, nullptr, Digits, FS.DecimalSeparator);
    } else {
        const TDecimal18 D = DecimalExpansion(std::fabs(Value));
        EPos = AppendScientific(Out, &D, Digits, FS.DecimalSeparator);
    }
    // Zeros before the exponent are dropped, then a separator left bare, and the exponent is moved
    // left to close the gap. A mantissa of "1.500" becomes "1.5" and Length shrinks by 2. With
    // Decimals 0 nothing is trimmed.
    if (TrimTrailingZeroes && Decimals > 0) {
        int End = EPos;
        while (End > 0 && Out.Data[End - 1] == u'0')
            --End;
        if (End > 0 && Out.Data[End - 1] == FS.DecimalSeparator.unicode())
            --End;
        // End never passes EPos, so this forward copy moves the exponent text left without
        // overwriting anything it has yet to read.
        std::copy(Out.Data + EPos, Out.Data + Out.Length, Out.Data + End);
        Out.Length -= EPos - End;
    }
    return ToQString(Out);
}

template <typename T> QString FixedText(T Value, int Decimals, const TFormatSettings& FS,
                                        bool BlankWhenZero, bool Grouped, bool Lakh,
                                        bool BracketsForNegative, bool ShowPlusSign,
                                        bool TrimTrailingZeroes)
{
    // The zero test comes before the sign. A tiny or negative zero is therefore written as
    // ZeroText with no "-" or bracket, or as empty text when BlankWhenZero is set.
    if (CountsAsZero(Value)) {
        if (BlankWhenZero)
            return {};
        return ZeroText(Decimals, TrimTrailingZeroes, FS.DecimalSeparator);
    }
    const QChar Separator = FS.DecimalSeparator;
    const bool Negative = Value < 0;
    // Ungrouped, the number goes straight after the sign; grouped, through a second buffer.
    TShortText Out;
    // A bracket opened here is closed after the number. The plus sign is added only for values
    // that are not negative.
    if (Negative)
        Out.Append(BracketsForNegative ? u'(' : u'-');
    else if (ShowPlusSign)
        Out.Append(u'+');
    TShortText Grouping;
    // Body aliases Out when the text is ungrouped. When it is grouped, Body is the scratch buffer
    // that AppendGroupedNumber copies from.
    TShortText& Body = Grouped ? Grouping : Out;
    if (!std::isfinite(Value)) {
        AppendNonFinite(Body, std::isnan(Value));
    } else if (!AppendFixed(Body, DecimalExpansion(std::fabs(Value)),
                            std::min(Decimals, MaxFixedDecimals),
                            QorMath::TFloatTraits<T>::SignificantDigits, Separator)) {
        // When AppendFixed refuses, the value is rewritten in exponent notation from scratch, so
        // the partial Out is discarded. This text gets neither grouping nor brackets.
        return SciText(Value, Decimals, FS, BlankWhenZero, ShowPlusSign, TrimTrailingZeroes);
    }
    // The number has a digit before any separator, so trimming never reaches the sign.
    if (TrimTrailingZeroes && Decimals > 0) {
        // "12.500" becomes "12.5", and "12.000" becomes "12" once the bare separator goes. The
        // Decimals > 0 guard keeps whole numbers such as "100" intact. Trimming happens before
        // grouping, so the separators are placed on the final digits.
        while (Body.Length > 0 && Body.Last() == u'0')
            --Body.Length;
        if (Body.Length > 0 && Body.Last() == Separator.unicode())
            --Body.Length;
    }
    // Only the digits before the decimal separator are grouped; the decimals are copied as they
    // are.
    if (Grouped)
        AppendGroupedNumber(Out, Body, Separator, FS.ThousandSeparator, Lakh);
    if (Negative && BracketsForNegative)
        Out.Append(u')');
    return ToQString(Out);
}

template <typename T> QString PaddedText(T Value, std::int32_t Length, int Decimals,
                                         const TFormatSettings& FS, bool BracketsForNegative,
                                         bool ShowPlusSign, bool TrimTrailingZeroes,
                                         bool BlankWhenZero)
{
    // A Length of zero or less gives empty text, even when the value is zero.
    if (Length <= 0)
        return {};
    // The blank is Length spaces rather than empty text, so the column keeps its width.
    if (BlankWhenZero && CountsAsZero(Value))
        return QString(Length, u' ');
    // The text is ungrouped and never blank, then right-aligned with spaces. "-3.14" in Length 8
    // gives "   -3.14". In Length 3 it is cut to "-3.".
    return SpacePadded(FixedText(Value, Decimals, FS, false, false, false, BracketsForNegative,
                                 ShowPlusSign, TrimTrailingZeroes),
                       Length);
}

template <typename T> QString ZeroPaddedText(T Value, std::int32_t Length, int Decimals,
                                             const TFormatSettings& FS, bool BracketsForNegative,
                                             bool ShowPlusSign, bool TrimTrailingZeroes,
                                             bool BlankWhenZero)
{
    if (Length <= 0)
        return {};
    // Zero is built here directly rather than padding ZeroText.
    if (CountsAsZero(Value)) {
        if (BlankWhenZero)
            return QString(Length, u' ');
        // With Length 6 and Decimals 2 this gives three zeros, the separator and "00": "000.00".
        // If Length is smaller than Decimals + 1, the result is longer than Length.
        if (!TrimTrailingZeroes && Decimals > 0)
            return QString(std::max(Length - Decimals - 1, 0), u'0') + FS.DecimalSeparator +
                   QString(Decimals, u'0');
        return QString(Length, u'0');
    }
    // BracketIsSign is true, so zeros go after a leading "(" and the closing ")" counts toward
    // Length. "(1.5)" in Length 8 becomes "(0001.5)".
    return ZeroPadded(FixedText(Value, Decimals, FS, false, false, false, BracketsForNegative,
                                ShowPlusSign, TrimTrailingZeroes),
                      Length, true);
}

} // namespace

template <ConversionFloat T> QString FloatToFixedText(T Value, std::uint8_t Decimals,
                                                      const TFormatSettings& FS, bool BlankWhenZero,
                                                      bool BracketsForNegative, bool ShowPlusSign,
                                                      bool TrimTrailingZeroes)
{
    // Guarded returns empty text if anything inside throws.
    return Guarded([&] {
        return FixedText(Value, Decimals, FS, BlankWhenZero, false, false, BracketsForNegative,
                         ShowPlusSign, TrimTrailingZeroes);
    });
}

template <ConversionFloat T> QString FloatToFixedText(T Value, std::uint8_t Decimals,
                                                      bool BlankWhenZero, bool BracketsForNegative,
                                                      bool ShowPlusSign, bool TrimTrailingZeroes)
{
    // Uses the global FormatSettings.
    return FloatToFixedText(Value, Decimals, FormatSettings, BlankWhenZero, BracketsForNegative,
                            ShowPlusSign, TrimTrailingZeroes);
}

template <ConversionFloat T>
QString FloatToGroupedText(T Value, std::uint8_t Decimals, const TFormatSettings& FS,
                           bool BlankWhenZero, bool Lakh, bool BracketsForNegative,
                           bool ShowPlusSign, bool TrimTrailingZeroes)
{
    return Guarded([&] {
        // Grouped is true, and Lakh is passed through to choose the grouping style.
        return FixedText(Value, Decimals, FS, BlankWhenZero, true, Lakh, BracketsForNegative,
                         ShowPlusSign, TrimTrailingZeroes);
    });
}

template <ConversionFloat T>
QString FloatToPaddedText(T Value, std::int32_t Length, std::uint8_t Decimals,
                          const TFormatSettings& FS, bool BracketsForNegative, bool ShowPlusSign,
                          bool TrimTrailingZeroes, bool BlankWhenZero)
{
    return Guarded([&] {
        return PaddedText(Value, Length, Decimals, FS, BracketsForNegative, ShowPlusSign,
                          TrimTrailingZeroes, BlankWhenZero);
    });
}

template <ConversionFloat T>
QString FloatToZeroPaddedText(T Value, std::int32_t Length, std::uint8_t Decimals,
                              const TFormatSettings& FS, bool BracketsForNegative,
                              bool ShowPlusSign, bool TrimTrailingZeroes, bool BlankWhenZero)
{
    return Guarded([&] {
        return ZeroPaddedText(Value, Length, Decimals, FS, BracketsForNegative, ShowPlusSign,
                              TrimTrailingZeroes, BlankWhenZero);
    });
}

QString FloatToZeroPaddedText(double Value, std::int32_t Length, std::uint8_t Decimals,
                              bool BracketsForNegative, bool ShowPlusSign, bool TrimTrailingZeroes,
                              bool BlankWhenZero)
{
    // This double-only overload reads the global FormatSettings.
    return FloatToZeroPaddedText(Value, Length, Decimals, FormatSettings, BracketsForNegative,
                                 ShowPlusSign, TrimTrailingZeroes, BlankWhenZero);
}

template <ConversionFloat T> QString FloatToSciText(T Value, std::uint8_t Decimals,
                                                    const TFormatSettings& FS, bool BlankWhenZero,
                                                    bool ShowPlusSign, bool TrimTrailingZeroes)
{
    return Guarded([&] {
        return SciText(Value, Decimals, FS, BlankWhenZero, ShowPlusSign, TrimTrailingZeroes);
    });
}

// The writers for Double and Extended.
#define QOR_FLOAT_WRITERS(T)                                                                       \
    template QString FloatToFixedText(T, std::uint8_t, const TFormatSettings&, bool, bool, bool,   \
                                      bool);                                                       \
    template QString FloatToFixedText(T, std::uint8_t, bool, bool, bool, bool);                    \
    template QString FloatToGroupedText(T, std::uint8_t, const TFormatSettings&, bool, bool, bool, \
                                        bool, bool);                                               \
    template QString FloatToPaddedText(T, std::int32_t, std::uint8_t, const TFormatSettings&,      \
                                       bool, bool, bool, bool);                                    \
    template QString FloatToZeroPaddedText(T, std::int32_t, std::uint8_t, const TFormatSettings&,  \
                                           bool, bool, bool, bool);                                \
    template QString FloatToSciText(T, std::uint8_t, const TFormatSettings&, bool, bool, bool);
// Explicit instantiations for double and Extended. They are the only element types for which this
// file emits these writers.
QOR_FLOAT_WRITERS(double)
QOR_FLOAT_WRITERS(Extended)
#undef QOR_FLOAT_WRITERS

// ---- unit texts ------------------------------------------------------------------------------

namespace {

// The width of a factor's sub-units: trunc(log10(F)) + 1, 2 for 60.
int FactorWidth(double Factor)
{
    // For 60, log10 gives 1.78, which truncates to 1, plus 1 gives 2. For 100 the width is 3. A
    // factor of 0 gives -infinity and so width 0. The result is clamped to 0..400.
    const double Digits = std::trunc(std::log10(Factor)) + 1;
    return std::isfinite(Digits) ? static_cast<int>(std::clamp(Digits, 0.0, 400.0)) : 0;
}

void CheckFactor(double Factor)
{
    // The negated comparison also rejects NaN. The thrown EMathError is not caught in the
    // unit-text path, so it reaches the caller.
    if (!(Factor >= MinUnitFactor))
        throw EMathError(GetMathText(emtValueGZero));
}

// Splits |Value| into whole units and Factors.size() lower parts, as FloatToUnitTexts describes.
template <std::size_t N>
std::array<QString, N + 1> UnitTexts(double Value, const std::array<double, N>& Factors,
                                     int Decimals, const TFormatSettings& FS,
                                     bool TrimTrailingZeroes, bool LeadingZeroes)
{
    // Every factor is checked before any text is built.
    for (double F : Factors)
        CheckFactor(F);
    // Parts are written unsigned, with no blank, bracket or plus sign. Only TrimTrailingZeroes
    // comes from the caller.
    const auto Fixed = [&](double V, int D) {
        return FloatToFixedText(V, static_cast<std::uint8_t>(D), FS, false, false, false,
                                TrimTrailingZeroes);
    };
    std::array<QString, N + 1> Texts;
    const double Magnitude = std::fabs(Value);
    double Whole = std::trunc(Magnitude);
    // Each level's whole sub-units; the last level keeps its fraction.
    std::array<double, N> Parts{};
    double Rest = Magnitude - Whole;
    // With Value 2.75 and factors {60, 60}: Whole is 2 and Rest is 0.75. Part 0 is trunc(45) = 45
    // with Rest 0. Part 1, the last, is 0 with its fraction kept. The texts are "2", "45" and "0".
    for (std::size_t I = 0; I < N; ++I) {
        const double Scaled = Factors[I] * Rest;
        Parts[I] = I + 1 < N ? std::trunc(Scaled) : Scaled;
        Rest = Scaled - Parts[I];
    }
    // The last text, with its carry into the level above.
    bool Carry = false;
    QString Last = Fixed(Parts[N - 1], Decimals);
    // Texts are compared rather than values, so a last part whose written text equals the factor's
    // text is caught. It becomes zero and carries one into the level above.
    if (Last == Fixed(Factors[N - 1], Decimals)) {
        Last = Fixed(0, Decimals);
        Carry = true;
    }
    Texts[N] = Last;
    // The middle texts, from the lowest up: a carry adds one, a level that reaches its factor
    // starts again at zero and carries on.
    for (std::size_t I = N - 1; I-- > 0;) {
        double M = Parts[I] + (Carry ? 1 : 0);
        Carry = false;
        // A part is below its factor, so only the added carry can reach it. With factors {60, 60}
        // and parts {59, 60 written}, both levels reset to 0 and Whole gains 1: 1:59:59.8 written
        // with 0 decimals becomes 2:00:00.
        if (M >= Factors[I]) {
            M -= Factors[I];
            Carry = true;
        }
        QString Text = Fixed(M, 0);
        if (Text == Fixed(Factors[I], 0)) {
            Text = QStringLiteral("0");
            Carry = true;
        }
        Texts[I + 1] = Text;
    }
    if (Carry)
        Whole += 1;
    Texts[0] = Fixed(Whole, 0);
    // Only the lower texts are padded, each to its own factor's width (2 for 60). The whole-unit
    // text is not padded.
    if (LeadingZeroes) {
        for (std::size_t I = 0; I < N; ++I)
            Texts[I + 1] = PadIntegerPart(Texts[I + 1], FactorWidth(Factors[I]), FS);
    }
    // The sign is added only to the whole-unit text, after any padding.
    if (Value < 0)
        Texts[0].prepend(u'-');
    return Texts;
}

} // namespace

std::array<QString, 2> FloatToUnitTexts(double Value, double Factor, std::uint8_t Decimals,
                                        const TFormatSettings& FS, bool TrimTrailingZeroes,
                                        bool LeadingZeroes)
{
    // Each overload passes its factors, highest level first, and returns one text more than it has
    // factors. None of them is wrapped in Guarded.
    return UnitTexts<1>(Value, {Factor}, Decimals, FS, TrimTrailingZeroes, LeadingZeroes);
}

std::array<QString, 3> FloatToUnitTexts(double Value, double Factor1, double Factor2,
                                        std::uint8_t Decimals, const TFormatSettings& FS,
                                        bool TrimTrailingZeroes, bool LeadingZeroes)
{
    return UnitTexts<2>(Value, {Factor1, Factor2}, Decimals, FS, TrimTrailingZeroes, LeadingZeroes);
}

std::array<QString, 4> FloatToUnitTexts(double Value, double Factor1, double Factor2,
                                        double Factor3, std::uint8_t Decimals,
                                        const TFormatSettings& FS, bool TrimTrailingZeroes,
                                        bool LeadingZeroes)
{
    return UnitTexts<3>(Value, {Factor1, Factor2, Factor3}, Decimals, FS, TrimTrailingZeroes,
                        LeadingZeroes);
}
