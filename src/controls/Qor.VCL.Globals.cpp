#include "Qor.VCL.Globals.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <array>
#include <cmath>
#include <optional>

namespace {
struct TPaletteEntry {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The palette colour that stands for each system colour index, in index order. Inactive and
// disabled things take the disabled group's colours, frames the darker shades.
constexpr std::array<std::optional<TPaletteEntry>, 31> SystemColors = {{
    TPaletteEntry{QPalette::Active, QPalette::Mid},             // 0 scroll bar
    TPaletteEntry{QPalette::Active, QPalette::Window},          // 1 desktop
    TPaletteEntry{QPalette::Active, QPalette::Highlight},       // 2 active caption
    TPaletteEntry{QPalette::Disabled, QPalette::Text},          // 3 inactive caption
    TPaletteEntry{QPalette::Active, QPalette::Window},          // 4 menu
    TPaletteEntry{QPalette::Active, QPalette::Base},            // 5 window
    TPaletteEntry{QPalette::Active, QPalette::Dark},            // 6 window frame
    TPaletteEntry{QPalette::Active, QPalette::WindowText},      // 7 menu text
    TPaletteEntry{QPalette::Active, QPalette::Text},            // 8 window text
    TPaletteEntry{QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    TPaletteEntry{QPalette::Active, QPalette::Window},          // 10 active border
    TPaletteEntry{QPalette::Active, QPalette::Mid},             // 11 inactive border
    TPaletteEntry{QPalette::Active, QPalette::Dark},            // 12 application work space
    TPaletteEntry{QPalette::Active, QPalette::Highlight},       // 13 highlight
    TPaletteEntry{QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    TPaletteEntry{QPalette::Active, QPalette::Button},          // 15 button face
    TPaletteEntry{QPalette::Active, QPalette::Dark},            // 16 button shadow
    TPaletteEntry{QPalette::Disabled, QPalette::Text},          // 17 grey text
    TPaletteEntry{QPalette::Active, QPalette::ButtonText},      // 18 button text
    TPaletteEntry{QPalette::Disabled, QPalette::WindowText},    // 19 inactive caption text
    TPaletteEntry{QPalette::Active, QPalette::Light},           // 20 button highlight
    TPaletteEntry{QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    TPaletteEntry{QPalette::Active, QPalette::Midlight},        // 22 3D light
    TPaletteEntry{QPalette::Active, QPalette::ToolTipText},     // 23 info text
    TPaletteEntry{QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    std::nullopt,                                               // 25 unused
    TPaletteEntry{QPalette::Active, QPalette::Link},            // 26 hot light
    TPaletteEntry{QPalette::Active, QPalette::Highlight},       // 27 gradient active caption
    TPaletteEntry{QPalette::Active, QPalette::Mid},             // 28 gradient inactive caption
    TPaletteEntry{QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    TPaletteEntry{QPalette::Active, QPalette::Window},          // 30 menu bar
}};

// Pixels per point at the 96 dots per inch the design's heights assume.
constexpr double PixelsPerPoint = 96.0 / 72.0;
} // namespace

QColor ColorToQColor(TColor Color, const QPalette& Palette)
{
    if (Color == clNone)
        return QColor(Qt::transparent);
    if (Color == clDefault)
        return QColor();
    if ((Color & 0xFF000000) == clSystemColor) {
        const TColor Index = Color & 0x00FFFFFF;
        if (Index >= SystemColors.size() || !SystemColors[Index])
            return QColor();
        return Palette.color(SystemColors[Index]->Group, SystemColors[Index]->Role);
    }
    // Anything else is read as an explicit colour from its low three bytes.
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}

void SetFontHeight(QFont& Font, int Height)
{
    if (Height != 0)
        Font.setPixelSize(std::abs(Height));
}

int FontHeight(const QFont& Font)
{
    if (Font.pixelSize() > 0)
        return -Font.pixelSize();
    return -static_cast<int>(std::lround(Font.pointSizeF() * PixelsPerPoint));
}

QFont MakeFont(const QString& Name, int Height, QFont::Weight Weight)
{
    QFont Font(Name);
    SetFontHeight(Font, Height);
    Font.setWeight(Weight);
    return Font;
}

bool SameFont(const QFont& A, const QFont& B)
{
    return A.family() == B.family() && A.pointSizeF() == B.pointSizeF() &&
           A.pixelSize() == B.pixelSize() && A.weight() == B.weight() && A.italic() == B.italic() &&
           A.underline() == B.underline() && A.strikeOut() == B.strikeOut();
}

int FittedPixelSize(const QFont& Font, const QString& Text, int Room, int MinimumPixelSize)
{
    QFont Probe = Font;
    const int Own = Font.pixelSize() > 0 ? Font.pixelSize() : QFontInfo(Font).pixelSize();
    int Size = Own;
    // Counted down: a text shrinks by a few sizes at most, so bisecting would gain nothing.
    for (; Size > MinimumPixelSize; --Size) {
        Probe.setPixelSize(Size);
        if (QFontMetrics(Probe).horizontalAdvance(Text) <= Room)
            break;
    }
    return Size;
}
