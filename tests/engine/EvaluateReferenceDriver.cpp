// Evaluates each line of standard input with EvaluateStr and writes one line per expression:
// "= " and the display text, or "! " and the error message. The reference test
// (evaluate_reference_test.py) judges these against values of its own.
//
//   evaluate_reference_driver <decimals>
//
// The engine is set up as qor-eval sets it up: trailing zeroes trimmed, exponent notation beyond
// 1E15 and below 1E-7, "." as the decimal separator whatever the locale; errors of the square root
// of a negative number are reported (IgnoreError, which the generated expressions, all well
// formed, otherwise do not notice).
#include "Qor.Calculator.Engine.h"
#include "Qor.Formatters.Numeric.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    const int Decimals = argc > 1 ? std::atoi(argv[1]) : 10;
    TQorFloatFormatter Format;
    Format.CustomSettings()->SetUseRegional(false);
    Format.CustomSettings()->SetDecimalSeparator(u'.');
    Format.CustomSettings()->SetThousandSeparator(u',');
    Format.SetTrimTrailingZeroes(true);
    Format.SetSciRange(true);
    Format.SetSciMax(1e15);
    TQorCalcEngine Engine;
    Engine.SetFormatter(&Format);
    Engine.SetDecimalPlaces(static_cast<std::uint8_t>(Decimals));
    Engine.SetIgnoreError(true);
    std::string Line;
    while (std::getline(std::cin, Line)) {
        Engine.EvaluateStr(QString::fromStdString(Line));
        if (!Engine.GetLastError().isEmpty())
            std::printf("! %s\n", qPrintable(Engine.GetLastError()));
        else
            std::printf("= %s\n", qPrintable(Engine.GetDisplayStr()));
    }
    Engine.SetFormatter(nullptr);
    return 0;
}
