// Painted pictures take the text colour of the button they are on, from its palette, in the
// group of its state: one shared picture on buttons of different palettes reads on each.
#include "Qor.VCL.Buttons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

namespace {

// The colour of the most opaque pixel the picture leaves on the button: its ink.
QColor InkOf(TQorSpeedButton& Button)
{
    const QIcon Icon = Button.icon();
    const QImage With = Button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Button.setIcon(QIcon());
    const QImage Without = Button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Button.setIcon(Icon);
    QColor Ink;
    int Furthest = 0;
    for (int Y = 0; Y < With.height(); ++Y) {
        for (int X = 0; X < With.width(); ++X) {
            const QColor A = With.pixelColor(X, Y);
            const QColor B = Without.pixelColor(X, Y);
            const int Distance = std::abs(A.red() - B.red()) + std::abs(A.green() - B.green()) +
                                 std::abs(A.blue() - B.blue());
            if (Distance > Furthest) {
                Furthest = Distance;
                Ink = A;
            }
        }
    }
    return Ink;
}

struct TInkCase {
    const char* Name;
    QColor Text;     // the button's text colour
    QColor Disabled; // its disabled text colour
    QColor Face;
};

TEST(PaintedIcons, SharedArrowTakesEachButtonsTextColour)
{
    const TInkCase Cases[] = {
        {"dark", QColor(0xee, 0xee, 0xee), QColor(0x80, 0x80, 0x80), QColor(0x35, 0x35, 0x35)},
        {"light", QColor(0x10, 0x10, 0x10), QColor(0x90, 0x90, 0x90), QColor(0xf0, 0xf0, 0xf0)},
        {"coloured", QColor(0xff, 0xff, 0x00), QColor(0x00, 0xc0, 0x00), QColor(0x00, 0x00, 0x80)},
    };
    for (const TInkCase& Case : Cases) {
        TQorSpeedButton Button;
        QPalette P = Button.palette();
        P.setColor(QPalette::Button, Case.Face);
        P.setColor(QPalette::Window, Case.Face);
        P.setColor(QPalette::ButtonText, Case.Text);
        P.setColor(QPalette::Disabled, QPalette::ButtonText, Case.Disabled);
        Button.setPalette(P);
        Button.SetGlyph(TQorSpinButton::DefaultUpGlyph());
        Button.resize(40, 40);
        EXPECT_EQ(InkOf(Button), Case.Text) << Case.Name;
        Button.setEnabled(false);
        EXPECT_EQ(InkOf(Button), Case.Disabled) << Case.Name << " disabled";
    }
}

} // namespace
