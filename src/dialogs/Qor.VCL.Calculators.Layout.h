// The rows of the calculator keypads and the arithmetic that places them: B is the height of a
// key, V the height of the value display plus 10.
#pragma once

#include "Qor.VCL.Calculators.Controls.h"

#include <cstdint>

enum TQorCalcRow : std::uint8_t {
    crTools,
    crFunction1,
    crFunction2,
    cr7,
    cr4,
    cr1,
    cr0,
    crBrackets
};

struct TQorCalcKeyPlace {
    TQorCalcControl Control;
    int Left;
    TQorCalcRow Row;
    int Width;
};

struct TQorCalcRowTops {
    int Tools = 0;
    int Function1 = 0;
    int Function2 = 0;
    int Row7 = 0;

    int Top(TQorCalcRow Row, int B) const
    {
        switch (Row) {
        case crTools:
            return Tools;
        case crFunction1:
            return Function1;
        case crFunction2:
            return Function2;
        case cr7:
            return Row7;
        case cr4:
            return Row7 + B;
        case cr1:
            return Row7 + 2 * B;
        case cr0:
            return Row7 + 3 * B;
        case crBrackets:
            return Row7 + 4 * B;
        }
        return 0;
    }
};
