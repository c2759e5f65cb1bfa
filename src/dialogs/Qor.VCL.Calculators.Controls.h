// The controls of the calculator dialogs as one enumeration, shared by the key table, the
// keyboard tables and the text table, so that each fact about a control is written once.
#pragma once

#include <cstdint>

enum TQorCalcControl : std::uint8_t {
    // The 44 keys of both dialogs, in their declaration order.
    ccZeroBtn,
    ccPointBtn,
    ccChangeSignBtn,
    ccOneBtn,
    ccTwoBtn,
    ccThreeBtn,
    ccFourBtn,
    ccFiveBtn,
    ccSixBtn,
    ccSevenBtn,
    ccEightBtn,
    ccNineBtn,
    ccEqualsBtn,
    ccSubtractBtn,
    ccAddBtn,
    ccDivideBtn,
    ccMultiplyBtn,
    ccLeftBracketBtn,
    ccRightBracketBtn,
    ccAllClearBtn,
    ccClearBtn,
    ccMemoryClearBtn,
    ccMemoryAddBtn,
    ccMemorySubtractBtn,
    ccMemoryRecallBtn,
    ccPowerBtn,
    ccPiBtn,
    ccEBtn,
    ccSquareBtn,
    ccSqRootBtn,
    ccInvertBtn,
    ccLogBtn,
    ccLNBtn,
    ccExitBtn,
    ccCopyBtn,
    ccPasteBtn,
    ccSinBtn,
    ccCosBtn,
    ccTanBtn,
    ccInvBtn,
    ccCancelBtn,
    ccBackSpaceBtn,
    ccRadBtn,
    ccPercentBtn,
    // The scientific dialog's own keys.
    ccHypBtn,
    ccExpBtn,
    ccLg2btn,
    // The other controls that carry texts.
    ccValueDisplay,
    ccMemoryDisplay,
    ccDPSpin,
    ccWindow,
};

inline constexpr int QorCommonKeyCount = ccPercentBtn + 1;
inline constexpr int QorCalcControlCount = ccWindow + 1;
