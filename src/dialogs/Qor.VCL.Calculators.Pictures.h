// The key pictures of the calculator dialogs, painted as vector paths at whatever size and device
// pixel ratio the key asks for, so that they stay crisp at any scale, in the key's text colour and
// face colour from its palette, so that they read on light, dark and high-contrast palettes. Each
// picture has three states: normal, disabled (the palette's disabled text colour) and pressed
// (shifted while the key is down).
#pragma once

#include "Qor.Export.h"

#include <QIcon>

#include <cstdint>

class QAbstractButton;
class QPalette;
class QPainter;
class QRectF;

enum TQorKeyPicture : std::uint8_t {
    kpNone,
    kpCopy,       // two pages
    kpPaste,      // a clipboard with a page
    kpCancel,     // a cross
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

// An icon that paints Picture in Key's palette (the palette of the button painting it without a
// Key); it shows the pressed state while Key is down.
QOR_EXPORT QIcon QorKeyPictureIcon(TQorKeyPicture Picture, const QAbstractButton* Key = nullptr);

// Paints Picture in State into Rect (any size; the design grid is 16 by 16), in the button text
// and button face colours of Palette's group for State (disabled, else active); without a
// palette, the application's.
QOR_EXPORT void QorPaintKeyPicture(QPainter& Painter, const QRectF& Rect, TQorKeyPicture Picture,
                                   TQorKeyPictureState State, const QPalette& Palette);
QOR_EXPORT void QorPaintKeyPicture(QPainter& Painter, const QRectF& Rect, TQorKeyPicture Picture,
                                   TQorKeyPictureState State);
