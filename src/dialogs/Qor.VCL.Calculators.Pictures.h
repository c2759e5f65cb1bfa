// The key pictures of the calculator dialogs, painted as vector paths at whatever size and device
// pixel ratio the key asks for, so that they stay crisp at any scale. Each picture has three
// states: normal, disabled (grey, embossed) and pressed (shifted and darker while the key is down).
#pragma once

#include <QIcon>
#include <Qor.Export.h>

#include <cstdint>

class QAbstractButton;
class QPainter;
class QRectF;

enum TQorKeyPicture : std::uint8_t {
    kpNone,
    kpCopy,       // two pages
    kpPaste,      // a clipboard with a page
    kpCancel,     // a red cross
    kpExit,       // an open door
    kpPower,      // x to the power y
    kpSquare,     // x squared
    kpSqRoot,     // the root of x
    kpInvert,     // 1/x
    kpMultiply,   // ×
    kpDivide,     // ÷
    kpAdd,        // +
    kpPi,         // π
    kpChangeSign, // ±
    kpSubtract,   // −
    kpBackSpace,  // a left arrow
};

enum TQorKeyPictureState : std::uint8_t { kpsNormal, kpsDisabled, kpsPressed };

// An icon that paints Picture; it shows the pressed state while Key (when given) is down.
QOR_EXPORT QIcon QorKeyPictureIcon(TQorKeyPicture Picture, const QAbstractButton* Key = nullptr);

// Paints Picture in State into Rect (any size; the design grid is 16 by 16).
QOR_EXPORT void QorPaintKeyPicture(QPainter& Painter, const QRectF& Rect, TQorKeyPicture Picture,
                                   TQorKeyPictureState State);
