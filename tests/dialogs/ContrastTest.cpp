// The dialogs read on every palette: on the rendered dialog, each key's picture or caption (and
// each display's text) stands against the face behind it with a WCAG contrast ratio of at least
// 4.5, normal and pressed, on a light, a dark and a high-contrast palette; a disabled key's
// picture is drawn in the palette's disabled text colour.
#include "CalcFormFixture.h"
#include "Palettes.h"
#include "Qor.VCL.UICtrls.h"

#include <QImage>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(QRgb Color)
{
    const auto Linear = [](int Channel) {
        const double C = Channel / 255.0;
        return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(qRed(Color)) + 0.7152 * Linear(qGreen(Color)) +
           0.0722 * Linear(qBlue(Color));
}

double Contrast(QRgb A, QRgb B)
{
    const double La = Luminance(A);
    const double Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

struct TInkMeasure {
    int InkedPixels = 0; // pixels the picture or caption changes
    double Ratio = 1;    // the greatest contrast of such a pixel against the face behind it
    QRgb Ink = 0;        // that pixel's colour
    QRgb Face = 0;       // and the face's behind it
};

// What the widget shows with its picture and caption against what it shows without them: the
// pixels that differ are the ink, the same pixels of the bare widget the face behind it.
TInkMeasure Measure(QWidget& Widget, const std::function<void()>& Strip,
                    const std::function<void()>& Restore)
{
    const QImage With = Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Strip();
    const QImage Without = Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Restore();
    TInkMeasure Result;
    if (With.size() != Without.size())
        return Result;
    for (int Y = 0; Y < With.height(); ++Y) {
        for (int X = 0; X < With.width(); ++X) {
            const QRgb Ink = With.pixel(X, Y);
            const QRgb Face = Without.pixel(X, Y);
            if (Ink == Face)
                continue;
            ++Result.InkedPixels;
            const double Ratio = Contrast(Ink, Face);
            if (Ratio > Result.Ratio) {
                Result.Ratio = Ratio;
                Result.Ink = Ink;
                Result.Face = Face;
            }
        }
    }
    return Result;
}

TInkMeasure MeasureKey(QAbstractButton& Key)
{
    const QIcon Icon = Key.icon();
    const QString Text = Key.text();
    return Measure(
        Key,
        [&] {
            Key.setIcon(QIcon());
            Key.setText(QString());
        },
        [&] {
            Key.setIcon(Icon);
            Key.setText(Text);
        });
}

struct TContrastCase {
    std::string Name;
    TPaletteKind Palette;
    TDialogKind Dialog;
};
QOR_ROW_PRINTS_ITS_NAME(TContrastCase)

std::vector<TContrastCase> ContrastCases()
{
    std::vector<TContrastCase> Cases;
    for (TPaletteKind Palette : {pkLight, pkDark, pkHighContrast})
        for (TDialogKind Dialog : {dkStandard, dkScientific})
            Cases.push_back(
                {std::string(PaletteName(Palette)) + "_" + DialogName(Dialog), Palette, Dialog});
    return Cases;
}

class DialogContrast : public testing::TestWithParam<TContrastCase> {
protected:
    void SetUp() override
    {
        Palette = std::make_unique<TPaletteGuard>(GetParam().Palette);
        Form = MakeForm(GetParam().Dialog);
        // The standard dialog's full layout: every key shows.
        if (auto* Standard = dynamic_cast<TQorCalcForm*>(Form.get()))
            Standard->SetHideFnBtns(false);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override
    {
        Form.reset();
        Palette.reset();
    }
    // Every shown key of the dialog, the spinner's arrows included.
    QList<QAbstractButton*> Keys() const
    {
        QList<QAbstractButton*> Result;
        for (QAbstractButton* Key : Form->findChildren<QAbstractButton*>())
            if (Key->isVisible())
                Result << Key;
        return Result;
    }

    RegionalSettingsScope Regional{SeparatorSettings(u'.', u',')};
    std::unique_ptr<TPaletteGuard> Palette;
    std::unique_ptr<TQorCustomCalcForm> Form;
};

TEST_P(DialogContrast, EveryKeyReadsNormalAndPressed)
{
    const QList<QAbstractButton*> All = Keys();
    ASSERT_GE(All.size(), 30);
    for (QAbstractButton* Key : All) {
        for (bool Down : {false, true}) {
            Key->setDown(Down);
            const TInkMeasure Ink = MeasureKey(*Key);
            Key->setDown(false);
            const std::string Where = Key->objectName().toStdString() + (Down ? " pressed" : "");
            EXPECT_GT(Ink.InkedPixels, 0) << Where << ": shows nothing";
            EXPECT_GE(Ink.Ratio, 4.5) << Where << ": ink " << QColor(Ink.Ink).name().toStdString();
        }
    }
}

TEST_P(DialogContrast, DisplaysRead)
{
    for (TQorCalcDisplay* Display : {Form->ValueDisplay, Form->MemoryDisplay}) {
        const QString Text = Display->text();
        const TInkMeasure Ink = Measure(
            *Display, [&] { Display->setText(QStringLiteral(" ")); },
            [&] { Display->setText(Text); });
        EXPECT_GT(Ink.InkedPixels, 4) << Display->objectName().toStdString();
        EXPECT_GE(Ink.Ratio, 4.5) << Display->objectName().toStdString();
    }
}

// The spinner as the program links it to a UI settings component, whose colours for a focused,
// read-only or disabled edit are fixed light ones: its number reads in every state.
TEST_P(DialogContrast, SpinnerReadsInEveryStateOfTheColourSettings)
{
    TQorUICtrl UI(nullptr);
    TQorSpinEdit& Spin = *Form->DPSpin;
    Spin.SetUICtrl(&UI);
    struct TState {
        const char* Name;
        bool Focus;
        bool ReadOnly;
    };
    for (const TState& State : {TState{"normal", false, false}, TState{"focused", true, false},
                                TState{"read-only", false, true}}) {
        Spin.SetReadOnly(State.ReadOnly);
        if (State.Focus) {
            Form->activateWindow();
            Spin.setFocus();
            QApplication::processEvents();
            ASSERT_TRUE(Spin.hasFocus());
        } else {
            Form->CalcPanel->setFocus();
        }
        const QString Text = Spin.text();
        const TInkMeasure Ink = Measure(
            Spin, [&] { Spin.setText(QString()); }, [&] { Spin.setText(Text); });
        EXPECT_GT(Ink.InkedPixels, 0) << State.Name;
        EXPECT_GE(Ink.Ratio, 4.5) << State.Name << ": " << QColor(Ink.Ink).name().toStdString()
                                  << " on " << QColor(Ink.Face).name().toStdString();
    }
    Spin.SetReadOnly(false);
    Spin.SetUICtrl(nullptr);
}

// How far Ink lies from the mix of Face and Colour nearest to it, and how much of Colour that
// mix holds: a picture drawn in Colour and smoothed at its edges mixes it with the face.
std::pair<double, double> OffTheMix(QRgb Ink, QRgb Face, const QColor& Colour)
{
    const double D[3] = {double(Colour.red() - qRed(Face)), double(Colour.green() - qGreen(Face)),
                         double(Colour.blue() - qBlue(Face))};
    const double V[3] = {double(qRed(Ink) - qRed(Face)), double(qGreen(Ink) - qGreen(Face)),
                         double(qBlue(Ink) - qBlue(Face))};
    const double Length = D[0] * D[0] + D[1] * D[1] + D[2] * D[2];
    const double Share = Length > 0 ? (V[0] * D[0] + V[1] * D[1] + V[2] * D[2]) / Length : 0;
    double Off = 0;
    for (int I = 0; I < 3; ++I)
        Off = std::max(Off, std::abs(V[I] - Share * D[I]));
    return {Off, Share};
}

TEST_P(DialogContrast, DisabledPicturesTakeThePalettesDisabledTextColour)
{
    const QColor Expected = Form->palette().color(QPalette::Disabled, QPalette::ButtonText);
    int Pictures = 0;
    for (QAbstractButton* Key : Keys()) {
        if (Key->icon().isNull())
            continue;
        ++Pictures;
        Key->setEnabled(false);
        const TInkMeasure Ink = MeasureKey(*Key);
        Key->setEnabled(true);
        const auto [Off, Share] = OffTheMix(Ink.Ink, Ink.Face, Expected);
        const std::string Where = Key->objectName().toStdString() + ": ink " +
                                  QColor(Ink.Ink).name().toStdString() + " on " +
                                  QColor(Ink.Face).name().toStdString() + ", disabled text " +
                                  Expected.name().toStdString();
        EXPECT_LE(Off, 12) << Where;
        EXPECT_GE(Share, 0.6) << Where;
    }
    EXPECT_GE(Pictures, 5);
}

INSTANTIATE_TEST_SUITE_P(Palettes, DialogContrast, testing::ValuesIn(ContrastCases()), RowName());

} // namespace
