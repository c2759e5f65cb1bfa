// An edit's text stays readable on the fixed light colours of the colour settings (focused,
// read-only) when the theme's text is light; colours chosen by the user stay as chosen.
#include "Qor.VCL.Edits.Numeric.h"
#include "Qor.VCL.Edits.h"
#include "Qor.VCL.Globals.h"
#include "Qor.VCL.UICtrls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

namespace {

// The application palette with light text on dark fields while it lives.
class DarkTheme {
public:
    DarkTheme() : FSaved(QApplication::palette())
    {
        QPalette P = FSaved;
        P.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
        P.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(P);
    }
    ~DarkTheme() { QApplication::setPalette(FSaved); }
    DarkTheme(const DarkTheme&) = delete;
    DarkTheme& operator=(const DarkTheme&) = delete;

private:
    QPalette FSaved;
};

TEST(EditColours, ThemeTextGivesWayOnAFixedLightBackground)
{
    const DarkTheme Theme;
    TQorUICtrl UI(nullptr);
    for (bool Numeric : {false, true}) {
        std::unique_ptr<TQorBaseEdit> Edit;
        if (Numeric)
            Edit = std::make_unique<TQorIntEdit>();
        else
            Edit = std::make_unique<TQorBaseEdit>();
        Edit->SetUICtrl(&UI);
        const char* Kind = Numeric ? "numeric" : "text";
        EXPECT_EQ(Edit->palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee)) << Kind;

        Edit->SetReadOnly(true); // the settings' light read-only colour
        EXPECT_EQ(Edit->palette().color(QPalette::Text), QColor(Qt::black)) << Kind;

        Edit->SetReadOnly(false); // the theme's field again, and its text
        EXPECT_EQ(Edit->palette().color(QPalette::Base), QColor(0x23, 0x23, 0x23)) << Kind;
        EXPECT_EQ(Edit->palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee)) << Kind;

        // A dark read-only colour of the user's own: the theme's light text reads on it.
        UI.ColorSettings()->SetReadOnlyColor(0x402000);
        Edit->SetReadOnly(true);
        EXPECT_EQ(Edit->palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee)) << Kind;
        Edit->SetReadOnly(false);
        UI.ColorSettings()->SetReadOnlyColor(0xFFFFF0);
        Edit->SetUICtrl(nullptr);
    }
}

TEST(EditColours, ChosenSignColoursStayAsChosen)
{
    const DarkTheme Theme;
    TQorUICtrl UI(nullptr);
    TQorIntEdit Edit;
    Edit.SetUICtrl(&UI);
    TQorColorSection& Colors = *UI.ColorSettings();
    Colors.SetShowSignDifference(true);
    Colors.SetReadOnlyColor(0xFFFFFF);
    Colors.SetPositiveFontColor(0xEEEEEE); // light on white: poor, but the user's choice
    Edit.SetReadOnly(true);
    Edit.SetAsInteger(4);
    EXPECT_EQ(Edit.palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee));
    Edit.SetUICtrl(nullptr);
}

} // namespace
