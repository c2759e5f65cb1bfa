// Binary operators, signs, precedence, brackets, the result keys and percent, typed key by key.
#include "EngineDriver.h"
#include "Qor.Platform.Exceptions.h"

#include <cmath>

namespace {

enum Options : unsigned {
    Default = 0,
    NoPrecedence = 1,
    Ignore = 2,    // IgnoreError
    BinaryPct = 4, // BinaryPercent
};

void Configure(TQorCalcEngine& Engine, unsigned Opts)
{
    Engine.SetPrecedence((Opts & NoPrecedence) == 0);
    Engine.SetIgnoreError((Opts & Ignore) != 0);
    Engine.SetBinaryPercent((Opts & BinaryPct) != 0);
}

std::string OptionsName(unsigned Opts)
{
    std::string Name;
    if (Opts & NoPrecedence)
        Name += "noprec_";
    if (Opts & Ignore)
        Name += "ignore_";
    if (Opts & BinaryPct)
        Name += "binpct_";
    return Name;
}

// History lines written as one text separated by " | ".
QStringList Lines(const char16_t* Joined)
{
    return QString::fromUtf16(Joined).split(u" | "_qs, Qt::SkipEmptyParts);
}

struct CalcRow {
    const char16_t* Keys;
    unsigned Opts;
    const char16_t* Display;
    const char16_t* Error = u"";       // GetLastError afterwards
    const char16_t* History = nullptr; // checked when given
};

class Calculation : public EngineTest, public ::testing::WithParamInterface<CalcRow> {};

TEST_P(Calculation, GivesTheDisplayErrorAndHistory)
{
    const CalcRow& Row = GetParam();
    Configure(Engine, Row.Opts);
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    EXPECT_EQ(Engine.GetLastError(), QString::fromUtf16(Row.Error));
    if (Row.History != nullptr) {
        EXPECT_EQ(HistoryLines(Engine), Lines(Row.History));
    }
}

constexpr const char16_t* ErrorLine = u"- - - - ERROR - - - -";

const CalcRow CalcRows[] = {
    // Precedence on and off.
    {u"2 + 3 * 4 =", Default, u"14.0000"},
    {u"2 + 3 * 4 =", NoPrecedence, u"20.0000"},
    {u"2 + 3 * 4 - 5 =", Default, u"9.0000"},
    {u"2 + 3 * 4 - 5 =", NoPrecedence, u"15.0000"},
    {u"2 * 3 ^ 2 =", Default, u"18.0000"},
    {u"2 * 3 ^ 2 =", NoPrecedence, u"36.0000"},
    {u"2 ^ 3 ^ 2 =", Default, u"64.0000"},
    {u"2 ^ 3 ^ 2 =", NoPrecedence, u"64.0000"},
    {u"8 - 2 - 1 =", Default, u"5.0000"},
    {u"8 / 2 / 2 =", Default, u"2.0000"},
    {u"2 + 3 * ( 4 - 1 ) =", Default, u"11.0000"},
    {u"2 + 3 * ( 4 - 1 ) =", NoPrecedence, u"15.0000"},
    {u"2 * ( 3 + 4 ) =", NoPrecedence, u"14.0000"},
    // Signs.
    {u"- 5 + 2 =", Default, u"-3.0000"},
    {u"2 * - 3 =", Default, u"-6.0000"},
    {u"2 * - - 3 =", Default, u"6.0000"},
    {u"2 ^ - 1 =", Default, u"0.5000"},
    {u"1.5 E - 3 * 1000 =", Default, u"1.5000"},
    {u"( 2 ) - 1 =", Default, u"1.0000"},
    // The message stays until AllClear.
    {u"1 / 0 = - 5 =", Default, u"-5.0000", u"Division by Zero"},
    // Brackets.
    {u"- ( 2 + 3 ) =", Default, u"-5.0000", u"",
     u"-1.0000 | * | ( | 2.0000 | + | 3.0000 | ) | = | -5.0000"},
    {u"2 * - ( 3 + 1 ) =", Default, u"-8.0000"},
    {u"2 ( 3 + 4 ) =", Default, u"7.0000"},
    {u"( 2 + 3 =", Default, u"5.0000"},
    {u"2 + 3 )", Default, u"5.0000"},
    {u"2 + 3 ) * 4 =", Default, u"20.0000"},
    {u"2 + 3 ) ) =", Default, u"5.0000"},
    {u"( ( 1 + 2 ) * ( 3 + 4 ) ) =", Default, u"21.0000"},
    // An open bracket is closed by the result key; here "+" then lacks its right operand.
    {u"5 + ( =", Default, u"Error!", u"Invalid Equation"},
    {u") =", Default, u"0", u"", u") | = | 0"},
    // The result keys.
    {u"2 + 3 = =", Default, u"5.0000", u"", u"2.0000 | + | 3.0000 | = | 5.0000 | = | 5.0000"},
    {u"2 + 3 = * 2 =", Default, u"10.0000"},
    {u"2 + 3 = 7 =", Default, u"7.0000"},
    {u"2 + 3 res", Default, u"5.0000", u"", u"2.0000 | + | 3.0000"},
    {u"=", Default, u"0", u"", u"= | 0"},
    // Missing operands.
    {u"2 + =", Default, u"Error!", u"Invalid Equation", u"- - - - ERROR - - - - | = | Error!"},
    {u"2 + =", Ignore, u"2.0000"},
    {u"5 + * 3 =", Default, u"Error!", u"Invalid Equation"},
    {u"5 + * 3 =", Ignore, u"15.0000"},
    {u"5 + * 3 =", NoPrecedence, u"Error!", u"Invalid Equation"},
    {u"5 + * 3 =", NoPrecedence | Ignore, u"15.0000"},
    // A root without its left operand is dropped in every mode.
    {u"inv ^ 3 =", Default, u"3.0000"},
    // Division by zero, also with IgnoreError.
    {u"1 / 0 =", Default, u"Error!", u"Division by Zero", u"- - - - ERROR - - - - | = | Error!"},
    {u"1 / 0 =", Ignore, u"Error!", u"Division by Zero"},
    {u"1 / 0 +", Default, u"0", u"Division by Zero", u"- - - - ERROR - - - - | +"},
    {u"1 / 0 + 5 =", Default, u"Error!", u"Invalid Equation"},
    {u"0 / 5 =", Default, u"0.0000"},
    // Powers and roots in double precision.
    {u"27 inv ^ 3 =", Default, u"3.0000", u"", u"27.0000 | x ^ 1/y | 3.0000 | = | 3.0000"},
    {u"8 inv ^ 0 =", Default, u"Error!", u"Floating point division by zero"},
    {u"1 E 400 inv ^ 0 =", Default, u"Error!", u"Floating point division by zero"},
    {u"1 E 400 inv ^ 2 =", Default, u"Error!", u"Floating point overflow"},
    {u"0 ^ - 1 =", Default, u"Error!", u"Cannot Raise 0 to a Negative Power"},
    {u"- 8 ^ 0.5 =", Default, u"Error!", u"Invalid XtoY"},
    {u"- 8 ^ 3 =", Default, u"-512.0000", u"", u"-8.0000 | x ^ y | 3.0000 | = | -512.0000"},
    {u"2 ^ 1024 =", Default, u"Error!", u"Floating point overflow"},
    // The operands of a power are rounded to double precision first.
    {u"1 E 400 ^ 1 =", Default, u"Error!", u"Floating point overflow"},
    {u"1 E 4000 * 1 E 4000 =", Default, u"Error!", u"Floating point overflow"},
    {u"1 E 4000 + 1 E 4000 =", Default, u"2.0000E+4000"},
    // A typed number beyond the range is an overflow, as a result beyond it is; one below the
    // range is 0.
    {u"1 E 99999 =", Default, u"Error!", u"Floating point overflow",
     u"- - - - ERROR - - - - | = | Error!"},
    {u"1 E 99999 +", Default, u"Error!", u"Floating point overflow"},
    {u"( 1 E 5000 )", Default, u"0", u"Floating point overflow"},
    {u"200 + 1 E 5000 %", Default, u"Error!", u"Floating point overflow"},
    {u"1 E - 99999 =", Default, u"0.0000"},
    // Percent of a value: the pending operator stays and takes the share.
    {u"200 + 10 %", Default, u"20.0000", u"", u"200.0000 | + | 10 | %"},
    {u"200 + 10 % =", Default, u"220.0000"},
    {u"200 - 10 % =", Default, u"180.0000"},
    {u"200 * 10 % =", Default, u"4000.0000"},
    {u"50 %", Default, u"0.0000"},
    {u"200 + %", Default, u"0.0000", u"", u"200.0000 | + | %"},
    {u"1 E 4000 + 1 E 4000 %", Default, u"Error!", u"Floating point overflow"},
    // Binary percent.
    {u"200 % 10 =", BinaryPct, u"20.0000", u"", u"200.0000 | % | 10.0000 | = | 20.0000"},
    {u"5 + 200 % 10 =", BinaryPct, u"25.0000"},
    {u"2 ^ 3 % 50 =", BinaryPct, u"4.0000"},
    {u"200 % =", BinaryPct, u"Error!", u"Invalid Equation"},
    {u"200 % =", BinaryPct | Ignore, u"200.0000"},
    // After binary percent a minus is an operator.
    {u"200 % - 10 =", BinaryPct, u"Error!", u"Invalid Equation"},
};

INSTANTIATE_TEST_SUITE_P(Keys, Calculation, ::testing::ValuesIn(CalcRows), [](const auto& Info) {
    return OptionsName(Info.param.Opts) + KeysName(QString::fromUtf16(Info.param.Keys));
});

TEST_F(EngineTest, SumsBeyondTheDoubleRangeStayInExtended)
{
    PressKeys(Engine, u"1 E 4000 + 1 E 4000 ="_qs);
    EXPECT_EQ(Engine.AsFloat(), 2e4000L);
}

TEST_F(EngineTest, PowersAreComputedInDoublePrecision)
{
    PressKeys(Engine, u"2 ^ 0.5 ="_qs);
    const Extended Root = Engine.AsFloat();
    EXPECT_EQ(Root, static_cast<Extended>(static_cast<double>(Root)));
    EXPECT_NE(Root, std::sqrt(2.0L));
    EXPECT_NEAR(static_cast<double>(Root), std::sqrt(2.0), 1e-15);
}

TEST_F(EngineTest, RootsUseTheReciprocalOfTheIndex)
{
    PressKeys(Engine, u"8 inv ^ 3 ="_qs);
    EXPECT_NEAR(static_cast<double>(Engine.AsFloat()), 2.0, 1e-15);
    EXPECT_FALSE(Engine.IsInv()) << "the power key switches Inv off";
}

// ---- Binary percent switched off while "%" waits ----

TEST_F(EngineTest, PendingPercentSwitchedToUnaryReplacesTheRightOperand)
{
    Engine.SetBinaryPercent(true);
    PressKeys(Engine, u"5 + 200 % 10"_qs);
    Engine.SetBinaryPercent(false);
    // "%" now leaves the share 20 on top of 200; then "+" adds them.
    PressKeys(Engine, u"="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"220.0000"_qs);
}

// Opens the function-code test to a check of the "%" entry.
class CodeProbe : public TQorCalcEngine {
public:
    using TQorCalcEngine::IsFunctionCode;
};

TEST(BinaryPercentSwitch, PercentIsAFunctionCodeExactlyWhilePercentIsNotBinary)
{
    CodeProbe Engine;
    EXPECT_TRUE(Engine.IsFunctionCode(u'%'));
    // Writing the same value twice must not toggle the entry a second time.
    for (const bool Binary : {true, true, false, false, true, false}) {
        Engine.SetBinaryPercent(Binary);
        EXPECT_EQ(Engine.IsFunctionCode(u'%'), !Binary) << "binary " << Binary;
        EXPECT_TRUE(Engine.IsFunctionCode(u'A')) << "the code before it stays";
    }
}

// ---- What each key does right after an error ----

struct AfterErrorRow {
    const char16_t* Keys;
    const char16_t* Display;
    const char16_t* Added;  // history lines after the three of the error
    bool KeepsError = true; // GetLastError still holds the message
};

class AfterError : public EngineTest, public ::testing::WithParamInterface<AfterErrorRow> {
protected:
    void SetUp() override
    {
        PressKeys(Engine, u"1 / 0 ="_qs);
        ASSERT_EQ(Engine.GetDisplayStr(), u"Error!"_qs);
        ASSERT_EQ(HistoryLines(Engine),
                  (QStringList{QString::fromUtf16(ErrorLine), u"="_qs, u"Error!"_qs}));
    }
};

TEST_P(AfterError, KeyActsOnTheClearedEngine)
{
    const AfterErrorRow& Row = GetParam();
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    QStringList Expected;
    if (Row.KeepsError)
        Expected = QStringList{QString::fromUtf16(ErrorLine), u"="_qs, u"Error!"_qs};
    Expected += Lines(Row.Added);
    EXPECT_EQ(HistoryLines(Engine), Expected);
    EXPECT_EQ(Engine.GetLastError(), Row.KeepsError ? u"Division by Zero"_qs : QString());
}

const AfterErrorRow AfterErrorRows[] = {
    {u"7", u"7", u""},
    {u".", u"0.", u""},
    {u",", u"", u""},
    {u"<", u"Error!", u""},
    {u"E", u"E", u""},
    {u"inv", u"Error!", u""},
    // Nothing is left, so "+" and "-" are signs.
    {u"-", u"-", u""},
    {u"+", u"+", u""},
    {u"*", u"0", u"*"},
    {u"^", u"0", u"x ^ y"},
    {u"(", u"0", u"("},
    {u")", u"0", u")"},
    {u"=", u"Error!", u"= | Error!"},
    {u"res", u"Error!", u""},
    {u"%", u"0.0000", u"%"},
    {u"C", u"0", u""},
    {u"AC", u"0", u"", false},
    {u"M+", u"Error!", u"M+"},
    {u"MR", u"0.0000", u"MR"},
    {u"pi", u"3.1416", u"3.1416"},
    // A digit starts a new calculation; the history goes on.
    {u"7 =", u"7.0000", u"7.0000 | = | 7.0000"},
    {u"inv ^", u"0", u"x ^ 1/y"},
    {u"M-", u"Error!", u"M-"},
    {u"MC", u"Error!", u"MC"},
    {u"paper", u"Error!", u"- - - - - - - - - - -"},
    {u"+/-", u"0.0000", u"+/-"},
    {u"sin", u"0", u"sin"},
    {u"1/x", u"0.0000", u"1/x"},
    {u"sqr", u"0.0000", u"x^2"},
};

INSTANTIATE_TEST_SUITE_P(Keys, AfterError, ::testing::ValuesIn(AfterErrorRows),
                         [](const auto& Info) {
                             return KeysName(QString::fromUtf16(Info.param.Keys));
                         });

// "* 3 =" after the error is itself an error: its lines replace everything before.
TEST_F(EngineTest, AnOperatorAfterAnErrorWaitsWithoutALeftOperand)
{
    PressKeys(Engine, u"1 / 0 = * 3 ="_qs);
    EXPECT_EQ(Engine.GetLastError(), u"Invalid Equation"_qs);
    EXPECT_EQ(HistoryLines(Engine),
              (QStringList{QString::fromUtf16(ErrorLine), u"="_qs, u"Error!"_qs}));
}

// ---- Function codes waiting on the operator stack ----

// A prefix sine in degrees whose value slot counts its calls and fails on large arguments.
class PrefixSineEngine : public TQorCalcEngine {
public:
    PrefixSineEngine() { SetAngleMode(amDegrees); }
    void PressSine() { DoSin(); }
    int Applied = 0;

protected:
    Extended CalcSin(Extended X) override
    {
        ++Applied;
        if (X > 1000)
            throw EMathError(u"Too large"_qs);
        return TQorCalcEngine::CalcSin(X);
    }
};

struct FunctionRow {
    const char16_t* Before; // keys before the sine key
    const char16_t* After;  // keys after it
    unsigned Opts;
    const char16_t* Display;
    const char16_t* Error = u"";
};

class FunctionCode : public ::testing::TestWithParam<FunctionRow> {
protected:
    KnownRegionalSettings Regional;
    PrefixSineEngine Engine;
};

TEST_P(FunctionCode, IsAppliedToTheTopOperandBeforeAnyOperatorAbove)
{
    const FunctionRow& Row = GetParam();
    Configure(Engine, Row.Opts);
    PressKeys(Engine, QString::fromUtf16(Row.Before));
    Engine.PressSine();
    PressKeys(Engine, QString::fromUtf16(Row.After));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    EXPECT_EQ(Engine.GetLastError(), QString::fromUtf16(Row.Error));
}

const FunctionRow FunctionRows[] = {
    {u"", u"30 + 1 =", Default, u"1.5000"},
    {u"", u"30 + 1 =", NoPrecedence, u"1.5000"},
    // Applied before "*" goes on top: sin 30 * 2, not sin 60.
    {u"", u"30 * 2 =", Default, u"1.0000"},
    {u"", u"30 ^ 2 =", Default, u"0.2500"},
    {u"2 *", u"30 =", Default, u"1.0000"},
    {u"", u"( 20 + 10 ) =", Default, u"0.5000"},
    {u"", u"=", Default, u"Error!", u"Invalid Equation"},
    {u"", u"=", Ignore, u"0"},
    {u"", u"2000 =", Default, u"Error!", u"Too large"},
    {u"", u"2000 + 1 =", Default, u"Error!", u"Invalid Equation"},
};

INSTANTIATE_TEST_SUITE_P(Keys, FunctionCode, ::testing::ValuesIn(FunctionRows),
                         [](const auto& Info) {
                             return OptionsName(Info.param.Opts) +
                                    KeysName(QString::fromUtf16(Info.param.Before) + u" sin "_qs +
                                             QString::fromUtf16(Info.param.After));
                         });

TEST(PendingPercent, IsNeverHandedToAFunction)
{
    KnownRegionalSettings Regional;
    PrefixSineEngine Engine;
    Engine.SetBinaryPercent(true);
    PressKeys(Engine, u"200 % 10"_qs);
    Engine.SetBinaryPercent(false);
    PressKeys(Engine, u"="_qs);
    EXPECT_EQ(Engine.Applied, 0);
    EXPECT_EQ(Engine.GetDisplayStr(), u"20.0000"_qs);
}

} // namespace
