/*
 * Turns keyboard input in the calculator dialogs into actions for the dialog to carry out, in two
 * passes. QorCalcKeyDownAction reads a key code with its modifiers, and QorCalcCharAction reads
 * the typed character. Both return a TQorCalcKeyAction whose Kind says whether to click one key,
 * click two keys, call the engine directly or do nothing. The Scientific flag picks which dialog's
 * bindings apply, and neither function keeps any state between calls.
 */
#include "Qor.VCL.Calculators.Keyboard.h"

namespace {

// A one-key action; Second just repeats Target.
constexpr TQorCalcKeyAction Click(TQorCalcControl Target)
{
    return {ckClick, Target, Target};
}

// One row of CharTable: the character after case folding, the key it clicks, and whether the
// standard dialog and the scientific dialog each bind it.
struct TCharRow {
    char16_t Ch;
    TQorCalcControl Target;
    bool Standard;
    bool Scientific;
};

// "@" (the y-th root) is handled apart: it clicks two keys.
constexpr TCharRow CharTable[] = {
    {u'\b', ccBackSpaceBtn, true, true},   {u'\r', ccEqualsBtn, true, true},
    {u'\x1b', ccCancelBtn, true, true},    {u'(', ccLeftBracketBtn, true, true},
    {u')', ccRightBracketBtn, true, true}, {u'*', ccMultiplyBtn, true, true},
    {u'+', ccAddBtn, true, true},          {u'-', ccSubtractBtn, true, true},
    {u'/', ccDivideBtn, true, true},       {u'0', ccZeroBtn, true, true},
    {u'1', ccOneBtn, true, true},          {u'2', ccTwoBtn, true, true},
    {u'3', ccThreeBtn, true, true},        {u'4', ccFourBtn, true, true},
    {u'5', ccFiveBtn, true, true},         {u'6', ccSixBtn, true, true},
    {u'7', ccSevenBtn, true, true},        {u'8', ccEightBtn, true, true},
    {u'9', ccNineBtn, true, true},         {u'=', ccEqualsBtn, true, true},
    {u'A', ccAllClearBtn, true, true},     {u'C', ccClearBtn, true, true},
    {u'E', ccExpBtn, false, true},         {u'I', ccInvertBtn, true, true},
    {u'P', ccPiBtn, true, true},           {u'R', ccSqRootBtn, true, true},
    {u'X', ccMultiplyBtn, true, false},    {u'^', ccPowerBtn, true, true},
    {u'_', ccChangeSignBtn, true, true},
};

} // namespace

TQorCalcKeyAction QorCalcKeyDownAction(int Key, Qt::KeyboardModifiers Modifiers, bool Scientific)
{
    const bool Ctrl = Modifiers.testFlag(Qt::ControlModifier);
    const bool Shift = Modifiers.testFlag(Qt::ShiftModifier);
    // Only these four modifiers count for F10, so a keypad flag alone does not stop F10 from
    // exiting.
    const Qt::KeyboardModifiers Held =
        Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!Scientific && Key == Qt::Key_F10 && Held == Qt::NoModifier)
        return Click(ccExitBtn);
    // The keypad's decimal key arrives as "." or "," with the keypad flag, whatever the layout.
    if (Modifiers.testFlag(Qt::KeypadModifier) && (Key == Qt::Key_Period || Key == Qt::Key_Comma))
        return {ckEngineDecimal, ccPointBtn, ccPointBtn};
    // Delete is tested before Ctrl, so Ctrl+Delete clears the entry as well.
    if (Key == Qt::Key_Delete)
        return {ckEngineClear, ccClearBtn, ccClearBtn};
    // With Ctrl held, only Insert, C, V and X are bound, and any other Ctrl key returns ckNone.
    // This is also why Shift+Insert below is reached only while Ctrl is up.
    if (Ctrl) {
        switch (Key) {
        case Qt::Key_Insert:
        case Qt::Key_C:
            return Click(ccCopyBtn);
        case Qt::Key_V:
            return Click(ccPasteBtn);
        case Qt::Key_X:
            return Click(ccExitBtn);
        default:
            return {};
        }
    }
    if (Shift && Key == Qt::Key_Insert)
        return Click(ccPasteBtn);
    return {};
}

// Folds a to z onto A to Z for the lookup. For example, 'x' finds the 'X' row: in the standard
// dialog that clicks the multiply key, while in the scientific dialog no row binds it and ckNone
// comes back.
TQorCalcKeyAction QorCalcCharAction(QChar Ch, bool Scientific)
{
    // Only the lookup is folded; the character itself stays as typed.
    const char16_t Folded =
        (Ch >= u'a' && Ch <= u'z') ? char16_t(Ch.unicode() - u'a' + u'A') : Ch.unicode();
    // '@' is tested before the table and works in both dialogs.
    if (Folded == u'@')
        return {ckClickTwo, ccInvBtn, ccPowerBtn};
    // The first row with this character that is bound in the current dialog wins; Enter and '='
    // both click the equals key.
    for (const TCharRow& Row : CharTable) {
        if (Row.Ch == Folded && (Scientific ? Row.Scientific : Row.Standard))
            return Click(Row.Target);
    }
    return {};
}
