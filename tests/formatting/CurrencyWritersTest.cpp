// Currency writing: the amount's digits, the five positive and seventeen negative layouts, and
// the zero that is blanked without symbol but otherwise signed.
#include "ConversionTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of a layout table: the layout number is an int so that values outside the named layouts,
// such as 200 or 77, can be listed, and the text is the exact expected output.
struct TLayoutCase {
    int Format;
    const char16_t* Expected;
};

// Each negative layout is checked twice: once through the full grouped writer and once by placing
// the symbol around digits that are already written. ncfUnknown and the out-of-range 200 are both
// expected to fall back to minus, symbol, value.
TEST(CurrencyWriters, NegativeLayouts)
{
    // S = "$", V = "1,234.50".
    const TLayoutCase Cases[] = {
        {ncfBracketsSymbolValue, u"($1,234.50)"},
        {ncfNegativeSymbolValue, u"-$1,234.50"},
        {ncfSymbolNegativeValue, u"$-1,234.50"},
        {ncfSymbolValueNegative, u"$1,234.50-"},
        {ncfBracketsValueSymbol, u"(1,234.50$)"},
        {ncfNegativeValueSymbol, u"-1,234.50$"},
        {ncfValueNegativeSymbol, u"1,234.50-$"},
        {ncfValueSymbolNegative, u"1,234.50$-"},
        {ncfNegativeValueSpaceSymbol, u"-1,234.50 $"},
        {ncfNegativeSymbolSpaceValue, u"-$ 1,234.50"},
        {ncfValueSpaceSymbolNegative, u"1,234.50 $-"},
        {ncfSymbolSpaceValueNegative, u"$ 1,234.50-"},
        {ncfSymbolSpaceNegativeValue, u"$ -1,234.50"},
        {ncfValueNegativeSpaceSymbol, u"1,234.50- $"},
        {ncfBracketsSymbolSpaceValue, u"($ 1,234.50)"},
        {ncfBracketsValueSpaceSymbol, u"(1,234.50 $)"},
        {ncfUnknown, u"-$1,234.50"},
        {200, u"-$1,234.50"},
    };
    // One record is copied from the US settings and only NegCurrFormat changes per row, so "$",
    // "," and "." stay fixed across the table.
    TFormatSettings FS = UsSettings();
    for (const TLayoutCase& C : Cases) {
        SCOPED_TRACE(C.Format);
        // The cast to uint8_t keeps 200 unchanged, since it is below 256.
        FS.NegCurrFormat = static_cast<std::uint8_t>(C.Format);
        // ShowPlusSign never touches a negative amount.
        EXPECT_EQ(
            CurrencyToGroupedText(Currency{-12345000}, 2, false, FS, false, true, true, false),
            Q(C.Expected));
        // The same expected text when the symbol is placed around "1,234.50", so the layout is
        // decided at that step alone. -12345000 holds four implied decimals: -1234.5000, which is
        // -1,234.50 at 2 decimals.
        EXPECT_EQ(PlaceCurrencySymbol(Q(u"1,234.50"), true, FS, true, false), Q(C.Expected));
    }
}

// cfUnknown and 77 are both expected to fall back to the symbol before the value with no space.
TEST(CurrencyWriters, PositiveLayouts)
{
    const TLayoutCase Cases[] = {
        {cfSymbolValue, u"$5.00"},       {cfValueSymbol, u"5.00$"}, {cfSymbolSpaceValue, u"$ 5.00"},
        {cfValueSpaceSymbol, u"5.00 $"}, {cfUnknown, u"$5.00"},     {77, u"$5.00"},
    };
    TFormatSettings FS = UsSettings();
    for (const TLayoutCase& C : Cases) {
        SCOPED_TRACE(C.Format);
        FS.CurrencyFormat = static_cast<std::uint8_t>(C.Format);
        // 50000 with four implied decimals is 5.0000, which is written as 5.00 at 2 decimals.
        EXPECT_EQ(CurrencyToText(Currency{50000}, 2, false, FS, true, false, false), Q(C.Expected));
        // The plus sign goes before the whole text, symbol included.
        EXPECT_EQ(CurrencyToText(Currency{50000}, 2, false, FS, true, true, false),
                  QStringLiteral("+") + Q(C.Expected));
    }
}

// One amount case. Scaled is the raw Currency integer with four implied decimals, so 12345000 is
// 1234.5. The flags follow the writers' argument order: symbol, plus sign, blank when zero. Lakh
// only reaches the grouped writer.
struct TAmountCase {
    const char* Name;
    std::int64_t Scaled;
    int Decimals;
    bool UseSettingsDecimals;
    bool Symbol, Plus, Blank, Grouped, Lakh;
    const char16_t* Expected;
};

// Worked rows: 15000 is 1.5 and -25000 is -2.5, and they round away from zero to 2 and (3), not to
// even. In SettingsDecimals, 12345 is 1.2345; the Decimals of 0 is ignored and CurrencyDecimals 2
// gives $1.23. In Largest, 9223372036854775807 is 922337203685477.5807, kept to 15 significant
// digits as 922337203685478. A Decimals of 25 yields only 18 places.
TEST(CurrencyWriters, Amounts)
{
    const TAmountCase Cases[] = {
        {"Example", 12345000, 2, false, true, false, false, false, false, u"$1234.50"},
        {"ExampleNegative", -12345000, 2, false, true, false, false, false, false, u"($1234.50)"},
        {"ZeroBlankNoSymbol", 0, 2, false, true, true, true, false, false, u""},
        {"ZeroPlus", 0, 2, false, true, true, false, false, false, u"+$0.00"},
        {"ZeroNoDecimals", 0, 0, false, true, false, false, false, false, u"$0"},
        {"ZeroManyDecimals", 0, 20, false, false, false, false, false, false,
         u"0.00000000000000000000"},
        {"NoSymbol", 12345000, 2, false, false, false, false, false, false, u"1234.50"},
        {"SettingsDecimals", 12345, 0, true, true, false, false, false, false, u"$1.23"},
        {"HalfAwayFromZero", 15000, 0, false, false, false, false, false, false, u"2"},
        {"HalfAwayNegative", -25000, 0, false, false, false, false, false, false, u"(3)"},
        {"FourDecimals", 1, 4, false, false, false, false, false, false, u"0.0001"},
        {"SmallestRoundsToZero", -1, 2, false, false, false, false, false, false, u"(0.00)"},
        {"Grouped", 12345678900000, 2, false, true, false, false, true, false,
         u"$1,234,567,890.00"},
        {"Lakh", 12345678900000, 0, false, true, false, false, true, true, u"$1,23,45,67,890"},
        // Fifteen significant digits, as for a Double.
        {"Largest", std::numeric_limits<std::int64_t>::max(), 4, false, false, false, false, true,
         false, u"922,337,203,685,478.0000"},
        {"Smallest", std::numeric_limits<std::int64_t>::min(), 2, false, false, false, false, false,
         false, u"(922337203685478.00)"},
        {"DecimalsAbove18", 12345, 25, false, false, false, false, false, false,
         u"1.234500000000000000"},
    };
    const TFormatSettings FS = UsSettings();
    for (const TAmountCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const Currency V{C.Scaled};
        // Every Decimals in the table (0 to 25) fits in uint8_t without change.
        const auto N = static_cast<std::uint8_t>(C.Decimals);
        // Grouped selects the writer. Only the grouped writer takes the lakh flag.
        const QString Text =
            C.Grouped ? CurrencyToGroupedText(V, N, C.UseSettingsDecimals, FS, C.Lakh, C.Symbol,
                                              C.Plus, C.Blank)
                      : CurrencyToText(V, N, C.UseSettingsDecimals, FS, C.Symbol, C.Plus, C.Blank);
        EXPECT_EQ(Text, Q(C.Expected));
    }
}

} // namespace
