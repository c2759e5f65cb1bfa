// Painted pictures take the text colour of the button they are on, from its palette, in the
// group of its state: one shared picture on buttons of different palettes reads on each.
#include "Qor.VCL.Buttons.h"

#include <gtest/gtest.h>

#include <QApplication>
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
    QColor Text;     // the button's text colour in an active window
    QColor Inactive; // in a window that is not active
    QColor Disabled; // its disabled text colour
    QColor Face;
};

TEST(PaintedIcons, SharedArrowTakesEachButtonsTextColour)
{
    const TInkCase Cases[] = {
        {"dark", QColor(0xee, 0xee, 0xee), QColor(0xc0, 0xc0, 0xc0), QColor(0x80, 0x80, 0x80),
         QColor(0x35, 0x35, 0x35)},
        {"light", QColor(0x10, 0x10, 0x10), QColor(0x40, 0x40, 0x40), QColor(0x90, 0x90, 0x90),
         QColor(0xf0, 0xf0, 0xf0)},
        {"coloured", QColor(0xff, 0xff, 0x00), QColor(0xff, 0x00, 0xff), QColor(0x00, 0xc0, 0x00),
         QColor(0x00, 0x00, 0x80)},
    };
    for (const TInkCase& Case : Cases) {
        TQorSpeedButton Button;
        QPalette P = Button.palette();
        P.setColor(QPalette::Button, Case.Face);
        P.setColor(QPalette::Window, Case.Face);
        P.setColor(QPalette::Active, QPalette::ButtonText, Case.Text);
        P.setColor(QPalette::Inactive, QPalette::ButtonText, Case.Inactive);
        P.setColor(QPalette::Disabled, QPalette::ButtonText, Case.Disabled);
        Button.setPalette(P);
        Button.SetGlyph(TQorSpinButton::DefaultUpGlyph());
        Button.resize(40, 40);
        ASSERT_FALSE(Button.isActiveWindow());
        EXPECT_EQ(InkOf(Button), Case.Inactive) << Case.Name << " in a window that is not active";
        Button.show();
        QApplication::setActiveWindow(&Button);
        ASSERT_TRUE(Button.isActiveWindow()) << Case.Name;
        EXPECT_EQ(InkOf(Button), Case.Text) << Case.Name;
        Button.setEnabled(false);
        EXPECT_EQ(InkOf(Button), Case.Disabled) << Case.Name << " disabled";
    }
}

} // namespace
