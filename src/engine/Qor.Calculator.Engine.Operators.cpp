// Binary operators, precedence, brackets, the result keys and percent.
#include "Qor.Calculator.Engine.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

namespace {

using QorMath::CheckedAdd;
using QorMath::CheckedDiv;
using QorMath::CheckedMul;
using QorMath::CheckedSub;
using QorMath::RoundToDouble;

// The Extended nearest to 0.01.
constexpr Extended OnePercent = QorMath::ExtendedFromBits(0x3FF8, 0xA3D70A3D70A3D70A);

// In TakesPrecedence, an additive operator on the stack yields to '*' and '/'.
bool IsAdditive(QChar C)
{
    return C == u'+' || C == u'-';
}

// In TakesPrecedence, '^', '@' and '%' take precedence over these.
bool IsMultiplicative(QChar C)
{
    return C == u'*' || C == u'/';
}

} // namespace

void TQorCalcEngine::DoAdd()
{
    InputOperator(u'+');
}

void TQorCalcEngine::DoSubtract()
{
    InputOperator(u'-');
}

void TQorCalcEngine::DoMultiply()
{
    InputOperator(u'*');
}

void TQorCalcEngine::DoDivide()
{
    InputOperator(u'/');
}

void TQorCalcEngine::DoPower()
{
    // With Inv, the power key becomes '@', the root operator.
    InputOperator(FInv ? u'@' : u'^');
    ClearToggles();
}

void TQorCalcEngine::InputOperator(QChar Op)
{
    // Example: after "5 *", FLastCh is '*', so a following '-' becomes the sign of the next number
    // and is not pushed as an operator.
    if (FUniaryStr.contains(Op) &&
        ((FValue.isEmpty() && FOperandN < 0) || FOperatorStr.contains(FLastCh))) {
        InputCharacter(Op); // the sign of the next number
        return;
    }
    Guarded([&] {
        PushEntry();
        // With precedence on, after "2 + 3" a '*' takes precedence over the '+', so nothing is
        // applied. After "2 * 3" a '+' does not, so 6 is computed first.
        while (!OperatorsEmpty() && !TakesPrecedence(Op, TopOperator()))
            ApplyTopOperator();
        PushOperator(Op);
        ShowTopOperand();
    });
    // Also after an error: the key's line follows the error line.
    if (Op == u'@')
        AddHistoryText(GetName(ectXpwrInvYPaper), true);
    else if (Op == u'^')
        AddHistoryText(GetName(ectXpwrYPaper), true);
    else
        AddHistoryChar(Op, true);
    ClearToggles();
    FLastCh = Op;
}

// '(' always yields, so a bracket stops the reduction loop. With precedence off, every pending
// operator is applied at once, left to right.
bool TQorCalcEngine::TakesPrecedence(QChar New, QChar Top) const
{
    if (Top == u'(')
        return true;
    if (!FPrecedence)
        return false;
    if (IsMultiplicative(New))
        return IsAdditive(Top);
    // A new '^' over a waiting '^' returns false, so the older one is applied first: 2^3^2 is
    // (2^3)^2 = 64.
    if (New == u'^' || New == u'@' || New == u'%')
        return IsAdditive(Top) || IsMultiplicative(Top);
    return false;
}

void TQorCalcEngine::ApplyTopOperator()
{
    // The operator is dropped only when the body completes.
    const bool Applied = Guarded([&] {
        const QChar Op = TopOperator();
        if (Op == u'+' || Op == u'-' || Op == u'*' || Op == u'/' || Op == u'^' || Op == u'@')
            ApplyBinary(Op);
        else if (Op == u'%')
            ApplyPercentOperator();
        else if (IsFunctionCode(Op)) {
            // The function code replaces the top operand in place.
            if (FOperandN >= 0)
                TopOperand() = ApplyFunctionCode(Op, TopOperand());
            else if (!FIgnoreError)
                RaiseEngineError(emtInvalidEquation);
        }
        // "(" and anything else: nothing to compute.
    });
    // After an error the stacks are already empty.
    if (Applied)
        DropOperator();
}

void TQorCalcEngine::ApplyBinary(QChar Op)
{
    // An index of 0 or less means fewer than two operands.
    if (FOperandN <= 0) {
        // A root without both operands is dropped in every mode.
        if (Op != u'@' && !FIgnoreError)
            RaiseEngineError(emtInvalidEquation);
        return;
    }
    const Extended Left = Operand(FOperandN - 1);
    const Extended Right = TopOperand();
    Extended Result = 0;
    switch (Op.unicode()) {
    case u'+':
        Result = CheckedAdd(Left, Right);
        break;
    case u'-':
        Result = CheckedSub(Left, Right);
        break;
    case u'*':
        Result = CheckedMul(Left, Right);
        break;
    case u'/':
        if (Right == 0)
            RaiseEngineError(emtDivideByZero);
        Result = CheckedDiv(Left, Right);
        break;
    case u'^':
        // Both operands are rounded to double before the power is taken.
        Result = RaiseToPowerDouble(RoundToDouble(Left), RoundToDouble(Right));
        break;
    default: { // '@': the Right-th root
        // Reciprocal first, whatever order the compiler gives arguments: a zero index is a
        // division by zero even when the base is beyond the double range.
        const Extended Reciprocal = CheckedDiv(Extended(1), Right);
        const double Base = RoundToDouble(Left);
        // 8 @ 3 takes 8 to the power 1/3, which gives about 2.
        Result = RaiseToPowerDouble(Base, RoundToDouble(Reciprocal));
        break;
    }
    }
    // The result overwrites the left operand, then the right one is dropped: 7 - 2 leaves 5 in a
    // single slot.
    Operand(FOperandN - 1) = Result;
    DropOperand();
}

void TQorCalcEngine::ApplyPercentOperator()
{
    if (FOperandN <= 0) {
        if (!FIgnoreError)
            RaiseEngineError(emtInvalidEquation);
        return;
    }
    // 200 % 15 gives 0.01 times 200 times 15, which is 30.
    const Extended Share = CheckedMul(CheckedMul(OnePercent, Operand(FOperandN - 1)), TopOperand());
    if (FBinaryPercent) {
        // In binary mode the share replaces both operands.
        Operand(FOperandN - 1) = Share;
        DropOperand();
    } else {
        // The mode was switched off while "%" waited: the share replaces the right operand.
        TopOperand() = Share;
        ShowTopOperand();
    }
}

// ---- Brackets ----

void TQorCalcEngine::InputLeftBracket()
{
    if (FValue == u"-") {
        // "- (" negates the bracket.
        InputDigit(1);
        DoMultiply();
    }
    FValue.clear();
    PushOperator(u'(');
    ShowTopOperand();
    AddHistoryChar(u'(', true);
    FLastCh = u'(';
}

void TQorCalcEngine::InputRightBracket()
{
    // Reduces down to the nearest '(' and removes it. With no '(' on the stack, everything is
    // applied and nothing is dropped.
    Guarded([&] { PushEntry(); });
    while (!OperatorsEmpty() && TopOperator() != u'(')
        ApplyTopOperator();
    if (!OperatorsEmpty())
        DropOperator();
    ShowTopOperand();
    AddHistoryChar(u')', false);
    FLastCh = u')';
}

// ---- Results ----

void TQorCalcEngine::DoResult()
{
    Guarded([&] {
        PushEntry();
        while (!OperatorsEmpty())
            ApplyTopOperator();
        // Any operands left below the result are discarded, and the result moves to index 0.
        if (FOperandN > 0) {
            Operand(0) = TopOperand();
            FOperandN = 0;
        }
        if (FOperandN >= 0)
            ShowTopOperand();
        else if (!FShowsError)
            SetDisplayValue(QStringLiteral("0"));
        ClearToggles();
    });
}

void TQorCalcEngine::DoEquals()
{
    DoResult();
    // '=' is held, so with FOperatorSameLine it shares a line with the displayed result.
    AddHistoryChar(u'=', true);
    AddHistoryText(GetDisplayStr(), false);
    FLastCh = u'=';
}

// ---- Percent ----

void TQorCalcEngine::DoPercent()
{
    if (FBinaryPercent) {
        InputOperator(u'%');
        ClearToggles();
        FLastCh = u' ';
    } else {
        NonBinaryPercent();
    }
}

void TQorCalcEngine::NonBinaryPercent()
{
    const bool Typed = !FValue.isEmpty();
    Extended X = 0;
    if (Typed) {
        if (FOperatorSameLine) {
            AddHistoryText(FValue + u'%', false);
        } else {
            AddHistoryText(FValue, false);
            AddHistoryChar(u'%', false);
        }
    } else {
        AddHistoryChar(u'%', false);
    }
    // Guarded like every other key, so that an overflow of the share shows "Error!" instead of
    // reaching the caller.
    Guarded([&] {
        if (Typed) {
            X = ReadNumber(FValue);
            // 200 with 15 typed gives 200 times 15 times 0.01, which is 30. The result is pushed
            // as a new operand and does not replace 200.
            X = FOperandN >= 0 ? CheckedMul(CheckedMul(TopOperand(), X), OnePercent) : 0;
        } else
            X = FOperandN > 0
                    ? CheckedMul(CheckedMul(TopOperand(), Operand(FOperandN - 1)), OnePercent)
                    : 0;
        FValue.clear();
        PushOperand(X);
        SetDisplayValue(FormatValue(X));
    });
}
