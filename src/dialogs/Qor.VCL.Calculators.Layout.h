// The sizes and rows of the calculator keypads and the arithmetic that places them: each dialog
// lists its controls' places in a table of its own, and both are placed by one routine of the
// common dialog (PlaceControls).
#pragma once

#include "Qor.VCL.Calculators.Controls.h"

#include <cstdint>

// Sizes in the design's pixels at 100 % scale.
inline constexpr int QorCalcKeyWidth = 30;
inline constexpr int QorCalcKeyHeight = 22;
inline constexpr int QorCalcEqualsWidth = 3 * QorCalcKeyWidth;
inline constexpr int QorCalcDisplayHeight = 24;
// The spinner asks for more where its font needs it.
inline constexpr int QorCalcSpinHeight = 21;
inline constexpr int QorCalcSpinLeft = 66;
// Between the panel's edge and the displays, and around the keypad.
inline constexpr int QorCalcMargin = 5;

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
    int Height = QorCalcKeyHeight;
};

// The tops of the rows, and of the memory display below the keypad.
struct TQorCalcRowTops {
    int Tools = 0;
    int Function1 = 0;
    int Function2 = 0;
    int Row7 = 0;
    int Memory = 0;

    // The rows under the value display, with or without the two rows of function keys; MemoryGap
    // lies between the bracket row and the memory display.
    static constexpr TQorCalcRowTops Keypad(bool FunctionRows, int MemoryGap)
    {
        constexpr int B = QorCalcKeyHeight;
        TQorCalcRowTops Tops;
        Tops.Tools = QorCalcDisplayHeight + 2 * QorCalcMargin;
        if (FunctionRows) {
            Tops.Function1 = Tops.Tools + B + 3;
            Tops.Function2 = Tops.Function1 + B;
            Tops.Row7 = Tops.Function2 + B + 2;
        } else {
            Tops.Row7 = Tops.Tools + B + 3;
        }
        Tops.Memory = Tops.Row7 + 5 * B + MemoryGap;
        return Tops;
    }

    constexpr int Top(TQorCalcRow Row) const
    {
        constexpr int B = QorCalcKeyHeight;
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
