// Expressions from text, replayed as keys: keywords, variables, separators, currency, digits of
// other scripts, unknown names and errors of the replay.
#include "EngineDriver.h"
#include "Qor.Formatters.Numeric.h"

#include <cmath>
#include <numbers>

namespace {

enum Options : unsigned {
    Default = 0,
    Simple = 1, // SimpleEvaluateStr instead of EvaluateStr
    NoPrecedence = 2,
    Postfix = 4,
    Degrees = 8,
    Ignore = 16,
    Euro = 32,   // "," decimal and "." thousand separator
    Arabic = 64, // U+066B decimal and U+066C thousand separator
};

std::string OptionsName(unsigned Opts)
{
    static const std::pair<unsigned, const char*> Names[] = {
        {Simple, "simple_"}, {NoPrecedence, "noprec_"}, {Postfix, "post_"},  {Degrees, "deg_"},
        {Ignore, "ignore_"}, {Euro, "euro_"},           {Arabic, "arabic_"},
    };
    std::string Name;
    for (const auto& [Bit, Text] : Names)
        if (Opts & Bit)
            Name += Text;
    return Name;
}

struct EvalRow {
    const char16_t* Text;
    unsigned Opts;
    long double Result;
    const char16_t* Error = u"";
};

class Evaluation : public EngineTest, public ::testing::WithParamInterface<EvalRow> {
protected:
    Extended Evaluate(const EvalRow& Row)
    {
        Engine.SetPrecedence((Row.Opts & NoPrecedence) == 0);
        Engine.SetPrefixFunctions((Row.Opts & Postfix) == 0);
        Engine.SetIgnoreError((Row.Opts & Ignore) != 0);
        if (Row.Opts & Degrees)
            Engine.SetAngleMode(amDegrees);
        if (Row.Opts & Euro) {
            FormatSettings.DecimalSeparator = u',';
            FormatSettings.ThousandSeparator = u'.';
        }
        if (Row.Opts & Arabic) {
            FormatSettings.DecimalSeparator = QChar(0x066B);
            FormatSettings.ThousandSeparator = QChar(0x066C);
        }
        Engine.SetVariable(1, 5);
        Engine.SetVariable(2, -3);
        const QString Text = QString::fromUtf16(Row.Text);
        return (Row.Opts & Simple) ? Engine.SimpleEvaluateStr(Text) : Engine.EvaluateStr(Text);
    }
};

TEST_P(Evaluation, GivesTheResultAndError)
{
    const EvalRow& Row = GetParam();
    const Extended Result = Evaluate(Row);
    EXPECT_NEAR(static_cast<double>(Result), static_cast<double>(Row.Result),
                1e-13 * std::max(1.0, std::fabs(static_cast<double>(Row.Result))));
    EXPECT_EQ(Engine.GetLastError(), QString::fromUtf16(Row.Error));
    // The engine is left holding the result, as if typed; or the error text.
    if (QString::fromUtf16(Row.Error).isEmpty()) {
        EXPECT_EQ(Engine.AsFloat(), Result);
    }
}

constexpr long double Pi = std::numbers::pi_v<long double>;

const EvalRow EvalRows[] = {
    {u"2+3*4", Default, 14},
    {u"2+3*4", NoPrecedence, 20},
    {u"(1+2)*3=", Default, 9},
    // Dangling operators and a final "x" are ignored; blanks around the text too.
    {u"  2+  ", Default, 2},
    {u"2*-", Default, 2},
    {u"2x", Default, 2},
    {u"max", Default, 0, u"Unknown Function - ma"},
    // Function names and the digit split off a word.
    {u"sin(30)", Degrees, 0.5},
    {u"sin 30", Degrees, 0.5},
    {u"SIN(30)", Degrees, 0.5},
    {u"sin3", Degrees, 0.0523359562429438327L},
    {u"sin30", Degrees, 0, u"Unknown Function - sin3"},
    {u"ab3", Default, 0, u"Unknown Function - ab"},
    {u"2+foo", Default, 0, u"Unknown Function - foo"},
    {u"foo", Ignore, 0},
    {u"30 sin", Degrees | Postfix, 0.5},
    {u"2 xsin 30", Degrees, 1},
    {u"3 x2", Default, 6},
    {u"2*pi", Default, 2 * Pi},
    {u"2pi", Default, Pi},
    {u"2 3", Default, 23},
    {u"2x3", Default, 6},
    {u"2 x 3", Default, 6},
    {u"2e3", Default, 2000},
    {u"2e-3", Default, 0.002L},
    {u"2e+3", Default, 2000},
    {u"e", Default, 0},
    {u"exp(1)", Default, std::numbers::e_v<long double>},
    {u"sqrt 16", Default, 4},
    {u"2^10", Default, 1024},
    {u"27@3", Default, 3},
    {u"200+10%", Default, 220},
    {u"log(1000)+ln(1)+lg2(8)", Default, 6},
    {u"abs(-2)+floor(2.5)+ceil(2.5)+sgn(-4)", Default, 6},
    {u"gamma(5)-lngamma(1)", Default, 24},
    {u"cosh 0 + sinh 0 + tanh 0", Default, 1},
    {u"invhypcos(1)+arsinh(0)+hypinvtan(0)", Default, 0},
    {u"arccos(1)+invtan(0)", Default, 0},
    // The second "s" code toggles Inv off again before a digit has cleared it: a sine.
    {u"arcsin(arcsin(0.5))", Default, 0.5},
    // Variables, in any letter case; a negative one is a sign.
    {u"var1*2", Default, 10},
    {u"VAR1*2", Default, 10},
    {u"2*var2", Default, -6},
    {u"var7+1", Default, 1},
    // Memory keys.
    {u"5 madd", Default, 5},
    {u"5 madd mr + mr", Default, 10},
    {u"5 madd mc mr", Default, 0},
    // Currency text and separators.
    {u"$12", Default, 12},
    {u"$12", Simple, 12},
    {u"1,234.5", Default, 1234.5L},
    {u"1.234,5", Euro, 1234.5L},
    {u"2,5*2", Euro, 5},
    {u"2,5*2", Euro | Simple, 5},
    {u"var1*2", Euro, 10},
    // Digits of other scripts count as their values.
    {u"\u0662\u066B\u0665*\u0662", Arabic, 5},
    {u"\u0968\u0966+1", Default, 21},
    {u"\u0968\u0966+1", Simple, 21},
    {u"\U0001D7D0+\U0001D7D1", Default, 5},
    {u"sin\u0663", Degrees, 0.0523359562429438327L},
    // Errors of the replayed keys: the replay goes on on the cleared engine.
    {u"1/0", Default, 0, u"Division by Zero"},
    {u"1/0+5", Default, 0, u"Invalid Equation"},
    {u"1/0=5", Default, 5, u"Division by Zero"},
    {u"sqrt(-4)", Ignore, 0, u"Square Root of Negative"},
    {u"1e4932 madd madd", Default, 0, u"Floating point overflow"},
    {u"1e99999", Default, 0, u"Floating point overflow"},
    {u"1e99999+1", Default, 1, u"Floating point overflow"},
    {u"1e-99999", Default, 0},
    // The simple evaluator: "x", "pi", and a letter ends the evaluation.
    {u"2*pi", Simple, 2 * Pi},
    {u"3x4", Simple, 12},
    {u"2pi", Simple, Pi},
    {u"sin(30)", Simple | Degrees, 0},
    {u"2+abc", Simple, 0, u"Invalid Equation"},
    {u"2+abc", Simple | Ignore, 2},
    {u"2^3@3", Simple, 2},
};

INSTANTIATE_TEST_SUITE_P(Texts, Evaluation, ::testing::ValuesIn(EvalRows), [](const auto& Info) {
    return OptionsName(Info.param.Opts) + "row" + std::to_string(Info.index);
});

TEST_F(EngineTest, UnknownNameShowsTheErrorAndReplaysNothing)
{
    int Errors = 0;
    Engine.SetOnError([&](TObject*) { ++Errors; });
    PressKeys(Engine, u"7 M+"_qs);
    EXPECT_EQ(Engine.EvaluateStr(u"2 madd foo"_qs), 0);
    EXPECT_EQ(Engine.GetDisplayStr(), u"Error!"_qs);
    EXPECT_EQ(HistoryLines(Engine), QStringList{u"- - - - ERROR - - - -"_qs});
    EXPECT_EQ(Engine.Memory(), 7);
    EXPECT_EQ(Errors, 1);
}

TEST_F(EngineTest, UnknownNameWithIgnoreErrorOnlyClears)
{
    Engine.SetIgnoreError(true);
    PressKeys(Engine, u"7 +"_qs);
    EXPECT_EQ(Engine.EvaluateStr(u"foo"_qs), 0);
    EXPECT_EQ(Engine.GetDisplayStr(), u"0"_qs);
    EXPECT_TRUE(Engine.GetLastError().isEmpty());
    EXPECT_TRUE(HistoryLines(Engine).isEmpty());
}

TEST_F(EngineTest, EvaluationWritesTheLinesOfItsKeysAndCanBeContinued)
{
    EXPECT_EQ(Engine.EvaluateStr(u"2+3"_qs), 5);
    EXPECT_EQ(HistoryLines(Engine),
              (QStringList{u"2.0000"_qs, u"+"_qs, u"3.0000"_qs, u"="_qs, u"5.0000"_qs}));
    PressKeys(Engine, u"* 2 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"10.0000"_qs);
}

// Every keyword presses the key, with the toggles, whose line it names: the line written when a
// prefix function is pressed (nothing follows it, and IgnoreError drops the missing operand).
TEST_F(EngineTest, EachKeywordPressesTheKeyItNames)
{
    static const std::pair<const char16_t*, const char16_t*> Keywords[] = {
        {u"sin", u"sin"},
        {u"arcsin", u"arcsin"},
        {u"invsin", u"arcsin"},
        {u"sinh", u"sinh"},
        {u"hypsin", u"sinh"},
        {u"arsinh", u"arsinh"},
        {u"invhypsin", u"arsinh"},
        {u"hypinvsin", u"arsinh"},
        {u"cos", u"cos"},
        {u"arccos", u"arccos"},
        {u"invcos", u"arccos"},
        {u"cosh", u"cosh"},
        {u"hypcos", u"cosh"},
        {u"arcosh", u"arcosh"},
        {u"invhypcos", u"arcosh"},
        {u"hypinvcos", u"arcosh"},
        {u"tan", u"tan"},
        {u"arctan", u"arctan"},
        {u"invtan", u"arctan"},
        {u"tanh", u"tanh"},
        {u"hyptan", u"tanh"},
        {u"artanh", u"artanh"},
        {u"invhyptan", u"artanh"},
        {u"hypinvtan", u"artanh"},
        {u"log", u"log"},
        {u"ln", u"ln"},
        {u"exp", u"e^x"},
        {u"lg2", u"log2"},
        {u"sqrt", u"sqrt"},
        {u"abs", u"abs"},
        {u"floor", u"floor"},
        {u"ceil", u"ceiling"},
        {u"ceiling", u"ceiling"},
        {u"sgn", u"sign"},
        {u"sign", u"sign"},
        {u"gamma", u"gamma"},
        {u"lngamma", u"ln gamma"},
        {u"mc", u"MC"},
        {u"mr", u"MR"},
        {u"madd", u"M+"},
        {u"msub", u"M-"},
    };
    Engine.SetIgnoreError(true);
    for (const auto& [Keyword, Line] : Keywords) {
        const QString Text = QString::fromUtf16(Keyword);
        SCOPED_TRACE(Text.toStdString());
        Engine.EvaluateStr(Text);
        ASSERT_GT(Engine.HistoryLength(), 0);
        EXPECT_EQ(Engine.GetHistoryEntry(0), QString::fromUtf16(Line));
        EXPECT_FALSE(Engine.IsInv() || Engine.IsHyp()) << "the toggles are left on";
    }
}

TEST_F(EngineTest, EvaluationUsesTheLinkedFormattersSeparatorsAndCurrency)
{
    TQorFloatFormatter Formatter;
    Formatter.CustomSettings()->SetUseRegional(false);
    Formatter.CustomSettings()->SetDecimalSeparator(u',');
    Formatter.CustomSettings()->SetThousandSeparator(u' ');
    Formatter.CustomSettings()->SetCurrencyString(u"EUR"_qs);
    Engine.SetFormatter(&Formatter);
    Engine.SetVariable(0, 1.5L);
    // The blank thousand separator is a blank to the encoder; the variable is written with
    // the formatter's decimal separator so that it reads back.
    EXPECT_EQ(Engine.EvaluateStr(u"eur 2,5 + var0"_qs), 4);
    EXPECT_EQ(Engine.SimpleEvaluateStr(u"Eur2,5*2"_qs), 5);
    Engine.SetFormatter(nullptr);
}

TEST_F(EngineTest, VariablesOutsideTheTenAreNeitherReadNorWritten)
{
    Engine.SetVariable(10, 4);
    Engine.SetVariable(-1, 4);
    EXPECT_EQ(Engine.GetVariable(10), 0);
    EXPECT_EQ(Engine.GetVariable(-1), 0);
    for (int I = 0; I < 10; ++I)
        EXPECT_EQ(Engine.Variable(I), 0) << I;
}

TEST_F(EngineTest, EvaluationKeepsMemoryVariablesAndSettings)
{
    Engine.SetMemory(3);
    Engine.SetAngleMode(amDegrees);
    Engine.EvaluateStr(u"1+1"_qs);
    EXPECT_EQ(Engine.Memory(), 3);
    EXPECT_EQ(Engine.AngleMode(), amDegrees);
}

} // namespace
