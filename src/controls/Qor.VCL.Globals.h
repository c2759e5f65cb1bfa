// Colours, fonts and small set types shared by the controls, the dialogs and the UI settings.
//
// A TColor is 0x00BBGGRR for an explicit colour and 0xFF000000 plus an index for a system colour.
// Colours reach Qt only through ColorToQColor, which takes system colours from a palette (the
// application's by default), so that the controls follow the desktop's colour scheme.
#pragma once

#include "Qor.Export.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QString>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

using TColor = std::uint32_t;

// Special values of the colour queries: clNone counts as unset (the next state is tried),
// clDefault takes the built-in colour of the state.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clSystemColor = 0xFF000000;

// System colours: clSystemColor plus the index of the desktop's colour.
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

// A few explicit colours (0x00BBGGRR).
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

// An explicit colour from its three components.
constexpr TColor RGBToColor(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16);
}

// The one conversion to Qt. An explicit colour gives its components (0x800000 is navy,
// QColor(0, 0, 128)); a system colour gives the matching colour of Palette (clBtnFace the
// button colour, clWindow the base colour, clGrayText the disabled text colour); clNone is
// transparent; clDefault and unknown system colours give an invalid QColor, which tells the
// caller to keep its own colour.
QOR_EXPORT QColor ColorToQColor(TColor Color, const QPalette& Palette = QGuiApplication::palette());

// Font heights as the design gives them: a negative height is a pixel size (-11 is 11 pixels);
// a positive height is the cell height, taken as a pixel size too, since Qt sizes by the em.
QOR_EXPORT void SetFontHeight(QFont& Font, int Height);
// The height of Font: minus its pixel size, or for a font sized in points minus the pixel size
// at 96 dots per inch (9 points give -12).
QOR_EXPORT int FontHeight(const QFont& Font);
// A font of the given family, height and weight.
QOR_EXPORT QFont MakeFont(const QString& Name, int Height, QFont::Weight Weight = QFont::Normal);

// Two fonts are the same when family (case counts), size, weight, italic, underline and strike-out
// agree. QFont has no colour and no character set, so those two cannot differ.
QOR_EXPORT bool SameFont(const QFont& A, const QFont& B);

// The pixel size at which Text fits into Room pixels (its advance rounded to whole pixels): the
// font's own size where it fits, else the largest smaller one that fits, but never below
// MinimumPixelSize (the text is then wider than Room). A font sized in points counts with its
// pixel size on the screen.
QOR_EXPORT int FittedPixelSize(const QFont& Font, const QString& Text, int Room,
                               int MinimumPixelSize);

// A set of the values of an enumeration with Count values starting at 0.
template <typename E, std::size_t Count> class TSet {
public:
    constexpr TSet() = default;
    TSet(std::initializer_list<E> Values)
    {
        for (E Value : Values)
            Include(Value);
    }
    static TSet All()
    {
        TSet Result;
        Result.FBits.set();
        return Result;
    }

    bool Contains(E Value) const { return FBits.test(static_cast<std::size_t>(Value)); }
    void Include(E Value) { FBits.set(static_cast<std::size_t>(Value)); }
    void Exclude(E Value) { FBits.reset(static_cast<std::size_t>(Value)); }
    bool Empty() const { return FBits.none(); }

    friend bool operator==(const TSet&, const TSet&) = default;

private:
    std::bitset<Count> FBits;
};

// Options of the font pick lists, and what the font lists report of each face.
enum TQorDevice : std::uint8_t { edScreen, edPrinter };
enum TQorFontType : std::uint8_t { eftDevice, eftRaster, eftTrueType, eftOther };
enum TQorFontPitch : std::uint8_t { efpFixed, efpVariable, efpDefault };
enum TQorFontFamily : std::uint8_t {
    effDecorative,
    effUnknown,
    effModern,
    effRoman,
    effScript,
    effSwiss
};
using TQorDevices = TSet<TQorDevice, edPrinter + 1>;
using TQorFontTypes = TSet<TQorFontType, eftOther + 1>;
using TQorFontPitches = TSet<TQorFontPitch, efpDefault + 1>;
