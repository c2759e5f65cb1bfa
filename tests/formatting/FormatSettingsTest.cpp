// Regional settings records, their holders and the locales they come from.
#include "Qor.Formatters.FormatSettings.h"
#include "QorTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

namespace {

// Each row holds what LocaleFormatSettings is expected to derive for one locale name. The texts
// are null-terminated UTF-16 strings read back with QString::fromUtf16. The single-character
// fields are char16_t, so a non-Latin separator such as the narrow no-break space in the fr_FR row
// fits in one code unit.
struct LocaleCase {
    const char* Name;
    char16_t Decimal;
    char16_t Thousand;
    // The "C" row expects an empty currency string. ja_JP is the only row whose CurrencyDecimals
    // is 0 rather than 2.
    const char16_t* Currency;
    std::uint8_t CurrencyFormat;
    std::uint8_t NegCurrFormat;
    std::uint8_t CurrencyDecimals;
    char16_t DateSeparator;
    char16_t ListSeparator;
    const char16_t* January;
    const char16_t* Sunday;
};

// What Qt 6.4 (CLDR) writes for these locales: "1.234,50 €" and "-1.234,50 €" in German,
// "(1 234,50 €)" in French, "($1,234.50)" in US English.
const LocaleCase LocaleCases[] = {
    {"de_DE", u',', u'.', u"€", cfValueSpaceSymbol, ncfNegativeValueSpaceSymbol, 2, u'.', u';',
     u"Januar", u"Sonntag"},
    {"fr_FR", u',', u'\u202F', u"€", cfValueSpaceSymbol, ncfBracketsValueSpaceSymbol, 2, u'/', u';',
     u"janvier", u"dimanche"},
    {"en_US", u'.', u',', u"$", cfSymbolValue, ncfBracketsSymbolValue, 2, u'/', u',', u"January",
     u"Sunday"},
    {"en_IN", u'.', u',', u"₹", cfSymbolValue, ncfBracketsSymbolValue, 2, u'/', u',', u"January",
     u"Sunday"},
    {"nl_NL", u',', u'.', u"€", cfSymbolSpaceValue, ncfBracketsSymbolSpaceValue, 2, u'-', u';',
     u"januari", u"zondag"},
    {"ja_JP", u'.', u',', u"￥", cfSymbolValue, ncfBracketsSymbolValue, 0, u'/', u',', u"1月",
     u"日曜日"},
    {"C", u'.', u',', u"", cfSymbolValue, ncfNegativeSymbolValue, 2, u'/', u',', u"January",
     u"Sunday"},
};

// SCOPED_TRACE attaches the locale name to every failure inside the loop, so a failed field check
// says which row it came from. TimeSeparator has no column: every locale is expected to give ':'.
TEST(LocaleFormatSettings, NamedLocales)
{
    for (const LocaleCase& C : LocaleCases) {
        SCOPED_TRACE(C.Name);
        const TFormatSettings S = LocaleFormatSettings(QString::fromLatin1(C.Name));
        EXPECT_EQ(S.DecimalSeparator, QChar(C.Decimal));
        EXPECT_EQ(S.ThousandSeparator, QChar(C.Thousand));
        EXPECT_EQ(S.CurrencyString, QString::fromUtf16(C.Currency));
        EXPECT_EQ(S.CurrencyFormat, C.CurrencyFormat);
        EXPECT_EQ(S.NegCurrFormat, C.NegCurrFormat);
        EXPECT_EQ(S.CurrencyDecimals, C.CurrencyDecimals);
        EXPECT_EQ(S.DateSeparator, QChar(C.DateSeparator));
        EXPECT_EQ(S.TimeSeparator, QChar(u':'));
        EXPECT_EQ(S.ListSeparator, QChar(C.ListSeparator));
        // The name arrays are zero-based, so index 0 holds January and index 0 of LongDayNames
        // holds Sunday. The one-based accessors in MonthAndDayNamesByIndex shift this by one.
        EXPECT_EQ(S.LongMonthNames[0], QString::fromUtf16(C.January));
        EXPECT_EQ(S.LongDayNames[0], QString::fromUtf16(C.Sunday)) << "day 1 is Sunday";
    }
}

// The date separator must be picked from the visible characters of the date pattern, with
// invisible direction marks skipped, so ar_EG still yields '/'.
TEST(LocaleFormatSettings, FormatMarksAreNotSeparators)
{
    // Arabic date formats carry right-to-left marks between the fields.
    EXPECT_EQ(LocaleFormatSettings(QStringLiteral("ar_EG")).DateSeparator, QChar(u'/'));
}

TEST(FormatSettingsRecord, EqualityComparesEveryFieldButTheLocaleName)
{
    using Change = std::function<void(TFormatSettings&)>;
    // Each pair changes exactly one field of a copy, and the field's name is streamed into the
    // failure message. Each new value must differ from the default-constructed record's value;
    // otherwise the copy would still compare equal and the test would fail for the wrong reason.
    const std::pair<const char*, Change> Changes[] = {
        {"CurrencyString", [](auto& S) { S.CurrencyString = QStringLiteral("eur"); }},
        {"CurrencyFormat", [](auto& S) { S.CurrencyFormat = 3; }},
        {"CurrencyDecimals", [](auto& S) { S.CurrencyDecimals = 3; }},
        {"DateSeparator", [](auto& S) { S.DateSeparator = u'-'; }},
        {"TimeSeparator", [](auto& S) { S.TimeSeparator = u'.'; }},
        {"ListSeparator", [](auto& S) { S.ListSeparator = u';'; }},
        {"ShortDateFormat", [](auto& S) { S.ShortDateFormat = QStringLiteral("mm/DD/yyyy"); }},
        {"LongDateFormat", [](auto& S) { S.LongDateFormat.clear(); }},
        {"TimeAMString", [](auto& S) { S.TimeAMString = QStringLiteral("am"); }},
        {"TimePMString", [](auto& S) { S.TimePMString = QStringLiteral("pm"); }},
        {"ShortTimeFormat", [](auto& S) { S.ShortTimeFormat = QStringLiteral("H:m"); }},
        {"LongTimeFormat", [](auto& S) { S.LongTimeFormat = QStringLiteral("H:m:s"); }},
        {"ThousandSeparator", [](auto& S) { S.ThousandSeparator = u'.'; }},
        {"DecimalSeparator", [](auto& S) { S.DecimalSeparator = u','; }},
        {"TwoDigitYearCenturyWindow", [](auto& S) { S.TwoDigitYearCenturyWindow = 0; }},
        {"NegCurrFormat", [](auto& S) { S.NegCurrFormat = 8; }},
        {"ShortMonthNames", [](auto& S) { S.ShortMonthNames[11] = QStringLiteral("dec"); }},
        {"LongMonthNames", [](auto& S) { S.LongMonthNames[0] = QStringLiteral("january"); }},
        {"ShortDayNames", [](auto& S) { S.ShortDayNames[6] = QStringLiteral("Sa"); }},
        {"LongDayNames", [](auto& S) { S.LongDayNames[3] = QStringLiteral("Wed"); }},
    };
    // Base is default-constructed, so every change above is measured against TFormatSettings' own
    // default field values.
    const TFormatSettings Base;
    for (const auto& [Field, Apply] : Changes) {
        TFormatSettings Other = Base;
        Apply(Other);
        EXPECT_FALSE(Other == Base) << Field;
    }
    // A copy that differs only in LocaleName must still compare equal. The holder tests rely on
    // this when they pass a renamed record and expect no event.
    TFormatSettings Renamed = Base;
    Renamed.LocaleName = QStringLiteral("de_DE");
    EXPECT_TRUE(Renamed == Base);
}

// Events counts every OnChange the section raises, and each test compares it after each step.
// Regional and Section are members, and members are constructed in declaration order. Putting
// Regional after Section would therefore let the section copy whatever settings were in place
// beforehand.
class FormatSettingsHolders : public testing::Test {
protected:
    void SetUp() override
    {
        Section.SetOnChange([this](TObject*) { ++Events; });
    }

    // de_DE is the tests' example of a record that differs from the regional one, with ',' as its
    // decimal separator.
    static TFormatSettings German() { return LocaleFormatSettings(QStringLiteral("de_DE")); }

    KnownRegionalSettings Regional; // before the section, which copies it
    TQorFormatSettingsSection Section;
    int Events = 0;
};

// While UseRegional is on, value setters are ignored completely. The decimal separator stays '.',
// the currency string stays the global one, regional stays on and no event is raised.
TEST_F(FormatSettingsHolders, ValueSettersDoNothingWhileRegional)
{
    Section.SetDecimalSeparator(u',');
    Section.SetCurrencyString(QStringLiteral("kr"));
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u'.'));
    EXPECT_EQ(Section.CurrencyString(), FormatSettings.CurrencyString);
    EXPECT_TRUE(Section.UseRegional());
    EXPECT_EQ(Events, 0);
}

// A record equal to the current one, where the locale name does not count, leaves regional on and
// raises nothing. A differing record switches regional off, takes its values and raises exactly
// one event.
TEST_F(FormatSettingsHolders, RecordEqualToTheCurrentOneChangesNothing)
{
    TFormatSettings Same = FormatSettings;
    Same.LocaleName = QStringLiteral("somewhere");
    Section.SetFormatSettings(Same);
    EXPECT_TRUE(Section.UseRegional());
    EXPECT_EQ(Events, 0);

    Section.SetFormatSettings(German());
    EXPECT_FALSE(Section.UseRegional());
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u','));
    EXPECT_EQ(Events, 1);
}

// Switching regional off keeps the regional values as the starting point and raises one event. The
// count then goes 1 → 2 for the separator; the repeated identical separator adds nothing; the
// window makes 3. Switching regional back on is the fourth event and replaces the custom values
// with the regional ones, so AllDefaults is true again.
TEST_F(FormatSettingsHolders, RegionalOffKeepsValuesAndOnReplacesThem)
{
    Section.SetUseRegional(false);
    EXPECT_EQ(Events, 1);
    Section.SetDecimalSeparator(u',');
    Section.SetDecimalSeparator(u',');
    Section.SetTwoDigitYearCenturyWindow(30);
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u','));
    EXPECT_EQ(Events, 3);
    EXPECT_FALSE(Section.AllDefaults());

    Section.SetUseRegional(true);
    EXPECT_EQ(Events, 4);
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u'.'));
    EXPECT_EQ(Section.TwoDigitYearCenturyWindow(), FormatSettings.TwoDigitYearCenturyWindow);
    EXPECT_TRUE(Section.AllDefaults());
}

// The section copies the global FormatSettings only when it enters the regional state, not on each
// read. A later change to the global record is therefore seen only after an off/on cycle.
TEST_F(FormatSettingsHolders, RegionalCopyIsTakenWhenTheStateIsEntered)
{
    FormatSettings.DecimalSeparator = u'#';
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u'.'));
    Section.SetUseRegional(false);
    Section.SetUseRegional(true);
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u'#'));
}

// CurrencyFormat 7 and NegCurrFormat 20 are outside the layouts the getters recognise. Both read
// back as the Unknown enumerators, and neither the bracket flag nor the appended-sign flag is
// derived from them.
TEST_F(FormatSettingsHolders, UnknownLayoutsReadAsUnknown)
{
    TFormatSettings Odd = German();
    Odd.CurrencyFormat = 7;
    Odd.NegCurrFormat = 20;
    Section.SetFormatSettings(Odd);
    EXPECT_EQ(Section.CurrencyFormat(), cfUnknown);
    EXPECT_EQ(Section.NegCurrencyFormat(), ncfUnknown);
    EXPECT_FALSE(Section.BracketsForNegatives());
    EXPECT_FALSE(Section.NegativeAppended());
}

// An inactive section still applies its changes but raises no OnChange. Events is reset after
// SetActive, so an event raised by SetActive itself is not counted. SetAllDefaults(true) still
// restores the regional state silently.
TEST_F(FormatSettingsHolders, InactiveSectionChangesSilently)
{
    Section.SetActive(false);
    Events = 0;
    Section.SetUseRegional(false);
    Section.SetListSeparator(u'|');
    EXPECT_EQ(Section.ListSeparator(), QChar(u'|'));
    Section.SetAllDefaults(true);
    EXPECT_TRUE(Section.UseRegional());
    EXPECT_EQ(Events, 0);
}

// SetAllDefaults(false) does nothing at all. SetAllDefaults(true) restores the regional values and
// raises a single event, even though many fields change at once.
TEST_F(FormatSettingsHolders, ResetRaisesOneEvent)
{
    Section.SetFormatSettings(German());
    Events = 0;
    Section.SetAllDefaults(false);
    EXPECT_EQ(Events, 0);
    Section.SetAllDefaults(true);
    EXPECT_EQ(Events, 1);
    EXPECT_TRUE(Section.UseRegional());
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u'.'));
}

// The name accessors are one-based: months run from 1 to 12 and days from 1 to 7, with 7 being
// Saturday. Indexes outside those ranges return an empty string when read and are ignored when
// written.
TEST_F(FormatSettingsHolders, MonthAndDayNamesByIndex)
{
    Section.SetUseRegional(false);
    Events = 0;
    EXPECT_EQ(Section.GetLongMonthName(1), u"January");
    EXPECT_EQ(Section.GetShortDayName(7), u"Sat");
    for (int Bad : {0, 13, -1})
        EXPECT_EQ(Section.GetShortMonthName(Bad), QString()) << Bad;
    EXPECT_EQ(Section.GetLongDayName(8), QString());

    // Month 13 and day 0 are out of range, and month 1 already reads "January", so none of these
    // three calls changes anything or raises an event.
    Section.SetLongMonthName(13, QStringLiteral("Undecimber"));
    Section.SetShortDayName(0, QStringLiteral("X"));
    Section.SetLongMonthName(1, QStringLiteral("January"));
    EXPECT_EQ(Events, 0);
    Section.SetLongMonthName(1, QStringLiteral("Jan."));
    EXPECT_EQ(Section.GetLongMonthName(1), u"Jan.");
    EXPECT_EQ(Events, 1);

    // Once regional is back on, name setters are ignored just like the other value setters, and
    // the regional name is read again.
    Section.SetUseRegional(true);
    Section.SetLongMonthName(1, QStringLiteral("Jan."));
    EXPECT_EQ(Section.GetLongMonthName(1), u"January");
}

// A section applies the values of a locale name but does not store the name: LocaleName reads
// empty afterwards. The switch raises exactly one event.
TEST_F(FormatSettingsHolders, SectionAppliesLocaleNamesWithoutKeepingThem)
{
    Section.SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_EQ(Section.DecimalSeparator(), QChar(u','));
    EXPECT_EQ(Section.LocaleName(), QString());
    EXPECT_EQ(Events, 1);
}

// A standalone settings object keeps the name it was given. An empty name switches regional back
// on while the stored name stays. Setting the stored name again is a no-op. Reset also returns to
// regional without clearing the name.
TEST_F(FormatSettingsHolders, ObjectLocaleNameRules)
{
    TQorFormatSettings Object;
    Object.SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_FALSE(Object.UseRegional());
    EXPECT_EQ(Object.DecimalSeparator(), QChar(u','));
    EXPECT_EQ(Object.CurrencyFormat(), cfValueSpaceSymbol);

    Object.SetLocaleName(QString());
    EXPECT_TRUE(Object.UseRegional());
    EXPECT_EQ(Object.DecimalSeparator(), QChar(u'.'));
    EXPECT_EQ(Object.LocaleName(), u"de_DE");

    Object.SetLocaleName(QStringLiteral("de_DE")); // the stored name: nothing happens
    EXPECT_TRUE(Object.UseRegional());

    Object.SetFormatSettings(German());
    Object.Reset();
    EXPECT_TRUE(Object.UseRegional());
    EXPECT_EQ(Object.LocaleName(), u"de_DE");
}

TEST(NegativeCurrencyLayouts, BracketsAndAppendedSign)
{
    TQorFormatSettings S;
    // Regional is switched off first because value setters do nothing while UseRegional is on.
    S.SetUseRegional(false);
    // Runs through every layout from 0 up to and including ncfUnknown. The test expects brackets
    // only for 0, 4, 14 and 15, and an appended sign only for 3, 6, 7, 10, 11 and 13. ncfUnknown
    // is in neither list, so both flags must be false for it.
    for (int F = 0; F <= ncfUnknown; ++F) {
        S.SetNegCurrencyFormat(static_cast<TNegativeCurrencyFormat>(F));
        const bool Brackets = F == 0 || F == 4 || F == 14 || F == 15;
        const bool Appended = F == 3 || F == 6 || F == 7 || F == 10 || F == 11 || F == 13;
        EXPECT_EQ(S.BracketsForNegatives(), Brackets) << F;
        EXPECT_EQ(S.NegativeAppended(), Appended) << F;
    }
}

} // namespace
