// A few lines against the library, as a consumer would write them.
#include <Qor.Classes.h>
#include <Qor.Resources.Calculator.h>
#include <Qor.Resources.Math.h>

#include <cstdio>

int main()
{
    TQorCalculatorStrings Strings;
    const QString Caption = Strings.GetName(elGerman, ectCalculator);
    const QString Fallback = Strings.GetName(elGerman, ectErrorMsg);
    const QString Message = GetMathText(emtDivideByZero);
    if (Caption != u"Rechner" || Fallback != u"Error!" || Message != u"Division by Zero" ||
        Strings.Version() != u"7.0.0 (Beta 1)") {
        std::fprintf(stderr, "consumer: unexpected texts from qor\n");
        return 1;
    }
    std::printf("consumer: qor linked and working\n");
    return 0;
}
