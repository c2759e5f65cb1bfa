// A few lines against the library, as a consumer would write them, built with the consumer's own
// flags (-O3): the texts, and the floating-point faults arriving as their exceptions, both inside
// the library's compiled code (the engine) and in the inline helpers its headers give.
#include <Qor.Calculator.Engine.h>
#include <Qor.Classes.h>
#include <Qor.Math.Checked.h>
#include <Qor.Math.Routines.h>
#include <Qor.Platform.Exceptions.h>
#include <Qor.Resources.Calculator.h>
#include <Qor.Resources.Math.h>

#include <cstdio>
#include <functional>
#include <limits>

namespace {

int Failures = 0;

void Check(bool Ok, const char* What)
{
    if (!Ok) {
        std::fprintf(stderr, "consumer: %s\n", What);
        ++Failures;
    }
}

// Op raises exactly E with Message.
template <typename E>
void CheckRaises(const std::function<void()>& Op, const char16_t* Message, const char* What)
{
    try {
        Op();
    } catch (const E& Error) {
        Check(Error.Message() == Message, What);
        return;
    } catch (...) {
    }
    Check(false, What);
}

// The error the engine keeps after evaluating Text.
void CheckEngineError(const char16_t* Text, const char16_t* Message, const char* What)
{
    TQorCalcEngine Engine;
    Engine.EvaluateStr(QString::fromUtf16(Text));
    Check(Engine.GetLastError() == Message, What);
}

} // namespace

int main()
{
    TQorCalculatorStrings Strings;
    Check(Strings.GetName(elGerman, ectCalculator) == u"Rechner", "German caption");
    Check(Strings.GetName(elGerman, ectErrorMsg) == u"Error!", "English fallback");
    Check(GetMathText(emtDivideByZero) == u"Division by Zero", "math text");
    Check(Strings.Version() == u"7.0.0 (Beta 1)", "version");

    // Operands the compiler cannot see, so that the faults happen at run time.
    volatile long double One = 1, Zero = 0, Huge = std::numeric_limits<long double>::max();
    CheckRaises<EZeroDivide>([&] { QorMath::CheckedDiv<Extended>(One, Zero); },
                             u"Floating point division by zero", "inline division by zero");
    CheckRaises<EOverflow>([&] { QorMath::CheckedMul<Extended>(Huge, Huge); },
                           u"Floating point overflow", "inline overflow");
    CheckRaises<EInvalidOp>([&] { QorMath::CheckedDiv<Extended>(Zero, Zero); },
                            u"Invalid floating point operation", "inline invalid operation");
    CheckRaises<EOverflow>([] { RaiseToInteger(10, 5000); }, u"Floating point overflow",
                           "library overflow");
    Check(QorMath::CheckedDiv<Extended>(One, One + One) == 0.5L, "a clean division raises nothing");

    CheckEngineError(u"ln0", u"Floating point division by zero", "engine division by zero");
    CheckEngineError(u"1e4000*1e4000", u"Floating point overflow", "engine overflow");

    if (Failures != 0)
        return 1;
    std::printf("consumer: qor linked and working, floating-point faults detected\n");
    return 0;
}
