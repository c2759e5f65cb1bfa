// Texts made when they are read: the display and the history lines of values are written at the
// first read, in the style of the moment the value arrived. Each case runs twice, side by side:
// once reading every text after every step (so that each is made at once) and once reading only
// at the end; both must give the same texts, byte for byte, also when the formatter's options,
// separators or the engine's decimals change in between.
#include "EngineDriver.h"
#include "Qor.Formatters.Numeric.h"

#include <functional>
#include <vector>

namespace {

// One step: keys, an expression, or a change of the settings.
struct Step {
    const char16_t* Keys = nullptr;
    const char16_t* Expression = nullptr;
    std::function<void(TQorCalcEngine&, TQorFloatFormatter&)> Change;
};

Step Keys(const char16_t* K)
{
    return Step{K, nullptr, {}};
}
Step Expression(const char16_t* E)
{
    return Step{nullptr, E, {}};
}
Step Change(std::function<void(TQorCalcEngine&, TQorFloatFormatter&)> C)
{
    return Step{nullptr, nullptr, std::move(C)};
}

void GermanSeparators(TQorCalcEngine&, TQorFloatFormatter& F)
{
    F.CustomSettings()->SetUseRegional(false);
    F.CustomSettings()->SetDecimalSeparator(u',');
    F.CustomSettings()->SetThousandSeparator(u'.');
}

struct LateRow {
    const char* Name;
    bool Linked; // a formatter linked, else fixed notation with the process-wide separators
    bool SameLine;
    std::vector<Step> Steps;
};

struct Texts {
    QString Display;
    QStringList History;
    QString LastLine;
};

// Runs the row on a fresh engine; with Eager, every text is read after each step and at each
// display and history event.
Texts RunRow(const LateRow& Row, bool Eager)
{
    // Each run starts from, and leaves, the same regional settings.
    KnownRegionalSettings Regional;
    TQorFloatFormatter Formatter;
    TQorCalcEngine Engine;
    if (Row.Linked)
        Engine.SetFormatter(&Formatter);
    Engine.SetOperatorSameLine(Row.SameLine);
    QStringList Seen;
    if (Eager) {
        Engine.SetOnDisplayChange([&](TObject*) { Seen << Engine.GetDisplayStr(); });
        Engine.SetOnHistoryChange([&](TObject*) { Seen << Engine.GetLastHistoryEntry(); });
    }
    for (const Step& S : Row.Steps) {
        if (S.Keys != nullptr)
            PressKeys(Engine, QString::fromUtf16(S.Keys));
        else if (S.Expression != nullptr)
            Engine.EvaluateStr(QString::fromUtf16(S.Expression));
        else
            S.Change(Engine, Formatter);
        if (Eager) {
            Seen << Engine.GetDisplayStr();
            Seen << HistoryLines(Engine);
        }
    }
    Texts Result{Engine.GetDisplayStr(), HistoryLines(Engine), Engine.GetLastHistoryEntry()};
    Engine.SetFormatter(nullptr);
    return Result;
}

class LateTexts : public ::testing::TestWithParam<LateRow> {};

TEST_P(LateTexts, ReadAsTheyWouldHaveReadWhenTheValueArrived)
{
    const LateRow& Row = GetParam();
    const Texts Now = RunRow(Row, true);
    const Texts Later = RunRow(Row, false);
    EXPECT_EQ(Later.Display, Now.Display);
    EXPECT_EQ(Later.History, Now.History);
    EXPECT_EQ(Later.LastLine, Now.LastLine);
    EXPECT_FALSE(Now.History.isEmpty()) << "the case writes no history";
}

const std::vector<Step> Chain = {Keys(u"1234.5 + 2 * ( 3 - 0.25 ) / 7 =")};

const LateRow LateRows[] = {
    {"fixed", false, false, Chain},
    {"formatter", true, false, Chain},
    {"same_line", true, true, Chain},
    {"grouped_then_plain",
     true,
     false,
     {Change([](TQorCalcEngine&, TQorFloatFormatter& F) { F.SetShowThousands(true); }),
      Keys(u"1234567.5 + 2345 *"),
      Change([](TQorCalcEngine&, TQorFloatFormatter& F) { F.SetShowThousands(false); }),
      Keys(u"3 =")}},
    {"separators_change",
     true,
     true,
     {Keys(u"1234.5 + 2 *"), Change(GermanSeparators), Keys(u"3 - 1 =")}},
    {"decimals_change",
     true,
     false,
     {Keys(u"10 / 4 +"),
      Change([](TQorCalcEngine& E, TQorFloatFormatter&) { E.SetDecimalPlaces(1); }), Keys(u"1 =")}},
    {"options_change",
     true,
     false,
     {Keys(u"0.5 - 1234567.25 *"), Change([](TQorCalcEngine&, TQorFloatFormatter& F) {
          F.SetTrimTrailingZeroes(true);
          F.SetBracketsForNegative(true);
          F.SetLakhFormatting(true);
      }),
      Keys(u"2 =")}},
    {"exponent_range",
     true,
     false,
     {Change([](TQorCalcEngine&, TQorFloatFormatter& F) { F.SetSciRange(true); }),
      Keys(u"20000000000 * 3 +"),
      Change([](TQorCalcEngine&, TQorFloatFormatter& F) { F.SetSciMax(1e15); }), Keys(u"1 =")}},
    {"regional_change_unlinked",
     false,
     false,
     {Keys(u"1.5 + 2 *"), Change([](TQorCalcEngine&, TQorFloatFormatter&) {
          FormatSettings.DecimalSeparator = u',';
          FormatSettings.ThousandSeparator = u'.';
      }),
      Keys(u"3 =")}},
    {"function_keys", true, false, {Keys(u"2 sqrt + 3 sqr - 0.5 sin ="), Change(GermanSeparators)}},
    {"expressions",
     true,
     false,
     {Expression(u"1234.5+2*3-sqrt(16)"), Change(GermanSeparators), Expression(u"2,5*4+1")}},
    {"expression_then_keys",
     true,
     true,
     {Expression(u"(1+2)*3"), Keys(u"+ 4"),
      Change([](TQorCalcEngine& E, TQorFloatFormatter&) { E.SetDecimalPlaces(2); }), Keys(u"=")}},
};

INSTANTIATE_TEST_SUITE_P(Rows, LateTexts, ::testing::ValuesIn(LateRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The formatter's style taken at one moment writes what ExtendedToStr wrote then, also after the
// formatter has changed.
TEST(FloatTextStyle, WritesWhatTheFormatterWroteWhenItWasTaken)
{
    KnownRegionalSettings Regional;
    const Extended Values[] = {0,      -0.0L,  1234567.891L, -98765.4321L, 1e-9L,      2e15L,
                               -3e20L, 0.001L, 999999999.5L, 1e-300L,      12.345678L, 5e-8L};
    struct Options {
        const char* Name;
        std::function<void(TQorFloatFormatter&)> Set;
    };
    const Options Settings[] = {
        {"defaults", [](TQorFloatFormatter&) {}},
        {"grouped", [](TQorFloatFormatter& F) { F.SetShowThousands(true); }},
        {"lakh", [](TQorFloatFormatter& F) { F.SetLakhFormatting(true); }},
        {"trim_plus",
         [](TQorFloatFormatter& F) {
             F.SetTrimTrailingZeroes(true);
             F.SetShowPlusSign(true);
         }},
        {"brackets_blank",
         [](TQorFloatFormatter& F) {
             F.SetBracketsForNegative(true);
             F.SetBlankWhenZero(true);
         }},
        {"sci",
         [](TQorFloatFormatter& F) {
             F.SetSciRange(true);
             F.SetSciMax(1e12);
             F.SetSciMin(1e-4);
         }},
        {"german",
         [](TQorFloatFormatter& F) {
             F.CustomSettings()->SetUseRegional(false);
             F.CustomSettings()->SetDecimalSeparator(u',');
             F.CustomSettings()->SetThousandSeparator(u'.');
             F.SetShowThousands(true);
         }},
    };
    for (const Options& O : Settings) {
        TQorFloatFormatter Formatter;
        O.Set(Formatter);
        const TQorFloatTextStyle Style = Formatter.ExtendedTextStyle();
        QStringList Then;
        for (const Extended V : Values)
            for (const std::uint8_t Decimals : {0, 2, 4, 10, 18})
                Then << Formatter.ExtendedToStr(V, Decimals);
        // Everything changes afterwards; the style does not.
        Formatter.SetShowThousands(!Formatter.ShowThousands());
        Formatter.SetSciRange(!Formatter.SciRange());
        Formatter.CustomSettings()->SetUseRegional(false);
        Formatter.CustomSettings()->SetDecimalSeparator(u'_');
        qsizetype I = 0;
        for (const Extended V : Values)
            for (const std::uint8_t Decimals : {0, 2, 4, 10, 18})
                EXPECT_EQ(Style.Text(V, Decimals), Then[I++])
                    << O.Name << " " << static_cast<double>(V) << " decimals " << int(Decimals);
    }
}

// A handler of the formatter is asked once for every value the engine formats, whether or not
// its text is read, as it was when every value was written at once.
TEST(FloatTextStyle, AsksTheSettingsHandlerOncePerValue)
{
    KnownRegionalSettings Regional;
    TQorFloatFormatter Formatter;
    int Asked = 0;
    Formatter.SetOnCustomFormatting([&](TObject*, TFormatSettings& Record) {
        ++Asked;
        Record = FormatSettings;
    });
    TQorCalcEngine Engine;
    Engine.SetFormatter(&Formatter);
    PressKeys(Engine, u"1 + 2 * 3 ="_qs);
    const int Unread = Asked;
    Asked = 0;
    Engine.AllClear();
    Engine.SetOnDisplayChange([&](TObject*) { (void)Engine.GetDisplayStr(); });
    Engine.SetOnHistoryChange([&](TObject*) { (void)Engine.GetLastHistoryEntry(); });
    PressKeys(Engine, u"1 + 2 * 3 ="_qs);
    EXPECT_EQ(Unread, Asked);
    EXPECT_GT(Asked, 0);
    Engine.SetFormatter(nullptr);
}

} // namespace
