// Drives an engine key by key from a readable key sequence, as a user at the keypad would.
#pragma once

#include "Qor.Calculator.Engine.h"
#include "QorTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>

// Presses the keys of Keys, separated by blanks. A token of digits, "." and "," types each
// character (digit, decimal separator key, thousands separator key), so "1,234.5" is seven keys.
// Other tokens name one key:
//   + - * / ^ % ( ) =   the operator, bracket and equals keys ("-" and "+" may be signs)
//   E < C AC res        DoExp, backspace, ClearDisplay, AllClear, DoResult
//   inv hyp             the toggles
//   M+ M- MC MR         the memory keys
//   pi nat euler phi catalan light gravity rnd    the constants and InputRandom
//   paper               PaperLine
//   sin cos tan log ln lg2 sqrt sqr 1/x +/- abs floor ceil sgn gamma lngamma
//                       the function keys; round0 and round2 are DoRound(0) and DoRound(2)
//   mode                ToggleAngleMode
// An unknown token fails the test.
void PressKeys(TQorCalcEngine& Engine, const QString& Keys);

// A test name built from a key sequence: "2 + 3 =" gives "2_plus_3_eq".
std::string KeysName(const QString& Keys);

// Every history line, oldest first.
QStringList HistoryLines(const TQorCalcEngine& Engine);

// An engine under the invariant regional settings ("." and ","), 4 decimals, no formatter.
class EngineTest : public ::testing::Test {
protected:
    KnownRegionalSettings Regional;
    TQorCalcEngine Engine;
};
