/*
 * Builds the scientific calculator dialog on the common calculator form. It adds a hyperbolic key,
 * an exponent key and a base-2 logarithm key, each of which forwards its click to the engine.
 * Control returns these three keys by their identifiers and passes every other identifier to the
 * base form. RedrawCalc places all controls from one fixed table through the common PlaceControls,
 * using row tops that include both rows of function keys.
 */
#include "Qor.VCL.Calculators.Scientific.h"

#include "Qor.Calculator.Engine.h"
#include "Qor.VCL.Calculators.Layout.h"

namespace {

constexpr int W = QorCalcKeyWidth;
// The digit keys are wider than in the standard dialog.
constexpr int Digit = 40;

// Left edges in design pixels: the three 40-pixel digit columns end at 125, and the operator
// columns start at 126, 156 and 186, so the last column ends at 216.
constexpr TQorCalcKeyPlace Places[] = {
    {ccCopyBtn, 5, crTools, W},
    {ccPasteBtn, 35, crTools, W},
    {ccCancelBtn, 155, crTools, W},
    {ccExitBtn, 185, crTools, W},
    {ccSinBtn, 5, crFunction1, W},
    {ccCosBtn, 35, crFunction1, W},
    {ccTanBtn, 65, crFunction1, W},
    {ccPercentBtn, 95, crFunction1, W},
    {ccRadBtn, 125, crFunction1, W},
    {ccInvBtn, 155, crFunction1, W},
    {ccHypBtn, 185, crFunction1, W},
    {ccPowerBtn, 5, crFunction2, W},
    {ccSquareBtn, 35, crFunction2, W},
    {ccSqRootBtn, 65, crFunction2, W},
    {ccInvertBtn, 95, crFunction2, W},
    {ccLogBtn, 125, crFunction2, W},
    {ccLNBtn, 155, crFunction2, W},
    {ccLg2btn, 185, crFunction2, W},
    {ccSevenBtn, 5, cr7, Digit},
    {ccEightBtn, 45, cr7, Digit},
    {ccNineBtn, 85, cr7, Digit},
    {ccMultiplyBtn, 126, cr7, W},
    {ccAllClearBtn, 156, cr7, W},
    {ccMemoryClearBtn, 186, cr7, W},
    {ccFourBtn, 5, cr4, Digit},
    {ccFiveBtn, 45, cr4, Digit},
    {ccSixBtn, 85, cr4, Digit},
    {ccDivideBtn, 126, cr4, W},
    {ccClearBtn, 156, cr4, W},
    {ccMemoryAddBtn, 186, cr4, W},
    {ccOneBtn, 5, cr1, Digit},
    {ccTwoBtn, 45, cr1, Digit},
    {ccThreeBtn, 85, cr1, Digit},
    {ccAddBtn, 126, cr1, W},
    {ccPiBtn, 156, cr1, W},
    {ccMemorySubtractBtn, 186, cr1, W},
    {ccZeroBtn, 5, cr0, Digit},
    {ccPointBtn, 45, cr0, Digit},
    {ccChangeSignBtn, 85, cr0, Digit},
    {ccSubtractBtn, 126, cr0, W},
    {ccEBtn, 156, cr0, W},
    {ccMemoryRecallBtn, 186, cr0, W},
    {ccLeftBracketBtn, 5, crBrackets, W},
    {ccRightBracketBtn, 35, crBrackets, W},
    {ccBackSpaceBtn, 65, crBrackets, W},
    {ccExpBtn, 95, crBrackets, W},
    {ccEqualsBtn, 126, crBrackets, QorCalcEqualsWidth},
    {ccDPSpin, QorCalcSpinLeft, crTools, 59, QorCalcSpinHeight},
};
// One entry for each common control, for the three keys of this dialog and for the spinner; a
// missing or extra row fails the build.
static_assert(std::size(Places) == QorCommonKeyCount + 3 + 1);

} // namespace

TQorSciCalcForm::TQorSciCalcForm(QWidget* Parent) : TQorCustomCalcForm(Parent)
{
    setObjectName(QStringLiteral("QorSciCalcForm"));
    // A dialog frame with a close and a minimise box; RedrawCalc fixes its size. The font is
    // the platform's dialog font.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    FHelpContext = 40200;
    // Each key is created and bound to its click handler before FormCreate runs.
    HypBtn = NewKey(ccHypBtn, [this] { HypBtnClick(); });
    ExpBtn = NewKey(ccExpBtn, [this] { ExpBtnClick(); });
    Lg2btn = NewKey(ccLg2btn, [this] { Lg2btnClick(); });
    FormCreate();
}

TQorSciCalcForm::~TQorSciCalcForm() = default;

QWidget* TQorSciCalcForm::Control(TQorCalcControl Which) const
{
    switch (Which) {
    case ccHypBtn:
        return HypBtn;
    case ccExpBtn:
        return ExpBtn;
    case ccLg2btn:
        return Lg2btn;
    default:
        return TQorCustomCalcForm::Control(Which);
    }
}

void TQorSciCalcForm::HypBtnClick()
{
    CalcEngine->DoHyp();
}

void TQorSciCalcForm::ExpBtnClick()
{
    CalcEngine->DoExp();
}

void TQorSciCalcForm::Lg2btnClick()
{
    CalcEngine->DoLg2();
}

void TQorSciCalcForm::RedrawCalc()
{
    // With both function rows and a gap of 4, the tops are 34 for the tools row, 59 and 81 for the
    // function rows, 105 for the row of 7, and 105 + 5 × 22 + 4 = 219 for the memory display.
    PlaceControls(Places, TQorCalcRowTops::Keypad(true, 4), 7);
}
