// Function keys in prefix and postfix mode, the toggles, the sign change, rounding and the angle
// modes, typed key by key.
#include "EngineDriver.h"

namespace {

enum Options : unsigned {
    Prefix = 0,
    Postfix = 1,
    Degrees = 2,
    Grads = 4,
    Ignore = 8, // IgnoreError
};

void Configure(TQorCalcEngine& Engine, unsigned Opts)
{
    Engine.SetPrefixFunctions((Opts & Postfix) == 0);
    Engine.SetIgnoreError((Opts & Ignore) != 0);
    if (Opts & Degrees)
        Engine.SetAngleMode(amDegrees);
    if (Opts & Grads)
        Engine.SetAngleMode(amGradiants);
}

std::string OptionsName(unsigned Opts)
{
    std::string Name = (Opts & Postfix) ? "post_" : "pre_";
    if (Opts & Degrees)
        Name += "deg_";
    if (Opts & Grads)
        Name += "gra_";
    if (Opts & Ignore)
        Name += "ignore_";
    return Name;
}

QStringList Lines(const char16_t* Joined)
{
    return QString::fromUtf16(Joined).split(u" | "_qs, Qt::SkipEmptyParts);
}

constexpr const char16_t* Invalid = u"Invalid Value";
constexpr const char16_t* NotDefined = u"Not Defined for that Value";
constexpr const char16_t* Overflow = u"Floating point overflow";

struct FunctionRow {
    const char16_t* Keys;
    unsigned Opts;
    const char16_t* Display;
    const char16_t* Error = u"";
    const char16_t* History = nullptr; // checked when given; "ERR" is the error line
};

class FunctionKeys : public EngineTest, public ::testing::WithParamInterface<FunctionRow> {};

TEST_P(FunctionKeys, GiveTheDisplayErrorAndHistory)
{
    const FunctionRow& Row = GetParam();
    Configure(Engine, Row.Opts);
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    EXPECT_EQ(Engine.GetLastError(), QString::fromUtf16(Row.Error));
    if (Row.History != nullptr) {
        QStringList Expected = Lines(Row.History);
        Expected.replaceInStrings(u"ERR"_qs, u"- - - - ERROR - - - -"_qs);
        EXPECT_EQ(HistoryLines(Engine), Expected);
    }
    // Every function, failed or not, leaves both toggles off once a key has applied it.
    EXPECT_FALSE(Engine.IsInv());
    EXPECT_FALSE(Engine.IsHyp());
}

const FunctionRow FunctionRows[] = {
    // Prefix mode: the key waits for its argument, the number typed before it is discarded.
    {u"sin 0 =", Prefix, u"0.0000"},
    {u"sin 30 =", Degrees, u"0.5000"},
    {u"cos 60 =", Degrees, u"0.5000"},
    {u"5 sin 30 + 1 =", Degrees, u"1.5000", u"", u"sin | 30.0000 | + | 1.0000 | = | 1.5000"},
    {u"sin ( 20 + 10 ) =", Degrees, u"0.5000"},
    {u"2 * sin 30 =", Degrees, u"1.0000"},
    // The waiting code stands for the toggles, which the typed argument has switched off.
    {u"inv sin 0.5 =", Prefix, u"0.5236", u"", u"arcsin | 0.5000 | = | 0.5236"},
    {u"inv cos 0.5 =", Degrees, u"60.0000"},
    {u"inv tan 1 =", Degrees, u"45.0000"},
    {u"hyp sin 1 =", Prefix, u"1.1752", u"", u"sinh | 1.0000 | = | 1.1752"},
    {u"hyp cos 1 =", Prefix, u"1.5431"},
    {u"hyp tan 1 =", Prefix, u"0.7616"},
    {u"inv hyp sin 1 =", Prefix, u"0.8814", u"", u"arsinh | 1.0000 | = | 0.8814"},
    {u"inv hyp cos 2 =", Prefix, u"1.3170"},
    {u"inv hyp tan 0.5 =", Prefix, u"0.5493"},
    {u"sin 100 =", Grads, u"1.0000"},
    {u"inv sin 1 =", Grads, u"100.0000"},
    {u"cos 200 =", Grads, u"-1.0000"},
    // Hyp means nothing to the logarithms.
    {u"hyp log 100 =", Prefix, u"2.0000", u"", u"log | 100.0000 | = | 2.0000"},
    {u"log 1000 =", Prefix, u"3.0000"},
    {u"inv log 2 =", Prefix, u"100.0000", u"", u"10^x | 2.0000 | = | 100.0000"},
    {u"lg2 8 =", Prefix, u"3.0000"},
    {u"inv lg2 10 =", Prefix, u"1024.0000", u"", u"2^x | 10.0000 | = | 1024.0000"},
    {u"ln 1 =", Prefix, u"0.0000"},
    {u"inv ln 1 =", Prefix, u"2.7183", u"", u"e^x | 1.0000 | = | 2.7183"},
    {u"sqrt 16 =", Prefix, u"4.0000", u"", u"sqrt | 16.0000 | = | 4.0000"},
    {u"inv sqrt 3 =", Prefix, u"9.0000", u"", u"x^2 | 3.0000 | = | 9.0000"},
    {u"abs 3 +/- =", Prefix, u"3.0000", u"", u"abs | -3.0000 | = | 3.0000"},
    {u"sgn 3 +/- =", Prefix, u"-1.0000"},
    {u"sgn 0 =", Prefix, u"0.0000"},
    {u"floor 2.5 +/- =", Prefix, u"-3.0000"},
    {u"ceil 2.5 =", Prefix, u"3.0000"},
    // Within the relative tolerance of an integer.
    {u"floor 2.000000000000000001 +/- =", Prefix, u"-2.0000"},
    {u"ceil 2.000000000000000001 =", Prefix, u"2.0000"},
    {u"gamma 5 =", Prefix, u"24.0000"},
    {u"gamma 0.5 +/- =", Prefix, u"-3.5449"},
    {u"lngamma 10 =", Prefix, u"12.8018"},
    // Prefix errors, raised when the code is applied.
    {u"inv sin 2 =", Prefix, u"Error!", Invalid, u"ERR | = | Error!"},
    {u"inv cos 2 =", Prefix, u"Error!", Invalid},
    {u"inv hyp tan 1 =", Prefix, u"Error!", NotDefined},
    {u"inv hyp cos 0.5 =", Prefix, u"Error!", NotDefined},
    {u"tan 90 =", Degrees, u"Error!", u"Division by Zero"},
    {u"log 0 =", Prefix, u"Error!", u"Value must be > 0"},
    {u"lg2 1 +/- =", Prefix, u"Error!", u"Value must be > 0"},
    {u"ln 0 =", Prefix, u"Error!", u"Floating point division by zero"},
    {u"ln 1 +/- =", Prefix, u"Error!", u"Invalid floating point operation"},
    {u"inv ln 12000 =", Prefix, u"Error!", Overflow},
    {u"gamma 2 +/- =", Prefix, u"Error!", NotDefined},
    {u"gamma 0 =", Prefix, u"Error!", NotDefined},
    // Gamma in Extended: beyond the double range, up to about 1755.
    {u"gamma 172 =", Prefix, u"1.2410E+309"},
    {u"gamma 15 =", Prefix, u"87178291200.0000"},
    {u"gamma 1756 =", Prefix, u"Error!", Overflow},
    {u"floor 1 E 19 =", Prefix, u"Error!", u"Invalid floating point operation"},
    // tanh is bounded and asinh odd: no error far out.
    {u"hyp tan 20000 =", Prefix, u"1.0000"},
    {u"inv hyp sin 10000000000 +/- =", Prefix, u"-23.7190"},
    // The square root of a negative value is 0, or an error with IgnoreError.
    {u"sqrt 4 +/- =", Prefix, u"0.0000"},
    {u"sqrt 4 +/- =", Ignore, u"Error!", u"Square Root of Negative"},
    // A code without an operand to apply it to.
    {u"sin =", Prefix, u"Error!", u"Invalid Equation"},

    // Postfix mode: the key applies at once.
    {u"30 sin", Degrees | Postfix, u"0.5000", u"", u"30.0000 | sin"},
    {u"cos", Postfix, u"1.0000", u"", u"cos"},
    {u"log", Postfix, u"0.0000", u"", u"log"},
    {u"1/x", Postfix, u"0.0000", u"", u"1/x"},
    {u"1/x", Postfix | Ignore, u"Error!", u"Division by Zero", u"ERR | 1/x"},
    {u"0 1/x", Postfix | Ignore, u"Error!", u"Division by Zero"},
    {u"4 1/x", Postfix, u"0.2500", u"", u"4.0000 | 1/x"},
    // The result goes above its argument: 2 * pi * cos pi, not 2 * cos pi.
    {u"2 * pi cos =", Postfix, u"-3.1416"},
    // The square replaces its argument: 2 * pi squared.
    {u"2 * pi sqr =", Postfix, u"19.7392"},
    {u"2 + 3 sqr =", Postfix, u"11.0000"},
    {u"3 sqr", Postfix, u"9.0000", u"", u"3.0000 | x^2"},
    {u"3 inv sqrt", Postfix, u"9.0000", u"", u"3.0000 | x^2"},
    {u"3 inv sqr", Postfix, u"1.7321", u"", u"3.0000 | sqrt"},
    {u"9 sqrt", Postfix, u"3.0000", u"", u"9.0000 | sqrt"},
    {u"4 +/- sqrt", Postfix, u"0.0000"},
    {u"4 +/- sqrt", Postfix | Ignore, u"Error!", u"Square Root of Negative", u"sqrt | ERR"},
    {u"4 +/- = sqrt", Postfix | Ignore, u"Error!", u"Square Root of Negative", u"sqrt | ERR"},
    {u"2 inv sin", Postfix, u"Error!", Invalid, u"ERR"},
    {u"2 +/- gamma", Postfix, u"Error!", NotDefined, u"ERR | gamma"},
    {u"5 gamma", Postfix, u"24.0000", u"", u"5.0000 | gamma"},
    {u"2.5 floor", Postfix, u"2.0000", u"", u"2.5000 | floor"},
    {u"2.345 round2", Postfix, u"2.3500", u"", u"2.3450 | round 2"},
    {u"2.5 +/- round0", Postfix, u"-3.0000", u"", u"-2.5000 | round"},
    // Rounding is immediate in prefix mode too.
    {u"2.345 round2", Prefix, u"2.3500", u"", u"2.3450 | round 2"},
    {u"round2", Prefix, u"0.0000", u"", u"round 2"},
    {u"1024 inv lg2", Postfix, u"1.7977E+308", u"", u"1024.0000 | 2^x"},
    {u"16384 inv lg2", Postfix, u"Error!", Overflow, u"ERR"},
    {u"5000 inv log", Postfix, u"Error!", Overflow},
    {u"1 E 4000 sqr", Postfix, u"Error!", Overflow, u"ERR | x^2"},
    // A typed argument beyond the range is an overflow, not 0.
    {u"1 E 5000 sqr", Postfix, u"Error!", Overflow, u"ERR | x^2"},
    {u"1 E 5000 sqrt", Postfix, u"Error!", Overflow, u"sqrt | ERR"},
    {u"1 E 5000 cos", Postfix, u"Error!", Overflow, u"ERR"},

    // The sign change while typing edits the number or its exponent.
    {u"12 +/-", Prefix, u"-12", u"", u""},
    {u"12 +/- +/-", Prefix, u"12"},
    {u"0 +/-", Prefix, u"-"},
    {u"1.5 E 3 +/-", Prefix, u"1.5E-3"},
    {u"1.5 E 3 +/- +/-", Prefix, u"1.5E3"},
    {u"12 E +/-", Prefix, u"12E-"},
    // An exponent beyond the integers is read as the nearest one; negating the most negative
    // one must not overflow.
    {u"1 E 2147483648 +/-", Prefix, u"1E-2147483647"},
    {u"1 E - 2147483649 +/-", Prefix, u"1E2147483648"},
    // A number out of range is kept as typed, not collapsed to "0".
    {u"1 E 5000", Prefix, u"1E5000"},
    {u"0 0 E 5", Prefix, u"0E5"},
    {u"1.5 E 3 +/- =", Prefix, u"0.0015"},
    // On a result it pushes the negated value.
    {u"5 = +/-", Prefix, u"-5.0000", u"", u"5.0000 | = | 5.0000 | +/-"},
    {u"5 = +/- =", Prefix, u"-5.0000"},
    {u"+/-", Prefix, u"0.0000", u"", u"+/-"},
};

INSTANTIATE_TEST_SUITE_P(Keys, FunctionKeys, ::testing::ValuesIn(FunctionRows),
                         [](const auto& Info) {
                             return OptionsName(Info.param.Opts) +
                                    KeysName(QString::fromUtf16(Info.param.Keys)) + "_" +
                                    std::to_string(Info.index);
                         });

// ---- Toggles ----

struct ToggleEvents {
    QStringList Seen;
    void Attach(TQorCalcEngine& Engine)
    {
        Engine.SetOnSetToggles([this](TObject*) { Seen << u"set"_qs; });
        Engine.SetOnClearToggles([this](TObject*) { Seen << u"clear"_qs; });
    }
};

TEST_F(EngineTest, PrefixTrigonometryKeepsTheTogglesUntilTheArgumentIsTyped)
{
    ToggleEvents Events;
    Events.Attach(Engine);
    PressKeys(Engine, u"inv hyp sin"_qs);
    EXPECT_TRUE(Engine.IsInv());
    EXPECT_TRUE(Engine.IsHyp());
    PressKeys(Engine, u"1"_qs);
    EXPECT_FALSE(Engine.IsInv());
    EXPECT_FALSE(Engine.IsHyp());
    // The code sets the toggles again silently, and the slot clears them with one event.
    PressKeys(Engine, u"="_qs);
    EXPECT_EQ(Events.Seen, (QStringList{u"set"_qs, u"set"_qs, u"clear"_qs, u"clear"_qs}));
    EXPECT_EQ(Engine.GetDisplayStr(), u"0.8814"_qs);
}

TEST_F(EngineTest, PrefixAbsoluteValueClearsTheTogglesAtOnce)
{
    PressKeys(Engine, u"inv abs"_qs);
    EXPECT_FALSE(Engine.IsInv());
}

TEST_F(EngineTest, SquareWithoutInvLeavesHypOn)
{
    Engine.SetPrefixFunctions(false);
    PressKeys(Engine, u"3 hyp sqr"_qs);
    EXPECT_TRUE(Engine.IsHyp());
    EXPECT_EQ(Engine.GetDisplayStr(), u"9.0000"_qs);
}

TEST_F(EngineTest, SignChangeAndConstantsLeaveTheTogglesOn)
{
    PressKeys(Engine, u"5 inv +/- pi"_qs);
    EXPECT_TRUE(Engine.IsInv());
}

// ---- Angle modes ----

TEST_F(EngineTest, ToggleAngleModeCyclesWithOrWithoutGrads)
{
    int Changes = 0;
    Engine.SetOnAngleModeChange([&](TObject*) { ++Changes; });
    ASSERT_EQ(Engine.AngleMode(), amRadians);
    PressKeys(Engine, u"mode"_qs);
    EXPECT_EQ(Engine.AngleMode(), amDegrees);
    PressKeys(Engine, u"mode"_qs);
    EXPECT_EQ(Engine.AngleMode(), amRadians);
    Engine.SetGradMode(true);
    PressKeys(Engine, u"mode"_qs);
    EXPECT_EQ(Engine.AngleMode(), amGradiants);
    // Switching grads off leaves an engine in grads where it is.
    Engine.SetGradMode(false);
    EXPECT_EQ(Engine.AngleMode(), amGradiants);
    PressKeys(Engine, u"mode"_qs);
    EXPECT_EQ(Engine.AngleMode(), amDegrees);
    EXPECT_EQ(Changes, 4);
    EXPECT_EQ(HistoryLines(Engine), (QStringList{u"deg"_qs, u"rad"_qs, u"gra"_qs, u"deg"_qs}));
    // Writing the same mode raises nothing; a new one raises once.
    Engine.SetAngleMode(amDegrees);
    Engine.SetAngleMode(amRadians);
    EXPECT_EQ(Changes, 5);
    // AllClear keeps the mode.
    Engine.AllClear();
    EXPECT_EQ(Engine.AngleMode(), amRadians);
}

TEST_F(EngineTest, AngleModeTextFollowsTheLanguage)
{
    Engine.SetAngleMode(amDegrees);
    Engine.SetLanguage(elGerman);
    EXPECT_EQ(Engine.GetAngleModeStr(), TQorCalculatorStrings().GetName(elGerman, ectDegAbbrev));
    Engine.SetLanguage(elEnglishInt);
    EXPECT_EQ(Engine.GetAngleModeStr(), u"deg"_qs);
}

// A pending function is applied with the angle mode of the moment it is applied.
TEST_F(EngineTest, PendingFunctionUsesTheAngleModeWhenApplied)
{
    PressKeys(Engine, u"sin 90"_qs);
    Engine.SetAngleMode(amDegrees);
    PressKeys(Engine, u"="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1.0000"_qs);
}

// ---- Value slots ----

// Every slot is a virtual operation: an engine can replace one, and both modes reach it.
TEST(ValueSlot, OverrideIsUsedByBothModes)
{
    KnownRegionalSettings Regional;
    struct DoublingLog : TQorCalcEngine {
        Extended CalcLog(Extended X) override { return 2 * TQorCalcEngine::CalcLog(X); }
    } Engine;
    PressKeys(Engine, u"log 100 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"4.0000"_qs);
    Engine.SetPrefixFunctions(false);
    PressKeys(Engine, u"AC 1000 log"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"6.0000"_qs);
}

TEST(ValueSlot, GammaResultsKeepExtendedPrecision)
{
    KnownRegionalSettings Regional;
    struct Exposed : TQorCalcEngine {
        using TQorCalcEngine::CalcGamma;
        using TQorCalcEngine::CalcLnGamma;
    } Engine;
    const Extended Gamma = Engine.CalcGamma(0.3L);
    const Extended LnGamma = Engine.CalcLnGamma(0.1L);
    // mpmath, at the Extended arguments.
    EXPECT_NEAR(Gamma, 2.99156898768759062819891334778L, 1E-18L);
    EXPECT_NEAR(LnGamma, 2.25271265173420595985557482418L, 1E-18L);
}

} // namespace
