// The dialog around the keys: creation, the ways out, clipboard, the spinner, focus, errors,
// language changes, accessibility and the window band.
#include "CalcFormFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include <limits>

namespace {

class EachDialog : public CalcFormTest, public testing::WithParamInterface<TDialogKind> {};

std::string KindName(const testing::TestParamInfo<TDialogKind>& Info)
{
    return DialogName(Info.param);
}

TEST_P(EachDialog, StartsClearedWithTheEngineDefaults)
{
    Open(GetParam());
    EXPECT_FALSE(Form->Cancelled);
    // Setting the spinner to the engine's decimals shows the engine's display at once.
    EXPECT_EQ(Form->ValueDisplay->text(), QStringLiteral("0"));
    EXPECT_EQ(MemoryShown(), QStringLiteral("0.0000"));
    EXPECT_EQ(Form->DPSpin->AsInteger(), 4);
    EXPECT_EQ(Form->RadBtn->text(), QStringLiteral("rad"));
    EXPECT_EQ(Form->PointBtn->text(), QStringLiteral("."));
    EXPECT_EQ(Form->focusWidget(), Form->CalcPanel);
    // The help context is the only expected value here that depends on the kind: 40100 for the
    // standard dialog and 40200 for the scientific one.
    EXPECT_EQ(Form->HelpContext(), GetParam() == dkStandard ? 40100 : 40200);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Calculator"));
}

// The modal loop, driven by a timer set before exec() so that the test can never hang.
int RunModal(QDialog& Dialog, std::function<void()> Action)
{
    // exec() blocks until the loop ends, so the action is queued with zero delay and runs as soon
    // as the loop starts. The dialog is the timer's context, so the action is dropped if the
    // dialog is destroyed first.
    QTimer::singleShot(0, &Dialog, std::move(Action));
    // A safety net: whatever happens, the loop ends.
    QTimer::singleShot(5000, &Dialog, [&Dialog] { Dialog.done(-1); });
    // The result is whatever done(), accept() or reject() set; -1 can only come from the safety
    // net, so a test that sees -1 knows nothing else ended the loop.
    return Dialog.exec();
}

TEST_P(EachDialog, ExitKeyEndsTheModalLoopWithTransfer)
{
    // MakeForm instead of Open: exec() in RunModal shows the dialog itself and runs the modal
    // loop.
    Form = MakeForm(GetParam());
    const int Result = RunModal(*Form, [this] { ClickKeys(*Form, QStringLiteral("ExitBtn")); });
    EXPECT_EQ(Result, QDialog::Accepted);
    EXPECT_FALSE(Form->Cancelled);
}

TEST_P(EachDialog, CancelKeyEndsTheModalLoopWithoutTransfer)
{
    Form = MakeForm(GetParam());
    const int Result = RunModal(*Form, [this] { ClickKeys(*Form, QStringLiteral("CancelBtn")); });
    EXPECT_EQ(Result, QDialog::Rejected);
    EXPECT_TRUE(Form->Cancelled);
}

TEST_P(EachDialog, CloseBoxCountsAsExitWithTransfer)
{
    Form = MakeForm(GetParam());
    const int Result = RunModal(*Form, [this] { Form->close(); });
    // A result of -1 would mean the close box left the loop running until the five-second safety
    // net fired.
    EXPECT_NE(Result, -1) << "the close box ended the loop";
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(Form->Cancelled);
}

TEST_P(EachDialog, StayOnTopWhileShownKeepsTheModalLoop)
{
    Form = MakeForm(GetParam());
    bool OnTopWhileShown = false;
    bool StillVisible = false;
    // Changing a window's stay-on-top flag while it is shown must not hide it or end exec(); the
    // Accepted result proves the loop survived until ExitBtn.
    const int Result = RunModal(*Form, [&] {
        Form->StayOnTop(true);
        OnTopWhileShown = Form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        StillVisible = Form->isVisible();
        Form->StayOnTop(false);
        // The flag stays true only if the hint was set after StayOnTop(true) and cleared again
        // after StayOnTop(false).
        OnTopWhileShown =
            OnTopWhileShown && !Form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        ClickKeys(*Form, QStringLiteral("ExitBtn"));
    });
    EXPECT_EQ(Result, QDialog::Accepted);
    EXPECT_TRUE(OnTopWhileShown);
    EXPECT_TRUE(StillVisible);
}

TEST_P(EachDialog, StayOnTopBeforeShowAppliesWhenShown)
{
    Form = MakeForm(GetParam());
    // Called before show(), so the hint must be kept and applied to the window handle that show()
    // creates.
    Form->StayOnTop(true);
    Form->show();
    EXPECT_TRUE(Form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(CalcFormTest, BarePanelClickExitsTheStandardDialog)
{
    Open(dkStandard);
    // Left of the keys, inside the panel: no control there.
    const QPoint Bare(3, 100);
    // The assertion stops the test if a layout change ever puts a control at this point, so the
    // click can never land on a key by accident.
    ASSERT_EQ(Form->CalcPanel->childAt(Bare), nullptr);
    QTest::mouseClick(Form->CalcPanel, Qt::LeftButton, {}, Bare);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(Form->Cancelled);
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

TEST_F(CalcFormTest, BarePanelClickOnlyFocusesTheScientificPanel)
{
    Open(dkScientific);
    // Focus is moved to the spinner first, so the later check proves that the click itself moved
    // focus back to the panel.
    Form->DPSpin->setFocus();
    const QPoint Bare(3, 100);
    ASSERT_EQ(Form->CalcPanel->childAt(Bare), nullptr);
    QTest::mouseClick(Form->CalcPanel, Qt::LeftButton, {}, Bare);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->focusWidget(), Form->CalcPanel);
}

TEST_P(EachDialog, ClickOnADisplayDoesNotClose)
{
    Open(GetParam());
    QTest::mouseClick(Form->ValueDisplay, Qt::LeftButton);
    QTest::mouseClick(Form->MemoryDisplay, Qt::LeftButton);
    EXPECT_TRUE(Form->isVisible());
}

TEST_P(EachDialog, AKeyClickTakesTheFocusBackFromTheSpinner)
{
    Open(GetParam());
    QTest::mouseClick(Form->DPSpin, Qt::LeftButton);
    Form->DPSpin->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(Form->focusWidget(), Form->DPSpin);
    ClickKeys(*Form, QStringLiteral("SevenBtn"));
    EXPECT_EQ(Form->focusWidget(), Form->CalcPanel);
    // Keys go to whatever now has focus: "76" shows the 6 reached the calculator after the 7, and
    // the spinner's unchanged 4 shows the spinner got nothing.
    QTest::keyClicks(Form->focusWidget(), QStringLiteral("6"));
    EXPECT_EQ(Shown(), QStringLiteral("76")) << "the digit went to the calculator";
    EXPECT_EQ(Form->DPSpin->AsInteger(), 4);
}

TEST_P(EachDialog, ChangingTheSpinnerReformatsBothDisplays)
{
    Open(GetParam());
    // Five, then M+ stores 5 in memory; the rest enters 1.25 as the current value.
    ClickKeys(*Form, QStringLiteral("FiveBtn MemoryAddBtn OneBtn PointBtn TwoBtn FiveBtn"));
    EXPECT_EQ(MemoryShown(), QStringLiteral("5.0000"));
    // Setting the spinner changes the engine's decimals and reformats both displays: memory 5 goes
    // from "5.0000" to "5.00", and the value shows 1.25 with two places.
    Form->DPSpin->SetAsInteger(2);
    EXPECT_EQ(Form->CalcEngine->DecimalPlaces(), 2);
    EXPECT_EQ(Shown(), QStringLiteral("1.25"));
    EXPECT_EQ(MemoryShown(), QStringLiteral("5.00"));
}

TEST_P(EachDialog, EngineDecimalPlacesMoveTheSpinner)
{
    Open(GetParam());
    // The reverse direction: a change made in the engine moves the spinner.
    Form->CalcEngine->SetDecimalPlaces(7);
    EXPECT_EQ(Form->DPSpin->AsInteger(), 7);
}

TEST_P(EachDialog, CopyAfterAnErrorCopiesTheErrorText)
{
    Open(GetParam());
    // One divided by zero leaves the engine in its error state, which the display shows as
    // "Error!".
    ClickKeys(*Form, QStringLiteral("OneBtn DivideBtn ZeroBtn EqualsBtn"));
    ASSERT_EQ(Shown(), QStringLiteral("Error!"));
    ClickKeys(*Form, QStringLiteral("CopyBtn"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Error!"));
    // Paste after the error starts afresh with the pasted number.
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5"));
    ClickKeys(*Form, QStringLiteral("PasteBtn AddBtn OneBtn EqualsBtn"));
    // 2.5 + 1 = 3.5, shown with the four default decimals.
    EXPECT_EQ(Shown(), QStringLiteral("3.5000"));
}

// One paste case: a name for the trace, the clipboard text, and the text the value display must
// show afterwards.
struct TPasteRow {
    const char* Name;
    const char* Text;
    const char* Shown;
};

// Surrounding blanks are ignored, and any text that is not a single number, "2+3" included, enters
// zero.
const TPasteRow PasteRows[] = {
    {"Number", "12.5", "12.5000"},
    {"Negative", "-3", "-3.0000"},
    {"Blanks", " 7 ", "7.0000"},
    {"NotANumber", "abc", "0.0000"},
    {"ExpressionIsNotEvaluated", "2+3", "0.0000"},
};

TEST_P(EachDialog, PasteReadsTheClipboardAsOneNumber)
{
    Open(GetParam());
    for (const TPasteRow& Row : PasteRows) {
        SCOPED_TRACE(Row.Name);
        // All Clear before each row keeps the rows independent of each other.
        ClickKeys(*Form, QStringLiteral("AllClearBtn"));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(Row.Text));
        ClickKeys(*Form, QStringLiteral("PasteBtn"));
        EXPECT_EQ(Shown(), QString::fromLatin1(Row.Shown));
    }
}

TEST_P(EachDialog, PasteWithoutTextDoesNothing)
{
    Open(GetParam());
    ClickKeys(*Form, QStringLiteral("FourBtn"));
    // The clipboard takes ownership of this object; it carries only binary data and no text, so
    // Paste must leave the "4" alone.
    auto* Data = new QMimeData;
    Data->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02", 2));
    QGuiApplication::clipboard()->setMimeData(Data);
    ClickKeys(*Form, QStringLiteral("PasteBtn"));
    EXPECT_EQ(Shown(), QStringLiteral("4"));
}

TEST_P(EachDialog, MemoryOverflowIsShownAsAnError)
{
    Open(GetParam());
    const Extended Max = std::numeric_limits<Extended>::max();
    // Memory and input are both at the largest Extended, so M+ overflows; the later M- case uses
    // -Max minus Max to overflow toward the negative end.
    Form->CalcEngine->SetMemory(Max);
    const QString MemoryBefore = MemoryShown();
    Form->CalcEngine->InputValue(Max);
    bool ErrorRaised = false;
    // The handler is installed after the inputs, so it can only be set by the overflow that M+
    // raises.
    Form->CalcEngine->SetOnError([&](TObject*) { ErrorRaised = true; });
    ClickKeys(*Form, QStringLiteral("MemoryAddBtn"));
    EXPECT_EQ(Shown(), QStringLiteral("Error!"));
    EXPECT_EQ(Form->CalcEngine->GetLastError(), QStringLiteral("Floating point overflow"));
    EXPECT_TRUE(ErrorRaised);
    // A failed memory operation must not change the stored value or its display.
    EXPECT_EQ(Form->CalcEngine->Memory(), Max) << "the memory keeps its value";
    EXPECT_EQ(MemoryShown(), MemoryBefore);
    // The same through the handler called directly, and for M- from the other end.
    Form->CalcEngine->SetMemory(-Max);
    Form->CalcEngine->InputValue(Max);
    Form->MemorySubtractBtnClick();
    EXPECT_EQ(Shown(), QStringLiteral("Error!"));
    // The calculator goes on working.
    ClickKeys(*Form, QStringLiteral("TwoBtn AddBtn TwoBtn EqualsBtn"));
    EXPECT_EQ(Shown(), QStringLiteral("4.0000"));
}

TEST_P(EachDialog, LanguageChangeRewritesEveryText)
{
    Open(GetParam());
    ClickKeys(*Form, QStringLiteral("RadBtn"));
    ASSERT_EQ(Form->RadBtn->text(), QStringLiteral("deg"));
    // Texts the program sets itself are overwritten by the table texts when the language changes.
    Form->setWindowTitle(QStringLiteral("Set by the program"));
    Form->ExitBtn->SetHint(QStringLiteral("Set by the program"));
    Form->CalcEngine->SetLanguage(elGerman);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Rechner"));
    EXPECT_EQ(Form->ExitBtn->toolTip(), Form->CalcEngine->GetName(ectExitHint));
    EXPECT_EQ(Form->ExitBtn->accessibleDescription(), Form->ExitBtn->toolTip());
    EXPECT_EQ(Form->AllClearBtn->toolTip(), QString::fromUtf8("Alles löschen"));
    EXPECT_EQ(Form->MultiplyBtn->toolTip(), QStringLiteral("Multiplizieren"));
    // The angle mode key keeps its current text until it is pressed again, and then shows the
    // engine's angle mode string.
    EXPECT_EQ(Form->RadBtn->text(), QStringLiteral("deg")) << "until the key is pressed again";
    ClickKeys(*Form, QStringLiteral("RadBtn"));
    EXPECT_EQ(Form->RadBtn->text(), Form->CalcEngine->GetAngleModeStr());
    // Every row of the text table, in the new language.
    Form->CalcEngine->SetLanguage(elRussian);
    const TQorCalcEngine& Engine = *Form->CalcEngine;
    const auto Name = [&](TQorResCalc Id) {
        // const_cast is needed because GetName is called through a mutable engine; the lambda
        // shortens the row checks below.
        return const_cast<TQorCalcEngine&>(Engine).GetName(Id);
    };
    EXPECT_EQ(Form->windowTitle(), Name(ectCalculator));
    EXPECT_EQ(Form->SinBtn->text(), Name(ectSinKey));
    // In Russian the tangent and log keys read "tg" and "lg", while "%" and "e" stay as they are.
    EXPECT_EQ(Form->TanBtn->text(), QString::fromUtf8("tg"));
    EXPECT_EQ(Form->LogBtn->text(), QString::fromUtf8("lg"));
    EXPECT_EQ(Form->DPSpin->toolTip(), Name(ectDecimalsHint));
    EXPECT_EQ(Form->ValueDisplay->toolTip(), Name(ectValueHint));
    EXPECT_EQ(Form->MemoryDisplay->toolTip(), Name(ectMemoryHint));
    EXPECT_EQ(Form->PercentBtn->text(), QStringLiteral("%"));
    EXPECT_EQ(Form->EBtn->text(), QStringLiteral("e"));
}

TEST_F(CalcFormTest, ScientificKeysTakeTheirTableTexts)
{
    Open(dkScientific);
    // The static_cast is valid only because the dialog was opened as dkScientific.
    auto& Sci = static_cast<TQorSciCalcForm&>(*Form);
    EXPECT_EQ(Sci.HypBtn->toolTip(), QStringLiteral("Hyperbolic Operation"));
    EXPECT_EQ(Sci.HypBtn->text(), Form->CalcEngine->GetName(ectHypKey));
    EXPECT_EQ(Sci.ExpBtn->toolTip(), Form->CalcEngine->GetName(ectExpHint));
    EXPECT_EQ(Sci.Lg2btn->toolTip(), Form->CalcEngine->GetName(ectLg2Hint));
    Form->CalcEngine->SetLanguage(elRussian);
    EXPECT_EQ(Sci.Lg2btn->text(), QStringLiteral("log2"));
    EXPECT_EQ(Sci.HypBtn->toolTip(), QString::fromUtf8("Гиперболическая операция"));
}

TEST_F(CalcFormTest, StandardDialogHintsInTheDefaultLanguage)
{
    Open(dkStandard);
    EXPECT_EQ(Form->AllClearBtn->toolTip(), QStringLiteral("All Clear"));
    EXPECT_EQ(Form->DPSpin->toolTip(), QStringLiteral("Decimal Places"));
}

// What a screen reader reads: the accessible interface of each control.
QString Accessible(QWidget* W, QAccessible::Text Which)
{
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(W);
    // Without an interface the result is an empty string, so a later expectation fails instead of
    // dereferencing null.
    return Interface ? Interface->text(Which) : QString();
}

// Each test runs for every pair of dialog kind and language.
class AccessibleTexts : public CalcFormTest,
                        public testing::WithParamInterface<std::tuple<TDialogKind, TQorLanguage>> {
};

TEST_P(AccessibleTexts, EveryControlIsNamedAndDescribedInTheEngineLanguage)
{
    Open(std::get<0>(GetParam()));
    Form->CalcEngine->SetLanguage(std::get<1>(GetParam()));
    // Typing 7 gives the value display a known accessible name for the check at the end.
    ClickKeys(*Form, QStringLiteral("SevenBtn"));
    for (QAbstractButton* Key :
         Form->CalcPanel->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(Key->objectName().toStdString());
        const QString Name = Accessible(Key, QAccessible::Name);
        EXPECT_FALSE(Name.isEmpty());
        // A key's accessible name is its text, or its hint when it has no text; its description is
        // always its hint.
        EXPECT_EQ(Name, Key->text().isEmpty() ? Key->toolTip() : Key->text());
        EXPECT_EQ(Accessible(Key, QAccessible::Description), Key->toolTip());
        if (Key->text().isEmpty()) {
            EXPECT_FALSE(Key->toolTip().isEmpty()) << "a picture key is named by its hint";
        }
    }
    EXPECT_EQ(Accessible(Form->ValueDisplay, QAccessible::Name), QStringLiteral("7"));
    EXPECT_EQ(Accessible(Form->ValueDisplay, QAccessible::Description),
              Form->CalcEngine->GetName(ectValueHint));
    EXPECT_EQ(Accessible(Form->MemoryDisplay, QAccessible::Description),
              Form->CalcEngine->GetName(ectMemoryHint));
    EXPECT_EQ(Accessible(Form->DPSpin, QAccessible::Name),
              Form->CalcEngine->GetName(ectDecimalsHint));
    // The dialog itself is named with the calculator title from the engine's table.
    EXPECT_EQ(Accessible(Form.get(), QAccessible::Name), Form->CalcEngine->GetName(ectCalculator));
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, AccessibleTexts,
                         testing::Combine(testing::Values(dkStandard, dkScientific),
                                          testing::Values(elEnglishInt, elGerman, elRussian,
                                                          elChineseSimplified)),
                         [](const auto& Info) {
                             // The language enters the test name as its integer value, for example
                             // the Standard dialog in the first language gets the suffix
                             // "_language" followed by that number.
                             return std::string(DialogName(std::get<0>(Info.param))) + "_language" +
                                    std::to_string(int(std::get<1>(Info.param)));
                         });

TEST_P(EachDialog, PictureKeyNameFollowsAHintSetByTheProgram)
{
    Open(GetParam());
    // A hint set by the program must update both the name and the description that a screen reader
    // gets.
    Form->ExitBtn->SetHint(QStringLiteral("Done"));
    EXPECT_EQ(Accessible(Form->ExitBtn, QAccessible::Name), QStringLiteral("Done"));
    EXPECT_EQ(Accessible(Form->ExitBtn, QAccessible::Description), QStringLiteral("Done"));
}

TEST_P(EachDialog, ValueDisplayAnnouncesEachNewText)
{
    Open(GetParam());
    // The spy records every CaptionChanged emission with its new text.
    QSignalSpy Announced(Form->ValueDisplay, &TQorCalcDisplay::CaptionChanged);
    ClickKeys(*Form, QStringLiteral("FourBtn TwoBtn"));
    // Two digits give two emissions, and the second carries the full text "42".
    ASSERT_EQ(Announced.size(), 2);
    EXPECT_EQ(Announced.at(1).at(0).toString(), QStringLiteral("42"));
    EXPECT_EQ(Accessible(Form->ValueDisplay, QAccessible::Name), QStringLiteral("42"));
}

// A program colours the panel and the displays through the palette's window colour, as the
// calculator component does with its UI settings.
TEST_P(EachDialog, PanelAndDisplaysShowTheirWindowColour)
{
    Open(GetParam());
    QPalette Panel = Form->CalcPanel->palette();
    Panel.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    Form->CalcPanel->setPalette(Panel);
    Form->ValueDisplay->SetColor(QColor(0xFF, 0xFF, 0x80));
    // The grab renders the dialog, so the pixels show the colours actually painted.
    const QImage Shot = Form->grab().toImage();
    // The same bare panel point used by the click tests must show the panel's window colour; the
    // second point is expected to fall on the value display.
    EXPECT_EQ(QColor(Shot.pixel(3, 100)), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(QColor(Shot.pixel(5 + 8, 5 + 4)), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(Form->ValueDisplay->Color(), QColor(0xFF, 0xFF, 0x80));
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, EachDialog, testing::Values(dkStandard, dkScientific),
                         KindName);

TEST(CalcFormLifetime, DestructionUnhooksTheEngine)
{
    SeparatorsGuard Separators;
    // The form is built directly, without the fixture, so its destruction happens inside this
    // test.
    auto Form = std::make_unique<TQorCalcForm>();
    TQorCalcEngine* Engine = Form->CalcEngine;
    ASSERT_TRUE(Engine);
    // The form installs a display-change handler on its engine, and it must be removed before the
    // dialog is freed.
    EXPECT_TRUE(bool(Engine->OnDisplayChange()));
    Form.reset(); // under AddressSanitizer: no handler runs into the freed dialog
}

} // namespace
