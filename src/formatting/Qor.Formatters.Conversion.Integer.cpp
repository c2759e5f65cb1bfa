// Decimal and hexadecimal integer writing, plain, grouped and padded.
#include "Qor.Formatters.Conversion.Internal.h"
#include "Qor.Formatters.Conversion.h"

using namespace QorConversion;

namespace {

// The magnitude of V without overflow at the most negative value.
std::uint64_t Magnitude(std::int64_t V)
{
    // Negating in unsigned arithmetic wraps correctly. For example, -5 casts to 2^64 - 5 and 0
    // minus that is 5. The most negative value maps to 2^63, which a signed negation cannot hold.
    return V < 0 ? 0 - static_cast<std::uint64_t>(V) : static_cast<std::uint64_t>(V);
}

// Digits of M, most significant first; returns their count.
int DecimalDigits(std::uint64_t M, char16_t (&Out)[20])
{
    // Twenty slots hold the largest 64-bit magnitude, which has 20 digits. The do-while makes 0
    // produce "0".
    char16_t Reverse[20];
    int N = 0;
    do {
        Reverse[N++] = static_cast<char16_t>(u'0' + M % 10);
        M /= 10;
    } while (M);
    // Digits are produced least significant first, so they are reversed here.
    for (int I = 0; I < N; ++I)
        Out[I] = Reverse[N - 1 - I];
    return N;
}

QString SignedText(std::int64_t Value, bool ShowPlusSign, bool Grouped, QChar Separator, bool Lakh)
{
    char16_t Digits[20];
    const int N = DecimalDigits(Magnitude(Value), Digits);
    TShortText Out;
    // Zero gets no sign, even with ShowPlusSign set.
    if (Value < 0)
        Out.Append(u'-');
    else if (ShowPlusSign && Value > 0)
        Out.Append(u'+');
    if (Grouped) {
        AppendGroupedDigits(Out, Digits, N, Separator, Lakh);
    } else {
        for (int I = 0; I < N; ++I)
            Out.Append(Digits[I]);
    }
    return ToQString(Out);
}

QString HexText(std::uint32_t Value)
{
    // Uppercase digits with no prefix and no leading zeros; 0 gives "0". Eight slots cover the
    // eight nibbles of a 32-bit value.
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    TShortText Out;
    char16_t Reverse[8];
    int N = 0;
    do {
        Reverse[N++] = Hex[Value & 0xF];
        Value >>= 4;
    } while (Value);
    while (N)
        Out.Append(Reverse[--N]);
    return ToQString(Out);
}

} // namespace

namespace QorConversion {

qsizetype Width(std::int32_t Length)
{
    return Length < 0 ? 0 : Length;
}

QString SpacePadded(const QString& Text, std::int32_t Length)
{
    const qsizetype W = Width(Length);
    // A text that is too long keeps its left part, so "12345" in Length 3 gives "123".
    if (Text.size() > W)
        return Text.left(W);
    return QString(W - Text.size(), u' ') + Text;
}

QString ZeroPadded(const QString& Text, std::int32_t Length, bool BracketIsSign)
{
    const qsizetype W = Width(Length);
    const qsizetype N = Text.size();
    QString Sign;
    QString Rest = Text;
    // The padding count W - N includes the sign. "-42" in Length 6 gives "-00042", six characters
    // in all.
    if (N > 0 && (Text[0] == u'-' || Text[0] == u'+' || (BracketIsSign && Text[0] == u'('))) {
        Sign = Text.left(1);
        Rest = Text.mid(1);
    }
    // When the text is too long, the sign stays and Length characters follow it. "-12345" in
    // Length 4 gives "-1234", which is five characters.
    if (W < N)
        Rest = Rest.left(W);
    else
        Rest = QString(W - N, u'0') + Rest;
    return Sign + Rest;
}

} // namespace QorConversion

QString Int64ToText(std::int64_t Value, const TFormatSettings& FS, bool BlankWhenZero,
                    bool ShowPlusSign)
{
    return Guarded([&] {
        if (BlankWhenZero && Value == 0)
            return QString();
        // The text is ungrouped, so the settings have no effect on it.
        return SignedText(Value, ShowPlusSign, false, FS.ThousandSeparator, false);
    });
}

QString Int64ToText(std::int64_t Value, bool BlankWhenZero, bool ShowPlusSign)
{
    // Uses the global FormatSettings.
    return Int64ToText(Value, FormatSettings, BlankWhenZero, ShowPlusSign);
}

QString Int64ToGroupedText(std::int64_t Value, const TFormatSettings& FS, bool BlankWhenZero,
                           bool Lakh, bool ShowPlusSign)
{
    return Guarded([&] {
        if (BlankWhenZero && Value == 0)
            return QString();
        return SignedText(Value, ShowPlusSign, true, FS.ThousandSeparator, Lakh);
    });
}

QString Int64ToPaddedText(std::int64_t Value, std::int32_t Length, const TFormatSettings& FS,
                          bool ShowPlusSign, bool BlankWhenZero)
{
    return Guarded([&] {
        // A blank zero is Length spaces, so the column keeps its width.
        if (BlankWhenZero && Value == 0)
            return QString(Width(Length), u' ');
        return SpacePadded(Int64ToText(Value, FS, false, ShowPlusSign), Length);
    });
}

QString Int64ToZeroPaddedText(std::int64_t Value, std::int32_t Length, const TFormatSettings& FS,
                              bool ShowPlusSign, bool BlankWhenZero)
{
    return Guarded([&] {
        // In this zero-padded decimal form a blank zero is zeros, not spaces. The hex forms below
        // use spaces.
        if (BlankWhenZero && Value == 0)
            return QString(Width(Length), u'0');
        // Integer text never starts with a bracket, so BracketIsSign is false.
        return ZeroPadded(Int64ToText(Value, FS, false, ShowPlusSign), Length, false);
    });
}

QString Int64ToZeroPaddedText(std::int64_t Value, std::int32_t Length, bool ShowPlusSign,
                              bool BlankWhenZero)
{
    return Int64ToZeroPaddedText(Value, Length, FormatSettings, ShowPlusSign, BlankWhenZero);
}

QString IntToText(std::int32_t Value, const TFormatSettings& FS, bool BlankWhenZero,
                  bool ShowPlusSign)
{
    // The 32-bit overloads widen exactly to the 64-bit writers.
    return Int64ToText(Value, FS, BlankWhenZero, ShowPlusSign);
}

QString IntToText(std::int32_t Value, bool BlankWhenZero, bool ShowPlusSign)
{
    return Int64ToText(Value, FormatSettings, BlankWhenZero, ShowPlusSign);
}

QString IntToGroupedText(std::int32_t Value, const TFormatSettings& FS, bool BlankWhenZero,
                         bool Lakh, bool ShowPlusSign)
{
    return Int64ToGroupedText(Value, FS, BlankWhenZero, Lakh, ShowPlusSign);
}

QString IntToPaddedText(std::int32_t Value, std::int32_t Length, const TFormatSettings& FS,
                        bool ShowPlusSign, bool BlankWhenZero)
{
    return Int64ToPaddedText(Value, Length, FS, ShowPlusSign, BlankWhenZero);
}

QString IntToZeroPaddedText(std::int32_t Value, std::int32_t Length, const TFormatSettings& FS,
                            bool ShowPlusSign, bool BlankWhenZero)
{
    return Int64ToZeroPaddedText(Value, Length, FS, ShowPlusSign, BlankWhenZero);
}

QString IntToZeroPaddedText(std::int32_t Value, std::int32_t Length, bool ShowPlusSign,
                            bool BlankWhenZero)
{
    return Int64ToZeroPaddedText(Value, Length, FormatSettings, ShowPlusSign, BlankWhenZero);
}

// The settings are ignored; hexadecimal text has no separators.
QString LongWordToHexText(std::uint32_t Value, const TFormatSettings&, bool BlankWhenZero)
{
    return Guarded([&] {
        if (BlankWhenZero && Value == 0)
            return QString();
        return HexText(Value);
    });
}

QString LongWordToPaddedHexText(std::uint32_t Value, std::int32_t Length, const TFormatSettings&,
                                bool BlankWhenZero)
{
    return Guarded([&] {
        if (BlankWhenZero && Value == 0)
            return QString(Width(Length), u' ');
        return SpacePadded(HexText(Value), Length);
    });
}

QString LongWordToZeroPaddedHexText(std::uint32_t Value, std::int32_t Length,
                                    const TFormatSettings&, bool BlankWhenZero)
{
    return Guarded([&] {
        // A blank zero is spaces here, even though the other values are padded with zeros.
        if (BlankWhenZero && Value == 0)
            return QString(Width(Length), u' ');
        return ZeroPadded(HexText(Value), Length, false);
    });
}
