/*
 * Supplies the calculator dialogs with two constant tables and a font. The face table gives every
 * key control its object name and either a fixed caption or a picture. The text table lists, in
 * writing order, which caption or hint of which control takes which calculator text, and whether
 * only the scientific dialog has that control. Compile-time checks tie the face table to the
 * control ordinals and keep the two tables from both supplying one caption. The dialog font is
 * chosen from the installed families once and then reused.
 */
#include "Qor.VCL.Calculators.Texts.h"

#include <QFontDatabase>

#include <array>

namespace {

// A caption left empty here is written by UpdateLanguage from the text table (and PointBtn's
// and RadBtn's by the dialog, from the decimal separator and the angle mode).
constexpr TQorCalcKeyFace KeyFaces[] = {
    {ccZeroBtn, "ZeroBtn", u"0", kpNone},
    {ccPointBtn, "PointBtn", u"", kpNone},
    {ccChangeSignBtn, "ChangeSignBtn", u"", kpChangeSign},
    {ccOneBtn, "OneBtn", u"1", kpNone},
    {ccTwoBtn, "TwoBtn", u"2", kpNone},
    {ccThreeBtn, "ThreeBtn", u"3", kpNone},
    {ccFourBtn, "FourBtn", u"4", kpNone},
    {ccFiveBtn, "FiveBtn", u"5", kpNone},
    {ccSixBtn, "SixBtn", u"6", kpNone},
    {ccSevenBtn, "SevenBtn", u"7", kpNone},
    {ccEightBtn, "EightBtn", u"8", kpNone},
    {ccNineBtn, "NineBtn", u"9", kpNone},
    {ccEqualsBtn, "EqualsBtn", u"=", kpNone},
    {ccSubtractBtn, "SubtractBtn", u"", kpSubtract},
    {ccAddBtn, "AddBtn", u"", kpAdd},
    {ccDivideBtn, "DivideBtn", u"", kpDivide},
    {ccMultiplyBtn, "MultiplyBtn", u"", kpMultiply},
    {ccLeftBracketBtn, "LeftBracketBtn", u"(", kpNone},
    {ccRightBracketBtn, "RightBracketBtn", u")", kpNone},
    {ccAllClearBtn, "AllClearBtn", u"", kpNone},
    {ccClearBtn, "ClearBtn", u"", kpNone},
    {ccMemoryClearBtn, "MemoryClearBtn", u"", kpNone},
    {ccMemoryAddBtn, "MemoryAddBtn", u"", kpNone},
    {ccMemorySubtractBtn, "MemorySubtractBtn", u"", kpNone},
    {ccMemoryRecallBtn, "MemoryRecallBtn", u"", kpNone},
    {ccPowerBtn, "PowerBtn", u"", kpPower},
    {ccPiBtn, "PiBtn", u"", kpPi},
    {ccEBtn, "EBtn", u"e", kpNone},
    {ccSquareBtn, "SquareBtn", u"", kpSquare},
    {ccSqRootBtn, "SqRootBtn", u"", kpSqRoot},
    {ccInvertBtn, "InvertBtn", u"", kpInvert},
    {ccLogBtn, "LogBtn", u"", kpNone},
    {ccLNBtn, "LNBtn", u"", kpNone},
    {ccExitBtn, "ExitBtn", u"", kpExit},
    {ccCopyBtn, "CopyBtn", u"", kpCopy},
    {ccPasteBtn, "PasteBtn", u"", kpPaste},
    {ccSinBtn, "SinBtn", u"", kpNone},
    {ccCosBtn, "CosBtn", u"", kpNone},
    {ccTanBtn, "TanBtn", u"", kpNone},
    {ccInvBtn, "InvBtn", u"", kpNone},
    {ccCancelBtn, "CancelBtn", u"", kpCancel},
    {ccBackSpaceBtn, "BackSpaceBtn", u"", kpBackSpace},
    {ccRadBtn, "RadBtn", u"", kpNone},
    {ccPercentBtn, "PercentBtn", u"%", kpNone},
    {ccHypBtn, "HypBtn", u"", kpNone},
    {ccExpBtn, "ExpBtn", u"", kpNone},
    {ccLg2btn, "Lg2btn", u"", kpNone},
};
// The last three entries are HypBtn, ExpBtn and Lg2btn, which only the scientific dialog has.
// Adding a key without adding its face makes this count fail at compile time.
static_assert(std::size(KeyFaces) == QorCommonKeyCount + 3);

constexpr bool InControlOrder()
{
    for (std::size_t I = 0; I < std::size(KeyFaces); ++I) {
        if (KeyFaces[I].Control != I)
            return false;
    }
    return true;
}
// The check runs at compile time, so a mismatch between the enum and the table cannot reach run
// time.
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
// Pins the row count so that adding or dropping a text row is a deliberate change that also
// updates this number.
static_assert(std::size(TextRows) == 52);

// A caption has one source: the face table or the text table, never both.
constexpr bool OneSourcePerCaption()
{
    for (const TQorCalcTextRow& Row : TextRows) {
        // Hint rows never conflict with a face. Controls whose ordinal lies at or past the end of
        // the face table have no face entry and are skipped, which also keeps the index below in
        // range.
        if (Row.Property != ctpCaption || Row.Control >= std::size(KeyFaces))
            continue;
        const TQorCalcKeyFace& Face = KeyFaces[Row.Control];
        // A captioned row conflicts when the face already has a fixed caption or a picture. For
        // example, SinBtn's face has an empty caption and kpNone, so its caption row passes.
        if (Face.Caption[0] != u'\0' || Face.Picture != kpNone)
            return false;
    }
    return true;
}
static_assert(OneSourcePerCaption(), "a key's caption comes from its face or from the text table");

} // namespace

std::span<const TQorCalcKeyFace> QorCalcKeyFaces()
{
    return KeyFaces;
}

// Control must be one that has a face entry, that is, its ordinal is below the size of the face
// table. The order check above makes that entry's index equal to the control.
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
        // Candidates are tried in order and the first installed family wins. The later entries in
        // the list are the fallbacks for the families before them.
        for (const QString& Candidate :
             {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
              QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed"),
              QStringLiteral("DejaVu Sans")}) {
            if (QFontDatabase::hasFamily(Candidate))
                return Candidate;
        }
        // An empty name means no candidate is installed. The next step then falls back to a
        // default-constructed QFont, the application font.
        return QString();
    }();
    QFont Font = Family.isEmpty() ? QFont() : QFont(Family);
    // The size is set in pixels rather than points, because the captions of the standard dialog
    // are placed for an 11-pixel font.
    Font.setPixelSize(11);
    return Font;
}
