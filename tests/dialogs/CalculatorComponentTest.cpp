// The calculator component: dialog runs driven by simulated keys from the start events, the
// custom type's events, links and removal notices, evaluation, and its eleven stored settings.
#include "QorTestSupport.h"

#include <Qor.Formatters.Components.h>
#include <Qor.Platform.FormatSettings.h>
#include <Qor.VCL.Buttons.h>
#include <Qor.VCL.Calculators.Display.h>
#include <Qor.VCL.Calculators.Scientific.h>
#include <Qor.VCL.Calculators.Standard.h>
#include <Qor.VCL.Calculators.Texts.h>
#include <Qor.VCL.Calculators.h>
#include <Qor.VCL.SpinEdits.h>
#include <Qor.VCL.StoreCtrls.h>
#include <Qor.VCL.UICtrls.h>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The process-wide regional settings as a known record for the life of a test.
class KnownRegionalSettings {
public:
    // Saves the global FormatSettings and replaces them with a default-built record, so that texts
    // such as "2.500" or "1,234,567.0000" do not depend on the machine or on earlier tests. The
    // destructor puts the saved record back even when a test fails.
    KnownRegionalSettings() : FSaved(FormatSettings) { FormatSettings = TFormatSettings(); }
    ~KnownRegionalSettings() { FormatSettings = FSaved; }
    // No copies allowed: a second object would write the saved record back a second time, at an
    // unrelated moment.
    KnownRegionalSettings(const KnownRegionalSettings&) = delete;
    KnownRegionalSettings& operator=(const KnownRegionalSettings&) = delete;

private:
    TFormatSettings FSaved;
};

// The widget the keyboard acts on inside a dialog.
QWidget* KeyTarget(TQorCustomCalcForm* Dialog)
{
    // Key events go to the focused widget. When no widget has focus, for example under the
    // offscreen platform, the calculator panel receives them.
    QWidget* Focus = Dialog->focusWidget();
    return Focus != nullptr ? Focus : Dialog->CalcPanel;
}

// Runs Drive on the dialog once its modal loop runs. A dialog still open afterwards is a
// failure and is closed, so that a test can never hang.
void DriveWhenShown(TQorCustomCalcForm* Dialog, std::function<void(TQorCustomCalcForm*)> Drive)
{
    // A zero-delay single shot runs once an event loop turns, which is the dialog's modal loop.
    // With the dialog as context object, the call is dropped if the dialog is freed first.
    QTimer::singleShot(0, Dialog, [Dialog, Drive = std::move(Drive)] {
        Drive(Dialog);
        // Drive should end with a key that closes the dialog. reject ends the modal loop, so
        // Execute returns instead of waiting for ever.
        if (Dialog->isVisible()) {
            ADD_FAILURE() << "the keys did not close the dialog";
            Dialog->reject();
        }
    });
}

// keyClicks sends each character as a press and a release, so "1/0=" acts as four separate key
// strokes.
void Type(TQorCustomCalcForm* Dialog, const QString& Keys)
{
    QTest::keyClicks(KeyTarget(Dialog), Keys);
}

void Press(TQorCustomCalcForm* Dialog, Qt::Key Key,
           Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyTarget(Dialog), Key, Modifiers);
}

// Members are built in order, so the regional record is replaced before the calculator exists.
// Because members are destroyed in reverse, the calculator is freed before the record is restored.
class CalculatorTest : public testing::Test {
protected:
    KnownRegionalSettings Regional;
    TQorCalculator Calc{nullptr};
};

// ---- Construction ----

TEST_F(CalculatorTest, StartsWithTheDesignedState)
{
    // Pins each default that later tests rely on. For example, the 4 decimal places lie behind
    // "14.0000" and the value kept by the store-loading rows.
    EXPECT_EQ(Calc.Title(), QStringLiteral("Calculator"));
    EXPECT_EQ(Calc.ExitHint(), QStringLiteral("Exit and Transfer Result"));
    EXPECT_EQ(Calc.DisplayFont(), QStringLiteral("Arial"));
    EXPECT_EQ(Calc.StoreSection(), QStringLiteral("Defaults"));
    EXPECT_EQ(Calc.DecimalPlaces(), 4);
    EXPECT_TRUE(Calc.Radians());
    EXPECT_TRUE(Calc.Precedence());
    EXPECT_TRUE(Calc.PrefixFunctions());
    EXPECT_FALSE(Calc.OperatorSameLine());
    EXPECT_FALSE(Calc.BinaryPercent());
    EXPECT_TRUE(Calc.LoadMemoryAtStart());
    EXPECT_EQ(Calc.Position(), poScreenCenter);
    EXPECT_EQ(Calc.CalculatorType(), ctStandard);
    EXPECT_EQ(Calc.Value(), 0);
    EXPECT_EQ(Calc.Memory(), 0);
    EXPECT_EQ(Calc.Language(), DefaultLanguage);
}

// ---- The custom type: events only ----

struct CustomRow {
    const char* Name;
    // When true, the row calls ExecutePos(11, 22) instead of Execute.
    bool ThroughExecutePos;
    bool WithOnExecute;
    bool WithOnExecutePos;
    // What the first call has to return.
    bool Expected;
    int ExpectedExecuteCalls;
    int ExpectedExecutePosCalls;
};

class CustomExecuteTest : public CalculatorTest, public testing::WithParamInterface<CustomRow> {};

TEST_P(CustomExecuteTest, AnswersThroughTheMatchingEventOnly)
{
    const CustomRow& Row = GetParam();
    // With the custom type, the result comes only from the handlers. The widget count below shows
    // that no dialog was built.
    Calc.SetCalculatorType(ctCustom);
    int ExecuteCalls = 0;
    int ExecutePosCalls = 0;
    if (Row.WithOnExecute)
        Calc.SetOnExecute([&](TObject* Sender, bool& Result) {
            EXPECT_EQ(Sender, &Calc);
            ++ExecuteCalls;
            Result = true;
        });
    if (Row.WithOnExecutePos)
        Calc.SetOnExecutePos(
            [&](TObject* Sender, std::int32_t Left, std::int32_t Top, bool& Result) {
                EXPECT_EQ(Sender, &Calc);
                EXPECT_EQ(Left, 11);
                EXPECT_EQ(Top, 22);
                ++ExecutePosCalls;
                Result = true;
            });
    // Counted before the call, so any widget the call leaves behind shows up as a difference.
    const int WidgetsBefore = static_cast<int>(QApplication::allWidgets().size());

    // Each call asks only its own event. For example, ExecutePosWithBoth reaches OnExecutePos once
    // and OnExecute never, and returns true because that handler set Result.
    EXPECT_EQ(Row.ThroughExecutePos ? Calc.ExecutePos(11, 22) : Calc.Execute(), Row.Expected);
    EXPECT_EQ(ExecuteCalls, Row.ExpectedExecuteCalls);
    EXPECT_EQ(ExecutePosCalls, Row.ExpectedExecutePosCalls);
    EXPECT_EQ(static_cast<int>(QApplication::allWidgets().size()), WidgetsBefore)
        << "the custom type creates no dialog";

    // ExecutePos is over: a plain Execute asks OnExecute again.
    ExecuteCalls = ExecutePosCalls = 0;
    // After ExecutePos, a plain Execute asks only OnExecute. It returns true when OnExecute is
    // installed, false without it, and OnExecutePos stays uncalled.
    EXPECT_EQ(Calc.Execute(), Row.WithOnExecute);
    EXPECT_EQ(ExecutePosCalls, 0);
}

// For example, ExecutePosIgnoresOnExecute calls ExecutePos with only OnExecute installed. The
// result is false and neither counter moves, so ExecutePos never falls back to OnExecute.
INSTANTIATE_TEST_SUITE_P(
    Rows, CustomExecuteTest,
    testing::Values(CustomRow{"ExecuteWithoutHandlers", false, false, false, false, 0, 0},
                    CustomRow{"ExecuteWithOnExecute", false, true, false, true, 1, 0},
                    CustomRow{"ExecuteIgnoresOnExecutePos", false, false, true, false, 0, 0},
                    CustomRow{"ExecutePosIgnoresOnExecute", true, true, false, false, 0, 0},
                    CustomRow{"ExecutePosWithOnExecutePos", true, false, true, true, 0, 1},
                    CustomRow{"ExecutePosWithBoth", true, true, true, true, 0, 1}),
    [](const testing::TestParamInfo<CustomRow>& Info) { return std::string(Info.param.Name); });

// A throwing OnExecutePos must not leave the calculator in its ExecutePos state.
TEST_F(CalculatorTest, ExecutePosEndsEvenWhenItsHandlerRaises)
{
    Calc.SetCalculatorType(ctCustom);
    Calc.SetOnExecutePos([](TObject*, std::int32_t, std::int32_t, bool&) {
        throw std::runtime_error("handler failed");
    });
    int ExecuteCalls = 0;
    // This handler leaves Result untouched, so only the number of calls is checked.
    Calc.SetOnExecute([&](TObject*, bool&) { ++ExecuteCalls; });
    EXPECT_THROW(Calc.ExecutePos(1, 2), std::runtime_error);
    Calc.Execute();
    EXPECT_EQ(ExecuteCalls, 1) << "the position is no longer in use after ExecutePos";
}

// ---- Pop-up sizes ----

TEST_F(CalculatorTest, PopupSizesPerTypeAndHandler)
{
    // Default pop-up sizes by type. The custom type gets the standard sizes.
    struct Row {
        TQorCalculatorType Type;
        std::int32_t Width;
        std::int32_t Height;
    };
    for (const Row& R :
         {Row{ctStandard, 196, 272}, Row{ctScientific, 226, 273}, Row{ctCustom, 196, 272}}) {
        SCOPED_TRACE(testing::Message() << "type " << int(R.Type));
        Calc.SetCalculatorType(R.Type);
        // Cleared at the start of each turn, because the previous turn left its handlers
        // installed.
        Calc.SetOnPopupWidth(nullptr);
        Calc.SetOnPopupHeight(nullptr);
        EXPECT_EQ(Calc.GetPopupWidth(), R.Width);
        EXPECT_EQ(Calc.GetPopupHeight(), R.Height);
        // The handler receives the default and changes it in place: for the standard type, 196
        // becomes 296.
        Calc.SetOnPopupWidth([&](TObject* Sender, std::int32_t& Value) {
            EXPECT_EQ(Sender, &Calc);
            EXPECT_EQ(Value, R.Width);
            Value += 100;
        });
        // The height handler's result is taken as written, even when negative: 272 becomes -272.
        Calc.SetOnPopupHeight([&](TObject*, std::int32_t& Value) { Value = -Value; });
        EXPECT_EQ(Calc.GetPopupWidth(), R.Width + 100);
        EXPECT_EQ(Calc.GetPopupHeight(), -R.Height);
    }
}

// ---- Dialog runs ----

// How a key sequence leaves the dialog, and whether that transfers the result.
struct LeaveRow {
    // Also names the instantiated test.
    const char* Name;
    TQorCalculatorType Type;
    // Together with Modifiers, the key that ends the dialog run.
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Whether leaving by this key returns value, memory, decimal places and angle mode to the
    // component.
    bool Transfers;
};

class ExecuteTest : public CalculatorTest, public testing::WithParamInterface<LeaveRow> {
protected:
    // Installs Drive on the start event of the row's dialog type and counts the calls.
    void OnStart(std::function<void(TQorCustomCalcForm*)> Drive)
    {
        // Both start events are hooked, so which counter moves shows which dialog type Execute
        // built.
        Calc.SetOnStartCalculator([this, Drive](TObject* Sender, TQorCalcForm*& Form) {
            EXPECT_EQ(Sender, &Calc);
            ++StandardStarts;
            // The start event fires before the modal loop, so the keys are put off until the loop
            // runs.
            DriveWhenShown(Form, Drive);
        });
        Calc.SetOnStartSciCalculator([this, Drive](TObject* Sender, TQorSciCalcForm*& Form) {
            EXPECT_EQ(Sender, &Calc);
            ++ScientificStarts;
            DriveWhenShown(Form, Drive);
        });
    }
    int StandardStarts = 0;
    int ScientificStarts = 0;
};

TEST_P(ExecuteTest, TypedValueMemoryAndDecimalsReturnOnlyWithTransfer)
{
    const LeaveRow& Row = GetParam();
    Calc.SetCalculatorType(Row.Type);
    // Starting from degrees and memory 0 makes each of the four results differ between a transfer
    // and a cancel.
    Calc.SetRadians(false);
    Calc.SetMemory(0);
    OnStart([&](TQorCustomCalcForm* Dialog) {
        Type(Dialog, QStringLiteral("12"));
        // Adds the 12 shown to the memory, so memory becomes 12.
        Dialog->MemoryAddBtn->click();
        Dialog->RadBtn->click(); // degrees to radians
        // Changes the dialog's decimal places from the component's 4 to 2.
        Dialog->DPSpin->SetAsInteger(2);
        Press(Dialog, Row.Key, Row.Modifiers);
    });

    // Escape leaves value 0, memory 0, 4 places and degrees. An exit key returns 12, 12, 2 places
    // and radians.
    EXPECT_EQ(Calc.Execute(), Row.Transfers);
    // Any type other than scientific, the out-of-range 7 included, must start the standard dialog.
    EXPECT_EQ(StandardStarts, Row.Type == ctScientific ? 0 : 1);
    EXPECT_EQ(ScientificStarts, Row.Type == ctScientific ? 1 : 0);
    EXPECT_EQ(Calc.Value(), Row.Transfers ? 12 : 0);
    EXPECT_EQ(Calc.Memory(), Row.Transfers ? 12 : 0);
    EXPECT_EQ(Calc.DecimalPlaces(), Row.Transfers ? 2 : 4);
    EXPECT_EQ(Calc.Radians(), Row.Transfers);
}

// LastError is set by each Execute, not kept over from a previous one.
TEST_P(ExecuteTest, LastErrorComesFromEveryRun)
{
    const LeaveRow& Row = GetParam();
    Calc.SetCalculatorType(Row.Type);
    OnStart([&](TQorCustomCalcForm* Dialog) {
        Type(Dialog, QStringLiteral("1/0="));
        Press(Dialog, Row.Key, Row.Modifiers);
    });
    Calc.Execute();
    // Dividing by zero in the dialog leaves its error text on the component, whichever key ends
    // the run.
    EXPECT_EQ(Calc.LastError(), QStringLiteral("Division by Zero"));

    OnStart([&](TQorCustomCalcForm* Dialog) {
        Type(Dialog, QStringLiteral("1+1="));
        Press(Dialog, Row.Key, Row.Modifiers);
    });
    Calc.Execute();
    EXPECT_EQ(Calc.LastError(), QString()) << "a run without an error clears it";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExecuteTest,
    testing::Values(LeaveRow{"StandardF10", ctStandard, Qt::Key_F10, Qt::NoModifier, true},
                    LeaveRow{"StandardCtrlX", ctStandard, Qt::Key_X, Qt::ControlModifier, true},
                    LeaveRow{"StandardEscape", ctStandard, Qt::Key_Escape, Qt::NoModifier, false},
                    LeaveRow{"ScientificCtrlX", ctScientific, Qt::Key_X, Qt::ControlModifier, true},
                    LeaveRow{"ScientificEscape", ctScientific, Qt::Key_Escape, Qt::NoModifier,
                             false},
                    LeaveRow{"TypeOutOfRangeIsStandard", static_cast<TQorCalculatorType>(7),
                             Qt::Key_F10, Qt::NoModifier, true}),
    [](const testing::TestParamInfo<LeaveRow>& Info) { return std::string(Info.param.Name); });

TEST_F(CalculatorTest, ClosingTheWindowTransfersLikeTheExitKey)
{
    Calc.SetOnStartCalculator([](TObject*, TQorCalcForm*& Form) {
        DriveWhenShown(Form, [](TQorCustomCalcForm* Dialog) {
            Type(Dialog, QStringLiteral("7"));
            // What the window manager's close box asks for.
            Dialog->close();
        });
    });
    // A close from outside counts as leaving with transfer, so the typed 7 becomes the value.
    EXPECT_TRUE(Calc.Execute());
    EXPECT_EQ(Calc.Value(), 7);
}

// Every setting is moved off its default, so a setting the component fails to pass to the dialog
// shows up.
TEST_F(CalculatorTest, DialogIsLoadedWithTheComponentsState)
{
    Calc.SetTitle(QStringLiteral("Sums"));
    Calc.SetExitHint(QStringLiteral("Done"));
    Calc.SetDisplayFont(QStringLiteral("DejaVu Serif"));
    Calc.SetMimo(true);
    Calc.SetReadOnlyDecimalPlaces(true);
    Calc.SetPrecedence(false);
    Calc.SetPrefixFunctions(false);
    Calc.SetBinaryPercent(true);
    Calc.SetOperatorSameLine(true);
    Calc.SetDecimalPlaces(3);
    Calc.SetRadians(false);
    Calc.SetValue(2.5L);
    Calc.SetMemory(7);
    bool Checked = false;
    Calc.SetOnStartCalculator([&](TObject*, TQorCalcForm*& Form) {
        Checked = true;
        const TQorCalcEngine& Engine = *Form->CalcEngine;
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("Sums"));
        EXPECT_EQ(Form->ExitBtn->toolTip(), QStringLiteral("Done"));
        EXPECT_FALSE(Engine.Precedence());
        EXPECT_FALSE(Engine.PrefixFunctions());
        EXPECT_TRUE(Engine.BinaryPercent());
        EXPECT_FALSE(Engine.OperatorSameLine()) << "not copied: the dialog keeps its own";
        EXPECT_EQ(Engine.DecimalPlaces(), 3);
        EXPECT_EQ(Engine.AngleMode(), amDegrees);
        EXPECT_EQ(Engine.AsFloat(), 2.5L);
        EXPECT_EQ(Engine.Memory(), 7);
        // The value 2.5 is shown with the component's 3 places as "2.500", and the memory 7 as
        // "7.000".
        EXPECT_EQ(Form->ValueDisplay->Caption(), QStringLiteral("2.500"));
        EXPECT_EQ(Form->MemoryDisplay->Caption(), QStringLiteral("7.000"));
        EXPECT_EQ(Form->RadBtn->Caption(), QStringLiteral("deg"));
        EXPECT_EQ(Form->DPSpin->AsInteger(), 3);
        EXPECT_TRUE(Form->DPSpin->ReadOnly());
        EXPECT_TRUE(Form->HideFnBtns());
        EXPECT_EQ(Form->ValueDisplay->font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(Form->MemoryDisplay->font().family(), QStringLiteral("DejaVu Serif"));
        // The dialog is left with Escape, so Execute returns false and nothing is transferred.
        DriveWhenShown(Form, [](TQorCustomCalcForm* Dialog) { Press(Dialog, Qt::Key_Escape); });
    });
    // Checked makes sure the assertions in the start handler really ran.
    EXPECT_FALSE(Calc.Execute());
    EXPECT_TRUE(Checked);
}

TEST_F(CalculatorTest, ActiveUISettingsGiveThePanelFontToBothDisplays)
{
    TQorUICtrl UI(nullptr);
    QFont Font(QStringLiteral("DejaVu Sans Mono"));
    Font.setPixelSize(13);
    UI.CalcDlgSettings()->SetDisplayFont(Font);
    Calc.SetUICtrl(&UI);
    // The same UI settings are tried active and then inactive. The start handler is replaced on
    // each turn and reads Active by reference.
    for (const bool Active : {true, false}) {
        SCOPED_TRACE(Active ? "active" : "inactive");
        UI.CalcDlgSettings()->SetActive(Active);
        Calc.SetOnStartCalculator([&](TObject*, TQorCalcForm*& Form) {
            EXPECT_EQ(Form->DPSpin->UICtrl(), &UI);
            // Inactive settings leave the component's own display font, which is Arial by default.
            const QString Expected =
                Active ? QStringLiteral("DejaVu Sans Mono") : Calc.DisplayFont();
            EXPECT_EQ(Form->ValueDisplay->font().family(), Expected);
            EXPECT_EQ(Form->MemoryDisplay->font().family(), Expected);
            if (Active) {
                // Only active settings pass the panel font's pixel size of 13 on to the panel.
                EXPECT_EQ(Form->CalcPanel->font().pixelSize(), 13);
            }
            DriveWhenShown(Form, [](TQorCustomCalcForm* Dialog) { Press(Dialog, Qt::Key_F10); });
        });
        Calc.Execute();
    }
}

// Under a language other than the default, the dialog shows the engine's translated texts, not the
// component's Title and ExitHint.
TEST_F(CalculatorTest, LanguageOtherThanTheDefaultReplacesTitleAndExitHint)
{
    Calc.SetTitle(QStringLiteral("UlvMimo v9.0"));
    Calc.SetLanguage(elGerman);
    QString Caption, Hint;
    Calc.SetOnStartCalculator([&](TObject*, TQorCalcForm*& Form) {
        Caption = Form->windowTitle();
        Hint = Form->ExitBtn->toolTip();
        DriveWhenShown(Form, [](TQorCustomCalcForm* Dialog) { Press(Dialog, Qt::Key_Escape); });
    });
    Calc.Execute();
    // The expected texts come from the component's engine in German, not from fixed strings.
    EXPECT_EQ(Caption, Calc.CalcEngine()->GetName(ectCalculator));
    EXPECT_EQ(Hint, Calc.CalcEngine()->GetName(ectExitHint));
    EXPECT_NE(Caption, QStringLiteral("UlvMimo v9.0"));
    EXPECT_NE(Hint, QStringLiteral("Exit and Transfer Result"));
}

// ---- What a screen reader hears ----

QString Accessible(QWidget* W, QAccessible::Text Which)
{
    // When Qt gives no accessible interface, the result is an empty string, which fails the name
    // check.
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(W);
    return Interface ? Interface->text(Which) : QString();
}

struct TSpokenRow {
    const char* Name;
    TQorCalculatorType Type;
    TQorLanguage Language;
    // The expected description of the exit key, compared byte for byte after decoding from UTF-8.
    const char* ExitHint; // as the language's translator wrote it
};
QOR_ROW_PRINTS_ITS_NAME(TSpokenRow)

class SpokenKeys : public CalculatorTest, public testing::WithParamInterface<TSpokenRow> {};

// Every key of the shown dialog, the spinner's two included, has a name, and its description is
// its hint; a key with a hint in the text table has that hint in the dialog's language.
TEST_P(SpokenKeys, EveryKeyIsNamedAndDescribedByItsHintInTheDialogsLanguage)
{
    const TSpokenRow& Row = GetParam();
    Calc.SetCalculatorType(Row.Type);
    Calc.SetLanguage(Row.Language);
    // A separate engine in the same language supplies the expected hint texts independently of the
    // dialog.
    TQorCalcEngine Words;
    Words.SetLanguage(Row.Language);
    int Keys = 0;
    const auto Check = [&](TQorCustomCalcForm* Dialog) {
        // Counts every speed button, the spinner's two included, for the check of the total after
        // the run.
        for (TQorSpeedButton* Key : Dialog->findChildren<TQorSpeedButton*>()) {
            SCOPED_TRACE(Key->objectName().toStdString());
            ++Keys;
            EXPECT_FALSE(Accessible(Key, QAccessible::Name).isEmpty());
            EXPECT_EQ(Accessible(Key, QAccessible::Description), Key->Hint());
        }
        for (const TQorCalcTextRow& Text : QorCalcTextRows()) {
            // Only hint rows whose control indexes into the key-face table have a key name to look
            // up.
            if (Text.Property != ctpHint || Text.Control >= QorCalcKeyFaces().size())
                continue;
            const QString Name = QString::fromLatin1(QorCalcKeyFace(Text.Control).Name);
            auto* Key = Dialog->findChild<TQorSpeedButton*>(Name);
            if (Key == nullptr)
                continue; // a key of the other dialog
            EXPECT_EQ(Accessible(Key, QAccessible::Description), Words.GetName(Text.Id))
                << Name.toStdString();
        }
        EXPECT_EQ(Accessible(Dialog->ExitBtn, QAccessible::Description),
                  QString::fromUtf8(Row.ExitHint));
        // Escape closes the dialog after the checks, so DriveWhenShown does not report it as still
        // open.
        Press(Dialog, Qt::Key_Escape);
    };
    // The same check runs for whichever dialog type Execute builds.
    Calc.SetOnStartCalculator([&](TObject*, TQorCalcForm*& Form) { DriveWhenShown(Form, Check); });
    Calc.SetOnStartSciCalculator(
        [&](TObject*, TQorSciCalcForm*& Form) { DriveWhenShown(Form, Check); });
    Calc.Execute();
    // 46 keys are expected in the standard dialog and 49 in the scientific one.
    EXPECT_EQ(Keys, Row.Type == ctScientific ? 44 + 3 + 2 : 44 + 2);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeLanguages, SpokenKeys,
    testing::Values(
        TSpokenRow{"StandardEnglish", ctStandard, elEnglishInt, "Exit and Transfer Result"},
        TSpokenRow{"StandardGerman", ctStandard, elGerman, "Beenden und Ergebnis übernehmen"},
        TSpokenRow{"StandardRussian", ctStandard, elRussian, "Выйти и передать результат"},
        TSpokenRow{"ScientificEnglish", ctScientific, elEnglishInt, "Exit and Transfer Result"},
        TSpokenRow{"ScientificGerman", ctScientific, elGerman, "Beenden und Ergebnis übernehmen"},
        TSpokenRow{"ScientificRussian", ctScientific, elRussian, "Выйти и передать результат"}),
    RowName());

TEST_F(CalculatorTest, LinkedFormatterGroupsTheDialogsDisplay)
{
    TQorFormatter Formatter(nullptr);
    Formatter.FloatFormatter()->SetShowThousands(true);
    Calc.SetFormatter(&Formatter);
    // The value is large enough to need two thousands separators.
    Calc.SetValue(1234567);
    QString Shown;
    Calc.SetOnStartCalculator([&](TObject*, TQorCalcForm*& Form) {
        // The engine uses the formatter's float part, not the component itself.
        EXPECT_EQ(Form->CalcEngine->Formatter(), Formatter.FloatFormatter());
        DriveWhenShown(Form, [&](TQorCustomCalcForm* Dialog) {
            Shown = Dialog->ValueDisplay->Caption();
            Press(Dialog, Qt::Key_F10);
        });
    });
    Calc.Execute();
    // Grouped with the known record's "," and shown with the default 4 places.
    EXPECT_EQ(Shown, QStringLiteral("1,234,567.0000"));
}

TEST_F(CalculatorTest, StartHandlerMayPutAnotherDialogInPlace)
{
    TQorCalcForm* Shown = nullptr;
    Calc.SetOnStartCalculator([&](TObject*, TQorCalcForm*& Form) {
        // Written through the reference, so Execute shows this dialog instead of the one it built.
        Form = new TQorCalcForm(nullptr);
        Shown = Form;
        DriveWhenShown(Form, [](TQorCustomCalcForm* Dialog) {
            Type(Dialog, QStringLiteral("5"));
            Press(Dialog, Qt::Key_F10);
        });
    });
    EXPECT_TRUE(Calc.Execute());
    EXPECT_NE(Shown, nullptr);
    // Only the replacement dialog was driven, so a value of 5 proves it was the one whose result
    // was taken.
    EXPECT_EQ(Calc.Value(), 5) << "the result comes from the dialog that was shown";
    // The widget check of the test main sees whether both dialogs were freed.
}

// ---- Evaluation ----

TEST_F(CalculatorTest, EvaluatesItsExpressionAndUsesVariables)
{
    // 2*(3+4) gives 14, which ValueDisplayed shows with the default 4 places.
    Calc.SetExpression(QStringLiteral("2*(3+4)"));
    Calc.Evaluate();
    EXPECT_EQ(Calc.Value(), 14);
    EXPECT_EQ(Calc.ValueDisplayed(), QStringLiteral("14.0000"));

    Calc.SetVariable(3, 2.5L);
    EXPECT_EQ(Calc.Variable(3), 2.5L);
    // var3 names the variable set above: 2.5 * 4 = 10.
    EXPECT_EQ(Calc.EvaluateStr(QStringLiteral("var3*4")), 10);
    // x is taken as multiplication and the result follows precedence: 1+(2*3) = 7, where left to
    // right would give 9.
    EXPECT_EQ(Calc.SimpleEvaluateStr(QStringLiteral("1+2x3")), 7);
    // Index 10 is past the last variable, so the write is dropped and the read gives 0.
    Calc.SetVariable(10, 1);
    EXPECT_EQ(Calc.GetVariable(10), 0) << "only var0 to var9 exist";
}

TEST_F(CalculatorTest, EngineEventsAreTheEnginesOwn)
{
    int Displays = 0;
    TObject* Raiser = nullptr;
    Calc.SetOnDisplayChange([&](TObject* Sender) {
        ++Displays;
        Raiser = Sender;
    });
    // The component's handler is installed on its engine, not kept by the component.
    EXPECT_TRUE(static_cast<bool>(Calc.CalcEngine()->OnDisplayChange()));
    Calc.SetValue(3);
    EXPECT_GT(Displays, 0);
    // The handler receives the engine as sender, not the component.
    EXPECT_EQ(Raiser, Calc.CalcEngine());
}

// ---- Links and removal notices ----

TEST_F(CalculatorTest, FreedLinkedComponentsAreDropped)
{
    // Held in unique_ptr so that each one can be freed in the middle of the test.
    auto Formatter = std::make_unique<TQorFormatter>(nullptr);
    auto UI = std::make_unique<TQorUICtrl>(nullptr);
    auto Store = std::make_unique<TQorStoreCtrl>(nullptr);
    Calc.SetFormatter(Formatter.get());
    Calc.SetUICtrl(UI.get());
    Calc.SetStoreCtrl(Store.get());
    EXPECT_EQ(Calc.CalcEngine()->Formatter(), Formatter->FloatFormatter());

    // Freeing the formatter clears both the component's link and the engine's.
    Formatter.reset();
    EXPECT_EQ(Calc.Formatter(), nullptr);
    EXPECT_EQ(Calc.CalcEngine()->Formatter(), nullptr);
    // The remaining links are untouched by another component's removal.
    EXPECT_EQ(Calc.UICtrl(), UI.get());
    UI.reset();
    EXPECT_EQ(Calc.UICtrl(), nullptr);
    EXPECT_EQ(Calc.StoreCtrl(), Store.get());
    Store.reset();
    EXPECT_EQ(Calc.StoreCtrl(), nullptr);
    Calc.SaveToStore(); // nothing linked: nothing happens
}

TEST_F(CalculatorTest, RelinkedComponentOutlivesTheOldOnesRemoval)
{
    auto Old = std::make_unique<TQorFormatter>(nullptr);
    TQorFormatter New(nullptr);
    Calc.SetFormatter(Old.get());
    Calc.SetFormatter(&New);
    // Freeing the old formatter after relinking must not clear the new link.
    Old.reset();
    EXPECT_EQ(Calc.Formatter(), &New);
    EXPECT_EQ(Calc.CalcEngine()->Formatter(), New.FloatFormatter());
    // Unlinking clears the engine's formatter as well.
    Calc.SetFormatter(nullptr);
    EXPECT_EQ(Calc.CalcEngine()->Formatter(), nullptr);
}

// Nothing is checked directly: the test passes as long as the later changes and the frees touch no
// freed calculator.
TEST(CalculatorLifetime, CalculatorFreedBeforeItsLinkedComponents)
{
    TQorFormatter Formatter(nullptr);
    TQorUICtrl UI(nullptr);
    TQorStoreCtrl Store(nullptr);
    {
        TQorCalculator Calc(nullptr);
        Calc.SetFormatter(&Formatter);
        Calc.SetUICtrl(&UI);
        Calc.SetStoreCtrl(&Store);
    }
    // The components no longer know the calculator: changing and freeing them reaches nothing.
    Formatter.FloatSettings()->SetDecimalPlaces(7);
}

TEST(CalculatorLifetime, OwnerFreesCalculatorAndLinkedComponentsInAnyOrder)
{
    // Creating the calculator before or after the linked components gives the owner a different
    // order in which to free them.
    for (const bool CalculatorFirst : {true, false}) {
        TComponent Owner(nullptr);
        TQorCalculator* Calc = nullptr;
        if (CalculatorFirst)
            Calc = new TQorCalculator(&Owner);
        auto* Formatter = new TQorFormatter(&Owner);
        auto* Store = new TQorStoreCtrl(&Owner);
        if (!CalculatorFirst)
            Calc = new TQorCalculator(&Owner);
        Calc->SetFormatter(Formatter);
        Calc->SetStoreCtrl(Store);
    }
}

// ---- Storage ----

class CalculatorStoreTest : public CalculatorTest {
protected:
    // The INI file lies in a new temporary folder. The store's sections are set to "Other" values,
    // so the tests can see that the calculator puts them back after using its own section.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Store.SetStorageType(stIniFile);
        Store.SetIniFile(FileName());
        Store.SetIniSection(QStringLiteral("Other"));
        Store.SetRegSection(QStringLiteral("OtherReg"));
        Calc.SetStoreCtrl(&Store);
    }
    QString FileName() const { return Dir.filePath(QStringLiteral("calc.ini")); }
    void WriteFile(const QByteArray& Text)
    {
        QFile File(FileName());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
    }
    // A missing or unreadable file reads as empty.
    QByteArray ReadFile() const
    {
        QFile File(FileName());
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    // Declared before Store, so the store is freed while the folder still exists.
    QTemporaryDir Dir;
    TQorStoreCtrl Store{nullptr};
};

TEST_F(CalculatorStoreTest, SavesTheElevenKeysInItsSectionAndPutsTheSectionsBack)
{
    Calc.SetRadians(false);
    Calc.SetDecimalPlaces(7);
    Calc.SetMemory(1.0L / 3);
    Calc.SetPrecedence(false);
    Calc.SetOperatorSameLine(true);
    Calc.SetPosition(poDesktopCenter);
    Calc.SetDisplayFont(QStringLiteral("DejaVu Sans"));
    Calc.SetValue(99); // never stored
    Calc.SaveToStore();

    EXPECT_EQ(Store.IniSection(), QStringLiteral("Other"));
    EXPECT_EQ(Store.RegSection(), QStringLiteral("OtherReg"));
    // Keys follow a fixed order, booleans are written as 0 and 1, and Position as its number,
    // poDesktopCenter being 5. Stay On Top and Binary Percent keep their defaults. The memory 1/3
    // has 18 digits.
    EXPECT_EQ(ReadFile(), QByteArray("[Defaults]\n"
                                     "Radians=0\n"
                                     "Decimal Places=7\n"
                                     "Use Memory=1\n"
                                     "Memory=0.333333333333333333\n"
                                     "Prefix Functions=1\n"
                                     "Precedence=0\n"
                                     "Position=5\n"
                                     "Stay On Top=0\n"
                                     "Operator Same Line=1\n"
                                     "Binary Percent=0\n"
                                     "Display Font=DejaVu Sans\n"));

    // A second component reads the file back. Its Value stays 0, because Value is never stored.
    TQorCalculator Loaded(nullptr);
    Loaded.SetStoreCtrl(&Store);
    Loaded.LoadFromStore();
    EXPECT_FALSE(Loaded.Radians());
    EXPECT_EQ(Loaded.DecimalPlaces(), 7);
    EXPECT_EQ(Loaded.Memory(), 0.333333333333333333L) << "18 digits, read back exactly";
    EXPECT_FALSE(Loaded.Precedence());
    EXPECT_TRUE(Loaded.OperatorSameLine());
    EXPECT_EQ(Loaded.Position(), poDesktopCenter);
    EXPECT_EQ(Loaded.DisplayFont(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Loaded.Value(), 0);
}

TEST_F(CalculatorStoreTest, UsesItsOwnStoreSection)
{
    Calc.SetStoreSection(QStringLiteral("Calc %USER%"));
    Calc.SaveToStore();
    // Only the start of the section name is checked, so the test holds whatever the rest of the
    // name becomes.
    EXPECT_TRUE(ReadFile().startsWith("[Calc ")) << ReadFile().constData();
    EXPECT_FALSE(ReadFile().contains("[Defaults]"));
}

// A settings file and what the eleven keys make of it, read into a component whose settings are
// not the defaults (so that a kept setting shows).
struct LoadRow {
    const char* Name;
    // Written as the INI file's contents. Null means no file is written.
    const char* File;
    bool Radians;
    int DecimalPlaces;
    bool UseMemory;
    Extended Memory;
    bool Precedence;
    // As an integer, so that out-of-range numbers read from a file can be compared.
    int Position;
    const char* DisplayFont;
};

class CalculatorLoadTest : public CalculatorStoreTest,
                           public testing::WithParamInterface<LoadRow> {};

TEST_P(CalculatorLoadTest, ReadsEachKeyOrKeepsTheSetting)
{
    const LoadRow& Row = GetParam();
    if (Row.File != nullptr)
        WriteFile(Row.File);
    // Every setting starts off its default, so a kept setting cannot be mistaken for a default.
    Calc.SetRadians(false);
    Calc.SetDecimalPlaces(6);
    Calc.SetMemory(3);
    Calc.SetPrecedence(false);
    Calc.SetPosition(poDesigned);
    Calc.SetDisplayFont(QStringLiteral("Kept"));

    Calc.LoadFromStore();
    EXPECT_EQ(Calc.Radians(), Row.Radians);
    EXPECT_EQ(Calc.DecimalPlaces(), Row.DecimalPlaces);
    EXPECT_EQ(Calc.LoadMemoryAtStart(), Row.UseMemory);
    EXPECT_EQ(Calc.Memory(), Row.Memory);
    EXPECT_EQ(Calc.Precedence(), Row.Precedence);
    EXPECT_EQ(int(Calc.Position()), Row.Position);
    EXPECT_EQ(Calc.DisplayFont(), QString::fromUtf8(Row.DisplayFont));
    EXPECT_EQ(Calc.Value(), 0);
    // Loading also puts the store's own section back.
    EXPECT_EQ(Store.IniSection(), QStringLiteral("Other"));
}

// Only "Radians=0" gives false. An empty, unreadable or missing value gives true, and 2 gives
// true. For numbers, 260 becomes 4 and 300 becomes 44 (mod 256), while -1 becomes 255 and -252
// becomes 4. $A and 0x2 read as hexadecimal 10 and 2. A memory beyond Extended keeps 3. Section
// and key names match regardless of case.
INSTANTIATE_TEST_SUITE_P(
    Rows, CalculatorLoadTest,
    testing::Values(
        // Absent: "Radians" is true, everything else keeps its setting.
        LoadRow{"NoFile", nullptr, true, 6, true, 3, false, 0, "Kept"},
        LoadRow{"OtherSectionOnly", "[Other]\nRadians=0\nDecimal Places=2\n", true, 6, true, 3,
                false, 0, "Kept"},
        LoadRow{"AllKeys",
                "[Defaults]\nRadians=0\nDecimal Places=2\nUse Memory=1\nMemory=-12.5\n"
                "Precedence=1\nPosition=6\nDisplay Font=Liberation Sans\n",
                false, 2, true, -12.5L, true, 6, "Liberation Sans"},
        LoadRow{"KeysInAnyCase", "[defaults]\nradians=0\nDECIMAL PLACES=9\n", false, 9, true, 3,
                false, 0, "Kept"},
        // Empty values: numbers keep the setting, the font becomes empty as written.
        LoadRow{"EmptyValues",
                "[Defaults]\nRadians=\nDecimal Places=\nUse Memory=\nMemory=\nPrecedence=\n"
                "Position=\nDisplay Font=\n",
                true, 6, true, 3, false, 0, ""},
        LoadRow{"Garbage",
                "[Defaults]\nRadians=yes\nDecimal Places=four\nUse Memory=x\nMemory=abc\n"
                "Precedence=on\nPosition=centre\n",
                true, 6, true, 3, false, 0, "Kept"},
        // Numbers keep their low eight bits.
        LoadRow{"OutOfRange", "[Defaults]\nDecimal Places=260\nPosition=300\n", true, 4, true, 3,
                false, 44, "Kept"},
        LoadRow{"Negative", "[Defaults]\nDecimal Places=-1\nPosition=-252\n", true, 255, true, 3,
                false, 4, "Kept"},
        LoadRow{"HexNumbers", "[Defaults]\nDecimal Places=$A\nPosition=0x2\n", true, 10, true, 3,
                false, 2, "Kept"},
        LoadRow{"MemoryBeyondExtended", "[Defaults]\nMemory=1e99999\n", true, 6, true, 3, false, 0,
                "Kept"},
        // Without "Use Memory" the memory is 0 whatever "Memory" says.
        LoadRow{"MemoryNotUsed", "[Defaults]\nUse Memory=0\nMemory=5\n", true, 6, false, 0, false,
                0, "Kept"},
        LoadRow{"BooleansAsNumbers", "[Defaults]\nRadians=2\nUse Memory=-1\nMemory=8\n", true, 6,
                true, 8, false, 0, "Kept"}),
    [](const testing::TestParamInfo<LoadRow>& Info) { return std::string(Info.param.Name); });

TEST_F(CalculatorStoreTest, NothingHappensWithoutStorage)
{
    WriteFile("[Defaults]\nDecimal Places=2\n");
    // With stNone, loading and saving both leave the file alone.
    Store.SetStorageType(stNone);
    Calc.LoadFromStore();
    // The default 4 is kept, not the 2 written in the file.
    EXPECT_EQ(Calc.DecimalPlaces(), 4);
    Calc.SaveToStore();
    EXPECT_EQ(ReadFile(), QByteArray("[Defaults]\nDecimal Places=2\n"));
}

TEST_F(CalculatorStoreTest, MemoryIsWrittenAlsoWhenNotRestored)
{
    WriteFile("[Defaults]\nUse Memory=0\nMemory=5\n");
    Calc.LoadFromStore();
    // Use Memory=0 makes the loaded memory 0, even though the file holds 5.
    EXPECT_EQ(Calc.Memory(), 0);
    Calc.SetMemory(6);
    Calc.SaveToStore();
    // The memory is written anyway, and Use Memory keeps its 0.
    EXPECT_TRUE(ReadFile().contains("\nMemory=6\n")) << ReadFile().constData();
    EXPECT_TRUE(ReadFile().contains("\nUse Memory=0\n"));
}

TEST_F(CalculatorStoreTest, SectionsComeBackWhenAWriteFails)
{
    // A line break cannot be held by an INI value.
    Calc.SetDisplayFont(QStringLiteral("Broken\nFont"));
    // The save throws at the display font, the last key, and the sections must still be restored.
    EXPECT_THROW(Calc.SaveToStore(), EIniFileException);
    EXPECT_EQ(Store.IniSection(), QStringLiteral("Other"));
    EXPECT_EQ(Store.RegSection(), QStringLiteral("OtherReg"));
    // The keys before the failing one are in the file; the storage still works afterwards.
    EXPECT_TRUE(ReadFile().contains("Binary Percent=0"));
    // A later save with a valid font succeeds, so the failure left the storage usable.
    Calc.SetDisplayFont(QStringLiteral("Fine"));
    Calc.SaveToStore();
    EXPECT_TRUE(ReadFile().contains("Display Font=Fine"));
}

TEST_F(CalculatorStoreTest, BufferedFileReachesTheDiskOnlyWhenForceClosed)
{
    Store.SetStorageType(stBufferedIniFile);
    WriteFile("[Defaults]\nDecimal Places=2\n");
    Calc.LoadFromStore();
    EXPECT_EQ(Calc.DecimalPlaces(), 2);
    Calc.SetDecimalPlaces(5);
    Calc.SaveToStore();
    // The buffered save is still only in memory, so the file keeps its old contents.
    EXPECT_EQ(ReadFile(), QByteArray("[Defaults]\nDecimal Places=2\n"));
    // Forcing the storage closed writes the buffer to the file.
    Store.ForceCloseStorage();
    EXPECT_TRUE(ReadFile().contains("Decimal Places=5\n"));
}

} // namespace
