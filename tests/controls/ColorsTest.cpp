// Colours and fonts as Qt sees them.
#include "Qor.VCL.Globals.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

// A palette in which every role used has a colour of its own.
QPalette MarkedPalette()
{
    // Each role gets distinct, low component values, so any colour read back names exactly one
    // role.
    QPalette P;
    P.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    P.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
    P.setColor(QPalette::Active, QPalette::Text, QColor(7, 8, 9));
    P.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 11, 12));
    P.setColor(QPalette::Active, QPalette::HighlightedText, QColor(13, 14, 15));
    P.setColor(QPalette::Active, QPalette::Dark, QColor(16, 17, 18));
    P.setColor(QPalette::Active, QPalette::Mid, QColor(19, 20, 21));
    P.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(22, 23, 24));
    // The disabled Text colour is where both clInactiveCaption and clGrayText land in the table
    // below.
    P.setColor(QPalette::Disabled, QPalette::Text, QColor(25, 26, 27));
    return P;
}

// TColor keeps red in the low byte and blue in the high byte, so 0x800000 gives (0, 0, 128) and
// 0xE0FFFF gives (255, 255, 224). System colours are read from the palette that is passed in.
// clNone gives transparent, while clDefault and system indexes that are unused or out of range
// give an invalid QColor.
TEST(Colors, ConversionToQColor)
{
    const QPalette P = MarkedPalette();
    const struct {
        const char* Name;
        TColor Color;
        QColor Expected;
    } Table[] = {
        {"Navy is blue in the high byte", 0x800000, QColor(0, 0, 128)},
        {"Red in the low byte", clRed, QColor(255, 0, 0)},
        {"FocusColor default", 0xE0FFFF, QColor(255, 255, 224)},
        {"Built from components", RGBToColor(10, 20, 30), QColor(10, 20, 30)},
        {"BtnFace", clBtnFace, QColor(1, 2, 3)},
        {"Window", clWindow, QColor(4, 5, 6)},
        {"WindowText", clWindowText, QColor(7, 8, 9)},
        {"Highlight", clHighlight, QColor(10, 11, 12)},
        {"HighlightText", clHighlightText, QColor(13, 14, 15)},
        {"WindowFrame", clWindowFrame, QColor(16, 17, 18)},
        {"InactiveBorder", clInactiveBorder, QColor(19, 20, 21)},
        {"InfoBk", clInfoBk, QColor(22, 23, 24)},
        {"InactiveCaption", clInactiveCaption, QColor(25, 26, 27)},
        {"GrayText", clGrayText, QColor(25, 26, 27)},
        {"None is transparent", clNone, QColor(Qt::transparent)},
        {"Default is no colour", clDefault, QColor()},
        {"Unused system index", clSystemColor | 25, QColor()},
        {"System index out of range", clSystemColor | 200, QColor()},
    };
    for (const auto& Row : Table)
        EXPECT_EQ(ColorToQColor(Row.Color, P), Row.Expected) << Row.Name;
}

TEST(Colors, SystemColorsFollowTheApplicationPalette)
{
    // The application palette is saved and put back before any expectation, so other tests see the
    // usual palette.
    const QPalette Saved = QGuiApplication::palette();
    QGuiApplication::setPalette(MarkedPalette());
    const QColor Face = ColorToQColor(clBtnFace);
    QGuiApplication::setPalette(Saved);
    EXPECT_EQ(Face, QColor(1, 2, 3));
    // Without a palette argument the conversion reads the application palette each time it is
    // called, so the restored palette shows at once.
    EXPECT_EQ(ColorToQColor(clBtnFace), Saved.color(QPalette::Active, QPalette::Button));
}

// A negative height is a pixel size and a positive height is also taken as pixels, and FontHeight
// reports pixels as a negative height. Point fonts keep a pixelSize of −1 and are converted at 96
// dpi: 9 × 96 / 72 = 12 pixels and 8 points ≈ 10.67, which reads as 11.
TEST(Fonts, HeightsAndSizes)
{
    const struct {
        const char* Name;
        QFont Font;
        int PixelSize;
        int Height;
    } Table[] = {
        {"Negative height is a pixel size", MakeFont(QStringLiteral("Tahoma"), -11), 11, -11},
        {"Positive height is taken as pixels", MakeFont(QStringLiteral("Arial"), 13), 13, -13},
        {"Nine points at 96 dpi", QFont(QStringLiteral("Arial"), 9), -1, -12},
        {"Eight points", QFont(QStringLiteral("Arial"), 8), -1, -11},
    };
    for (const auto& Row : Table) {
        EXPECT_EQ(Row.Font.pixelSize(), Row.PixelSize) << Row.Name;
        EXPECT_EQ(FontHeight(Row.Font), Row.Height) << Row.Name;
    }
    QFont Unchanged(QStringLiteral("Arial"), 9);
    // A height of 0 leaves the 9-point size as it was rather than setting it to zero.
    SetFontHeight(Unchanged, 0);
    EXPECT_EQ(Unchanged.pointSize(), 9) << "a height of 0 keeps the size";
}

// Two fonts count as the same only when their family names match in case and their sizes match in
// the same unit, as well as their weight, italic, underline and strike-out.
TEST(Fonts, SameFontComparesNameCaseSizeAndStyle)
{
    const QFont Base = MakeFont(QStringLiteral("Arial"), -12, QFont::Bold);
    EXPECT_TRUE(SameFont(Base, MakeFont(QStringLiteral("Arial"), -12, QFont::Bold)));
    const struct {
        const char* Name;
        QFont Other;
    } Differ[] = {
        {"name case", MakeFont(QStringLiteral("arial"), -12, QFont::Bold)},
        {"size", MakeFont(QStringLiteral("Arial"), -13, QFont::Bold)},
        {"points instead of pixels", QFont(QStringLiteral("Arial"), 9, QFont::Bold)},
        {"weight", MakeFont(QStringLiteral("Arial"), -12)},
        {"italic",
         [&] {
             QFont F = Base;
             F.setItalic(true);
             return F;
         }()},
        {"underline",
         [&] {
             QFont F = Base;
             F.setUnderline(true);
             return F;
         }()},
        {"strike-out",
         [&] {
             QFont F = Base;
             F.setStrikeOut(true);
             return F;
         }()},
    };
    for (const auto& Row : Differ)
        EXPECT_FALSE(SameFont(Base, Row.Other)) << Row.Name;
}

} // namespace
