// The keyboard tables of the calculator dialogs. The dialog sees every key before the focused
// control: key codes with their modifiers first, then the typed character. Almost every key
// becomes a click on one of the dialog's keys, so keyboard and mouse reach the engine through
// the same handlers. These functions only decide; the dialog acts.
#pragma once

#include "Qor.VCL.Calculators.Controls.h"

#include <QChar>
#include <Qt>

#include <cstdint>

enum TQorCalcKeyKind : std::uint8_t {
    ckNone,          // not bound here: the key passes on unchanged
    ckClick,         // click Target
    ckClickTwo,      // click Target, then Second ("@": inv, then power, the y-th root)
    ckEngineDecimal, // the engine's InputDecimalSeparator, called directly
    ckEngineClear,   // the engine's ClearDisplay, called directly
};

struct TQorCalcKeyAction {
    TQorCalcKeyKind Kind = ckNone;
    TQorCalcControl Target = ccZeroBtn;
    TQorCalcControl Second = ccZeroBtn;
};

// The key-down rules, first match wins; a bound key is consumed (produces no character and does
// not reach the focused control): F10 without modifiers exits (standard dialog only), the keypad's
// decimal key enters a separator, Delete clears the entry, Ctrl+Insert and Ctrl+C copy, Ctrl+V and
// Shift+Insert (Ctrl up) paste, Ctrl+X exits. Other Ctrl combinations pass on.
TQorCalcKeyAction QorCalcKeyDownAction(int Key, Qt::KeyboardModifiers Modifiers, bool Scientific);

// The character table: Backspace, Enter, Escape, ( ) * + - / 0-9 = @ ^ _ and the letters A C I P R,
// X (standard) and E (scientific), letters in either case. The character is never consumed.
TQorCalcKeyAction QorCalcCharAction(QChar Ch, bool Scientific);
