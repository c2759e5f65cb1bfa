// The readers: the shared clean-up, the grammar of each reader, and what every form gives on
// failure (0, the clamped value, the value read before the error, the default, null).
#include "ConversionTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

// ---- floating point --------------------------------------------------------------------------

struct TFloatRead {
    const char16_t* Text;
    bool Ok;
    Extended Value; // an exactly representable value, or 0 on failure
};

const TFloatRead FloatReads[] = {
    // The documented examples.
    {u"1,234.50", true, 1234.5L},
    {u" (1,234.50) ", true, -1234.5L},
    {u"12%", true, 12},
    {u"5%", true, 5},
    {u"5e", true, 5},
    {u"1.5E+", true, 1.5L},
    {u"1e5", true, 100000},
    {u"", false, 0},
    {u"-", false, 0},
    {u"abc", false, 0},
    {u"$12", false, 0},
    {u"1-2", false, 0},
    // Negative markers and what is dropped at the end.
    {u"-1234", true, -1234},
    {u"1234-", true, -1234},
    {u"--1234", true, -1234},
    {u"(-5)", true, -5},
    {u"+5", true, 5},
    {u"(+5)", true, -5},
    {u"5.", true, 5},
    {u"5.e+-", true, -5}, // the "-" at the end is a negative marker
    {u".5", true, 0.5L},
    {u"-0", true, 0},
    {u"2.5e-3", true, 0.0025L},
    {u"2.5E+03", true, 2500},
    {u"  \t7\n ", true, 7},
    {u"1 234", false, 0},
    {u"1.2.3", false, 0},
    {u"1e5.5", false, 0},
    {u"e5", false, 0},
    {u".", false, 0},
    {u"+", false, 0},
    {u"()", false, 0},
    {u"%", false, 0},
    {u"1e+-5", false, 0},
    {u"INF", false, 0},
    {u"nan", false, 0},
    {u"0x10", false, 0},
    {u"1,5", true, 15},     // "," is the group separator here
    {u"\u00A05", false, 0}, // a no-break space is not trimmed
    // Texts of eight units or more, read without the clean-up when they need none: zeros written
    // after the significant digits, exponents of four digits, marks at the end.
    {u"12345678", true, 12345678},
    {u"-.50000000", true, -0.5L},
    {u"123456789012.50000000000", true, 123456789012.5L},
    {u"1152921504606846976.000000", true, 1152921504606846976.0L}, // 2^60 after 19 digits
    {u"0.00000000000000000000000000000000", true, 0},
    {u"-0.0000000E-0400", true, 0},
    {u"1.5000000E+0003", true, 1500},
    {u"2.5000000e-0001", true, 0.25L},
    {u"1.5000000E+00003", true, 1500}, // five exponent digits
    {u"12345678E5", true, 1234567800000},
    {u"1234567.E5", true, 123456700000},
    {u"1.5000000E", true, 1.5L},   // "E" without digits is dropped at the end
    {u"1.5000000E-", true, -1.5L}, // and so is a negative marker
    {u"1.500000E1.5", false, 0},
    {u"1.500000E+-3", false, 0},
    {u"1.5000000E12-3", false, 0},
    {u"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668", false, 0}, // other digits
    {u"1234567\u0131", false, 0}, // a unit whose low byte is a digit
    {u"12345\u01318", false, 0},
};

// Each text goes through all five float reader forms, for both Double and Extended. The plain form
// gives the table's value, which is 0 on failure. The Def form gives 77 only on failure. The
// Nullable form is empty exactly on failure.
TEST(FloatReaders, EveryFormOnTheDocumentedCases)
{
    const TFormatSettings FS = UsSettings();
    for (const TFloatRead& C : FloatReads) {
        const QString S = Q(C.Text);
        SCOPED_TRACE(S.toStdString());
        // Both out values start at 99, so a failing Try form that left its argument untouched
        // would not match the 0 the table expects.
        double D = 99;
        Extended X = 99;
        EXPECT_EQ(TryTextToFloat(S, D, FS), C.Ok);
        EXPECT_EQ(TryTextToFloat(S, X, FS), C.Ok);
        // On failure C.Value is 0, so this checks that a failing Try form writes 0, not just that
        // it returns false.
        EXPECT_EQ(D, static_cast<double>(C.Value));
        EXPECT_EQ(X, C.Value);
        EXPECT_EQ(TextToFloat(S, FS), C.Value);
        EXPECT_EQ(TextToFloat<double>(S, FS), static_cast<double>(C.Value));
        // 77 is not a value in the table, so a Def form that returned its default on a successful
        // read would be caught.
        EXPECT_EQ(TextToFloatDef(S, 77.0, FS), C.Ok ? static_cast<double>(C.Value) : 77.0);
        EXPECT_EQ(TextToFloatDef(S, 77.0L, FS), C.Ok ? C.Value : 77.0L);
        const Nullable<Extended> NX = TextToNFloat(S, FS);
        const Nullable<double> ND = TextToNFloat<double>(S, FS);
        EXPECT_EQ(NX.HasValue(), C.Ok);
        EXPECT_EQ(ND.HasValue(), C.Ok);
        if (C.Ok) {
            EXPECT_EQ(NX.Value(), C.Value);
            EXPECT_EQ(ND.Value(), static_cast<double>(C.Value));
        }
    }
}

// The Double and Extended readers each round the digits straight to their own type. An Extended
// result is never a Double that has been read and then widened.
TEST(FloatReaders, NearestValueOfTheDigits)
{
    const TFormatSettings FS = UsSettings();
    // Each text's nearest Double and nearest Extended differ from a Double read widened.
    struct TCase {
        const char16_t* Text;
        double D;
        Extended X;
    };
    // A D of 0 marks a text beyond the Double range, such as "1e4000". The Double read must fail
    // there and write 0, while the Extended read still succeeds.
    const TCase Cases[] = {
        {u"0.1", 0.1, 0.1L},
        {u"2.675", 2.675, 2.675L},
        {u"123456789012345678", 123456789012345678.0, 123456789012345678.0L},
        {u"1.2345678901234567890123", 1.2345678901234567890123, 1.2345678901234567890123L},
        {u"9007199254740993", 9007199254740993.0, 9007199254740993.0L},
        {u"1e-320", 1e-320, 1e-320L},
        {u"1.7976931348623157e308", 1.7976931348623157e308, 1.7976931348623157e308L},
        {u"0.000000000000000000000000000001", 1e-30, 1e-30L},
        {u"1e4000", 0, 1e4000L},
        // As the writers spell them, and at the ends of the Double range.
        {u"41580830240462.800000", 41580830240462.8, 41580830240462.8L},
        {u"-80543841886193333.000000", -80543841886193333.0, -80543841886193333.0L},
        {u"1.2345678901234567E+123", 1.2345678901234567E+123, 1.2345678901234567E+123L},
        {u"-9.87654321e-45", -9.87654321e-45, -9.87654321e-45L},
        {u"12345678901234567890", 12345678901234567890.0, 12345678901234567890.0L},
        {u"1.7976931348623157E+308", 1.7976931348623157E+308, 1.7976931348623157E+308L},
        {u"1.0000000E+0309", 0, 1e309L},
        {u"2.2250738585072014E-308", 2.2250738585072014E-308, 2.2250738585072014E-308L},
        {u"2.2250738585072011E-308", 2.2250738585072011E-308, 2.2250738585072011E-308L},
        {u"4.9406564584124654E-324", 4.9406564584124654E-324, 4.9406564584124654E-324L},
        {u"1.18973149535723176502E+4932", 0, 1.18973149535723176502E+4932L},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Text).toStdString());
        double D = -1;
        Extended X = -1;
        // The Double read should succeed exactly when the case has a nonzero D. "1e-320" is a
        // subnormal, not 0, so it must succeed.
        EXPECT_EQ(TryTextToFloat(Q(C.Text), D, FS), C.D != 0);
        EXPECT_TRUE(TryTextToFloat(Q(C.Text), X, FS));
        EXPECT_EQ(D, C.D);
        EXPECT_EQ(X, C.X);
    }
}

// The C library's correctly rounded readers with a "C" locale object: the independent reference.
template <typename T> T CNearest(const std::string& S);
// The C locale object is made once and kept, so "." is the decimal point whatever the process
// locale says.
template <> double CNearest<double>(const std::string& S)
{
    static const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(S.c_str(), nullptr, C);
}
template <> Extended CNearest<Extended>(const std::string& S)
{
    static const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(S.c_str(), nullptr, C);
}

// Random texts of 1 to 19 significant digits over the whole exponent range, and exact halfway
// points between two neighbours with the texts one unit of their last digit beside them,
// read plain, with a blank in front (through the clean-up), in "," settings and as the writers
// spell them (zeros after the digits, a signed exponent of four digits): every reading is the C
// library's nearest value, and fails exactly where that is infinite.
template <typename T> void CheckNearestOfDigitTexts(std::uint64_t Seed, int MaxPower)
{
    // The generator is seeded, so each run builds the same 40000 texts, and a failure can be
    // replayed from the seed printed at the end.
    std::mt19937_64 Random(Seed);
    const TFormatSettings Us = UsSettings();
    const TFormatSettings German = GermanSettings();
    // The significand width of T. A width of 53 selects the Double halfway branch below; any other
    // width takes the Extended one.
    constexpr int Bits = std::numeric_limits<T>::digits;
    int Failures = 0;
    for (int I = 0; I < 40000; ++I) {
        std::string Digits;
        int Power;
        // Every fourth iteration builds a text at or next to a halfway point. The rest are plain
        // random digit strings.
        if (I % 4 == 3 && Bits == 53) {
            // Halfway, or one unit of the digits beside it: W * 10^-K = O * 2^S with O odd of 54
            // bits, W = O * 5^K * 2^S below 2^64, beyond the Double's exact integers.
            const std::uint64_t O = (std::uint64_t{1} << 53) | Random() >> 11 | 1;
            const int K = static_cast<int>(Random() % 5);
            std::uint64_t W = O;
            for (int J = 0; J < K; ++J)
                W *= 5;
            // Each doubling adds one to S, so the value stays O * 2^(S-K). Stopping below 2^62
            // keeps W within 64 bits.
            while (W < (std::uint64_t{1} << 62) && Random() % 2)
                W *= 2;
            // Random() % 3 - 1 is 0, 1 or 2 minus 1, and unsigned wrap-around makes the first case
            // subtract 1. So W moves by -1, 0 or +1.
            W += Random() % 3 - 1;
            Digits = std::to_string(W);
            Power = -K;
        } else if (I % 4 == 3) {
            // Halfway for an Extended: O = 5^Q * W odd with 65 significant bits, W * 10^Q =
            // O * 2^Q.
            Power = 1 + static_cast<int>(Random() % 20);
            unsigned __int128 Pow5 = 1;
            for (int K = 0; K < Power; ++K)
                Pow5 *= 5;
            // W * 5^Q must lie between 2^Bits and 2^(Bits+1), so O has Bits + 1 significant bits.
            // Being odd, O is then exactly halfway between two neighbours of T.
            const unsigned __int128 Low = ((unsigned __int128)1 << Bits) / Pow5 + 1;
            const unsigned __int128 High = ((unsigned __int128)1 << (Bits + 1)) / Pow5;
            // If the range holds too few choices for W, the iteration is skipped; it still counts
            // toward the 40000.
            if (High <= Low + 2)
                continue;
            const auto Span = static_cast<std::uint64_t>(High - Low - 1);
            // W falls in Low .. High - 2. Setting the low bit can raise it to at most High - 1, so
            // it stays inside the range, and an odd W times odd 5^Q gives an odd O.
            std::uint64_t W = static_cast<std::uint64_t>(Low) + Random() % Span;
            W |= 1;
            Digits = std::to_string(W);
        } else {
            // These texts have 1 to 19 digits with no leading zero and a power in -MaxPower ..
            // MaxPower. For Double, MaxPower 340 reaches past overflow at one end and past
            // underflow to zero at the other.
            const int Count = 1 + static_cast<int>(Random() % 19);
            Digits = std::to_string(1 + Random() % 9);
            while (static_cast<int>(Digits.size()) < Count)
                Digits += static_cast<char>('0' + Random() % 10);
            Power = static_cast<int>(Random() % (2 * MaxPower + 1)) - MaxPower;
        }
        // Sometimes a decimal point inside the digits, moving the power to match.
        std::string Mantissa = Digits;
        int Shown = Power;
        // Inserting a point shifts the shown exponent by the digits after it, so the value does
        // not change. For example, "12345" with power 2 and the point at 2 becomes "12.345e5",
        // which is still 1234500.
        if (Random() % 2 && Digits.size() > 1) {
            const auto At = 1 + Random() % (Digits.size() - 1);
            Mantissa.insert(At, ".");
            Shown += static_cast<int>(Digits.size() - At);
        }
        const bool Negative = Random() % 2;
        // The exponent is left out when the shown power is 0.
        const std::string Text =
            (Negative ? "-" : "") + Mantissa + (Shown ? "e" + std::to_string(Shown) : "");
        const T Want = CNearest<T>(Text);
        // In the German settings "," is the decimal separator. The exponent has no ".", so only
        // the mantissa changes.
        QString German1 = QString::fromStdString(Text);
        German1.replace(u'.', u',');
        char Exponent[16];
        // "%+05d" always writes a sign and pads to five characters including it, giving four
        // exponent digits. For example -7 becomes "E-0007" and 12 becomes "E+0012".
        std::snprintf(Exponent, sizeof Exponent, "E%+05d", Shown);
        // The zeros go after a decimal point, never onto the integer digits, so the value stays
        // the same.
        const std::string Written =
            (Negative ? "-" : "") + Mantissa +
            (Mantissa.find('.') == std::string::npos ? ".000000" : "000000") + Exponent;
        const std::pair<QString, const TFormatSettings*> Reads[] = {
            {QString::fromStdString(Text), &Us},
            {QStringLiteral(" ") + QString::fromStdString(Text), &Us},
            {German1, &German},
            {QString::fromStdString(Written), &Us},
        };
        for (const auto& [Read, FS] : Reads) {
            T Got = 0;
            const bool Ok = TryTextToFloat(Read, Got, *FS);
            // The read must succeed exactly when the reference is finite. Underflow to zero counts
            // as success.
            const bool WantOk = std::isfinite(Want);
            // Comparing signbit catches a negative text that underflows to +0 instead of -0. The
            // ++Failures is only evaluated on a mismatch, and only the first 20 mismatches are
            // reported.
            if ((Ok != WantOk ||
                 (Ok && (Got != Want || std::signbit(Got) != std::signbit(Want)))) &&
                ++Failures <= 20)
                ADD_FAILURE() << "\"" << Read.toStdString() << "\" read " << Ok << " "
                              << static_cast<long double>(Got) << " want "
                              << static_cast<long double>(Want);
        }
    }
    EXPECT_EQ(Failures, 0) << "seed " << Seed;
}

TEST(FloatReaders, NearestOfRandomDigitTextsDouble)
{
    CheckNearestOfDigitTexts<double>(17, 340);
}

TEST(FloatReaders, NearestOfRandomDigitTextsExtended)
{
    CheckNearestOfDigitTexts<Extended>(19, 4960);
}

// Overflow fails and writes 0. Underflow succeeds with 0 and keeps the text's sign. An exponent
// with more digits than fit in 64 bits still overflows or underflows rather than wrapping.
TEST(FloatReaders, OutOfRangeFailsAndUnderflowGivesZero)
{
    const TFormatSettings FS = UsSettings();
    double D = 1;
    Extended X = 1;
    EXPECT_FALSE(TryTextToFloat(Q(u"1e309"), D, FS));
    EXPECT_EQ(D, 0);
    EXPECT_FALSE(TryTextToFloat(Q(u"-1e5000"), X, FS));
    EXPECT_EQ(X, 0);
    EXPECT_FALSE(TryTextToFloat(Q(u"1e99999999999999999999"), X, FS));
    EXPECT_TRUE(TryTextToFloat(Q(u"1e-400"), D, FS));
    EXPECT_EQ(D, 0);
    EXPECT_TRUE(TryTextToFloat(Q(u"-1e-99999999999999999999"), X, FS));
    EXPECT_EQ(X, 0);
    EXPECT_TRUE(std::signbit(X));
    EXPECT_EQ(TextToFloatDef(Q(u"1e309"), 5.0, FS), 5.0);
}

// "Out of range" means a text that is a valid number too large for Extended. Trailing junk
// ("1e5000x"), empty text, underflow and "1e4932" (still within Extended) are all false. A
// trailing "e" is dropped here as in the reader, so "1.5e5000e" counts.
TEST(FloatReaders, OutOfRangeIsToldFromNoNumber)
{
    const TFormatSettings FS = UsSettings();
    const struct {
        const char16_t* Text;
        bool OutOfRange;
    } Cases[] = {
        {u"1e5000", true},    {u"(1,000e4930)", true}, {u"-1E99999999999999999999", true},
        {u"1e4932", false},   {u"1e-5000", false},     {u"12", false},
        {u"abc", false},      {u"1e5000x", false},     {u"", false},
        {u"1.5e5000e", true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Text).toStdString());
        EXPECT_EQ(IsFloatTextOutOfRange(Q(C.Text), FS), C.OutOfRange);
    }
    // A string of digits without an exponent is a number too.
    EXPECT_TRUE(IsFloatTextOutOfRange(QString(5000, u'9'), FS));
}

TEST(FloatReaders, SettingsSeparators)
{
    const TFormatSettings DE = GermanSettings();
    EXPECT_EQ(TextToFloat(Q(u"-1.234.567,5"), DE), -1234567.5L);
    EXPECT_EQ(TextToFloat(Q(u"1,5E3"), DE), 1500);
    // The plain form gives 0 when the read fails.
    EXPECT_EQ(TextToFloat(Q(u"1,5,5"), DE), 0);   // two decimal separators
    EXPECT_EQ(TextToFloat(Q(u"1,5,"), DE), 1.5L); // one dropped at the end
    TFormatSettings Spaced = UsSettings();
    // With a space as the thousands separator, "1 234 567.25" reads. The same shape fails under
    // the US settings in the table above.
    Spaced.ThousandSeparator = u' ';
    EXPECT_EQ(TextToFloat(Q(u"1 234 567.25"), Spaced), 1234567.25L);
    // While German is alive, the forms below that take no settings argument read "," as the
    // decimal point and "." as the group separator.
    const RegionalSettingsScope German(DE);
    double D = 0;
    Extended X = 0;
    const bool OkD = TryTextToFloat(Q(u"2,5"), D);
    const bool OkX = TryTextToFloat(Q(u"(2,5)"), X);
    const Extended Plain = TextToFloat(Q(u"1.000,25"));
    const double DefD = TextToFloatDef(Q(u"x"), 3.0);
    const Extended DefX = TextToFloatDef(Q(u"7,5"), 3.0L);
    EXPECT_TRUE(OkD);
    EXPECT_EQ(D, 2.5);
    EXPECT_TRUE(OkX);
    EXPECT_EQ(X, -2.5L);
    EXPECT_EQ(Plain, 1000.25L);
    EXPECT_EQ(DefD, 3.0);
    EXPECT_EQ(DefX, 7.5L);
}

// ---- integers --------------------------------------------------------------------------------

struct TIntRead {
    const char16_t* Text;
    bool Ok;
    // On failure this holds the value read before the error, such as 12 for "12abc". An overflow
    // keeps the digits before the one that overflowed: 922337203685477580 for
    // "9223372036854775808".
    std::int64_t Int64Value; // TryTextToInt64's out value
    // This is the value clamped to the int32 range, even when the 64-bit read succeeds.
    std::int32_t Int32Value; // TryTextToInt's out value
};

// Brackets and a trailing "-" are refused here, unlike the float reader. Hex is written with "$",
// "x" or "0x" in either letter case.
const TIntRead IntReads[] = {
    {u"42", true, 42, 42},
    {u"-42", true, -42, -42},
    {u"+42", true, 42, 42},
    {u" 1,234,567 ", true, 1234567, 1234567},
    {u"$1F", true, 31, 31},
    {u"x1f", true, 31, 31},
    {u"X1F", true, 31, 31},
    {u"0x1F", true, 31, 31},
    {u"0X1f", true, 31, 31},
    {u"-$10", true, -16, -16},
    {u"12abc", false, 12, 12},
    {u"-12abc", false, -12, -12},
    {u"12.5", false, 12, 12},
    {u"(12)", false, 0, 0},
    {u"12-", false, 12, 12},
    {u"", false, 0, 0},
    {u" , ", false, 0, 0},
    {u"-", false, 0, 0},
    {u"$", false, 0, 0},
    {u"$G", false, 0, 0},
    {u"2147483647", true, 2147483647, 2147483647},
    {u"2147483648", true, 2147483648LL, 2147483647},
    {u"-2147483648", true, -2147483648LL, -2147483647 - 1},
    {u"-2147483649", true, -2147483649LL, -2147483647 - 1},
    {u"9223372036854775807", true, 9223372036854775807LL, 2147483647},
    {u"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min(), -2147483647 - 1},
    {u"9223372036854775808", false, 922337203685477580LL, 2147483647},
    {u"$7FFFFFFFFFFFFFFF", true, 9223372036854775807LL, 2147483647},
    {u"$8000000000000000", false, 0x800000000000000LL, 2147483647},
};

TEST(IntegerReaders, EveryFormOnTheCases)
{
    const TFormatSettings FS = UsSettings();
    for (const TIntRead& C : IntReads) {
        const QString S = Q(C.Text);
        SCOPED_TRACE(S.toStdString());
        std::int64_t V64 = 99;
        std::int32_t V32 = 99;
        // TryTextToInt also fails when it has to clamp.
        const bool Fits = C.Int64Value == C.Int32Value;
        EXPECT_EQ(TryTextToInt64(S, V64, FS), C.Ok);
        EXPECT_EQ(V64, C.Int64Value);
        EXPECT_EQ(TryTextToInt(S, V32, FS), C.Ok && Fits);
        EXPECT_EQ(V32, C.Int32Value);
        EXPECT_EQ(TextToInt64(S, FS), C.Int64Value);
        // The plain forms give the same value as the Try out values, including partial or clamped
        // values on failure.
        EXPECT_EQ(TextToInt(S, FS), C.Int32Value);
        EXPECT_EQ(TextToInt64Def(S, -7, FS), C.Ok ? C.Int64Value : -7);
        EXPECT_EQ(TextToIntDef(S, -7, FS), C.Ok && Fits ? C.Int32Value : -7);
        EXPECT_EQ(TextToNInt64(S, FS).HasValue(), C.Ok);
        EXPECT_EQ(TextToNInt(S, FS).HasValue(), C.Ok && Fits);
        if (C.Ok && Fits) {
            EXPECT_EQ(TextToNInt(S, FS).Value(), C.Int32Value);
        }
    }
}

TEST(IntegerReaders, ProcessWideForms)
{
    // Under German settings "." groups thousands, so "1.234" reads as 1234.
    const RegionalSettingsScope German(GermanSettings());
    std::int32_t V = 0;
    const bool Ok = TryTextToInt(Q(u"1.234"), V);
    const std::int32_t Plain = TextToInt(Q(u"-2.000"));
    EXPECT_TRUE(Ok);
    EXPECT_EQ(V, 1234);
    EXPECT_EQ(Plain, -2000);
}

struct THexRead {
    const char16_t* Text;
    bool Ok;
    std::uint32_t Value;
};

TEST(HexReaders, EveryFormOnTheCases)
{
    // Only a lowercase "0x" prefix is taken here, so "0XFF" fails. A sign is refused. Trimming and
    // group separators apply as for decimal text ("f,f" is 255). Overflow fails with 0xFFFFFFFF,
    // and a bad digit keeps what came before it ("12G4" gives 0x12).
    const THexRead Cases[] = {
        {u"ff", true, 255},
        {u"0xff", true, 255},
        {u"$FF", true, 255},
        {u"0XFF", false, 0},
        {u"FFFFFFFF", true, 0xFFFFFFFFu},
        {u"100000000", false, 0xFFFFFFFFu},
        {u"$FFFFFFFFFFFFFFFFFF", false, 0xFFFFFFFFu},
        {u"12G4", false, 0x12},
        {u"", false, 0},
        {u"-5", false, 0},
        {u"0x", false, 0},
        {u" f,f ", true, 255},
        {u"$", false, 0},
    };
    const TFormatSettings FS = UsSettings();
    for (const THexRead& C : Cases) {
        const QString S = Q(C.Text);
        SCOPED_TRACE(S.toStdString());
        std::uint32_t V = 99;
        EXPECT_EQ(TryHexTextToLongWord(S, V, FS), C.Ok);
        EXPECT_EQ(V, C.Value);
        EXPECT_EQ(HexTextToLongWord(S, FS), C.Value);
        EXPECT_EQ(HexTextToLongWordDef(S, 7, FS), C.Ok ? C.Value : 7u);
        EXPECT_EQ(HexTextToNLongWord(S, FS).HasValue(), C.Ok);
    }
}

// ---- currency --------------------------------------------------------------------------------

struct TCurrencyRead {
    const char16_t* Text;
    bool Ok;
    // The amount times 10000, as the cases show: "$1,234.50" becomes 12345000.
    std::int64_t Scaled;
};

TEST(CurrencyReaders, EveryFormOnTheCases)
{
    // Amounts are rounded to four decimals, half to even, over every digit written. An exponent or
    // rounding that leaves the int64 range fails with 0. For example "922337203685477.58075"
    // rounds up to ...5808, one past the maximum.
    const TCurrencyRead Cases[] = {
        {u"($1,234.50)", true, -12345000},
        {u"$1,234.50", true, 12345000},
        {u"1234.5$", true, 12345000},
        {u"-$5", true, -50000},
        {u"$-5", true, -50000},
        {u"12%", true, 120000},
        {u"0.00005", true, 0}, // half to even: 0
        {u"0.00015", true, 2}, // half to even: 2
        {u"0.000151", true, 2},
        {u"-0.00025", true, -2},
        {u"1.23456789", true, 12346},
        {u"1e3", true, 10000000},
        {u"1.5E-2", true, 150},
        {u"922337203685477.5807", true, std::numeric_limits<std::int64_t>::max()},
        {u"(922337203685477.5808)", true, std::numeric_limits<std::int64_t>::min()},
        {u"922337203685477.5808", false, 0},
        {u"922337203685477.58075", false, 0},
        {u"1e20", false, 0},
        {u"5e", false, 0}, // unlike the float reader, "e" is not dropped
        {u"", false, 0},
        {u"$", false, 0},
        {u"abc", false, 0},
        {u"5.", true, 50000},
        {u"0", true, 0},
        {u"00000000000000000000000001.5", true, 15000},
        // More than nineteen significant digits: the rounding still sees every one.
        {u"123456789012345.67894", true, 1234567890123456789},
        {u"123456789012345.67895", true, 1234567890123456790}, // half to even: up
        {u"123456789012345.67885", true, 1234567890123456788}, // half to even: down
        {u"123456789012345.678850000000001", true, 1234567890123456789},
        {u"123456789012345.678950000000000", true, 1234567890123456790},
        {u"1234567890123456789012e-7", true, 1234567890123456789},
        {u"0.000050000000000000000000001", true, 1},
        {u"0.00005000000000000000000000", true, 0},
        {u"0.0000000000000000000000000000000000000000000001", true, 0},
        {u"1e-100000000", true, 0},
        {u"0.0000000001e100000000", false, 0},
    };
    const TFormatSettings FS = UsSettings();
    for (const TCurrencyRead& C : Cases) {
        const QString S = Q(C.Text);
        SCOPED_TRACE(S.toStdString());
        // 99 checks that a failed read writes 0 instead of leaving the out value unchanged.
        Currency V{99};
        EXPECT_EQ(TryTextToCurrency(S, V, FS), C.Ok);
        EXPECT_EQ(V.Scaled, C.Scaled);
        EXPECT_EQ(TextToCurrency(S, FS).Scaled, C.Scaled);
        EXPECT_EQ(TextToCurrencyDef(S, Currency{7}, FS).Scaled, C.Ok ? C.Scaled : 7);
        const Nullable<Currency> N = TextToNCurrency(S, FS);
        EXPECT_EQ(N.HasValue(), C.Ok);
        if (C.Ok) {
            EXPECT_EQ(N.Value().Scaled, C.Scaled);
        }
    }
}

// The same currency text is stripped whether it comes before or after the number and whatever the
// case of its letters.
TEST(CurrencyReaders, CurrencyStringWithoutRegardToCase)
{
    const TFormatSettings DE = GermanSettings();
    EXPECT_EQ(TextToCurrency(Q(u"12,50 eur"), DE).Scaled, 125000);
    EXPECT_EQ(TextToCurrency(Q(u"-1.234,50 EUR"), DE).Scaled, -12345000);
    EXPECT_EQ(TextToCurrency(Q(u"EuR 3"), DE).Scaled, 30000);
}

} // namespace
