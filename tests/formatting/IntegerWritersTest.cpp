// Decimal and hexadecimal integer writing: plain, grouped, padded and zero-padded.
#include "ConversionTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace {

// A row pairs a writer, called with the settings under test, with the exact text it must produce.
// Name identifies the row in test names and failure output.
struct TIntCase {
    const char* Name;
    std::function<QString(const TFormatSettings&)> Write;
    const char16_t* Expected;
};
QOR_ROW_PRINTS_ITS_NAME(TIntCase)

class IntegerWriters : public testing::TestWithParam<TIntCase> {};

// Every row is written with UsSettings(), so grouped rows show ',' between groups.
TEST_P(IntegerWriters, WritesTheExpectedText)
{
    EXPECT_EQ(GetParam().Write(UsSettings()), Q(GetParam().Expected));
}

// The most negative values, whose magnitude has no positive counterpart in their types, must still
// print every digit.
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
using FS_ = const TFormatSettings&;

// Zero never receives a plus sign. A length shorter than the text cuts it from the right, keeping
// the leading characters, for example 123456 in 3 gives "123". A negative length gives an empty
// text. With blank-when-zero, decimal zero padding still writes zeros, while hexadecimal zero
// padding writes spaces. In lakh grouping the last group has three digits and every earlier group
// two, as in "-92,23,37,20,36,85,47,75,808". Hexadecimal uses upper-case digits and ignores the
// sign flag.
const TIntCase IntCases[] = {
    {"Int_Zero", [](FS_ FS) { return IntToText(0, FS, false, false); }, u"0"},
    {"Int_ZeroBlank", [](FS_ FS) { return IntToText(0, FS, true, true); }, u""},
    {"Int_ZeroPlus", [](FS_ FS) { return IntToText(0, FS, false, true); }, u"0"},
    {"Int_Plus", [](FS_ FS) { return IntToText(42, FS, false, true); }, u"+42"},
    {"Int_Negative", [](FS_ FS) { return IntToText(-42, FS, false, true); }, u"-42"},
    {"Int_Min", [](FS_ FS) { return IntToText(IntMin, FS, false, false); }, u"-2147483648"},
    {"Int_NoGrouping", [](FS_ FS) { return IntToText(1234567, FS, false, false); }, u"1234567"},
    {"Grouped_Negative", [](FS_ FS) { return IntToGroupedText(-1234567, FS, false, false, false); },
     u"-1,234,567"},
    {"Grouped_Lakh", [](FS_ FS) { return IntToGroupedText(1234567, FS, false, true, true); },
     u"+12,34,567"},
    {"Grouped_Min", [](FS_ FS) { return IntToGroupedText(IntMin, FS, false, false, false); },
     u"-2,147,483,648"},
    {"Grouped_ZeroBlank", [](FS_ FS) { return IntToGroupedText(0, FS, true, false, false); }, u""},
    {"Padded_Spaces", [](FS_ FS) { return IntToPaddedText(42, 5, FS, false, false); }, u"   42"},
    {"Padded_Cut", [](FS_ FS) { return IntToPaddedText(123456, 3, FS, false, false); }, u"123"},
    {"Padded_PlusCut", [](FS_ FS) { return IntToPaddedText(123, 3, FS, true, false); }, u"+12"},
    {"Padded_ZeroBlank", [](FS_ FS) { return IntToPaddedText(0, 4, FS, false, true); }, u"    "},
    {"Padded_NegativeLength", [](FS_ FS) { return IntToPaddedText(42, -3, FS, false, false); },
     u""},
    {"ZeroPadded_Negative", [](FS_ FS) { return IntToZeroPaddedText(-5, 4, FS, false, false); },
     u"-005"},
    {"ZeroPadded_Plus", [](FS_ FS) { return IntToZeroPaddedText(7, 3, FS, true, false); }, u"+07"},
    {"ZeroPadded_ZeroBlankGivesZeros",
     [](FS_ FS) { return IntToZeroPaddedText(0, 3, FS, false, true); }, u"000"},
    {"ZeroPadded_CutAfterSign",
     [](FS_ FS) { return IntToZeroPaddedText(-12345, 3, FS, false, false); }, u"-123"},
    {"ZeroPadded_Exact", [](FS_ FS) { return IntToZeroPaddedText(123, 3, FS, false, false); },
     u"123"},
    {"Int64_Min", [](FS_ FS) { return Int64ToText(Int64Min, FS, false, false); },
     u"-9223372036854775808"},
    {"Int64_Grouped", [](FS_ FS) { return Int64ToGroupedText(Int64Min, FS, false, true, false); },
     u"-92,23,37,20,36,85,47,75,808"},
    {"Int64_Padded", [](FS_ FS) { return Int64ToPaddedText(9876543210LL, 12, FS, true, false); },
     u" +9876543210"},
    {"Int64_ZeroPadded",
     [](FS_ FS) { return Int64ToZeroPaddedText(-9876543210LL, 12, FS, false, false); },
     u"-09876543210"},
    {"Hex_255", [](FS_ FS) { return LongWordToHexText(255, FS, false); }, u"FF"},
    {"Hex_Max", [](FS_ FS) { return LongWordToHexText(0xFFFFFFFFu, FS, false); }, u"FFFFFFFF"},
    {"Hex_Zero", [](FS_ FS) { return LongWordToHexText(0, FS, false); }, u"0"},
    {"Hex_ZeroBlank", [](FS_ FS) { return LongWordToHexText(0, FS, true); }, u""},
    {"HexPadded", [](FS_ FS) { return LongWordToPaddedHexText(0xABC, 5, FS, false); }, u"  ABC"},
    {"HexPadded_Cut", [](FS_ FS) { return LongWordToPaddedHexText(0xABCDEF, 4, FS, false); },
     u"ABCD"},
    {"HexPadded_ZeroBlank", [](FS_ FS) { return LongWordToPaddedHexText(0, 3, FS, true); }, u"   "},
    {"HexZeroPadded", [](FS_ FS) { return LongWordToZeroPaddedHexText(255, 4, FS, false); },
     u"00FF"},
    {"HexZeroPadded_Cut", [](FS_ FS) { return LongWordToZeroPaddedHexText(0x12345, 3, FS, false); },
     u"123"},
    {"HexZeroPadded_ZeroBlankGivesSpaces",
     [](FS_ FS) { return LongWordToZeroPaddedHexText(0, 3, FS, true); }, u"   "},
    {"HexZeroPadded_Zero", [](FS_ FS) { return LongWordToZeroPaddedHexText(0, 3, FS, false); },
     u"000"},
};

// Creates one test per row of IntCases, named by RowName().
INSTANTIATE_TEST_SUITE_P(Table, IntegerWriters, testing::ValuesIn(IntCases), RowName());

TEST(IntegerWritersProcessWide, UseFormatSettings)
{
    // The integer forms take no separator from the settings, so the process-wide forms must give
    // the same texts whatever FormatSettings holds.
    QString Plain, Zero, Zero64;
    {
        // The German scope lasts only for this block, so the checks below run after the previous
        // settings are back.
        const RegionalSettingsScope German(GermanSettings());
        Plain = IntToText(-42, false, false);
        Zero = IntToZeroPaddedText(7, 3, true, false);
        Zero64 = Int64ToZeroPaddedText(-7, 4, false, false);
    }
    EXPECT_EQ(Plain, Q(u"-42"));
    EXPECT_EQ(Zero, Q(u"+07"));
    EXPECT_EQ(Zero64, Q(u"-007"));
}

} // namespace
