// The text clean-up routines and the grouping of digits and number texts.
#include "ConversionTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRoutines, StripAndSearch)
{
    const TFormatSettings FS = UsSettings();
    // StripChar removes every occurrence of the character, including a trailing one, so all three
    // dashes go from "a-b-c-".
    EXPECT_EQ(StripChar(Q(u"a-b-c-"), u'-'), Q(u"abc"));
    // The percent signs at both ends are removed and the digits between them stay.
    EXPECT_EQ(StripPercent(Q(u"%12%")), Q(u"12"));
    // Trimming removes the codes 0..32 only: a no-break space stays.
    EXPECT_EQ(StripGroupSeparators(Q(u"\t 1,234,567 \n"), FS), Q(u"1234567"));
    // The leading U+00A0 survives while the comma is still dropped, so trimming and separator
    // removal are separate steps.
    EXPECT_EQ(StripGroupSeparators(Q(u"\u00A01,234"), FS), Q(u"\u00A01234"));
    EXPECT_TRUE(CharInText(u'%', Q(u"12%")));
    EXPECT_FALSE(CharInText(u'%', Q(u"12")));
}

// One row of the table below: the input, the text expected back, and whether a negative marker
// should have been found in it.
struct TMarkerCase {
    const char16_t* Input;
    const char16_t* Text;
    bool Negative;
};

TEST(TextRoutines, TakeNegativeMarkers)
{
    // Some cases to note: "1-2" keeps its inner dash and is not negative, a lone "-" leaves empty
    // text but still counts as negative, and "1(2)3" loses brackets that sit in the middle.
    const TMarkerCase Cases[] = {
        {u"(1234)", u"1234", true}, {u"-1234", u"1234", true},  {u"1234-", u"1234", true},
        {u"--1234", u"1234", true}, {u" ( 12 ) ", u"12", true}, {u"1-2", u"1-2", false},
        {u"  5  ", u"5", false},    {u"", u"", false},          {u"-", u"", true},
        {u"(-5-)", u"5", true},     {u"1(2)3", u"123", true},
    };
    for (const TMarkerCase& C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Input).toStdString());
        // The flag starts as the opposite of the expected answer, so the check below fails unless
        // TakeNegativeMarkers writes it on every path, including inputs with no marker.
        bool Negative = !C.Negative;
        EXPECT_EQ(TakeNegativeMarkers(Q(C.Input), Negative), Q(C.Text));
        EXPECT_EQ(Negative, C.Negative);
    }
}

struct TGroupCase {
    const char16_t* Input;
    bool Lakh;
    const char16_t* Expected;
};

TEST(TextRoutines, GroupDigits)
{
    // With Lakh false the digits group in threes from the right. With Lakh true only the last
    // three digits form a group and the rest go in twos, so "1234567" gives "12,34,567". Empty and
    // short inputs come back unchanged.
    const TGroupCase Cases[] = {
        {u"", false, u""},
        {u"1", false, u"1"},
        {u"123", false, u"123"},
        {u"1234", false, u"1,234"},
        {u"1234567", false, u"1,234,567"},
        {u"123456789012345678", false, u"123,456,789,012,345,678"},
        {u"123", true, u"123"},
        {u"1234", true, u"1,234"},
        {u"12345", true, u"12,345"},
        {u"123456", true, u"1,23,456"},
        {u"1234567", true, u"12,34,567"},
        {u"123456789", true, u"12,34,56,789"},
    };
    const TFormatSettings FS = UsSettings();
    for (const TGroupCase& C : Cases) {
        // The trace marks lakh rows because the same input appears with both patterns.
        SCOPED_TRACE(QString::fromUtf16(C.Input).toStdString() + (C.Lakh ? " lakh" : ""));
        EXPECT_EQ(GroupDigits(Q(C.Input), FS, C.Lakh), Q(C.Expected));
    }
}

TEST(TextRoutines, GroupNumberText)
{
    // Sign, fraction and non-digits pass through; a run of digits broken by another character
    // starts counting again; separators already there are replaced.
    const TGroupCase Cases[] = {
        {u"-1234567.891", false, u"-1,234,567.891"},
        {u"-1234567.891", true, u"-12,34,567.891"},
        {u"1,2,3,4", false, u"1,234"},
        {u"  1234  ", false, u"1,234"},
        {u"1234.56789", false, u"1,234.56789"},
        // The exponent's digits are no thousands, with or without a fraction before them.
        {u"12345e1234", false, u"12,345e1234"},
        {u"1E+1000", false, u"1E+1000"},
        {u"-1234E-12345", true, u"-1,234E-12345"},
        {u"1234.5E1000", false, u"1,234.5E1000"},
        {u"123", false, u"123"},
        {u".5", false, u".5"},
        {u"", false, u""},
        {u" , ", false, u""},
    };
    const TFormatSettings FS = UsSettings();
    for (const TGroupCase& C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Input).toStdString() + (C.Lakh ? " lakh" : ""));
        EXPECT_EQ(GroupNumberText(Q(C.Input), FS, C.Lakh), Q(C.Expected));
    }
    // German settings swap the two characters: '.' separates the groups and ',' ends the integer
    // part, so only the digits before the comma are grouped.
    EXPECT_EQ(GroupNumberText(Q(u"-1234567,5"), GermanSettings(), false), Q(u"-1.234.567,5"));
}

TEST(TextRoutines, ProcessWideFormsReadFormatSettings)
{
    // While German exists, the overloads without a settings argument must take the process-wide
    // settings, which the '.' separators below show.
    const RegionalSettingsScope German(GermanSettings());
    const QString Grouped = GroupDigits(Q(u"1234567"), false);
    const QString Number = GroupNumberText(Q(u"1234,5"), false);
    EXPECT_EQ(Grouped, Q(u"1.234.567"));
    EXPECT_EQ(Number, Q(u"1.234,5"));
}

TEST(TextRoutines, PadIntegerPart)
{
    const TFormatSettings FS = UsSettings();
    // Leading zeros are added until the part before the decimal separator reaches the width, so
    // "5.25" with width 2 becomes "05.25".
    EXPECT_EQ(PadIntegerPart(Q(u"5.25"), 2, FS), Q(u"05.25"));
    EXPECT_EQ(PadIntegerPart(Q(u"5"), 3, FS), Q(u"005"));
    // A part that is already wider is never cut, so "123" stays as it is.
    EXPECT_EQ(PadIntegerPart(Q(u"123.4"), 2, FS), Q(u"123.4"));
    // An empty integer part is padded as well, so ".5" becomes "00.5".
    EXPECT_EQ(PadIntegerPart(Q(u".5"), 2, FS), Q(u"00.5"));
    // The decimal separator comes from the settings, so under German settings the comma marks the
    // end of the integer part.
    EXPECT_EQ(PadIntegerPart(Q(u"5,25"), 2, GermanSettings()), Q(u"05,25"));
}

} // namespace
