// Fixed, grouped, padded and exponent notation of Double and Extended values: the documented
// examples and the boundaries (zero thresholds, the switch to exponent form after rounding,
// carries, the decimals limit).
#include "ConversionTestSupport.h"
#include "Qor.Platform.Exceptions.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Selects whether a row's value is written as a double or as an Extended.
enum TKind { Dbl, Ext };
enum TRoutine { Fixed, Grouped, Sci, Padded, ZeroPadded };

// Options as letters: B BlankWhenZero, K brackets, P plus sign, T trim, L lakh.
struct TFloatCase {
    const char* Name;
    TRoutine Routine;
    TKind Kind;
    // Extended holds every row, and the writer is given the value narrowed back to double for Dbl
    // rows.
    Extended Value; // a Double row holds a double literal, exactly
    int Decimals;
    const char* Options;
    const char16_t* Expected;
    // Only the two padded routines read Length. It defaults to 0 for the other rows.
    int Length = 0;
};
QOR_ROW_PRINTS_ITS_NAME(TFloatCase)

bool Has(const char* Options, char C)
{
    return std::strchr(Options, C) != nullptr;
}

// Turns the option letters into flags. Each routine takes them in its own order; for example, the
// padded writers take blank-when-zero last.
template <typename T> QString Write(const TFloatCase& C, T V, const TFormatSettings& FS)
{
    const auto N = static_cast<std::uint8_t>(C.Decimals);
    const bool B = Has(C.Options, 'B'), K = Has(C.Options, 'K'), P = Has(C.Options, 'P'),
               T_ = Has(C.Options, 'T'), L = Has(C.Options, 'L');
    switch (C.Routine) {
    case Fixed:
        return FloatToFixedText(V, N, FS, B, K, P, T_);
    case Grouped:
        return FloatToGroupedText(V, N, FS, B, L, K, P, T_);
    case Sci:
        return FloatToSciText(V, N, FS, B, P, T_);
    case Padded:
        return FloatToPaddedText(V, C.Length, N, FS, K, P, T_, B);
    case ZeroPadded:
        return FloatToZeroPaddedText(V, C.Length, N, FS, K, P, T_, B);
    }
    return {};
}

QString WriteCase(const TFloatCase& C, const TFormatSettings& FS)
{
    return C.Kind == Dbl ? Write(C, static_cast<double>(C.Value), FS) : Write(C, C.Value, FS);
}

// Parameterised over FloatCases, so every row runs as its own test.
class FloatWriters : public testing::TestWithParam<TFloatCase> {};

TEST_P(FloatWriters, WritesTheExpectedText)
{
    EXPECT_EQ(WriteCase(GetParam(), UsSettings()), Q(GetParam().Expected));
}

const TFloatCase FloatCases[] = {
    // The documented examples of fixed notation.
    {"Fixed_2_675_ExpansionBelowHalf", Fixed, Dbl, 2.675, 2, "", u"2.67"},
    {"Fixed_0_125_HalfAwayFromZero", Fixed, Dbl, 0.125, 2, "", u"0.13"},
    {"Fixed_0_005", Fixed, Dbl, 0.005, 2, "", u"0.01"},
    {"Fixed_0_004", Fixed, Dbl, 0.004, 2, "", u"0.00"},
    {"Fixed_1234567_891", Fixed, Dbl, 1234567.891, 2, "", u"1234567.89"},
    {"Fixed_FifteenDigits", Fixed, Dbl, 123456789012.345678, 4, "", u"123456789012.3460"},
    {"Fixed_FifteenDigitsExtended", Fixed, Ext, 123456789012.345678L, 4, "", u"123456789012.3457"},
    {"Fixed_Trim_2_5", Fixed, Dbl, 2.5, 4, "T", u"2.5"},
    {"Fixed_Trim_3", Fixed, Dbl, 3.0, 4, "T", u"3"},
    {"Fixed_Zero", Fixed, Dbl, 0.0, 4, "", u"0.0000"},
    {"Fixed_ZeroTrim", Fixed, Dbl, 0.0, 4, "T", u"0"},
    {"Fixed_ZeroBlank", Fixed, Dbl, 0.0, 4, "B", u""},
    {"Fixed_ZeroNeverSigned", Fixed, Dbl, -0.0, 2, "PK", u"0.00"},
    {"Fixed_Brackets", Fixed, Dbl, -1234.5, 2, "K", u"(1234.50)"},
    {"Fixed_Halves_0_5", Fixed, Dbl, 0.5, 0, "", u"1"},
    {"Fixed_Halves_2_5", Fixed, Dbl, 2.5, 0, "", u"3"},
    {"Fixed_Halves_Negative", Fixed, Dbl, -2.5, 0, "", u"-3"},
    {"Fixed_Carry_99_5", Fixed, Dbl, 99.5, 0, "", u"100"},
    {"Fixed_Carry_9_995", Fixed, Ext, 9.9951L, 2, "", u"10.00"},
    {"Fixed_CarryFromNothing", Fixed, Dbl, 0.006, 2, "", u"0.01"},
    {"Fixed_TooSmallForAnyDigit", Fixed, Dbl, 0.0009, 2, "", u"0.00"},
    // Zero thresholds: -1e-300 is zero for a Double but not for an Extended.
    {"Threshold_DoubleTiny", Fixed, Dbl, -1e-300, 4, "", u"0.0000"},
    {"Threshold_ExtendedTiny", Fixed, Ext, -1e-300L, 4, "", u"-0.0000"},
    {"Threshold_DoubleJustAbove", Fixed, Dbl, 5e-250, 2, "B", u"0.00"},
    {"Threshold_DoubleJustBelow", Fixed, Dbl, 4.9999e-250, 2, "B", u""},
    {"Threshold_ExtendedJustAbove", Fixed, Ext, 5e-3240L, 2, "BP", u"+0.00"},
    {"Threshold_ExtendedJustBelow", Fixed, Ext, 4.9999e-3240L, 2, "B", u""},
    {"Fixed_SmallNegative", Fixed, Dbl, -0.001, 2, "", u"-0.00"},
    {"Fixed_SmallNegativeTrim", Fixed, Dbl, -0.001, 2, "T", u"-0"},
    {"Fixed_SmallPositivePlus", Fixed, Dbl, 0.001, 2, "P", u"+0.00"},
    {"Fixed_BlankOnlyBelowThreshold", Fixed, Dbl, 0.001, 2, "B", u"0.00"},
    // More than 18 decimals: 18 for a value, all of them for zero.
    {"Decimals20_Double", Fixed, Dbl, 0.1, 20, "", u"0.100000000000000000"},
    {"Decimals20_Extended", Fixed, Ext, 1.0L / 3, 20, "", u"0.333333333333333333"},
    {"Decimals20_Zero", Fixed, Dbl, 0.0, 20, "", u"0.00000000000000000000"},
    {"Decimals255_Zero_Trimmed", Fixed, Dbl, 0.0, 255, "T", u"0"},
    {"Decimals20_SmallValue", Fixed, Dbl, 1.26e-17, 20, "", u"0.000000000000000013"},
    // The switch to exponent form at 10^15 (Double) and 10^18 (Extended), after rounding.
    {"Switch_Double_Below", Fixed, Dbl, 999999999999999.0, 4, "", u"999999999999999.0000"},
    {"Switch_Double_At", Fixed, Dbl, 1e15, 4, "", u"1.0000E+15"},
    {"Switch_Double_ByRounding", Fixed, Dbl, 999999999999999.5, 0, "", u"1.0E+15"},
    {"Switch_Double_RoundsDown", Fixed, Dbl, 999999999999999.4, 0, "", u"999999999999999"},
    {"Switch_Double_Grouped", Grouped, Dbl, 1e15, 4, "", u"1.0000E+15"},
    {"Switch_Double_NoBrackets", Fixed, Dbl, -1e15, 2, "KP", u"-1.00E+15"},
    {"Switch_Double_Trim", Fixed, Dbl, 1e15, 4, "T", u"1E+15"},
    {"Switch_Extended_Below", Fixed, Ext, 999999999999999999.0L, 1, "", u"999999999999999999.0"},
    {"Switch_Extended_At", Fixed, Ext, 1e18L, 2, "", u"1.00E+18"},
    {"Switch_Extended_ByTieToEven", Fixed, Ext, 999999999999999999.5L, 0, "", u"1.0E+18"},
    {"Switch_Extended_1e15StaysFixed", Fixed, Ext, 1e15L, 2, "", u"1000000000000000.00"},
    // Grouping.
    {"Grouped_1234567_891", Grouped, Dbl, 1234567.891, 2, "", u"1,234,567.89"},
    {"Grouped_Lakh", Grouped, Dbl, 1234567.891, 2, "L", u"12,34,567.89"},
    {"Grouped_Brackets", Grouped, Dbl, -1234.5, 2, "K", u"(1,234.50)"},
    {"Grouped_Small", Grouped, Dbl, 123.456, 1, "", u"123.5"},
    {"Grouped_Trim", Grouped, Ext, 1234000.0L, 3, "TP", u"+1,234,000"},
    // Exponent notation.
    {"Sci_1234_5_D4", Sci, Dbl, 1234.5, 4, "", u"1.2345E+3"},
    {"Sci_1234_5_D0", Sci, Dbl, 1234.5, 0, "T", u"1.2E+3"},
    {"Sci_1e_7", Sci, Dbl, 1e-7, 4, "", u"1.0000E-7"},
    {"Sci_Trim", Sci, Dbl, 1.23e-7, 4, "T", u"1.23E-7"},
    {"Sci_TrimToInteger", Sci, Dbl, 1e15, 4, "T", u"1E+15"},
    {"Sci_ZeroTrim", Sci, Dbl, 0.0, 4, "T", u"0E+0"},
    {"Sci_Zero", Sci, Ext, 0.0L, 3, "", u"0.000E+0"},
    {"Sci_ZeroBlank", Sci, Dbl, 0.0, 3, "B", u""},
    {"Sci_NegativeNoBrackets", Sci, Dbl, -98765.4321, 2, "K", u"-9.88E+4"},
    {"Sci_Plus", Sci, Dbl, 98765.4321, 2, "P", u"+9.88E+4"},
    {"Sci_Carry", Sci, Dbl, 9.96, 1, "", u"1.0E+1"},
    {"Sci_EighteenDigits", Sci, Ext, 1.0L / 3, 30, "", u"3.33333333333333333E-1"},
    {"Sci_TinyDoubleNotBlanked", Sci, Dbl, 1e-300, 2, "", u"1.00E-300"},
    {"Sci_LargestDouble", Sci, Dbl, std::numeric_limits<double>::max(), 17, "",
     u"1.79769313486231571E+308"},
    {"Sci_SmallestDouble", Sci, Dbl, std::numeric_limits<double>::denorm_min(), 17, "",
     u"4.94065645841246544E-324"},
    {"Sci_LargestExtended", Sci, Ext, std::numeric_limits<Extended>::max(), 17, "",
     u"1.18973149535723177E+4932"},
    {"Sci_SmallestExtended", Sci, Ext, std::numeric_limits<Extended>::denorm_min(), 17, "",
     u"3.64519953188247460E-4951"},
    // Padded forms.
    {"Padded_Spaces", Padded, Dbl, -1.5, 2, "", u"   -1.50", 8},
    {"Padded_Cut", Padded, Dbl, 12345.678, 2, "", u"1234", 4},
    {"Padded_ZeroBlank", Padded, Dbl, 0.0, 2, "B", u"     ", 5},
    {"Padded_NoLength", Padded, Dbl, 1.0, 2, "", u"", 0},
    {"ZeroPadded_Brackets", ZeroPadded, Dbl, -1.5, 2, "K", u"(001.50)", 8},
    {"ZeroPadded_Plus", ZeroPadded, Ext, 1.5L, 1, "P", u"+001.5", 6},
    {"ZeroPadded_Cut", ZeroPadded, Dbl, -12345.5, 1, "", u"-123", 3},
    {"ZeroPadded_Zero", ZeroPadded, Dbl, 0.0, 2, "", u"0000.00", 7},
    {"ZeroPadded_ZeroTrim", ZeroPadded, Dbl, 0.0, 2, "T", u"0000", 4},
    {"ZeroPadded_ZeroBlank", ZeroPadded, Dbl, 0.0, 2, "B", u"    ", 4},
    {"ZeroPadded_ZeroNarrow", ZeroPadded, Dbl, 0.0, 3, "", u".000", 2},
    {"ZeroPadded_NoLength", ZeroPadded, Dbl, 5.0, 2, "", u"", -1},
    // Infinity and NaN pass through as the primitive writes them.
    {"NonFinite_Infinity", Fixed, Dbl, std::numeric_limits<double>::infinity(), 2, "K", u"INF"},
    {"NonFinite_NegativeInfinity", Sci, Ext, -std::numeric_limits<Extended>::infinity(), 2, "",
     u"-INF"},
    {"NonFinite_NaN", Fixed, Dbl, std::numeric_limits<double>::quiet_NaN(), 2, "", u"NAN"},
};

// RowName names each instance after the row's Name field.
INSTANTIATE_TEST_SUITE_P(Table, FloatWriters, testing::ValuesIn(FloatCases), RowName());

TEST(FloatWritersSettings, SeparatorsComeFromTheSettings)
{
    // The German record swaps the separators: "," marks decimals and "." groups thousands.
    const TFormatSettings DE = GermanSettings();
    EXPECT_EQ(FloatToGroupedText(-1234567.891, 2, DE, false, false, false, false, false),
              Q(u"-1.234.567,89"));
    // 1.2345 kept to three digits is 1.23, since the next digit is 4.
    EXPECT_EQ(FloatToSciText(1234.5L, 2, DE, false, false, false), Q(u"1,23E+3"));
    EXPECT_EQ(FloatToFixedText(2.5, 3, DE, false, false, false, true), Q(u"2,5"));
    QString Wide, WideExt, WideZero;
    {
        // The overloads without a settings record are called only while the German record is in
        // scope. Their results are compared after the block has closed.
        const RegionalSettingsScope German(DE);
        Wide = FloatToFixedText(1.5, 2, false, false, false, false);
        WideExt = FloatToFixedText(1.5L, 2, false, false, false, false);
        WideZero = FloatToZeroPaddedText(1.5, 6, 2, false, false, false, false);
    }
    EXPECT_EQ(Wide, Q(u"1,50"));
    EXPECT_EQ(WideExt, Q(u"1,50"));
    EXPECT_EQ(WideZero, Q(u"001,50"));
}

// ---- unit texts ------------------------------------------------------------------------------

TEST(FloatToUnitTexts, OneFactor)
{
    // The whole part goes in the first text and the remainder times the factor in the second: 2.5
    // with 60 gives 2 and 30. For 1.99999, 59.9994 rounds to 60 and carries, giving 2 and 0. With
    // factor 12, the remainder is 6, padded to 06 when the last flag is set. The minus sign goes
    // only on the first text.
    const TFormatSettings FS = UsSettings();
    using A2 = std::array<QString, 2>;
    EXPECT_EQ(FloatToUnitTexts(2.5, 60, 0, FS, false, false), (A2{Q(u"2"), Q(u"30")}));
    EXPECT_EQ(FloatToUnitTexts(1.99999, 60, 0, FS, false, false), (A2{Q(u"2"), Q(u"0")}));
    EXPECT_EQ(FloatToUnitTexts(2.5, 12, 0, FS, false, true), (A2{Q(u"2"), Q(u"06")}));
    EXPECT_EQ(FloatToUnitTexts(-2.5, 60, 1, FS, false, true), (A2{Q(u"-2"), Q(u"30.0")}));
    // With the first flag set, a remainder of 15.00 at 2 decimals is written as 15.
    EXPECT_EQ(FloatToUnitTexts(0.25, 60, 2, FS, true, true), (A2{Q(u"0"), Q(u"15")}));
    EXPECT_EQ(FloatToUnitTexts(1.999999, 60, 2, FS, false, true), (A2{Q(u"2"), Q(u"00.00")}));
}

TEST(FloatToUnitTexts, TwoAndThreeFactors)
{
    // Each added factor splits the remainder once more, so two factors give three texts and three
    // factors give four.
    const TFormatSettings FS = UsSettings();
    using A3 = std::array<QString, 3>;
    using A4 = std::array<QString, 4>;
    // 1.5125 h = 1 h 30 min 45 s.
    EXPECT_EQ(FloatToUnitTexts(1.5125, 60, 60, 0, FS, false, true),
              (A3{Q(u"1"), Q(u"30"), Q(u"45")}));
    // Seconds that round up to a minute carry into the minutes, and on into the hours.
    EXPECT_EQ(FloatToUnitTexts(1.9999999, 60, 60, 0, FS, false, false),
              (A3{Q(u"2"), Q(u"0"), Q(u"0")}));
    // 59.9999 s at 1 decimal rounds to 60.0, so the minutes go from 30 to 31 and the seconds
    // become 00.0.
    EXPECT_EQ(FloatToUnitTexts(1.5 + 59.9999 / 3600, 60, 60, 1, FS, false, true),
              (A3{Q(u"1"), Q(u"31"), Q(u"00.0")}));
    // Days, hours, minutes, seconds: 1 d 6 h 15 min 7.5 s.
    const double Days = 1 + 6.0 / 24 + 15.0 / 1440 + 7.5 / 86400;
    EXPECT_EQ(FloatToUnitTexts(Days, 24, 60, 60, 1, FS, false, true),
              (A4{Q(u"1"), Q(u"06"), Q(u"15"), Q(u"07.5")}));
    // The minus sign goes only on the first text. With the last flag clear, 6 and 7.5 are not
    // padded to two digits.
    EXPECT_EQ(FloatToUnitTexts(-Days, 24, 60, 60, 1, FS, true, false),
              (A4{Q(u"-1"), Q(u"6"), Q(u"15"), Q(u"7.5")}));
}

TEST(FloatToUnitTexts, RaisesForAFactorThatIsNotAboveZero)
{
    const TFormatSettings FS = UsSettings();
    // 4e-250 lies below the 5e-250 zero threshold of a Double, so it counts as not above zero,
    // like 0, -60 and NaN.
    for (double Factor : {0.0, -60.0, 4e-250, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(Factor);
        EXPECT_THROW_MSG(FloatToUnitTexts(2.5, 60, Factor, 0, FS, false, false), EMathError,
                         u"Value must be > 0");
    }
}

} // namespace
