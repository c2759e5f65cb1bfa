// The readers: one clean-up of the text, then integer, floating-point or currency reading.
// A floating-point text that needs no clean-up (an optional "-", digits, separator, exponent) is
// read at once. Values come from one correctly rounded operation (at most 19 digits, a small
// power of ten), else from a 128-bit approximation of the power whenever its rounding is certain,
// else from the C library's reader with a "C" locale object, never from the process's C locale.
#include "Qor.Formatters.Conversion.Internal.h"
#include "Qor.Formatters.Conversion.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <limits>
#include <locale.h>
#include <string_view>
#include <type_traits>

using namespace QorConversion;

namespace {

bool IsDigit(char16_t C)
{
    return C >= u'0' && C <= u'9';
}

int HexDigit(char16_t C)
{
    if (IsDigit(C))
        return C - u'0';
    if (C >= u'a' && C <= u'f')
        return C - u'a' + 10;
    if (C >= u'A' && C <= u'F')
        return C - u'A' + 10;
    return -1;
}

locale_t CLocale()
{
    static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return Locale;
}

// ---- integers --------------------------------------------------------------------------------

// The largest magnitude of a 64-bit signed integer of that sign.
std::uint64_t MagnitudeLimit(bool Negative)
{
    return Negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
}

struct TIntRead {
    std::int64_t Value = 0; // on error: the number read before the offending character
    bool Ok = false;
};

// Leading spaces, an optional sign, then decimal digits, or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". With DollarFirst the text is read as if a "$" stood in front of it.
TIntRead ReadInt64(QStringView S, bool DollarFirst)
{
    qsizetype I = 0;
    const qsizetype N = S.size();
    bool Negative = false;
    bool Hex = DollarFirst;
    if (!DollarFirst) {
        while (I < N && S[I] == u' ')
            ++I;
        if (I < N && (S[I] == u'+' || S[I] == u'-'))
            Negative = S[I++] == u'-';
        if (I < N && (S[I] == u'$' || S[I] == u'x' || S[I] == u'X')) {
            Hex = true;
            ++I;
        } else if (I + 1 < N && S[I] == u'0' && (S[I + 1] == u'x' || S[I + 1] == u'X')) {
            Hex = true;
            I += 2;
        }
    }
    const std::uint64_t Limit = MagnitudeLimit(Negative);
    const unsigned Base = Hex ? 16 : 10;
    std::uint64_t Magnitude = 0;
    bool AnyDigit = false;
    bool Ok = true;
    for (; I < N; ++I) {
        const int D =
            Hex ? HexDigit(S[I].unicode()) : (IsDigit(S[I].unicode()) ? S[I].unicode() - u'0' : -1);
        if (D < 0 || Magnitude > (Limit - static_cast<unsigned>(D)) / Base) {
            Ok = false;
            break;
        }
        Magnitude = Magnitude * Base + static_cast<unsigned>(D);
        AnyDigit = true;
    }
    TIntRead R;
    R.Ok = Ok && AnyDigit;
    R.Value = static_cast<std::int64_t>(Negative ? 0 - Magnitude : Magnitude);
    return R;
}

// Group separators out, trimmed; empty when nothing is left.
TCleanText IntegerText(const QString& S, const TFormatSettings& FS)
{
    TCleanText T(S);
    T.RemoveAll(FS.ThousandSeparator.unicode());
    T.Trim();
    return T;
}

// ---- floating point --------------------------------------------------------------------------

// What the float readers need of a type: its traits (QorMath::TFloatTraits), the normal value of
// a binary mantissa and exponent, and the C library's reading for what the fast ways leave.
template <typename T> struct TReadKind : QorMath::TFloatTraits<T> {
    using Traits = QorMath::TFloatTraits<T>;
    static constexpr int MaxExactPower = static_cast<int>(Traits::ExactPowers.size()) - 1;

    // Mantissa * 2^Exponent, bit SignificandBits - 1 of Mantissa set, when it is a normal value.
    static bool Compose(std::uint64_t Mantissa, int Exponent, T& Value)
    {
        const int Biased = Exponent + (Traits::SignificandBits - 1) + Traits::ExponentBias;
        if (Biased < 1 || Biased > Traits::MaxBiasedExponent)
            return false;
        Value = Traits::FromParts(Mantissa, Biased);
        return true;
    }

    static bool Slow(const char* Text, T& Value)
    {
        if constexpr (std::is_same_v<T, double>) {
            const char* End = Text + std::strlen(Text);
            const auto R = std::from_chars(Text, End, Value);
            if (R.ec == std::errc() && R.ptr == End)
                return true;
            // Out of range: the C library tells overflow (infinite) from underflow.
            char* Stop = nullptr;
            Value = strtod_l(Text, &Stop, CLocale());
            return Stop == End && std::isfinite(Value);
        } else {
            char* Stop = nullptr;
            Value = strtold_l(Text, &Stop, CLocale());
            return *Stop == 0 && std::isfinite(Value);
        }
    }
};

// The pieces of a number text: sign, significant digits, a power of ten.
struct TNumberText {
    bool Negative = false;
    std::uint64_t Digits = 0; // the first 19 significant digits
    int DigitCount = 0;       // significant digits in Digits, when read one by one
    // The digits beyond those 19 against half a unit of the last: 0 none or all zero, 1 below
    // half, 2 exactly half, 3 above.
    std::uint8_t Tail = 0;
    std::int64_t Exponent = 0; // the value is Digits * 10^Exponent (when not Inexact)

    bool Inexact() const { return Tail != 0; }
};

constexpr std::int64_t ExponentCap = 100000; // far beyond any Extended

// Digits, at most one Separator, more digits, from Begin; returns where they end. The first 19
// significant digits go into Digits and the others into Tail, and Scale counts the digits after
// the separator that went into Digits or were leading zeros. Leading zeros are not significant.
const char16_t* ScanManyDigits(const char16_t* P, const char16_t* End, char16_t Separator,
                               TNumberText& Out, std::int64_t& Scale)
{
    bool Point = false;
    bool Dropping = false; // past the 19 digits
    for (; P != End; ++P) {
        const char16_t C = *P;
        if (IsDigit(C)) {
            const unsigned D = C - u'0';
            if (Out.DigitCount == 0 && D == 0) { // leading zero
                if (Point)
                    ++Scale;
                continue;
            }
            if (Out.DigitCount < 19) {
                Out.Digits = Out.Digits * 10 + D;
                ++Out.DigitCount;
                if (Point)
                    ++Scale;
            } else {
                if (!Dropping) {
                    Dropping = true;
                    Out.Tail = D == 0 ? 0 : D < 5 ? 1 : D == 5 ? 2 : 3;
                } else if (D != 0 && Out.Tail % 2 == 0) {
                    ++Out.Tail; // zero or half, and a little more
                }
                if (!Point)
                    --Scale; // a dropped integer digit
            }
        } else if (C == Separator && !Point) {
            Point = true;
        } else {
            break;
        }
    }
    return P;
}

// Eight digit values, the first in the lowest byte, as a number.
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint64_t X)
{
    X = X * 10 + (X >> 8); // 10 d0 + d1 in byte 0, 10 d2 + d3 in byte 2, ...
    const std::uint64_t Pairs01 = X & 0x000000FF000000FFu;         // bytes 0 and 4
    const std::uint64_t Pairs23 = (X >> 16) & 0x000000FF000000FFu; // bytes 2 and 6
    // Pairs01 lanes times 100 and 10^6, Pairs23 lanes times 1 and 10^4; the sum sits in the
    // upper 32 bits.
    return (Pairs01 * (100 + (std::uint64_t{1000000} << 32)) +
            Pairs23 * (1 + (std::uint64_t{10000} << 32))) >>
           32;
}

// Reads decimal digits from P on into W, eight or four UTF-16 code units at a time while they
// last.
[[gnu::always_inline]] inline const char16_t* ScanDigits(const char16_t* P, const char16_t* End,
                                                         std::uint64_t& W)
{
    // A single digit, as before the separator of exponent notation, needs no wide step.
    if (End - P >= 2 && !IsDigit(P[1])) {
        if (IsDigit(P[0]))
            W = W * 10 + (*P++ - u'0');
        return P;
    }
    if (End - P >= 16) {
        // Sixteen digits, as exponent notation has, in one step.
        const __m128i Zero = _mm_set1_epi16(u'0');
        const __m128i A = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P)), Zero);
        const __m128i B =
            _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 8)), Zero);
        const __m128i Nine = _mm_set1_epi16(9);
        const __m128i Above = _mm_or_si128(_mm_subs_epu16(A, Nine), _mm_subs_epu16(B, Nine));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(Above, _mm_setzero_si128())) == 0xFFFF) {
            // Pairs of lanes times (10, 1), then (100, 1), then (10000, 1), the first lowest.
            const __m128i Pairs = _mm_packs_epi32(_mm_madd_epi16(A, _mm_set1_epi32(0x0001000A)),
                                                  _mm_madd_epi16(B, _mm_set1_epi32(0x0001000A)));
            const __m128i Fours = _mm_madd_epi16(Pairs, _mm_set1_epi32(0x00010064));
            const __m128i Eights =
                _mm_madd_epi16(_mm_packs_epi32(Fours, Fours), _mm_set1_epi32(0x00012710));
            const auto Halves = static_cast<std::uint64_t>(_mm_cvtsi128_si64(Eights));
            W = W * 10000000000000000u + (Halves & 0xFFFFFFFFu) * 100000000 + (Halves >> 32);
            P += 16;
        }
    }
    while (End - P >= 8) {
        // Eight units narrowed to bytes (anything above 0xFF becomes 0xFF, not a digit).
        const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
        auto X = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(Units, Units)));
        // Each byte 0x30..0x39: high nibble 3, and no carry into the high nibble from + 6.
        if (((X & 0xF0F0F0F0F0F0F0F0u) |
             (((X + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) != 0x3333333333333333u)
            break;
        W = W * 100000000 + EightDigits(X - 0x3030303030303030u);
        P += 8;
    }
    if (End - P >= 4) {
        std::uint64_t X;
        std::memcpy(&X, P, sizeof X);
        // Each unit 0x30..0x39: nothing outside 0x30..0x3F, and no carry into 0x40 from + 6.
        if ((X & 0xFFF0FFF0FFF0FFF0u) == 0x0030003000300030u &&
            ((X + 0x0006000600060006u) & 0x0040004000400040u) == 0) {
            X -= 0x0030003000300030u; // digits d0 (first) .. d3 in 16-bit lanes
            X = (X * 10 + (X >> 16)) & 0x0000FFFF0000FFFFu; // 10 d0 + d1, 10 d2 + d3
            W = W * 10000 + ((X * 100 + (X >> 32)) & 0xFFFFFFFFu);
            P += 4;
        }
    }
    unsigned D;
    while (P != End && (D = unsigned{*P} - u'0') <= 9) {
        W = W * 10 + D;
        ++P;
    }
    return P;
}

// Optional spaces, sign, digits with at most one Separator, optional exponent, spaces.
[[gnu::always_inline]] inline bool ScanNumber(QStringView S, QChar Separator, TNumberText& Out)
{
    const char16_t* P = S.utf16();
    const char16_t* const End = P + S.size();
    while (P != End && *P == u' ')
        ++P;
    if (P != End && (*P == u'+' || *P == u'-'))
        Out.Negative = *P++ == u'-';
    // Up to 19 digits in all fit a 64-bit integer as they stand; longer ones are read again
    // digit by digit.
    const char16_t* const Start = P;
    std::uint64_t W = 0;
    P = ScanDigits(P, End, W);
    const std::int64_t IntegerDigits = P - Start;
    std::int64_t Fraction = 0;
    if (P != End && *P == Separator.unicode()) {
        const char16_t* const FractionStart = ++P;
        P = ScanDigits(P, End, W);
        Fraction = P - FractionStart;
    }
    const std::int64_t DigitCount = IntegerDigits + Fraction;
    if (DigitCount == 0)
        return false;
    std::int64_t Scale = Fraction;
    if (DigitCount <= 19) {
        Out.Digits = W;
    } else {
        TNumberText Many; // kept apart, so that Out can stay in registers
        Scale = 0;
        P = ScanManyDigits(Start, End, Separator.unicode(), Many, Scale);
        Out.Digits = Many.Digits;
        Out.DigitCount = Many.DigitCount;
        Out.Tail = Many.Tail;
    }
    std::int64_t Exp = 0;
    if (P != End && (*P == u'e' || *P == u'E')) {
        ++P;
        // Exponent signs come in no order: no branch on them.
        bool ExpNegative = false;
        if (P != End) {
            const char16_t C = *P;
            ExpNegative = C == u'-';
            P += ExpNegative | (C == u'+');
        }
        const char16_t* const ExpStart = P;
        unsigned D;
        for (; P != End && (D = unsigned{*P} - u'0') <= 9; ++P) {
            if (Exp < ExponentCap)
                Exp = Exp * 10 + D;
        }
        if (P == ExpStart)
            return false;
        if (ExpNegative)
            Exp = -Exp;
    }
    while (P != End && *P == u' ')
        ++P;
    if (P != End)
        return false;
    Out.Exponent = Exp - Scale;
    return true;
}

// ---- texts as the writers give them ----------------------------------------------------------
// Eight units or more: digits, at most one separator, digits, and an optional exponent of one to
// four digits at the end, at most 19 digits in all after zeros at the end of the decimals. The
// exponent is read without a branch on its length; anything else goes to ScanNumber.

// The digit values of eight units (anything but a digit is some value above 9), and a mask with
// two bits set for every unit that is a digit.
[[gnu::always_inline]] inline unsigned DigitUnits(__m128i Units, std::uint64_t& Values)
{
    const __m128i D = _mm_sub_epi16(Units, _mm_set1_epi16(u'0'));
    const __m128i Digit =
        _mm_cmpeq_epi16(_mm_subs_epu16(D, _mm_set1_epi16(9)), _mm_setzero_si128());
    Values = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(D, D)));
    return static_cast<unsigned>(_mm_movemask_epi8(Digit));
}

// Digits * 10^Exponent for a plain text; false when the text is not plain after all or keeps more
// than 19 digits.
[[gnu::always_inline]] inline bool ScanPlain(const char16_t* const Begin, const char16_t* const End,
                                             char16_t Separator, TNumberText& Out)
{
    std::uint64_t Integer = 0;
    const char16_t* P = ScanDigits(Begin, End, Integer);
    const auto IntegerDigits = static_cast<unsigned>(P - Begin);
    std::uint64_t Fraction = 0;
    unsigned FractionDigits = 0;
    if (P != End && *P == Separator) {
        const char16_t* const FractionStart = ++P;
        P = ScanDigits(P, End, Fraction);
        FractionDigits = static_cast<unsigned>(P - FractionStart);
    }
    if (IntegerDigits + FractionDigits > 19) {
        // Zeros at the end of the decimals, as fixed notation writes them, may bring the
        // significant digits back to 19.
        if (IntegerDigits > 19 || FractionDigits > 19)
            return false;
        // The eight units before P (P - Begin > 19): which are zeros, the last at the top. The
        // separator ends a run of them, as there are decimals.
        const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P - 8));
        const auto ZeroMask =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(Units, _mm_set1_epi16(u'0'))));
        const unsigned Zeros = static_cast<unsigned>(std::countl_one(ZeroMask << 16)) / 2;
        if (IntegerDigits + FractionDigits - Zeros > 19)
            return false;
        Fraction /= Pow10Table[Zeros];
        FractionDigits -= Zeros;
    }
    if (IntegerDigits + FractionDigits == 0)
        return false;
    Out.Digits = Integer * Pow10Table[FractionDigits] + Fraction;
    int Exponent = 0;
    if (P != End) {
        if ((*P | 0x20) != u'e')
            return false;
        // The last unit is a digit, so a sign is followed by one.
        const char16_t Sign = P[1];
        const bool Negative = Sign == u'-';
        P += 1 + static_cast<unsigned>(Negative | (Sign == u'+'));
        // The last four units' digit mask (two bits each, the last at the top) and digit values
        // (a byte each): the digits at the end are the exponent's when they are all that follows
        // P. Counted from the end, they do not wait for the digits before.
        std::uint64_t Values;
        const unsigned Mask =
            DigitUnits(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(End - 4)), Values) & 0xFF;
        const auto Count = static_cast<unsigned>(std::countl_one(Mask << 24)) / 2;
        if (End - P != Count)
            return false;
        static constexpr std::array<std::uint32_t, 5> LastBytes = {0, 0xFF000000, 0xFFFF0000,
                                                                   0xFFFFFF00, 0xFFFFFFFF};
        const std::uint64_t Kept = Values & LastBytes[Count];
        // Four digit values in bytes 0 to 3, the first lowest.
        std::uint64_t X = (Kept * 10 + (Kept >> 8)) & 0x00FF00FFu; // 10 d0 + d1, 10 d2 + d3
        X = (X * 100 + (X >> 16)) & 0xFFFFu;
        Exponent = Negative ? -static_cast<int>(X) : static_cast<int>(X);
    }
    Out.Exponent = Exponent - static_cast<int>(FractionDigits);
    return true;
}

// -Value when Negative; for a Double without a branch, as signs come in no order.
template <typename T> T WithSign(T Value, bool Negative)
{
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(Value) ^
                                     (static_cast<std::uint64_t>(Negative) << 63));
    else
        return Negative ? -Value : Value;
}

// The unsigned number of a text that ScanNumber accepted, in the C library's syntax.
QVarLengthArray<char, 64> AsciiNumber(QStringView S, QChar Separator)
{
    QVarLengthArray<char, 64> Ascii;
    qsizetype I = 0;
    while (I < S.size() && S[I] == u' ')
        ++I;
    if (I < S.size() && (S[I] == u'+' || S[I] == u'-'))
        ++I;
    for (; I < S.size() && S[I] != u' '; ++I)
        Ascii.push_back(S[I] == Separator ? '.' : static_cast<char>(S[I].unicode()));
    Ascii.push_back('\0');
    return Ascii;
}

template <typename T>
[[gnu::always_inline]] inline bool ReadFloat(QStringView S, QChar Separator, T& Value)
{
    TNumberText Number;
    if (!ScanNumber(S, Separator, Number))
        return false;
    using Kind = TReadKind<T>;
    T Result;
    std::uint64_t Mantissa;
    int Exponent;
    if (Number.Digits == 0 && !Number.Inexact()) {
        Result = 0;
    } else if (!Number.Inexact() && Number.Digits <= Kind::MaxExactInteger &&
               Number.Exponent >= -Kind::MaxExactPower && Number.Exponent <= Kind::MaxExactPower) {
        // One correctly rounded operation on exact operands.
        const T Digits = static_cast<T>(Number.Digits);
        Result = Number.Exponent >= 0 ? Digits * Kind::ExactPowers[Number.Exponent]
                                      : Digits / Kind::ExactPowers[-Number.Exponent];
    } else if (!Number.Inexact() && Number.Exponent >= std::numeric_limits<int>::min() &&
               Number.Exponent <= std::numeric_limits<int>::max() &&
               NearestBinary<Kind::SignificandBits>(
                   Number.Digits, static_cast<int>(Number.Exponent), Mantissa, Exponent) &&
               Kind::Compose(Mantissa, Exponent, Result)) {
        // The rounding was certain and the value is normal.
    } else if (!Kind::Slow(AsciiNumber(S, Separator).data(), Result)) {
        return false;
    }
    Value = WithSign(Result, Number.Negative);
    return true;
}

// The clean-up of the floating-point and currency readers. Returns false when nothing is left.
bool CleanNumberText(TCleanText& T, const TFormatSettings& FS, bool Currency, bool& Negative)
{
    T.RemoveAll(u'%');
    T.RemoveAll(FS.ThousandSeparator.unicode());
    T.Trim();
    if (T.IsEmpty())
        return false;
    if (Currency)
        T.RemoveAllCaseless(FS.CurrencyString);
    Negative = T.TakeNegativeMarkers();
    if (T.IsEmpty())
        return false;
    const char16_t Separator = FS.DecimalSeparator.unicode();
    for (;;) {
        const char16_t C = T.Last();
        const bool Drop =
            C == Separator || C == u'-' || C == u'+' || (!Currency && (C == u'e' || C == u'E'));
        if (!Drop)
            return true;
        T.DropLast();
        T.Trim();
        if (T.IsEmpty())
            return false;
    }
}

constexpr auto NumberChars = [] {
    std::array<bool, 128> T{};
    for (char C : std::string_view("0123456789eE+- "))
        T[static_cast<std::size_t>(C)] = true;
    return T;
}();

bool IsNumberChar(char16_t C)
{
    return C < NumberChars.size() && NumberChars[C];
}

// A text that the clean-up would leave as it is, apart from one leading "-": it starts with a
// digit, the separator or a sign and ends with a digit, so no space, percent, bracket or trailing
// mark needs removing, and the settings' separators cannot be taken for one another or for a
// character of a number, so none of the thousand separator can hide in what the reader accepts.
[[gnu::always_inline]] inline bool IsPlain(QStringView S, const TFormatSettings& FS)
{
    const char16_t Decimal = FS.DecimalSeparator.unicode();
    const char16_t Thousand = FS.ThousandSeparator.unicode();
    return S.size() > 0 && IsDigit(S.back().unicode()) && S.front() != u' ' &&
           !IsNumberChar(Decimal) && !IsNumberChar(Thousand) && Thousand != Decimal;
}

// The reading of a text that needs the clean-up first; kept out of the plain path's way.
template <typename T>
[[gnu::noinline]] bool TryCleanedFloat(const QString& S, T& Value, const TFormatSettings& FS)
{
    try {
        TCleanText Text(S);
        bool Negative = false;
        if (!CleanNumberText(Text, FS, false, Negative))
            return false;
        T Result;
        if (!ReadFloat(Text.View(), FS.DecimalSeparator, Result))
            return false;
        Value = Negative ? -Result : Result;
        return true;
    } catch (...) {
        Value = 0;
        return false;
    }
}

// The value of a plain text of eight units or more whenever its digits settle it; false, setting
// nothing, for anything else. No clean-up, no copy, no call of the C library.
template <typename T>
[[gnu::always_inline]] inline bool ReadPlain(const QString& S, T& Value, const TFormatSettings& FS)
{
    const QStringView Whole(S);
    const char16_t* P = Whole.utf16();
    qsizetype N = Whole.size();
    const char16_t Separator = FS.DecimalSeparator.unicode();
    // A "-" that is not followed by a digit or the separator leaves the rest no plain number.
    bool Negative = false;
    if (N > 0 && P[0] == u'-') {
        Negative = true;
        ++P;
        --N;
    }
    TNumberText Number;
    if (N < 8 || !IsPlain(QStringView(P, N), FS) || !ScanPlain(P, P + N, Separator, Number))
        return false;
    using Kind = TReadKind<T>;
    T Result;
    const auto Exponent = static_cast<int>(Number.Exponent);
    if (Number.Digits <= Kind::MaxExactInteger && Exponent >= -Kind::MaxExactPower &&
        Exponent <= Kind::MaxExactPower) {
        // One correctly rounded operation on exact operands.
        const T Digits = static_cast<T>(Number.Digits);
        Result = Exponent >= 0 ? Digits * Kind::ExactPowers[Exponent]
                               : Digits / Kind::ExactPowers[-Exponent];
    } else {
        std::uint64_t Mantissa;
        int BinaryExponent;
        bool Certain;
        if constexpr (Kind::SignificandBits == 53) {
            const auto I = static_cast<std::size_t>(Exponent + NearPower);
            Certain = Number.Digits != 0 && Exponent >= -NearPower && Exponent <= NearPower &&
                      NearestOfPower<53>(Number.Digits, NearPowers.Hi[I], NearPowers.Lo[I],
                                         NearPowers.Exp[I], Mantissa, BinaryExponent);
        } else {
            Certain = NearestBinary<Kind::SignificandBits>(Number.Digits, Exponent, Mantissa,
                                                           BinaryExponent);
        }
        // Ties, subnormals and overflow go the general way.
        if (!Certain || !Kind::Compose(Mantissa, BinaryExponent, Result))
            return false;
    }
    Value = WithSign(Result, Negative);
    return true;
}

// Every other text: read as it is when the clean-up would leave it so, else cleaned first.
template <typename T>
[[gnu::noinline]] bool TryGeneralFloat(const QString& S, T& Value, const TFormatSettings& FS)
{
    Value = 0;
    const QStringView Whole(S);
    const char16_t* const P = Whole.utf16();
    const qsizetype N = Whole.size();
    // Bitwise on purpose, without a branch on the sign.
    const bool Negative =
        N > 1 && (static_cast<unsigned>(P[0] == u'-') &
                  (static_cast<unsigned>(IsDigit(P[1])) | unsigned{P[1] == FS.DecimalSeparator}));
    const QStringView View(P + Negative, N - Negative);
    try {
        T Result;
        if (IsPlain(View, FS) && ReadFloat(View, FS.DecimalSeparator, Result)) {
            Value = WithSign(Result, Negative);
            return true;
        }
    } catch (...) { // a long text's copy for the C library found no memory
        Value = 0;
        return false;
    }
    return TryCleanedFloat(S, Value, FS);
}

template <typename T>
[[gnu::always_inline]] inline bool TryFloat(const QString& S, T& Value, const TFormatSettings& FS)
{
    // Most texts need no clean-up and settle at once.
    return ReadPlain(S, Value, FS) || TryGeneralFloat(S, Value, FS);
}

// ---- currency --------------------------------------------------------------------------------

// The amount times 10^4, rounded half to even, within the Currency range. The syntax is the
// float readers', read by the same scanner.
bool ReadCurrency(QStringView S, QChar Separator, bool NegateAmount, std::int64_t& Scaled)
{
    TNumberText Number;
    if (!ScanNumber(S, Separator, Number))
        return false;
    const bool Negative = Number.Negative != NegateAmount;
    const std::uint64_t Limit = MagnitudeLimit(Negative);
    // The scaled amount is (Digits + the tail's fraction) * 10^Shift.
    const std::int64_t Shift = Number.Exponent + 4;
    std::uint64_t Magnitude = Number.Digits;
    if (Number.Digits == 0) {
        Magnitude = 0;
    } else if (Shift >= 0) {
        // Nineteen digits and a tail are at least 10^18: one place more is out of range.
        for (std::int64_t K = 0; K < Shift; ++K) {
            if (Magnitude > Limit / 10)
                return false;
            Magnitude *= 10;
        }
        if (Number.Tail > 2 || (Number.Tail == 2 && (Magnitude & 1)))
            ++Magnitude;
    } else if (Shift < -19) {
        Magnitude = 0; // below a tenth
    } else {
        const std::uint64_t Unit = Pow10Table[static_cast<std::size_t>(-Shift)];
        const std::uint64_t Rest = Number.Digits % Unit;
        const std::uint64_t Half = Unit / 2;
        Magnitude = Number.Digits / Unit;
        // A tail only adds to Rest: at Half it tips the tie upwards.
        if (Rest > Half || (Rest == Half && (Number.Inexact() || (Magnitude & 1))))
            ++Magnitude;
    }
    if (Magnitude > Limit)
        return false;
    Scaled = static_cast<std::int64_t>(Negative ? 0 - Magnitude : Magnitude);
    return true;
}

// The integer readers' common way: the text cleaned and read as an Int64, then held to T's range;
// beyond it Value is the nearest limit and the reading fails.
template <typename T> bool TryInteger(const QString& S, T& Value, const TFormatSettings& FS)
{
    Value = 0;
    try {
        const TCleanText Text = IntegerText(S, FS);
        if (Text.IsEmpty())
            return false;
        const TIntRead R = ReadInt64(Text.View(), false);
        if constexpr (sizeof(T) < sizeof(R.Value)) {
            if (R.Value > std::numeric_limits<T>::max()) {
                Value = std::numeric_limits<T>::max();
                return false;
            }
            if (R.Value < std::numeric_limits<T>::min()) {
                Value = std::numeric_limits<T>::min();
                return false;
            }
        }
        Value = static_cast<T>(R.Value);
        return R.Ok;
    } catch (...) {
        Value = 0;
        return false;
    }
}

// The companions of a Try... reader: the value or zero, the value or Default, the value or null.
template <typename T, bool (*Try)(const QString&, T&, const TFormatSettings&)> struct TReaderForms {
    static T Plain(const QString& S, const TFormatSettings& FS)
    {
        T Value{};
        Try(S, Value, FS);
        return Value;
    }
    static T Or(const QString& S, T Default, const TFormatSettings& FS)
    {
        T Value{};
        return Try(S, Value, FS) ? Value : Default;
    }
    static Nullable<T> OrNull(const QString& S, const TFormatSettings& FS)
    {
        T Value{};
        if (Try(S, Value, FS))
            return Value;
        return {};
    }
};

} // namespace

// ---- integers --------------------------------------------------------------------------------

bool TryTextToInt(const QString& S, std::int32_t& Value, const TFormatSettings& FS)
{
    return TryInteger(S, Value, FS);
}

bool TryTextToInt(const QString& S, std::int32_t& Value)
{
    return TryInteger(S, Value, FormatSettings);
}

std::int32_t TextToInt(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<std::int32_t, TryTextToInt>::Plain(S, FS);
}

std::int32_t TextToInt(const QString& S)
{
    return TextToInt(S, FormatSettings);
}

std::int32_t TextToIntDef(const QString& S, std::int32_t Default, const TFormatSettings& FS)
{
    return TReaderForms<std::int32_t, TryTextToInt>::Or(S, Default, FS);
}

Nullable<std::int32_t> TextToNInt(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<std::int32_t, TryTextToInt>::OrNull(S, FS);
}

bool TryTextToInt64(const QString& S, std::int64_t& Value, const TFormatSettings& FS)
{
    return TryInteger(S, Value, FS);
}

std::int64_t TextToInt64(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<std::int64_t, TryTextToInt64>::Plain(S, FS);
}

std::int64_t TextToInt64Def(const QString& S, std::int64_t Default, const TFormatSettings& FS)
{
    return TReaderForms<std::int64_t, TryTextToInt64>::Or(S, Default, FS);
}

Nullable<std::int64_t> TextToNInt64(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<std::int64_t, TryTextToInt64>::OrNull(S, FS);
}

bool TryHexTextToLongWord(const QString& S, std::uint32_t& Value, const TFormatSettings& FS)
{
    Value = 0;
    try {
        const TCleanText Text = IntegerText(S, FS);
        if (Text.IsEmpty())
            return false;
        QStringView View = Text.View();
        if (View.startsWith(u"0x"))
            View = View.mid(2);
        const bool Dollar = View.startsWith(u'$');
        const TIntRead R = ReadInt64(View, !Dollar);
        if (R.Value > std::int64_t{0xFFFFFFFF}) {
            Value = 0xFFFFFFFFu;
            return false;
        }
        if (R.Value < 0)
            return false;
        Value = static_cast<std::uint32_t>(R.Value);
        return R.Ok;
    } catch (...) {
        Value = 0;
        return false;
    }
}

std::uint32_t HexTextToLongWord(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<std::uint32_t, TryHexTextToLongWord>::Plain(S, FS);
}

std::uint32_t HexTextToLongWordDef(const QString& S, std::uint32_t Default,
                                   const TFormatSettings& FS)
{
    return TReaderForms<std::uint32_t, TryHexTextToLongWord>::Or(S, Default, FS);
}

Nullable<std::uint32_t> HexTextToNLongWord(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<std::uint32_t, TryHexTextToLongWord>::OrNull(S, FS);
}

// ---- floating point --------------------------------------------------------------------------

bool TryTextToFloat(const QString& S, double& Value, const TFormatSettings& FS)
{
    return TryFloat(S, Value, FS);
}

bool TryTextToFloat(const QString& S, Extended& Value, const TFormatSettings& FS)
{
    return TryFloat(S, Value, FS);
}

bool TryTextToFloat(const QString& S, double& Value)
{
    return TryFloat(S, Value, FormatSettings);
}

bool TryTextToFloat(const QString& S, Extended& Value)
{
    return TryFloat(S, Value, FormatSettings);
}

bool IsFloatTextOutOfRange(const QString& S, const TFormatSettings& FS)
{
    try {
        TCleanText Text(S);
        bool Negative = false;
        if (!CleanNumberText(Text, FS, false, Negative))
            return false;
        // The reader fails on a number in its syntax only when it lies beyond the range.
        Extended Value;
        TNumberText Number;
        return !ReadFloat(Text.View(), FS.DecimalSeparator, Value) &&
               ScanNumber(Text.View(), FS.DecimalSeparator, Number);
    } catch (...) {
        return false;
    }
}

template <ConversionFloat T> T TextToFloat(const QString& S, const TFormatSettings& FS)
{
    T Value = 0;
    return TryFloat(S, Value, FS) ? Value : T(0);
}

template double TextToFloat<double>(const QString&, const TFormatSettings&);
template Extended TextToFloat<Extended>(const QString&, const TFormatSettings&);

Extended TextToFloat(const QString& S)
{
    return TextToFloat<Extended>(S, FormatSettings);
}

double TextToFloatDef(const QString& S, double Default, const TFormatSettings& FS)
{
    return TReaderForms<double, TryFloat<double>>::Or(S, Default, FS);
}

Extended TextToFloatDef(const QString& S, Extended Default, const TFormatSettings& FS)
{
    return TReaderForms<Extended, TryFloat<Extended>>::Or(S, Default, FS);
}

double TextToFloatDef(const QString& S, double Default)
{
    return TextToFloatDef(S, Default, FormatSettings);
}

Extended TextToFloatDef(const QString& S, Extended Default)
{
    return TextToFloatDef(S, Default, FormatSettings);
}

template <ConversionFloat T> Nullable<T> TextToNFloat(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<T, TryFloat<T>>::OrNull(S, FS);
}

template Nullable<double> TextToNFloat<double>(const QString&, const TFormatSettings&);
template Nullable<Extended> TextToNFloat<Extended>(const QString&, const TFormatSettings&);

// ---- currency --------------------------------------------------------------------------------

bool TryTextToCurrency(const QString& S, Currency& Value, const TFormatSettings& FS)
{
    Value = Currency{};
    try {
        TCleanText Text(S);
        bool Negative = false;
        if (!CleanNumberText(Text, FS, true, Negative))
            return false;
        std::int64_t Scaled = 0;
        if (!ReadCurrency(Text.View(), FS.DecimalSeparator, Negative, Scaled))
            return false;
        Value.Scaled = Scaled;
        return true;
    } catch (...) {
        Value = Currency{};
        return false;
    }
}

Currency TextToCurrency(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<Currency, TryTextToCurrency>::Plain(S, FS);
}

Currency TextToCurrencyDef(const QString& S, Currency Default, const TFormatSettings& FS)
{
    return TReaderForms<Currency, TryTextToCurrency>::Or(S, Default, FS);
}

Nullable<Currency> TextToNCurrency(const QString& S, const TFormatSettings& FS)
{
    return TReaderForms<Currency, TryTextToCurrency>::OrNull(S, FS);
}
