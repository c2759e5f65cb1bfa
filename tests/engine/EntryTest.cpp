// Number entry, the display text, separators, grouping, constants and values from outside.
#include "EngineDriver.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Formatters.Numeric.h"
#include "Qor.Platform.FormatSettings.h"

#include <cmath>
#include <memory>

namespace {

TEST_F(EngineTest, StartsClearedWithItsDefaults)
{
    EXPECT_EQ(Engine.GetDisplayStr(), u"0"_qs);
    EXPECT_EQ(Engine.AsFloat(), 0);
    EXPECT_EQ(Engine.GetHistoryLength(), 0);
    EXPECT_EQ(Engine.GetHistoryPosition(), -1);
    EXPECT_TRUE(Engine.GetLastError().isEmpty());
    EXPECT_EQ(Engine.DecimalPlaces(), 4);
    EXPECT_EQ(Engine.AngleMode(), amRadians);
    EXPECT_TRUE(Engine.Precedence());
    EXPECT_TRUE(Engine.PrefixFunctions());
    EXPECT_FALSE(Engine.BinaryPercent());
    EXPECT_FALSE(Engine.MemoryHistory());
    EXPECT_FALSE(Engine.OperatorSameLine());
    EXPECT_FALSE(Engine.GradMode());
    EXPECT_FALSE(Engine.IgnoreError());
    EXPECT_FALSE(Engine.IsInv());
    EXPECT_FALSE(Engine.IsHyp());
    EXPECT_EQ(Engine.MaxDisplayLength(), 26);
    EXPECT_EQ(Engine.Memory(), 0);
    EXPECT_EQ(Engine.Language(), DefaultLanguage);
    EXPECT_EQ(Engine.Formatter(), nullptr);
    for (int I = 0; I < 10; ++I)
        EXPECT_EQ(Engine.GetVariable(I), 0) << "variable " << I;
}

// ---- Typing numbers ----

struct EntryRow {
    const char16_t* Keys;
    const char16_t* Display;
    Extended Value; // AsFloat afterwards
};

class Entry : public EngineTest, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(Entry, ShowsTheTypedTextAndReadsItsValue)
{
    const EntryRow& Row = GetParam();
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    EXPECT_EQ(Engine.AsFloat(), Row.Value);
}

const EntryRow EntryRows[] = {
    {u"0", u"0", 0},
    {u"0 0", u"0", 0},
    {u"0 0 5", u"5", 5},
    // After a sign the display keeps the zeros typed while the entry collapses to "-0".
    {u"- 0 0", u"-00", 0},
    {u"- 0 0 5", u"-05", -5},
    {u"1.05", u"1.05", 1.05L},
    {u"1.0.5", u"1.05", 1.05L},
    {u".", u"0.", 0},
    {u"0.0 0 7", u"0.007", 0.007L},
    {u"1,234.5", u"1,234.5", 1234.5L},
    {u"7 <", u"", 0},
    {u"1.5 <", u"1.", 1},
    {u"1.5 < < 2", u"12", 12},
    {u"12 E", u"12E", 12},
    {u"12 E E", u"12E", 12},
    {u"12 E - 3", u"12E-3", 0.012L},
    {u"1.5 E + 3", u"1.5E+3", 1500},
    // A number that reads as 0 only because it is out of range is kept, so backspace can mend
    // it.
    {u"1 E 5000 <", u"1E500", 1E500L},
    // Zeros collapse again once backspace has taken every other digit; thousands separators
    // before the first digit that counts do not stop it from counting.
    {u"1 0 < < 0 0", u"0", 0},
    {u"- 1 < 0 0", u"-00", 0},
    {u"0.5 < < 0", u"0", 0},
    {u"0 , , 5 0", u"0,,50", 50},
    {u"- 5", u"-5", -5},
    // Signs typed in a row: "--" cancels, "-+" becomes "-", a second "+" adds nothing.
    {u"- -", u"", 0},
    {u"- - 5", u"5", 5},
    {u"- + 5", u"-5", -5},
    {u"+ 5", u"+5", 5},
    {u"+ + 5", u"+5", 5},
    // A minus typed after a plus cancels it: the text "-+" empties.
    {u"+ - 5", u"5", 5},
    // The thousands key does nothing on an empty entry (but redraws it).
    {u",", u"", 0},
    // Backspace never touches a result.
    {u"2 + 3 = <", u"5.0000", 5},
    // A digit after a result starts afresh; the decimal separator key does not.
    {u"2 + 3 = 7", u"7", 7},
    {u"2 + 3 = . 5", u"0.5", 0.5L},
};

INSTANTIATE_TEST_SUITE_P(Keys, Entry, ::testing::ValuesIn(EntryRows), [](const auto& Info) {
    return KeysName(QString::fromUtf16(Info.param.Keys));
});

TEST_F(EngineTest, DigitAfterResultEmptiesBothStacksButSeparatorKeepsThem)
{
    // The stale 5 under the separator's entry is still there for the "+" to use.
    PressKeys(Engine, u"2 + 3 = . 5 + ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"5.5000"_qs);
    PressKeys(Engine, u"AC 2 + 3 = 5 + ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"Error!"_qs);
    EXPECT_EQ(Engine.GetLastError(), u"Invalid Equation"_qs);
}

TEST_F(EngineTest, ClearDisplayDropsTheEntryButKeepsThePendingCalculation)
{
    PressKeys(Engine, u"7 + 5 C"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"0"_qs);
    PressKeys(Engine, u"3 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"10.0000"_qs);
}

TEST_F(EngineTest, DecimalPlacesRedisplayTheValueAndTypingContinuesOnTheEntry)
{
    int Changes = 0;
    Engine.SetOnDecimalPlacesChange([&](TObject*) { ++Changes; });
    Engine.InputValue(3.14159265L);
    Engine.SetDecimalPlaces(2);
    EXPECT_EQ(Engine.GetDisplayStr(), u"3.14"_qs);
    Engine.SetDecimalPlaces(2);
    EXPECT_EQ(Changes, 1) << "an unchanged value raises nothing";

    PressKeys(Engine, u"1.5"_qs);
    Engine.SetDecimalPlaces(3);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1.500"_qs);
    PressKeys(Engine, u"7"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1.57"_qs);
}

// ---- Values from outside ----

TEST_F(EngineTest, InputValueIsTheRightOperandOfAPendingOperatorAndDropsTheEntry)
{
    PressKeys(Engine, u"10 - 99"_qs);
    Engine.InputValue(4);
    EXPECT_EQ(Engine.GetDisplayStr(), u"4.0000"_qs);
    PressKeys(Engine, u"="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"6.0000"_qs);
    EXPECT_EQ(HistoryLines(Engine),
              (QStringList{u"10.0000"_qs, u"-"_qs, u"4.0000"_qs, u"="_qs, u"6.0000"_qs}));
}

TEST_F(EngineTest, InputStringReadsOneNumberAndWritesNoHistory)
{
    Engine.InputString(u"abc"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"0.0000"_qs);
    Engine.InputString(u" (1,234.50) "_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"-1234.5000"_qs);
    EXPECT_EQ(Engine.AsFloat(), -1234.5L);
    EXPECT_EQ(Engine.GetHistoryLength(), 0);
    PressKeys(Engine, u"+ 1 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"-1233.5000"_qs);
    // A pasted number beyond the range is the overflow a result beyond it is, not 0.
    Engine.InputString(u"-1E99999"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"Error!"_qs);
    EXPECT_EQ(Engine.GetLastError(), u"Floating point overflow"_qs);
    Engine.InputString(u"1E-99999"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"0.0000"_qs);
}

// ---- Constants ----

struct ConstantRow {
    const char16_t* Key;
    const char16_t* Display;
    Extended Value; // the engine's approximation, which must read back as the exact constant
};

class Constant : public EngineTest, public ::testing::WithParamInterface<ConstantRow> {};

TEST_P(Constant, PushesTheExactValueShowsItAndWritesTheDisplayToTheHistory)
{
    const ConstantRow& Row = GetParam();
    PressKeys(Engine, QString::fromUtf16(Row.Key));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    EXPECT_EQ(Engine.AsFloat(), Row.Value);
    EXPECT_EQ(HistoryLines(Engine), QStringList{QString::fromUtf16(Row.Display)});
}

const ConstantRow ConstantRows[] = {
    // Pi truncated to Extended: one unit below the nearest value, 3.14159265358979323851.
    {u"pi", u"3.1416", 3.14159265358979323830L},
    {u"nat", u"2.7183", 2.71828182845904523543L},
    {u"euler", u"0.5772", 0.577215664901532860616L},
    {u"phi", u"1.6180", 1.61803398874989484821L},
    {u"catalan", u"0.9160", 0.915965594177219015102L},
    {u"light", u"299792458.0000", 299792458.0L},
    // Just below 9.80665, but written from 18 significant digits it is a half that rounds up.
    {u"gravity", u"9.8067", 9.80664999999999999983L},
};

INSTANTIATE_TEST_SUITE_P(Keys, Constant, ::testing::ValuesIn(ConstantRows), [](const auto& Info) {
    return KeysName(QString::fromUtf16(Info.param.Key));
});

TEST_F(EngineTest, PiIsTruncatedNotRounded)
{
    Engine.InputPi();
    EXPECT_LT(Engine.AsFloat(), 3.14159265358979323846L);
}

TEST_F(EngineTest, AConstantReplacesTheNumberBeingTypedAsTheRightOperand)
{
    PressKeys(Engine, u"2 * 5 pi ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"6.2832"_qs);
}

TEST_F(EngineTest, RandomValuesLieInTheUnitIntervalAndGoThroughTheStack)
{
    for (int I = 0; I < 200; ++I) {
        Engine.InputRandom();
        const Extended Value = Engine.AsFloat();
        ASSERT_GE(Value, 0);
        ASSERT_LT(Value, 1);
        ASSERT_EQ(Engine.GetLastHistoryEntry(), Engine.GetDisplayStr());
    }
    EXPECT_EQ(Engine.GetHistoryLength(), 200);
}

// ---- Separators and grouping ----

// Separators that are neither "." nor ",": a middle dot for decimals, an apostrophe for
// thousands.
constexpr QChar MiddleDot = u'\u00B7';
constexpr QChar Apostrophe = u'\'';

class OtherSeparators : public ::testing::Test {
protected:
    OtherSeparators()
    {
        FormatSettings.DecimalSeparator = MiddleDot;
        FormatSettings.ThousandSeparator = Apostrophe;
    }

    KnownRegionalSettings Regional;
    TQorCalcEngine Engine;
};

TEST_F(OtherSeparators, KeysTypeTheProcessWideSeparatorsAndResultsUseThem)
{
    PressKeys(Engine, u"1,234.5"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1'234\u00B75"_qs);
    EXPECT_EQ(Engine.AsFloat(), 1234.5L);
    PressKeys(Engine, u"+ 0.25 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1234\u00B77500"_qs);
    EXPECT_EQ(HistoryLines(Engine), (QStringList{u"1234\u00B75000"_qs, u"+"_qs, u"0\u00B72500"_qs,
                                                 u"="_qs, u"1234\u00B77500"_qs}));
}

TEST_F(OtherSeparators, PercentAndPastedTextReadTheProcessWideSeparators)
{
    PressKeys(Engine, u"200 + 1.5 %"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"3\u00B70000"_qs);
    EXPECT_EQ(HistoryLines(Engine),
              (QStringList{u"200\u00B70000"_qs, u"+"_qs, u"1\u00B75"_qs, u"%"_qs}));
    Engine.InputString(u"1'234\u00B75"_qs);
    EXPECT_EQ(Engine.AsFloat(), 1234.5L);
    Engine.InputString(u"1.5"_qs); // "." is no separator here, so this is no number
    EXPECT_EQ(Engine.AsFloat(), 0);
}

TEST_F(OtherSeparators, ALinkedFormatterGroupsWithTheSameSeparators)
{
    TQorFloatFormatter Formatter; // regional: takes the separators set above
    Formatter.SetShowThousands(true);
    Engine.SetFormatter(&Formatter);
    PressKeys(Engine, u"1234567.5"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1'234'567\u00B75"_qs);
    PressKeys(Engine, u"="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1'234'567\u00B75000"_qs);
    Engine.SetFormatter(nullptr);
}

// The entry rows again with the other separators: every check of the typed text must look for
// the engine's own separator, not for "." (a typed 0·0 must not collapse to 0).
QString WithOtherSeparators(const char16_t* Text)
{
    QString Result = QString::fromUtf16(Text);
    for (QChar& C : Result) {
        if (C == u'.')
            C = MiddleDot;
        else if (C == u',')
            C = Apostrophe;
    }
    return Result;
}

class EntryOtherSeparators : public OtherSeparators,
                             public ::testing::WithParamInterface<EntryRow> {};

TEST_P(EntryOtherSeparators, ShowsTheTypedTextAndReadsItsValue)
{
    const EntryRow& Row = GetParam();
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(Engine.GetDisplayStr(), WithOtherSeparators(Row.Display));
    EXPECT_EQ(Engine.AsFloat(), Row.Value);
}

INSTANTIATE_TEST_SUITE_P(Keys, EntryOtherSeparators, ::testing::ValuesIn(EntryRows),
                         [](const auto& Info) {
                             return KeysName(QString::fromUtf16(Info.param.Keys));
                         });

// A formatter with separators of its own: the entry is typed, read and grouped with them, so the
// engine never mixes them with the process-wide ones (a typed 1·5 must not read as 15).
TEST(EngineFormatterSeparators, TypedNumbersFollowTheFormattersOwnSeparators)
{
    KnownRegionalSettings Regional; // "." and ","
    TQorFloatFormatter Formatter;
    Formatter.CustomSettings()->SetUseRegional(false);
    Formatter.CustomSettings()->SetDecimalSeparator(MiddleDot);
    Formatter.CustomSettings()->SetThousandSeparator(Apostrophe);
    TQorCalcEngine Engine;
    Engine.SetFormatter(&Formatter);

    PressKeys(Engine, u"1.5"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1\u00B75"_qs);
    EXPECT_EQ(Engine.AsFloat(), 1.5L);
    PressKeys(Engine, u"* 2 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"3\u00B70000"_qs);

    Formatter.SetShowThousands(true);
    PressKeys(Engine, u"1234567"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1'234'567"_qs);
    PressKeys(Engine, u"/ 2 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"617'283\u00B75000"_qs);

    // A pasted copy of the display reads back as the same value.
    Engine.InputString(Engine.GetDisplayStr());
    EXPECT_EQ(Engine.AsFloat(), 617283.5L);
    Engine.SetFormatter(nullptr);
}

struct GroupingRow {
    bool Lakh;
    const char16_t* Keys;
    const char16_t* Display;
    TQorLanguage Language = elEnglishInt;
    // The formatter's own thousand and decimal separators, when given.
    const char16_t* Separators = nullptr;
    bool Trim = false; // the formatter's TrimTrailingZeroes
};

class Grouping : public EngineTest, public ::testing::WithParamInterface<GroupingRow> {};

TEST_P(Grouping, TypedAndFormattedTextsAreGroupedWhenTheFormatterShowsThousands)
{
    const GroupingRow& Row = GetParam();
    TQorFloatFormatter Formatter;
    Formatter.SetShowThousands(true);
    Formatter.SetLakhFormatting(Row.Lakh);
    Formatter.SetTrimTrailingZeroes(Row.Trim);
    if (Row.Separators != nullptr) {
        Formatter.CustomSettings()->SetUseRegional(false);
        Formatter.CustomSettings()->SetThousandSeparator(QChar(Row.Separators[0]));
        Formatter.CustomSettings()->SetDecimalSeparator(QChar(Row.Separators[1]));
    }
    Engine.SetLanguage(Row.Language);
    Engine.SetFormatter(&Formatter);
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    Engine.SetFormatter(nullptr);
}

const GroupingRow GroupingRows[] = {
    {false, u"1234567", u"1,234,567"},
    {true, u"1234567", u"12,34,567"},
    {false, u"- 1234567.891", u"-1,234,567.891"},
    {false, u"1234567 =", u"1,234,567.0000"},
    {true, u"1234567 =", u"12,34,567.0000"},
    {false, u"1 / 0 =", u"Error!"},
    // The digits of an exponent are never grouped, typed or formatted.
    {false, u"12345 E 1000", u"12,345E1000"},
    {true, u"1 E - 1000", u"1E-1000"},
    {false, u"1 E 1000 =", u"1E+1000", elEnglishInt, nullptr, true},
    // The error text is never grouped, and the result key knows that the display shows an error
    // even where grouping a text with a blank in it would change it.
    {false, u"1 / 0 = =", u"Erreur !", elFrench, u" ,"},
    {false, u"1 / 0 =", u"Erreur !", elFrench, u" ,"},
};

INSTANTIATE_TEST_SUITE_P(Keys, Grouping, ::testing::ValuesIn(GroupingRows), [](const auto& Info) {
    return std::string(Info.param.Lakh ? "lakh_" : "") +
           (Info.param.Language == elFrench ? "french_" : "") + (Info.param.Trim ? "trim_" : "") +
           KeysName(QString::fromUtf16(Info.param.Keys));
});

// Key by key, the grouped display is the typed text through GroupNumberText, and no display
// text once handed out changes afterwards: a handler that keeps every one (or only the last)
// must still hold what it was shown, however the engine reuses its texts.
TEST_F(EngineTest, EachKeyShowsTheTypedTextGroupedAndLeavesEarlierDisplaysAlone)
{
    const char16_t* const Sequences[] = {
        u"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 C 9 8 7 6 5",
        u"- 1 2 3 4 5 6 7 . 8 9 0 1 2 < < < < 3 4",
        u"1 2 3 4 5 E - 6 7 8 9 < < < < < < 1 2 3",
        u"1 , 2 3 4 5 , , 6 7 . 8 , 9",
        u"0 0 0 1 2 3 4 5 = 9 8 7 6 5 4 3 2",
        u"1 2 3 4 5 6 7 + 8 9 0 1 2 3 4 = =",
    };
    for (const bool Lakh : {false, true}) {
        for (const char16_t* Sequence : Sequences) {
            SCOPED_TRACE(testing::Message()
                         << (Lakh ? "lakh: " : "") << QString::fromUtf16(Sequence).toStdString());
            TQorFloatFormatter Plain;
            TQorFloatFormatter Grouped;
            Grouped.SetShowThousands(true);
            Grouped.SetLakhFormatting(Lakh);
            TQorCalcEngine Typed;
            Typed.SetFormatter(&Plain);
            Engine.SetFormatter(&Grouped);
            QStringList Held;   // shared with the engine's texts
            QStringList Copies; // deep copies taken when shown
            Engine.SetOnDisplayChange([&](TObject*) {
                const QString Shown = Engine.GetDisplayStr();
                Held.append(Shown);
                Copies.append(QString(Shown.constData(), Shown.size()));
            });
            QString Last; // a handler that keeps only the last display
            QStringList TypedHeld;
            QStringList TypedCopies;
            Typed.SetOnDisplayChange([&](TObject*) {
                Last = Typed.GetDisplayStr();
                if (Last.size() % 2 == 0) { // every other one kept, the rest let go of
                    TypedHeld.append(Last);
                    TypedCopies.append(QString(Last.constData(), Last.size()));
                }
            });
            for (const QString& Key : QString::fromUtf16(Sequence).split(u' ')) {
                PressKeys(Typed, Key);
                PressKeys(Engine, Key);
                EXPECT_EQ(Engine.GetDisplayStr(),
                          GroupNumberText(Typed.GetDisplayStr(), FormatSettings, Lakh))
                    << "after " << Key.toStdString();
            }
            EXPECT_EQ(Held, Copies);
            EXPECT_EQ(TypedHeld, TypedCopies);
            Engine.SetOnDisplayChange(nullptr);
            Engine.SetFormatter(nullptr);
            Typed.SetFormatter(nullptr);
            Engine.AllClear();
        }
    }
}

// The grouped display is made when it is read, not at each key: read only at the end of a
// sequence, or between the keys of one, it is the text each key showed when it was pressed.
TEST_F(EngineTest, GroupedDisplayReadLateIsWhatTheKeyShowed)
{
    TQorFloatFormatter Grouped;
    Grouped.SetShowThousands(true);
    Engine.SetFormatter(&Grouped);
    TQorFloatFormatter Plain;
    TQorCalcEngine Typed;
    Typed.SetFormatter(&Plain);
    const char16_t* const Sequences[] = {
        u"1 2 3 4 5 6 7 8 9 0 1 2 3",
        u"- 1 2 3 4 5 6 7 . 8 9 0 < 1",
        u"1 , 2 3 4 5 , , 6 7 . 8 , 9",
        u"1 2 3 4 5 6 7 + 8 9 0 1 2 3 4 =",
    };
    for (const char16_t* Sequence : Sequences) {
        SCOPED_TRACE(QString::fromUtf16(Sequence).toStdString());
        PressKeys(Engine, QString::fromUtf16(Sequence));
        PressKeys(Typed, QString::fromUtf16(Sequence));
        EXPECT_EQ(Engine.GetDisplayStr(),
                  GroupNumberText(Typed.GetDisplayStr(), FormatSettings, false));
        Engine.AllClear();
        Typed.AllClear();
    }

    // Separators changed after the key: the display keeps those it was shown with.
    PressKeys(Engine, u"1 2 3 4 5 6 7"_qs);
    Grouped.CustomSettings()->SetThousandSeparator(u'\'');
    EXPECT_EQ(Engine.GetDisplayStr(), u"1,234,567"_qs);
    Grouped.CustomSettings()->SetThousandSeparator(u',');

    // A separator key clears a toggle before it shows the entry: a handler of that reads the
    // display of the key before, as it always did.
    for (const char16_t* Key : {u".", u","}) {
        SCOPED_TRACE(QString::fromUtf16(Key).toStdString());
        Engine.AllClear();
        PressKeys(Engine, u"1 2 3 4 5 inv"_qs);
        QStringList Seen;
        Engine.SetOnClearToggles([&](TObject*) { Seen.append(Engine.GetDisplayStr()); });
        PressKeys(Engine, QString::fromUtf16(Key));
        Engine.SetOnClearToggles(nullptr);
        EXPECT_EQ(Seen, QStringList{u"12,345"_qs});
        PressKeys(Engine, u"6"_qs);
        EXPECT_EQ(Engine.GetDisplayStr(),
                  Key == std::u16string_view(u".") ? u"12,345.6"_qs : u"123,456"_qs);
    }
    Engine.SetFormatter(nullptr);
    Typed.SetFormatter(nullptr);
}

TEST_F(EngineTest, WithoutShowThousandsTheFormatterFormatsAndNothingIsGrouped)
{
    TQorFloatFormatter Formatter;
    Formatter.SetTrimTrailingZeroes(true);
    Engine.SetFormatter(&Formatter);
    PressKeys(Engine, u"1234567 + 0.5 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1234567.5"_qs);
    EXPECT_EQ(HistoryLines(Engine).constFirst(), u"1234567"_qs);
    Engine.SetFormatter(nullptr);
}

// ---- Formatter link lifetime ----

TEST_F(EngineTest, AFormatterFreedWhileLinkedIsDroppedNotUsed)
{
    auto Formatter = std::make_unique<TQorFloatFormatter>();
    Formatter->SetShowThousands(true);
    Engine.SetFormatter(Formatter.get());
    Formatter.reset();
    EXPECT_EQ(Engine.Formatter(), nullptr);
    PressKeys(Engine, u"1234 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1234.0000"_qs);
}

TEST_F(EngineTest, AnEngineFreedWhileLinkedLeavesTheFormatterNothingToCall)
{
    TQorFloatFormatter Formatter;
    {
        TQorCalcEngine Linked;
        Linked.SetFormatter(&Formatter);
        Linked.SetFormatter(&Formatter); // relinking the same one registers it once
    }
    Formatter.SetShowThousands(true); // would notify a freed engine
    EXPECT_TRUE(Formatter.ShowThousands());
}

// ---- Language ----

TEST_F(EngineTest, LanguageHandlerMayChangeTheLanguageThroughItsArgument)
{
    int Calls = 0;
    Engine.SetOnLanguageChange([&](TObject* Sender, TQorLanguage& Language) {
        ++Calls;
        EXPECT_EQ(Sender, &Engine);
        EXPECT_EQ(Language, elGerman);
        Language = elFrench;
    });
    Engine.SetLanguage(elGerman);
    EXPECT_EQ(Engine.Language(), elFrench);
    Engine.SetLanguage(elFrench);
    EXPECT_EQ(Calls, 1);
}

TEST_F(EngineTest, TextsComeFromTheEnginesLanguage)
{
    Engine.SetLanguage(elFrench);
    PressKeys(Engine, u"1 / 0 ="_qs);
    // The result key leaves the French error text standing.
    EXPECT_EQ(Engine.GetDisplayStr(), u"Erreur !"_qs);
    EXPECT_EQ(HistoryLines(Engine).constLast(), u"Erreur !"_qs);

    Engine.SetLanguage(elGerman);
    PressKeys(Engine, u"2 + ="_qs);
    EXPECT_EQ(Engine.GetLastError(), u"Ungültige Gleichung"_qs);
}

TEST_F(EngineTest, VariablesOutsideZeroToNineReadZeroAndAreNotWritten)
{
    Engine.SetVariable(9, 5);
    Engine.SetVariable(10, 7);
    Engine.SetVariable(-1, 7);
    EXPECT_EQ(Engine.Variable(9), 5);
    EXPECT_EQ(Engine.GetVariable(10), 0);
    EXPECT_EQ(Engine.GetVariable(-1), 0);
}

} // namespace
