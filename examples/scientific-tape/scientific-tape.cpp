// scientific-tape: the Qor scientific calculator with its paper tape beside it. Every step of a
// calculation lands on the tape as it is made, the memory keys with the memory's new value; a
// list of the library's languages switches the calculator's texts at once. Leaving the
// calculator with its exit key prints the tape on standard output; cancel prints nothing.
#include <Qor.VCL.Calculators.Scientific.h>
#include <Qor.VCL.Calculators.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cstdio>

namespace {

struct TLanguageName {
    TQorLanguage Language;
    const char16_t* Name;
};

// The languages the library has texts for, each in its own words.
const TLanguageName Languages[] = {
    {elEnglishInt, u"English (International)"},
    {elEnglishUS, u"English (US)"},
    {elBrazPort, u"Português (Brasil)"},
    {elChineseSimplified, u"中文（简体）"},
    {elCzech, u"Čeština"},
    {elDanish, u"Dansk"},
    {elFinnish, u"Suomi"},
    {elFrench, u"Français"},
    {elGerman, u"Deutsch"},
    {elNorwegian, u"Norsk"},
    {elPolish, u"Polski"},
    {elRussian, u"Русский"},
    {elSpanish, u"Español"},
    {elSwedish, u"Svenska"},
};

constexpr int TapeWidth = 220;

} // namespace

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);

    TQorCalculator Calculator(nullptr);
    Calculator.SetCalculatorType(ctScientific);
    QStringList Tape;

    // Side by side in the middle of the screen: the calculator, then the tape.
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int Left = Screen.center().x() - (Calculator.GetPopupWidth() + TapeWidth) / 2;
    const int Top = Screen.center().y() - Calculator.GetPopupHeight() / 2;

    // Runs when the dialog is ready and not yet shown. The tape is a window of the dialog's own:
    // a modal dialog leaves its own windows usable, and frees them with itself.
    Calculator.SetOnStartSciCalculator([&](TObject*, TQorSciCalcForm*& Dialog) {
        TQorCalcEngine* Engine = Dialog->CalcEngine;
        auto* Window = new QWidget(Dialog, Qt::Window);
        Window->setWindowTitle(QStringLiteral("Paper tape"));
        auto* Choice = new QComboBox;
        for (const TLanguageName& L : Languages)
            Choice->addItem(QString::fromUtf16(L.Name), int(L.Language));
        Choice->setCurrentIndex(Choice->findData(int(Engine->Language())));
        auto* Label = new QLabel(QStringLiteral("&Language:"));
        Label->setBuddy(Choice);
        auto* Paper = new QPlainTextEdit;
        Paper->setReadOnly(true);
        Paper->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        Paper->setAccessibleName(QStringLiteral("Paper tape"));
        Paper->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        Paper->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
        auto* Column = new QVBoxLayout(Window);
        Column->addWidget(Label);
        Column->addWidget(Choice);
        Column->addWidget(Paper, 1);

        // The memory keys also write the memory's new value: "[M: 5.0000 ]".
        Engine->SetMemoryHistory(true);
        // One line a step. AC empties the engine's history, not the tape.
        Engine->SetOnHistoryChange([Engine, Paper, &Tape](TObject*) {
            Tape << Engine->GetLastHistoryEntry();
            Paper->appendPlainText(Tape.last());
        });
        // The dialog writes all its captions and hints again when its engine's language changes.
        QObject::connect(Choice, &QComboBox::currentIndexChanged, Dialog, [Engine, Choice] {
            Engine->SetLanguage(TQorLanguage(Choice->currentData().toInt()));
        });

        Window->move(Left + Calculator.GetPopupWidth(), Top);
        Window->resize(TapeWidth, Calculator.GetPopupHeight());
        Window->show();
    });

    if (Calculator.ExecutePos(Left, Top)) {
        for (const QString& Line : Tape)
            std::printf("%s\n", qPrintable(Line));
    }
    return 0;
}
