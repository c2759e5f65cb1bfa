#include "Qor.VCL.Calculators.Standard.h"

#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Calculators.Layout.h"
#include "Qor.VCL.Calculators.Texts.h"
#include "Qor.VCL.SpinEdits.h"

#include <QFrame>

namespace {

constexpr int W = 30;
// The spinner asks for more where its font needs it.
constexpr int SpinHeight = 21;

// Every key's left edge and row; PercentBtn's place is that of the full layout.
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
    {ccEqualsBtn, 95, crBrackets, 3 * W},
};
static_assert(std::size(Places) == QorCommonKeyCount);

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
    for (const TQorCalcKeyPlace& Place : Places)
        Control(Place.Control)->resize(Place.Width, 22);
    FormCreate();
}

TQorCalcForm::~TQorCalcForm() = default;

void TQorCalcForm::SetHideFnBtns(bool Value)
{
    if (Value == FHideFnBtns)
        return;
    FHideFnBtns = Value;
    RedrawCalc();
}

void TQorCalcForm::CalcPanelClick()
{
    Cancelled = false;
    done(QDialog::Accepted);
}

void TQorCalcForm::RedrawCalc()
{
    const int B = SevenBtn->height();
    const int V = ValueDisplay->height() + 10;
    const int ClientWidth = 6 * SevenBtn->width() + 10;
    ValueDisplay->setGeometry(5, 5, ClientWidth - 10, ValueDisplay->height());
    MemoryDisplay->resize(ClientWidth - 10, MemoryDisplay->height());

    TQorCalcRowTops Tops;
    Tops.Tools = V;
    int ClientHeight = 0;
    if (FHideFnBtns) {
        ClientHeight = 2 * V + 6 * B + 3;
        Tops.Row7 = B + V + 3;
    } else {
        FHelpContext = 40100;
        ClientHeight = 2 * V + 8 * B + 5;
        Tops.Function1 = B + V + 3;
        Tops.Function2 = Tops.Function1 + B;
        Tops.Row7 = Tops.Function2 + B + 2;
    }
    for (TQorCalcControl Key : ScientificKeys)
        Control(Key)->setVisible(!FHideFnBtns);
    for (const TQorCalcKeyPlace& Place : Places) {
        QWidget* Key = Control(Place.Control);
        Key->move(Place.Left, Tops.Top(Place.Row, B));
    }
    // The small layout puts PercentBtn where the hidden PiBtn would be.
    if (FHideFnBtns)
        PercentBtn->move(ClearBtn->x(), Tops.Top(cr1, B));
    DPSpin->setGeometry(DPSpin->x(), Tops.Tools, DPSpin->width(), SpinHeight);
    MemoryDisplay->move(5, Tops.Row7 + 5 * B + 5);

    setFixedSize(ClientWidth, ClientHeight);
    CalcPanel->setGeometry(0, 0, ClientWidth, ClientHeight);
}
