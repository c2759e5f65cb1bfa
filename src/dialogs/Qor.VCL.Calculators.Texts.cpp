#include "Qor.VCL.Calculators.Texts.h"

#include <QFontDatabase>

#include <array>

namespace {

constexpr TQorCalcKeyFace KeyFaces[] = {
    {ccZeroBtn, "ZeroBtn", u"0", kpNone, u""},
    {ccPointBtn, "PointBtn", u".", kpNone, u""},
    {ccChangeSignBtn, "ChangeSignBtn", u"", kpChangeSign, u"Change Sign"},
    {ccOneBtn, "OneBtn", u"1", kpNone, u""},
    {ccTwoBtn, "TwoBtn", u"2", kpNone, u""},
    {ccThreeBtn, "ThreeBtn", u"3", kpNone, u""},
    {ccFourBtn, "FourBtn", u"4", kpNone, u""},
    {ccFiveBtn, "FiveBtn", u"5", kpNone, u""},
    {ccSixBtn, "SixBtn", u"6", kpNone, u""},
    {ccSevenBtn, "SevenBtn", u"7", kpNone, u""},
    {ccEightBtn, "EightBtn", u"8", kpNone, u""},
    {ccNineBtn, "NineBtn", u"9", kpNone, u""},
    {ccEqualsBtn, "EqualsBtn", u"=", kpNone, u""},
    {ccSubtractBtn, "SubtractBtn", u"", kpSubtract, u"Subtract"},
    {ccAddBtn, "AddBtn", u"", kpAdd, u"Add"},
    {ccDivideBtn, "DivideBtn", u"", kpDivide, u"Divide"},
    {ccMultiplyBtn, "MultiplyBtn", u"", kpMultiply, u"Multiply"},
    {ccLeftBracketBtn, "LeftBracketBtn", u"(", kpNone, u""},
    {ccRightBracketBtn, "RightBracketBtn", u")", kpNone, u""},
    {ccAllClearBtn, "AllClearBtn", u"AC", kpNone, u"All Clear"},
    {ccClearBtn, "ClearBtn", u"C", kpNone, u"Clear"},
    {ccMemoryClearBtn, "MemoryClearBtn", u"MC", kpNone, u"Clear Memory"},
    {ccMemoryAddBtn, "MemoryAddBtn", u"M+", kpNone, u"Add To Memory"},
    {ccMemorySubtractBtn, "MemorySubtractBtn", u"M-", kpNone, u"Subtract From Memory"},
    {ccMemoryRecallBtn, "MemoryRecallBtn", u"MR", kpNone, u"Memory Recall"},
    {ccPowerBtn, "PowerBtn", u"", kpPower, u"Raised to the Power of"},
    {ccPiBtn, "PiBtn", u"", kpPi, u"Pi (Constant)"},
    {ccEBtn, "EBtn", u"e", kpNone, u"Natural Constant"},
    {ccSquareBtn, "SquareBtn", u"", kpSquare, u"Squares the Value"},
    {ccSqRootBtn, "SqRootBtn", u"", kpSqRoot, u"Square Roots the Value"},
    {ccInvertBtn, "InvertBtn", u"", kpInvert, u"Inverts the Value"},
    {ccLogBtn, "LogBtn", u"log", kpNone, u"Logarithm to Base 10"},
    {ccLNBtn, "LNBtn", u"ln", kpNone, u"Natural Logarithm"},
    {ccExitBtn, "ExitBtn", u"", kpExit, u"Exit and Transfer Result"},
    {ccCopyBtn, "CopyBtn", u"", kpCopy, u"Copy Value to ClipBoard"},
    {ccPasteBtn, "PasteBtn", u"", kpPaste, u"Paste Value from Clipboard"},
    {ccSinBtn, "SinBtn", u"sin", kpNone, u"Sine of Value"},
    {ccCosBtn, "CosBtn", u"cos", kpNone, u"Cosine of Value"},
    {ccTanBtn, "TanBtn", u"tan", kpNone, u"Tangent of Value"},
    {ccInvBtn, "InvBtn", u"inv", kpNone, u"Inverse Operation"},
    {ccCancelBtn, "CancelBtn", u"", kpCancel, u"Exit and Do Not Transfer Result"},
    {ccBackSpaceBtn, "BackSpaceBtn", u"", kpBackSpace, u"BackSpace"},
    {ccRadBtn, "RadBtn", u"rad", kpNone, u"Radians or Degrees"},
    {ccPercentBtn, "PercentBtn", u"%", kpNone, u"x Percent of y"},
    {ccHypBtn, "HypBtn", u"hyp", kpNone, u"Hyperbolic Function"},
    {ccExpBtn, "ExpBtn", u"exp", kpNone, u""},
    {ccLg2btn, "Lg2btn", u"lg2", kpNone, u"Logarithm to Base 2"},
};
static_assert(std::size(KeyFaces) == QorCommonKeyCount + 3);

constexpr bool InControlOrder()
{
    for (std::size_t I = 0; I < std::size(KeyFaces); ++I) {
        if (KeyFaces[I].Control != I)
            return false;
    }
    return true;
}
static_assert(InControlOrder(), "a key's face is found by its control");

constexpr TQorCalcTextRow TextRows[] = {
    {ccWindow, ctpCaption, ectCalculator, false},
    {ccSinBtn, ctpCaption, ectSinKey, false},
    {ccCosBtn, ctpCaption, ectCosKey, false},
    {ccTanBtn, ctpCaption, ectTanKey, false},
    {ccInvBtn, ctpCaption, ectInvAbbrev, false},
    {ccLogBtn, ctpCaption, ectLogKey, false},
    {ccLNBtn, ctpCaption, ectLnKey, false},
    {ccLg2btn, ctpCaption, ectLg2Key, true},
    {ccHypBtn, ctpCaption, ectHypKey, true},
    {ccExpBtn, ctpCaption, ectExpKey, true},
    {ccAllClearBtn, ctpCaption, ectACKey, false},
    {ccClearBtn, ctpCaption, ectCKey, false},
    {ccMemoryClearBtn, ctpCaption, ectMCKey, false},
    {ccMemoryAddBtn, ctpCaption, ectMAddKey, false},
    {ccMemorySubtractBtn, ctpCaption, ectMSubtractKey, false},
    {ccMemoryRecallBtn, ctpCaption, ectMRKey, false},
    {ccChangeSignBtn, ctpHint, ectChangeSignHint, false},
    {ccSubtractBtn, ctpHint, ectSubtractHint, false},
    {ccAddBtn, ctpHint, ectAddHint, false},
    {ccDivideBtn, ctpHint, ectDivideHint, false},
    {ccMultiplyBtn, ctpHint, ectMultiplyHint, false},
    {ccAllClearBtn, ctpHint, ectACHint, false},
    {ccClearBtn, ctpHint, ectClearHint, false},
    {ccMemoryClearBtn, ctpHint, ectMCHint, false},
    {ccMemoryAddBtn, ctpHint, ectMAddHint, false},
    {ccMemorySubtractBtn, ctpHint, ectMSubtractHint, false},
    {ccMemoryRecallBtn, ctpHint, ectMRHint, false},
    {ccPowerBtn, ctpHint, ectPowerHint, false},
    {ccPiBtn, ctpHint, ectPiHint, false},
    {ccEBtn, ctpHint, ectNaturalHint, false},
    {ccSquareBtn, ctpHint, ectSquareHint, false},
    {ccSqRootBtn, ctpHint, ectRootHint, false},
    {ccInvertBtn, ctpHint, ectInvertHint, false},
    {ccLogBtn, ctpHint, ectLogHint, false},
    {ccLNBtn, ctpHint, ectLnHint, false},
    {ccLg2btn, ctpHint, ectLg2Hint, true},
    {ccHypBtn, ctpHint, ectHypHint, true},
    {ccExpBtn, ctpHint, ectExpHint, true},
    {ccExitBtn, ctpHint, ectExitHint, false},
    {ccCopyBtn, ctpHint, ectCopyHint, false},
    {ccPasteBtn, ctpHint, ectPasteHint, false},
    {ccSinBtn, ctpHint, ectSinHint, false},
    {ccCosBtn, ctpHint, ectCosHint, false},
    {ccTanBtn, ctpHint, ectTanHint, false},
    {ccInvBtn, ctpHint, ectInvHint, false},
    {ccCancelBtn, ctpHint, ectCancelHint, false},
    {ccBackSpaceBtn, ctpHint, ectBackspaceHint, false},
    {ccRadBtn, ctpHint, ectRadHint, false},
    {ccPercentBtn, ctpHint, ectPercentHint, false},
    {ccValueDisplay, ctpHint, ectValueHint, false},
    {ccMemoryDisplay, ctpHint, ectMemoryHint, false},
    {ccDPSpin, ctpHint, ectDecimalsHint, false},
};
static_assert(std::size(TextRows) == 52);

} // namespace

std::span<const TQorCalcKeyFace> QorCalcKeyFaces()
{
    return KeyFaces;
}

const TQorCalcKeyFace& QorCalcKeyFace(TQorCalcControl Control)
{
    return KeyFaces[Control];
}

std::span<const TQorCalcTextRow> QorCalcTextRows()
{
    return TextRows;
}

QFont QorCalcDialogFont()
{
    // The installed families do not change while the program runs; asking the font database
    // once is enough.
    static const QString Family = [] {
        for (const QString& Candidate :
             {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
              QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed"),
              QStringLiteral("DejaVu Sans")}) {
            if (QFontDatabase::hasFamily(Candidate))
                return Candidate;
        }
        return QString();
    }();
    QFont Font = Family.isEmpty() ? QFont() : QFont(Family);
    Font.setPixelSize(11);
    return Font;
}
