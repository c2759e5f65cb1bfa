/*
 * Builds the standard calculator dialog, which switches between a full keypad and a small one that
 * hides thirteen keys. SetHideFnBtns stores the choice and calls RedrawCalc. RedrawCalc shows or
 * hides those keys, lays out the table through the common PlaceControls with row tops for the
 * chosen layout, and then moves the percent key in the small layout. A click on the bare panel
 * clears Cancelled and accepts the dialog.
 */
#include "Qor.VCL.Calculators.Standard.h"

#include "Qor.VCL.Calculators.Layout.h"
#include "Qor.VCL.Calculators.Texts.h"

namespace {

constexpr int W = QorCalcKeyWidth;

// Every control's left edge and row; PercentBtn's place is that of the full layout.
constexpr TQorCalcKeyPlace Places[] = {
    {ccCopyBtn, 5, crTools, W},
    {ccPasteBtn, 35, crTools, W},
    {ccCancelBtn, 125, crTools, W},
    {ccExitBtn, 155, crTools, W},
    {ccSinBtn, 5, crFunction1, W},
    {ccCosBtn, 35, crFunction1, W},
    {ccTanBtn, 65, crFunction1, W},
    {ccPercentBtn, 95, crFunction1, W},
    {ccRadBtn, 125, crFunction1, W},
    {ccInvBtn, 155, crFunction1, W},
    {ccPowerBtn, 5, crFunction2, W},
    {ccSquareBtn, 35, crFunction2, W},
    {ccSqRootBtn, 65, crFunction2, W},
    {ccInvertBtn, 95, crFunction2, W},
    {ccLogBtn, 125, crFunction2, W},
    {ccLNBtn, 155, crFunction2, W},
    {ccSevenBtn, 5, cr7, W},
    {ccEightBtn, 35, cr7, W},
    {ccNineBtn, 65, cr7, W},
    {ccMultiplyBtn, 95, cr7, W},
    {ccAllClearBtn, 125, cr7, W},
    {ccMemoryClearBtn, 155, cr7, W},
    {ccFourBtn, 5, cr4, W},
    {ccFiveBtn, 35, cr4, W},
    {ccSixBtn, 65, cr4, W},
    {ccDivideBtn, 95, cr4, W},
    {ccClearBtn, 125, cr4, W},
    {ccMemoryAddBtn, 155, cr4, W},
    {ccOneBtn, 5, cr1, W},
    {ccTwoBtn, 35, cr1, W},
    {ccThreeBtn, 65, cr1, W},
    {ccAddBtn, 95, cr1, W},
    {ccPiBtn, 125, cr1, W},
    {ccMemorySubtractBtn, 155, cr1, W},
    {ccZeroBtn, 5, cr0, W},
    {ccPointBtn, 35, cr0, W},
    {ccChangeSignBtn, 65, cr0, W},
    {ccSubtractBtn, 95, cr0, W},
    {ccEBtn, 125, cr0, W},
    {ccMemoryRecallBtn, 155, cr0, W},
    {ccLeftBracketBtn, 5, crBrackets, W},
    {ccRightBracketBtn, 35, crBrackets, W},
    {ccBackSpaceBtn, 65, crBrackets, W},
    {ccEqualsBtn, 95, crBrackets, QorCalcEqualsWidth},
    {ccDPSpin, QorCalcSpinLeft, crTools, 56, QorCalcSpinHeight},
};
// One entry for each common control plus the spinner; a missing or extra row fails the build.
static_assert(std::size(Places) == QorCommonKeyCount + 1);

// The keys that the small layout hides.
constexpr TQorCalcControl ScientificKeys[] = {
    ccPiBtn,    ccEBtn,      ccSinBtn,    ccCosBtn,    ccTanBtn, ccRadBtn, ccInvBtn,
    ccPowerBtn, ccSquareBtn, ccSqRootBtn, ccInvertBtn, ccLogBtn, ccLNBtn,
};

} // namespace

TQorCalcForm::TQorCalcForm(QWidget* Parent) : TQorCustomCalcForm(Parent, QorCalcDialogFont())
{
    setObjectName(QStringLiteral("QorCalcForm"));
    // A tool window with a close box only; RedrawCalc fixes its size.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    FHelpContext = 40100;
    FHideFnBtns = false;
    FormCreate();
}

TQorCalcForm::~TQorCalcForm() = default;

void TQorCalcForm::SetHideFnBtns(bool Value)
{
    // Setting the current value again does nothing and triggers no relayout.
    if (Value == FHideFnBtns)
        return;
    FHideFnBtns = Value;
    RedrawCalc();
}

void TQorCalcForm::CalcPanelClick()
{
    // Cleared before done, so code that reads Cancelled after the dialog returns sees an accepted
    // result.
    Cancelled = false;
    done(QDialog::Accepted);
}

void TQorCalcForm::RedrawCalc()
{
    // The help context is set only for the full layout; the small layout keeps whatever value it
    // holds.
    if (!FHideFnBtns)
        FHelpContext = 40100;
    for (TQorCalcControl Key : ScientificKeys)
        Control(Key)->setVisible(!FHideFnBtns);
    // In the full layout the row of 7 is at 105 and the memory display at 105 + 110 + 5 = 220. In
    // the small layout the row of 7 is at 34 + 22 + 3 = 59 and the memory display at 174, 46
    // pixels higher.
    const TQorCalcRowTops Tops = TQorCalcRowTops::Keypad(!FHideFnBtns, 5);
    PlaceControls(Places, Tops, 6);
    // The small layout puts PercentBtn where the hidden PiBtn would be.
    if (FHideFnBtns)
        PercentBtn->move(ClearBtn->x(), Tops.Top(cr1));
}
