// The data formatters and their sections: choice of notation, option coupling, notification,
// settings providers, reset and defaults.
#include "ChangeCounter.h"
#include "Qor.Formatters.Numeric.h"
#include "Qor.Platform.Exceptions.h"
#include "QorTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Holds known regional settings for the lifetime of each test, so formatters that use the regional
// record format with predictable separators.
class Formatters : public testing::Test {
protected:
    KnownRegionalSettings Regional;
};

// Lakh implies thousands: switching lakh on also sets ShowThousands, with a single notice.
// Switching thousands off clears lakh, again with one notice. Switching thousands back on does not
// restore lakh, and repeating the same value sends nothing, so three notices in total.
TEST_F(Formatters, ThousandsAndLakhAreCoupledWithOneNoticeEach)
{
    TQorIntegerFormatter F;
    ChangeCounter L;
    F.RegisterForNotification(&L);

    F.SetLakhFormatting(true);
    EXPECT_TRUE(F.ShowThousands());
    EXPECT_EQ(L.Changes, 1);
    EXPECT_EQ(F.IntToStr(1234567), u"12,34,567");
    EXPECT_EQ(F.Int64ToStr(-1234567), u"-12,34,567");
    EXPECT_EQ(F.IntToPadStr(1234567, 10), u"   1234567") << "padded forms never group";

    F.SetShowThousands(false);
    EXPECT_FALSE(F.LakhFormatting());
    EXPECT_EQ(L.Changes, 2);

    F.SetShowThousands(true);
    EXPECT_FALSE(F.LakhFormatting());
    EXPECT_EQ(F.IntToStr(1234567), u"1,234,567");
    F.SetShowThousands(true);
    EXPECT_EQ(L.Changes, 3);
    F.UnregisterForNotification(&L);
}

TEST_F(Formatters, IntegerOperations)
{
    TQorIntegerFormatter F;
    F.SetShowPlusSign(true);
    EXPECT_EQ(F.IntToStr(42), u"+42");
    EXPECT_EQ(F.IntToZeroStr(7, 3), u"+07");
    EXPECT_EQ(F.Int64ToZeroStr(-5, 4), u"-005");
    EXPECT_EQ(F.LongWordToHex(255), u"FF") << "hexadecimal ignores ShowPlusSign";
    EXPECT_EQ(F.LongWordToZeroHex(255, 4), u"00FF");
    F.SetBlankWhenZero(true);
    EXPECT_EQ(F.IntToStr(0), QString());
    EXPECT_EQ(F.LongWordToZeroHex(0, 3), u"   ");

    // An overflowing text makes ConvertStrToInt return false but still store the clamped maximum,
    // 2147483647. The reading calls also show that an empty text gives a null result, thousand
    // separators are accepted, and hexadecimal accepts a "0x" prefix.
    std::int32_t I = 0;
    EXPECT_FALSE(F.ConvertStrToInt(QStringLiteral("2147483648"), I));
    EXPECT_EQ(I, 2147483647);
    EXPECT_EQ(F.StrToIntDef(QStringLiteral("x"), 9), 9);
    EXPECT_TRUE(F.StrToNInt(QStringLiteral("")).IsNull());
    EXPECT_EQ(F.StrToInt64(QStringLiteral("1,234")), 1234);
    EXPECT_EQ(F.HexToLongWord(QStringLiteral("0xff")), 255u);
}

struct NotationCase {
    double Value;
    const char16_t* Expected;
};

TEST_F(Formatters, NotationFollowsTheScientificRange)
{
    // With the scientific range on and the default four decimals, both limits are inclusive. 1e9
    // equals SciMax and stays fixed, 2e9 goes scientific. 1e-7 stays fixed and rounds to 0.0000,
    // while 5e-8 is below SciMin. Zero always stays fixed.
    const NotationCase Cases[] = {
        {1234.5, u"1234.5000"}, {1e9, u"1000000000.0000"}, {2e9, u"2.0000E+9"},
        {1e-7, u"0.0000"},      {5e-8, u"5.0000E-8"},      {0, u"0.0000"},
        {-2e9, u"-2.0000E+9"},
    };
    TQorFloatFormatter F;
    F.SetSciRange(true);
    for (const NotationCase& C : Cases) {
        EXPECT_EQ(F.DoubleToStr(C.Value), QString::fromUtf16(C.Expected)) << C.Value;
        EXPECT_EQ(F.ExtendedToStr(C.Value), QString::fromUtf16(C.Expected)) << C.Value;
    }
    // Each type has its own zero threshold: 5e-250 for a Double, 5e-3240 for an Extended.
    EXPECT_EQ(F.DoubleToStr(1e-300), u"0.0000");
    EXPECT_EQ(F.ExtendedToStr(1e-300L), u"1.0000E-300");
    // Just inside the relative tolerance of SciMax still counts as SciMax.
    EXPECT_EQ(F.DoubleToStr(1e9 * (1 + 1e-14)), u"1000000000.0000");
    F.SetSciRange(false);
    // With the range off, 2e9 is written fixed, yet 1e15 still comes out scientific.
    EXPECT_EQ(F.DoubleToStr(2e9), u"2000000000.0000");
    EXPECT_EQ(F.DoubleToStr(1e15), u"1.0000E+15") << "the routines switch by themselves";
}

TEST_F(Formatters, SciStrAndBrackets)
{
    TQorFloatFormatter F;
    // With the range off, the Sci form is always scientific. With the range on it follows the
    // range, so 1234.5 comes out fixed, and in both cases it never adds brackets or grouping. The
    // padded forms keep the brackets, and zero padding goes inside them: "(001.50)".
    EXPECT_EQ(F.DoubleToSciStr(1234.5), u"1.2345E+3");
    F.SetBracketsForNegative(true);
    F.SetShowThousands(true);
    EXPECT_EQ(F.DoubleToStr(-1234.5), u"(1,234.5000)");
    F.SetSciRange(true);
    EXPECT_EQ(F.DoubleToSciStr(1234.5), u"1234.5000");
    EXPECT_EQ(F.DoubleToSciStr(-1234.5), u"-1234.5000") << "no brackets, no grouping";
    EXPECT_EQ(F.ExtendedToSciStr(-5e-8L, 2), u"-5.00E-8");
    EXPECT_EQ(F.DoubleToPadStr(-1.5, 8, 2), u"  (1.50)");
    EXPECT_EQ(F.DoubleToZeroStr(-1.5, 8, 2), u"(001.50)");
}

TEST_F(Formatters, SciLimitsStoreMagnitudesAndIgnoreTinyChanges)
{
    TQorFloatFormatter F;
    ChangeCounter L;
    F.RegisterForNotification(&L);
    // SciMax stores the magnitude, so -5 reads back as 5. A change within the relative tolerance,
    // such as 1e9 to 1e9 + 1e-5, is ignored and sends no notice.
    F.SetSciMax(-5);
    EXPECT_EQ(F.SciMax(), 5);
    EXPECT_EQ(L.Changes, 1);
    F.SetSciMax(1e9);
    F.SetSciMax(1e9 + 1e-5);
    EXPECT_EQ(F.SciMax(), 1e9);
    EXPECT_EQ(L.Changes, 2);
    F.UnregisterForNotification(&L);
}

TEST_F(Formatters, StringsOfUnits)
{
    TQorFloatFormatter F;
    F.SetDecimalPlaces(0);
    QString Whole = QStringLiteral("x"), Part = QStringLiteral("y");
    // DoubleToStrings writes the whole part and the fraction expressed in the given number of
    // sub-units. 2.5 with 60 gives "2" and "30", because 0.5 × 60 = 30. With 12 the part is 6,
    // written "06" once leading zeroes are on. A unit count of 0 throws EMathError, after both
    // texts have already been cleared.
    F.DoubleToStrings(2.5, 60, Whole, Part);
    EXPECT_EQ(Whole, u"2");
    EXPECT_EQ(Part, u"30");
    F.SetLeadingZeroes(true);
    F.DoubleToStrings(2.5, 12, Whole, Part);
    EXPECT_EQ(Part, u"06");
    EXPECT_THROW_MSG(F.DoubleToStrings(2.5, 0, Whole, Part), EMathError, u"Value must be > 0");
    EXPECT_EQ(Whole, QString()) << "texts are emptied first";
}

TEST_F(Formatters, PercentNeverTrimsNorBrackets)
{
    // The value is multiplied by 100 when written and divided by 100 when read, and the default of
    // StrToPercentDef is divided too: 5 gives 0.05. BlankWhenZero removes the digits but keeps the
    // '%'. The plus sign applies to positive values only.
    TQorPercentFormatter F;
    EXPECT_EQ(F.PercentToStr(0.1234), u"12.34%");
    F.SetShowPlusSign(true);
    EXPECT_EQ(F.PercentToStr(0.5), u"+50.00%");
    F.SetBlankWhenZero(true);
    EXPECT_EQ(F.PercentToStr(0), u"%");
    EXPECT_EQ(F.PercentToStr(-0.25, 0), u"-25%");
    F.SetShowPercentSymbol(false);
    EXPECT_EQ(F.PercentToStr(0.25, 1), u"+25.0");

    EXPECT_DOUBLE_EQ(F.StrToPercent(QStringLiteral("12.5%")), 0.125);
    EXPECT_DOUBLE_EQ(F.StrToPercentDef(QStringLiteral("abc"), 5), 0.05);
    EXPECT_TRUE(F.StrToNPercent(QStringLiteral("abc")).IsNull());
    EXPECT_DOUBLE_EQ(F.StrToNPercent(QStringLiteral("50")).Value(), 0.5);
}

TEST_F(Formatters, CurrencyDecimalsComeFromTheRecord)
{
    // The record's CurrencyDecimals, set to 3 here, is used when no count is passed; an explicit
    // count overrides it. A negative amount is bracketed with the symbol inside, and reading
    // "($1,234.50)" gives the negative amount back.
    TQorCurrencyFormatter F;
    TFormatSettings Record = F.CustomSettings()->FormatSettings();
    Record.CurrencyDecimals = 3;
    F.CustomSettings()->SetFormatSettings(Record);
    EXPECT_EQ(F.CurrencyToStr(Currency{12345000}), u"$1234.500");
    EXPECT_EQ(F.CurrencyToStr(Currency{-12345000}, 2), u"($1234.50)");
    F.SetShowThousands(true);
    F.SetShowCurrencySymbol(false);
    EXPECT_EQ(F.CurrencyToStr(Currency{12345000}, 1), u"1,234.5");
    EXPECT_EQ(F.StrToCurrency(QStringLiteral("($1,234.50)")), Currency{-12345000});
}

TEST_F(Formatters, HandlerSuppliesTheRecordFromEmpty)
{
    TQorFloatFormatter F;
    int Calls = 0;
    // The handler receives an empty record, with an empty currency string and a null decimal
    // separator, and must fill in every field the operation needs. It is called for every write
    // and every read, so twice here.
    F.SetOnCustomFormatting([&](TObject* Sender, TFormatSettings& Record) {
        ++Calls;
        EXPECT_EQ(Sender, &F);
        EXPECT_TRUE(Record.CurrencyString.isEmpty());
        EXPECT_TRUE(Record.DecimalSeparator.isNull());
        Record.DecimalSeparator = u',';
    });
    EXPECT_EQ(F.DoubleToStr(1.5, 2), u"1,50");
    EXPECT_EQ(F.StrToDouble(QStringLiteral("2,25")), 2.25);
    EXPECT_EQ(Calls, 2) << "the record is fetched for every operation";
}

TEST_F(Formatters, CustomSettingsCanPointElsewhere)
{
    TQorFloatFormatter F;
    TQorFormatSettings Shared;
    Shared.SetLocaleName(QStringLiteral("de_DE"));
    // The formatter can use a settings object it does not own. Passing nullptr returns it to its
    // own settings, which are regional and use '.'.
    F.SetCustomSettings(&Shared);
    EXPECT_EQ(F.DoubleToStr(1.5, 1), u"1,5");
    F.SetCustomSettings(nullptr);
    EXPECT_EQ(F.DoubleToStr(1.5, 1), u"1.5");
}

TEST_F(Formatters, DefaultsAndReset)
{
    TQorFloatFormatter F;
    // UsingDefaults turns false after an option change, or when the custom settings differ from
    // the regional ones. Reset restores both. For the null formatter, NullStr reads empty while
    // BlankWhenNull is on, and BlankWhenNull on its own already counts as a non-default.
    EXPECT_TRUE(F.UsingDefaults());
    F.SetSciMin(2e-7);
    EXPECT_FALSE(F.UsingDefaults());
    F.Reset();
    EXPECT_TRUE(F.UsingDefaults());
    F.CustomSettings()->SetLocaleName(QStringLiteral("de_DE"));
    EXPECT_FALSE(F.UsingDefaults()) << "settings that differ from the regional ones";
    F.Reset();
    EXPECT_TRUE(F.UsingDefaults());

    TQorNullFormatter N;
    EXPECT_EQ(N.NullStr(), u"<empty>");
    N.SetBlankWhenNull(true);
    EXPECT_EQ(N.NullStr(), QString());
    EXPECT_FALSE(N.UsingDefaults());
}

// Sections

class Sections : public Formatters {
protected:
    // Hooks the section's OnChange so that every event raised increments Events.
    template <typename S> void Count(S& Section)
    {
        Section.SetOnChange([this](TObject*) { ++Events; });
    }
    int Events = 0;
};

// The section's option setters reach its float formatter only; the integer formatter inside the
// same section keeps its defaults. Setting the same value a second time raises no event.
TEST_F(Sections, FloatSectionAddressesItsOwnFormatter)
{
    TQorFloatSection S;
    Count(S);
    S.SetShowThousands(true);
    EXPECT_TRUE(S.FloatFormatter()->ShowThousands());
    EXPECT_FALSE(S.IntegerFormatter()->ShowThousands());
    EXPECT_EQ(S.DoubleToStr(1234.5, 1), u"1,234.5");
    EXPECT_EQ(S.IntToStr(1234), u"1234") << "integer operations keep default options";
    S.SetShowThousands(true);
    EXPECT_EQ(Events, 1);
}

TEST_F(Sections, WritersCompareWithTheFormatter)
{
    TQorFloatSection S;
    Count(S);
    // SciMax within the tolerance, four decimal places and BlankWhenZero off all equal what the
    // formatter already holds, so none of these raises an event.
    S.SetSciMax(1e9 + 1e-5);
    S.SetDecimalPlaces(4);
    S.SetBlankWhenZero(false);
    EXPECT_EQ(Events, 0);
    S.SetSciMax(-2e9);
    EXPECT_EQ(S.SciMax(), 2e9);
    // Lakh also sets thousands but raises one event, bringing the count to 2 after the SciMax
    // change.
    S.SetLakhFormatting(true);
    EXPECT_TRUE(S.ShowThousands());
    EXPECT_EQ(Events, 2);

    TQorNullSection N;
    Count(N);
    // "<empty>" is already the null text, so this raises no event.
    N.SetNullStr(QStringLiteral("<empty>"));
    EXPECT_EQ(Events, 2);
    N.SetBlankWhenNull(true);
    // The section compares the new text with what the formatter reads back, which is empty while
    // BlankWhenNull is on, so only BlankWhenNull raised an event.
    N.SetNullStr(QString()); // reads back empty while BlankWhenNull is on
    EXPECT_EQ(Events, 3);
}

TEST_F(Sections, ResetOfDerivedSectionsRaisesTwoEvents)
{
    TQorFloatSection F;
    TQorCurrencySection C;
    TQorPercentSection P;
    TQorIntegerSection I;
    Count(F);
    Count(C);
    Count(P);
    Count(I);
    // Resetting the float, currency and percent sections raises two events each, six in all, while
    // the integer section's Reset raises one.
    for (TQorBaseSection* S : std::initializer_list<TQorBaseSection*>{&F, &C, &P})
        S->SetAllDefaults(true);
    EXPECT_EQ(Events, 6);
    I.Reset();
    EXPECT_EQ(Events, 7);
}

TEST_F(Sections, AllDefaultsUntilReset)
{
    TQorPercentSection S;
    EXPECT_TRUE(S.AllDefaults());
    S.SetDecimalPlaces(3);
    EXPECT_FALSE(S.AllDefaults());
    S.Reset();
    EXPECT_TRUE(S.AllDefaults());
    // A record that differs from the regional one switches the formatter's own settings away from
    // regional, and AllDefaults becomes false.
    S.SetCustomSettings(LocaleFormatSettings(QStringLiteral("de_DE")));
    EXPECT_FALSE(S.AllDefaults());
    EXPECT_FALSE(S.PercentFormatter()->CustomSettings()->UseRegional());
}

TEST_F(Sections, CustomSettingsRecordRaisesOnlyWhenItDiffers)
{
    TQorFloatSection S;
    Count(S);
    // Passing back the record the section already holds is a no-op, with no event.
    S.SetCustomSettings(S.CustomSettings());
    EXPECT_EQ(Events, 0);
    TFormatSettings German = LocaleFormatSettings(QStringLiteral("de_DE"));
    S.SetCustomSettings(German);
    EXPECT_EQ(Events, 1);
    EXPECT_TRUE(S.CustomSettings() == German);
    EXPECT_EQ(S.DoubleToStr(1.5, 1), u"1,5");
}

// The integer section's provider makes its integer formatter use the regional settings, or the
// handler of the section's own formatter once one is set.
TEST_F(Sections, IntegerSectionProvider)
{
    TQorIntegerSection I;
    // The provider still gives the regional record, so this German name, set on the formatter's
    // own settings, is ignored for now.
    I.IntegerFormatter()->CustomSettings()->SetLocaleName(QStringLiteral("de_DE"));
    I.IntegerFormatter()->SetShowThousands(true);
    EXPECT_EQ(I.IntToStr(1234), u"1,234") << "the provider gives the regional settings";

    // A handler on the section supplies the record instead of the provider, so its thousand
    // separator is used.
    I.SetOnCustomFormatting([](TObject*, TFormatSettings& R) { R.ThousandSeparator = u'\''; });
    EXPECT_EQ(I.IntToStr(1234), u"1'234");
    // With the handler removed, the formatter's own German settings apply and '.' groups the
    // thousands.
    I.SetOnCustomFormatting(nullptr);
    EXPECT_EQ(I.IntToStr(1234), u"1.234") << "without a handler its own settings";

    // In a float section the integer formatter follows the float formatter's handler.
    TQorFloatSection F;
    // In a float section the integer formatter also takes its record from this handler. The record
    // starts empty, so its thousand separator stays empty and "1,5" is rejected.
    F.SetOnCustomFormatting([](TObject*, TFormatSettings& R) { R.DecimalSeparator = u','; });
    EXPECT_EQ(F.DoubleToStr(0.5, 1), u"0,5");
    std::int32_t Value = 0;
    EXPECT_FALSE(F.ConvertStrToInt(QStringLiteral("1,5"), Value))
        << "the integer formatter reads with the handler's empty thousand separator";
}

} // namespace
