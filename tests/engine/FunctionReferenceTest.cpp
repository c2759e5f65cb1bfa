// The function keys against values computed independently with mpmath
// (make_function_reference.py writes FunctionReference.inc), shown at 4, 10 and 15 decimals.
#include "EngineDriver.h"
#include "Qor.Formatters.Conversion.h"

#include <array>
#include <cmath>

namespace {

// One reference case: the function keyword, the angle mode, the argument as typed text, the exact
// value, the engine's error bound, and the expected display at each decimal count, with nullptr
// where the text is uncertain.
struct ReferenceRow {
    const char16_t* Keyword;
    TQorAngleMode Mode;
    const char16_t* Argument;
    long double Exact;
    long double Bound; // the engine's error, relative to max(|Exact|, 1)
    // Indexed like Decimals, so Shown[0] is the text at 4 decimals, Shown[1] at 10 and Shown[2] at
    // 15.
    std::array<const char16_t*, 3> Shown;
};

const ReferenceRow ReferenceRows[] = {
#include "FunctionReference.inc"
};

constexpr std::array<std::uint8_t, 3> Decimals = {4, 10, 15};

// Used by googletest to print a parameter in failure messages, as keyword and argument, such as
// "sin(0.5)".
void PrintTo(const ReferenceRow& Row, std::ostream* Os)
{
    *Os << QString::fromUtf16(Row.Keyword).toStdString() << "("
        << QString::fromUtf16(Row.Argument).toStdString() << ")";
}

// Presses the function's keys in prefix mode.
void PressFunction(TQorCalcEngine& Engine, const QString& Keyword)
{
    // Maps the keywords that are pressed as toggles plus a key, such as "arcosh" to "inv hyp cos".
    // Any other keyword falls through value's default and is pressed as it is, so "sin" presses
    // sin.
    static const QHash<QString, QString> Keys = {
        {u"arcsin"_qs, u"inv sin"_qs},     {u"arccos"_qs, u"inv cos"_qs},
        {u"arctan"_qs, u"inv tan"_qs},     {u"sinh"_qs, u"hyp sin"_qs},
        {u"cosh"_qs, u"hyp cos"_qs},       {u"tanh"_qs, u"hyp tan"_qs},
        {u"arsinh"_qs, u"inv hyp sin"_qs}, {u"arcosh"_qs, u"inv hyp cos"_qs},
        {u"artanh"_qs, u"inv hyp tan"_qs}, {u"invlog"_qs, u"inv log"_qs},
        {u"exp"_qs, u"inv ln"_qs},         {u"invlg2"_qs, u"inv lg2"_qs},
    };
    PressKeys(Engine, Keys.value(Keyword, Keyword));
}

// Types a number such as "-1e-5" key by key.
void TypeNumber(TQorCalcEngine& Engine, const QString& Text)
{
    // One key per character: "-1e-5" presses subtract, 1, exp, subtract, 5. An unknown character
    // fails the case, but typing goes on.
    for (const QChar C : Text) {
        if (C.isDigit())
            Engine.InputDigit(static_cast<TQorZeroToNine>(C.digitValue()));
        else if (C == u'.')
            Engine.InputDecimalSeparator();
        else if (C == u'e')
            Engine.DoExp();
        else if (C == u'-')
            Engine.DoSubtract(); // a sign here
        else
            ADD_FAILURE() << "cannot type " << Text.toStdString();
    }
}

class FunctionReference : public EngineTest, public ::testing::WithParamInterface<ReferenceRow> {};

TEST_P(FunctionReference, ShowsTheExactValueAtEveryPrecision)
{
    const ReferenceRow& Row = GetParam();
    Engine.SetAngleMode(Row.Mode);
    // The function key comes before the argument, since in prefix mode it waits for the number
    // typed after it.
    PressFunction(Engine, QString::fromUtf16(Row.Keyword));
    TypeNumber(Engine, QString::fromUtf16(Row.Argument));
    PressKeys(Engine, u"="_qs);
    // ASSERT stops the case on an error, as the display then holds no number to compare.
    ASSERT_TRUE(Engine.GetLastError().isEmpty()) << Engine.GetLastError().toStdString();

    // Absolute tolerance: Bound scaled by |Exact|, but by at least 1. With Bound 1e-18, Exact 250
    // gives 2.5e-16 and Exact 0.01 gives 1e-18.
    const long double Error = Row.Bound * std::max(std::fabs(Row.Exact), 1.0L);
    for (std::size_t I = 0; I < Decimals.size(); ++I) {
        // Only the decimals change between reads, so each read shows the same result reformatted.
        Engine.SetDecimalPlaces(Decimals[I]);
        const QString Shown = Engine.GetDisplayStr();
        if (Row.Shown[I] != nullptr) {
            EXPECT_EQ(Shown, QString::fromUtf16(Row.Shown[I])) << int(Decimals[I]) << " decimals";
        } else {
            // Too close to a rounding boundary for the text to be certain: within half a unit
            // of the last digit and the engine's error.
            const Extended Value = TextToFloat(Shown, FormatSettings);
            // At 4 decimals, half a unit of the last digit is 0.5 × 10^-4 = 5e-5, to which the
            // engine's error is added.
            EXPECT_LE(std::fabs(Value - Row.Exact), 0.5L * std::pow(10.0L, -Decimals[I]) + Error)
                << Shown.toStdString() << " at " << int(Decimals[I]) << " decimals";
        }
    }
}

// Builds a name from keyword, mode and argument, with '-' written as 'm' and '.' as 'p'. For
// example, sin in the mode named "deg" with argument "-0.5" becomes "sin_deg_m0p5". Modes is
// indexed by the mode's numeric value.
std::string RowName(const ::testing::TestParamInfo<ReferenceRow>& Info)
{
    static const char* const Modes[] = {"deg", "rad", "gra"};
    QString Arg = QString::fromUtf16(Info.param.Argument);
    Arg.replace(u'-', u'm').replace(u'.', u'p');
    return QString::fromUtf16(Info.param.Keyword).toStdString() + "_" + Modes[Info.param.Mode] +
           "_" + Arg.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mpmath, FunctionReference, ::testing::ValuesIn(ReferenceRows), RowName);

} // namespace
