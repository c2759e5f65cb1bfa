// Writes screenshots of the calculator dialogs for the documentation: the standard dialog in both
// layouts and the scientific dialog, in English, German, Russian and simplified Chinese, and in
// English and simplified Chinese also under a dark and a high-contrast palette, each with a
// worked calculation on its displays. Run once per scale:
//   QT_SCALE_FACTOR=2 calc_screenshots docs/screenshots 200
#include "Palettes.h"
#include "Qor.Calculator.Engine.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Calculators.Scientific.h"
#include "Qor.VCL.Calculators.Standard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

struct TLanguageShot {
    TQorLanguage Language;
    const char* Tag;
    bool AllPalettes; // also under the dark and the high-contrast palette
};

const TLanguageShot Languages[] = {{elEnglishInt, "en", true},
                                   {elGerman, "de", false},
                                   {elRussian, "ru", false},
                                   {elChineseSimplified, "zh_CN", true}};

void Click(QWidget& Form, const char* Names)
{
    for (const QString& Name : QString::fromLatin1(Names).split(u' ', Qt::SkipEmptyParts)) {
        if (auto* Key = Form.findChild<QAbstractButton*>(Name))
            QTest::mouseClick(Key, Qt::LeftButton);
    }
}

bool Save(TQorCustomCalcForm& Form, const QString& Path)
{
    // As the calculator component does when it opens the dialog in a language.
    Form.RadBtn->SetCaption(Form.CalcEngine->GetAngleModeStr());
    Form.CalcEngine->SetMemory(42);
    Click(Form, "OneBtn TwoBtn ThreeBtn FourBtn PointBtn FiveBtn MultiplyBtn TwoBtn EqualsBtn");
    QApplication::processEvents();
    const bool Ok = Form.grab().save(Path);
    std::printf("%s %s\n", Ok ? "wrote" : "FAILED", qPrintable(Path));
    return Ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: calc_screenshots <folder> <scale percent>\n");
        return 2;
    }
    // A fixed, plain decimal point: the screenshots do not depend on the machine's locale.
    ::FormatSettings.DecimalSeparator = u'.';
    ::FormatSettings.ThousandSeparator = u',';
    const QString Folder = QString::fromLocal8Bit(argv[1]);
    const QString Scale = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(Folder);
    bool Ok = true;
    for (TPaletteKind Palette : {pkLight, pkDark, pkHighContrast}) {
        const TPaletteGuard Colours(Palette);
        for (const TLanguageShot& Shot : Languages) {
            if (Palette != pkLight && !Shot.AllPalettes)
                continue;
            QString Suffix = QStringLiteral("-") + QString::fromLatin1(Shot.Tag);
            if (Palette != pkLight)
                Suffix += QStringLiteral("-") + QString::fromLatin1(PaletteName(Palette));
            Suffix += QStringLiteral("-%1.png").arg(Scale);
            for (bool Small : {true, false}) {
                TQorCalcForm Form;
                Form.CalcEngine->SetLanguage(Shot.Language);
                Form.SetHideFnBtns(Small);
                Form.show();
                Ok = Save(Form, Folder +
                                    (Small ? QStringLiteral("/standard-small")
                                           : QStringLiteral("/standard-full")) +
                                    Suffix) &&
                     Ok;
            }
            TQorSciCalcForm Sci;
            Sci.CalcEngine->SetLanguage(Shot.Language);
            Sci.show();
            Ok = Save(Sci, Folder + QStringLiteral("/scientific") + Suffix) && Ok;
        }
    }
    return Ok ? 0 : 1;
}
