// The controls of the calculator dialogs as one enumeration. Each fact of a key is said once:
//   face      Texts.cpp KeyFaces: object name, and a fixed caption or a picture (Pictures.cpp)
//   handler   Form.cpp KeyBindings: the dialog's field and click handler (Scientific.cpp: its own)
//   place     Standard.cpp and Scientific.cpp Places: left edge, row and size (Layout.h)
//   keyboard  Keyboard.cpp: the key codes and typed characters that click it
//   words     Texts.cpp TextRows: caption and hint from the calculator text table, per language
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
