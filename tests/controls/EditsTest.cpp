/*
 * Tests of the integer edit and its integer bounds. Most tests run on the shown form of EditForm,
 * where the edit holds the focus. They cover the null state and its shown text, the character
 * filter, the negative toggle, the key options of the UI settings (Escape, Enter, arrows), bounds
 * applied on exit, the links to a formatter and to UI settings, and the colours. Keys are sent
 * with QTest. Leave() moves the focus to the second edit, and the typed text is taken into the
 * value only on that exit. The bounds tests take their cases from rows of parameters, with each
 * row's Name as the test name.
 */
#include "ControlsTestSupport.h"
#include "Qor.Classes.Bounds.h"
#include "Qor.Formatters.Components.h"
#include "Qor.Platform.Exceptions.h"
#include "Qor.VCL.Edits.Numeric.h"
#include "Qor.VCL.UICtrls.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using IntEditForm = EditForm<TQorIntEdit>;

// SetNull raises OnNullChange once. The widget then shows "<empty>", while Text(), AsVariant and
// AsNullable all read as no value and AsInteger reads 0.
TEST_F(IntEditForm, ANullEditShowsEmptyAndReadsZero)
{
    Edit->SetAsInteger(42);
    int NullChanges = 0;
    Edit->SetOnNullChange([&](TObject*) { ++NullChanges; });
    Edit->SetNull(true);
    EXPECT_EQ(NullChanges, 1);
    // text() is the text the QLineEdit paints. Text() is the edit's value text, which stays empty
    // while the edit is null.
    EXPECT_EQ(Edit->text(), QStringLiteral("<empty>"));
    EXPECT_EQ(Edit->AsInteger(), 0);
    EXPECT_EQ(Edit->Text(), QString());
    EXPECT_TRUE(Edit->AsNullable().IsNull());
    EXPECT_FALSE(Edit->AsVariant().isValid());
    EXPECT_TRUE(Edit->IsClear());

    // A formatter's null section replaces the shown null text only while that section is active.
    // Once it is switched off, the edit falls back to "<empty>" at once, without being written
    // again.
    TQorFormatter Formatter(nullptr);
    Formatter.NullSettings()->SetNullStr(QStringLiteral("n/a"));
    Edit->SetFormatter(&Formatter);
    EXPECT_EQ(Edit->text(), QStringLiteral("n/a"));
    Formatter.NullSettings()->SetActive(false);
    EXPECT_EQ(Edit->text(), QStringLiteral("<empty>")) << "an inactive section is not used";
    Edit->SetFormatter(nullptr);
}

TEST_F(IntEditForm, TypingADigitIntoANullEditReplacesTheNullText)
{
    Edit->SetNull(true);
    // The cursor sits inside the null text, but the typed 7 replaces the whole text instead of
    // being inserted at position 3, so the result is "7" and the edit is no longer null.
    Edit->setCursorPosition(3);
    QTest::keyClick(Edit, Qt::Key_7);
    EXPECT_FALSE(Edit->Null());
    EXPECT_EQ(Edit->text(), QStringLiteral("7"));
    // The value is only read from the text on exit, so AsInteger gives 7 after the focus leaves.
    Leave();
    EXPECT_EQ(Edit->AsInteger(), 7);
}

TEST_F(IntEditForm, PasteIntoANullEditReplacesTheNullText)
{
    Edit->SetNull(true);
    // Ctrl+V goes through the system clipboard. Like typing, the paste replaces the null text
    // instead of being inserted into it.
    QGuiApplication::clipboard()->setText(QStringLiteral("81"));
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(Edit->Null());
    EXPECT_EQ(Edit->text(), QStringLiteral("81"));
}

TEST_F(IntEditForm, CtrlNEntersTheNullStateOnlyWhenWritable)
{
    struct Row {
        const char* Name;
        bool ReadOnly;
        bool AllowKbdNull;
        bool Null;
    };
    // Each row gives the name, the read-only flag, AllowKbdNull and whether Ctrl+N should leave
    // the edit null. Only the writable row with keyboard null allowed ends null.
    for (const Row& R : {Row{"writable", false, true, true}, Row{"read-only", true, true, false},
                         Row{"kbd null off", false, false, false}}) {
        SCOPED_TRACE(R.Name);
        // Every row starts writable and set to 12, so a read-only or null state left by the row
        // before does not carry over.
        Edit->SetReadOnly(false);
        Edit->SetAsInteger(12);
        UI().InputSettings()->SetAllowKbdNull(R.AllowKbdNull);
        Edit->SetReadOnly(R.ReadOnly);
        QTest::keyClick(Edit, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(Edit->Null(), R.Null);
        EXPECT_EQ(Edit->text(), R.Null ? QStringLiteral("<empty>") : QStringLiteral("12"));
    }
}

TEST_F(IntEditForm, TheCharacterFilterTakesDigitsSignsAndTheSeparator)
{
    // The process-wide separator, whatever the machine's locale.
    const RegionalSettingsScope Regional(SeparatorSettings(u'.', u','));
    Edit->clear();
    QTest::keyClicks(Edit, QStringLiteral("a1b,2.3+-x"));
    // Letters and '.' are dropped, while digits, ',' and both signs are kept: "a1b,2.3+-x" becomes
    // "1,23+-".
    EXPECT_EQ(Edit->text(), QStringLiteral("1,23+-"));

    Edit->clear();
    // With negatives and thousands separators switched off, '-' and ',' are also dropped, so
    // "1,2-3" becomes "123".
    Edit->SetAllowNegatives(false);
    UI().InputSettings()->SetAllowThousandsSeparators(false);
    QTest::keyClicks(Edit, QStringLiteral("1,2-3"));
    EXPECT_EQ(Edit->text(), QStringLiteral("123"));

    Edit->clear();
    // AllowAllChars lifts the filter entirely, even for letters.
    Edit->SetAllowAllChars(true);
    QTest::keyClicks(Edit, QStringLiteral("x,-"));
    EXPECT_EQ(Edit->text(), QStringLiteral("x,-"));
}

TEST_F(IntEditForm, WithoutNegativesAValueIsMadePositive)
{
    Edit->SetAsInteger(-7);
    // Switching negatives off also makes the value already held positive, turning -7 into 7. Later
    // writes are made positive as well.
    Edit->SetAllowNegatives(false);
    EXPECT_EQ(Edit->AsInteger(), 7);
    Edit->SetAsInteger(-5);
    EXPECT_EQ(Edit->AsInteger(), 5);
    EXPECT_EQ(Edit->text(), QStringLiteral("5"));
    // INT32_MIN has no positive counterpart in int, and the edit gives INT32_MAX for it.
    Edit->SetAsInteger(INT32_MIN);
    EXPECT_EQ(Edit->AsInteger(), INT32_MAX) << "the one negative without a positive twin";
}

TEST_F(IntEditForm, TheNegativeToggleTurnsTheSignInsteadOfTypingAMinus)
{
    // With the negative toggle on, a minus turns the sign of the value instead of being typed.
    // SignChanges counts OnSignChange.
    UI().InputSettings()->SetNegativeToggle(true);
    int SignChanges = 0;
    Edit->SetOnSignChange([&](TObject*) { ++SignChanges; });
    Edit->SetAsInteger(12);
    // Writing 12 over the starting zero already counts as one sign change.
    EXPECT_EQ(SignChanges, 1);
    QTest::keyClick(Edit, Qt::Key_Minus);
    EXPECT_EQ(Edit->text(), QStringLiteral("-12"));
    EXPECT_EQ(Edit->AsInteger(), -12);
    EXPECT_EQ(SignChanges, 2);
    QTest::keyClick(Edit, Qt::Key_Minus);
    EXPECT_EQ(Edit->text(), QStringLiteral("12"));

    // An empty field has no value to turn, so the minus is typed as text. For zero, the minus is
    // swallowed, because zero has no sign.
    Edit->clear();
    QTest::keyClick(Edit, Qt::Key_Minus);
    EXPECT_EQ(Edit->text(), QStringLiteral("-")) << "into an empty field the minus is typed";

    Edit->SetAsInteger(0);
    QTest::keyClick(Edit, Qt::Key_Minus);
    EXPECT_EQ(Edit->text(), QStringLiteral("0")) << "zero has no sign; the minus is swallowed";
}

TEST_F(IntEditForm, EscapeUndoesOnlyWithEscAsUndo)
{
    Edit->SetAsInteger(5);
    // End puts the cursor after the 5, so the 9 is appended to give "59". Escape leaves that text
    // alone until EscAsUndo is on, and then restores the "5" held before typing.
    QTest::keyClick(Edit, Qt::Key_End);
    QTest::keyClick(Edit, Qt::Key_9);
    QTest::keyClick(Edit, Qt::Key_Escape);
    EXPECT_EQ(Edit->text(), QStringLiteral("59"));
    UI().InputSettings()->SetEscAsUndo(true);
    QTest::keyClick(Edit, Qt::Key_Escape);
    EXPECT_EQ(Edit->text(), QStringLiteral("5"));
}

TEST_F(IntEditForm, EnterMovesTheFocusWithEnterAsTab)
{
    // With EnterAsTab, Return moves the focus on to the next widget, here the second edit.
    UI().InputSettings()->SetEnterAsTab(true);
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_TRUE(Other->hasFocus());
}

TEST_F(IntEditForm, EnterDoesExitShowsTheValueAndSelectsIt)
{
    // EnterDoesExit runs the exit step without leaving the edit: the value is taken, "0012" is
    // shown again as "12", and the result is selected.
    UI().InputSettings()->SetEnterDoesExit(true);
    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("0012"));
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Edit->AsInteger(), 12);
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("12"));
}

TEST_F(IntEditForm, ArrowsMoveTheFocusWithArrowsAsTab)
{
    // Without ArrowsAsTab, the Down key does not move the focus.
    QTest::keyClick(Edit, Qt::Key_Down);
    EXPECT_TRUE(Edit->hasFocus());
    UI().InputSettings()->SetArrowsAsTab(true);
    QTest::keyClick(Edit, Qt::Key_Down);
    EXPECT_TRUE(Other->hasFocus());
}

// Enter in an edit still presses the dialog's default button, as in any Qt dialog.
TEST(BaseEdit, EnterReachesTheDefaultButtonOfTheDialog)
{
    // The edit must let Return through to the dialog, whose default button accepts it. A swallowed
    // key would leave the result Rejected.
    QDialog Dialog;
    auto* Edit = new TQorIntEdit(&Dialog);
    auto* Ok = new QPushButton(QStringLiteral("OK"), &Dialog);
    Ok->move(0, 40);
    Ok->setDefault(true);
    QObject::connect(Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
    Dialog.show();
    QApplication::setActiveWindow(&Dialog);
    Edit->setFocus();
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
}

TEST(BaseEdit, TheKeypadDecimalKeyTypesTheDecimalSeparator)
{
    // With ',' as the decimal separator, the keypad period types ','. The main period key still
    // types '.', which the base edit does not filter out, giving "1,5.".
    const RegionalSettingsScope Regional(SeparatorSettings(u',', u'.'));
    QWidget Form;
    auto* Edit = new TQorBaseEdit(&Form);
    Form.show();
    QApplication::setActiveWindow(&Form);
    Edit->setFocus();
    QTest::keyClick(Edit, Qt::Key_1);
    QTest::keyClick(Edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(Edit, Qt::Key_5);
    QTest::keyClick(Edit, Qt::Key_Period);
    EXPECT_EQ(Edit->text(), QStringLiteral("1,5."));
}

TEST_F(IntEditForm, ExitTakesTheTextAndMarksAChangedEditModified)
{
    // The first exit takes the 5. After the flag is cleared, entering and leaving without typing
    // must not set modified again.
    Edit->SetAsInteger(5);
    Leave();
    Edit->setModified(false);
    Edit->setFocus();
    Leave();
    EXPECT_FALSE(Edit->isModified()) << "in and out without a change";
    Edit->setFocus();
    Edit->selectAll();
    // Typing over the selection replaces the whole text.
    QTest::keyClicks(Edit, QStringLiteral("0012"));
    Leave();
    EXPECT_EQ(Edit->AsInteger(), 12);
    EXPECT_EQ(Edit->text(), QStringLiteral("12")) << "the value is shown in its own form";
    EXPECT_TRUE(Edit->isModified());
}

TEST_F(IntEditForm, WritingTheSameValueAfterTypingShowsItAgain)
{
    // The typed "34" is never taken, so the stored value is still 12. Writing 12 again must still
    // redraw "12", even though the value itself does not change.
    Edit->SetAsInteger(12);
    Edit->selectAll();
    QTest::keyClicks(Edit, QStringLiteral("34"));
    Edit->SetAsInteger(12);
    EXPECT_EQ(Edit->text(), QStringLiteral("12"));
}

TEST_F(IntEditForm, BlankOverrideShowsZeroAsEmpty)
{
    // BlankOverride shows zero as empty text without making the edit null. A value other than zero
    // is shown as usual.
    Edit->SetBlankOverride(true);
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_FALSE(Edit->Null());
    Edit->SetAsInteger(3);
    EXPECT_EQ(Edit->text(), QStringLiteral("3"));
}

// ---- Bounds on exit ----------------------------------------------------------------------------

struct ExitRow {
    // Force and UseException set ForceBounds and UseException. Typed is the text entered, Expected
    // is the value after exit, and Error says whether LastBoundsError should hold a message.
    const char* Name;
    bool Force;
    bool UseException;
    const char* Typed;
    int Expected;
    bool Error;
};

// Lets gtest print a row by its name alone.
void PrintTo(const ExitRow& R, std::ostream* Os)
{
    *Os << R.Name;
}

class IntEditBoundsOnExit : public IntEditForm, public testing::WithParamInterface<ExitRow> {};

// The bounds are 0..10 and checked on exit. With ForceBounds the value is clamped (50 to 10, -3 to
// 0); without it the typed value is kept. With UseException the error does not escape the exit: it
// is kept in LastBoundsError, whose text ends with the upper bound 10.
TEST_P(IntEditBoundsOnExit, Row)
{
    const ExitRow& R = GetParam();
    TQorIntegerBounds* Bounds = Edit->BoundsChecking();
    Bounds->SetActive(true);
    Bounds->SetLower(0);
    Bounds->SetUpper(10);
    Bounds->SetForceBounds(R.Force);
    Bounds->SetUseException(R.UseException);
    Edit->selectAll();
    QTest::keyClicks(Edit, QString::fromLatin1(R.Typed));
    Leave();
    EXPECT_EQ(Edit->AsInteger(), R.Expected);
    EXPECT_EQ(Edit->text(), QString::number(R.Expected));
    EXPECT_EQ(Edit->LastBoundsError().isEmpty(), !R.Error);
    if (R.Error) {
        EXPECT_TRUE(Edit->LastBoundsError().endsWith(QStringLiteral("10")))
            << Edit->LastBoundsError().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edit, IntEditBoundsOnExit,
    testing::Values(ExitRow{"InsideStays", true, false, "7", 7, false},
                    ExitRow{"AboveForced", true, false, "50", 10, false},
                    ExitRow{"BelowForced", true, false, "-3", 0, false},
                    ExitRow{"AboveKeptWithoutForce", false, false, "50", 50, false},
                    ExitRow{"AboveForcedWithError", true, true, "50", 10, true},
                    ExitRow{"AboveKeptWithError", false, true, "50", 50, true}),
    [](const testing::TestParamInfo<ExitRow>& Info) { return std::string(Info.param.Name); });

// ---- Formatter and UI settings links ---------------------------------------------------------

TEST_F(IntEditForm, AFormatterChangeRegroupsTheText)
{
    // The formatter ignores the regional settings and uses '.' for grouping. Turning on
    // ShowThousands regroups the text already shown, without a new write: 1234567 becomes
    // "1.234.567".
    TQorFormatter Formatter(nullptr);
    Formatter.FormatSettings()->SetUseRegional(false);
    Formatter.FormatSettings()->SetThousandSeparator(u'.');
    Edit->SetFormatter(&Formatter);
    Edit->SetAsInteger(1234567);
    EXPECT_EQ(Edit->text(), QStringLiteral("1234567"));
    Formatter.IntegerSettings()->SetShowThousands(true);
    EXPECT_EQ(Edit->text(), QStringLiteral("1.234.567"));
    Edit->SetFormatter(nullptr);
}

TEST_F(IntEditForm, AutoThousandsRegroupsWhileTyping)
{
    // AutoThousands regroups the text while each digit is typed, so "12345" becomes "12,345". The
    // cursor, at 6, stays after the last digit even though a comma was inserted before it.
    TQorFormatter Formatter(nullptr);
    Formatter.FormatSettings()->SetUseRegional(false);
    Formatter.FormatSettings()->SetThousandSeparator(u',');
    Formatter.IntegerSettings()->SetShowThousands(true);
    Edit->SetFormatter(&Formatter);
    UI().InputSettings()->SetAutoThousands(true);
    Edit->clear();
    QTest::keyClicks(Edit, QStringLiteral("12345"));
    EXPECT_EQ(Edit->text(), QStringLiteral("12,345"));
    EXPECT_EQ(Edit->cursorPosition(), 6);
    Edit->SetFormatter(nullptr);
}

// Whichever goes first, the other is left without a dangling link (run under AddressSanitizer).
TEST_F(IntEditForm, RemovalNoticesDropTheLinks)
{
    // Both components are held in unique_ptr so the test can destroy them while the edit still
    // lives.
    auto Formatter = std::make_unique<TQorFormatter>(nullptr);
    auto UICtrl = std::make_unique<TQorUICtrl>(nullptr);
    Edit->SetFormatter(Formatter.get());
    Edit->SetUICtrl(UICtrl.get());
    Edit->BoundsChecking()->SetActive(true);
    Edit->BoundsChecking()->SetUseException(true);
    Formatter.reset();
    EXPECT_EQ(Edit->Formatter(), nullptr);
    EXPECT_EQ(Edit->BoundsChecking()->Formatter(), nullptr);
    UICtrl.reset();
    EXPECT_EQ(Edit->UICtrl(), nullptr);
    // No limits are set here and ForceBounds starts true, so on exit 500 is clamped to 100, which
    // the test expects as the default upper bound. The raised error stays inside the exit.
    Edit->SetAsInteger(500);
    Leave();
    EXPECT_EQ(Edit->AsInteger(), 100);

    // And the other way round: the edit goes first.
    auto Formatter2 = std::make_unique<TQorFormatter>(nullptr);
    auto UICtrl2 = std::make_unique<TQorUICtrl>(nullptr);
    // This edit is deleted while its formatter and UI settings live on. Changing their settings
    // afterwards must not reach the deleted edit.
    auto* Second = new TQorIntEdit(Form.get());
    Second->SetFormatter(Formatter2.get());
    Second->SetUICtrl(UICtrl2.get());
    delete Second;
    Formatter2->IntegerSettings()->SetShowThousands(true);
    UICtrl2->ColorSettings()->SetFocusColor(0x123456);
}

TEST_F(IntEditForm, ColoursFollowTheStateAndTheColourSettings)
{
    Edit->SetColor(0x00FF00);
    // Leave first, so the colour checked is the one for an edit without the focus.
    Leave();
    EXPECT_EQ(Edit->ColorShowing(), 0x00FF00u) << "no UI settings: the edit's own colour";
    // Linking UI settings puts the colour section's normal colour in place of the edit's own
    // colour.
    TQorColorSection* Colors = UI().ColorSettings();
    EXPECT_EQ(Edit->ColorShowing(), Colors->NormalColor());
    Edit->setFocus();
    EXPECT_EQ(Edit->ColorShowing(), Colors->FocusColor());
    // The colour shown is also written into the palette's Base role.
    EXPECT_EQ(Edit->palette().color(QPalette::Base), ColorToQColor(Colors->FocusColor()));
    Edit->SetReadOnly(true);
    EXPECT_EQ(Edit->ColorShowing(), Colors->ReadOnlyColor());
    Colors->SetReadOnlyColor(0x010203);
    EXPECT_EQ(Edit->ColorShowing(), 0x010203u) << "a settings change reaches the edit";
    // With the section inactive, the edit shows its own colour again, even while read-only and
    // focused.
    Colors->SetActive(false);
    EXPECT_EQ(Edit->ColorShowing(), 0x00FF00u);
}

TEST_F(IntEditForm, SignColoursWithShowSignDifference)
{
    TQorColorSection* Colors = UI().ColorSettings();
    // With ShowSignDifference on, the text colour follows the sign of the value: the negative font
    // colour for -4 and the positive one for 4.
    Colors->SetShowSignDifference(true);
    Edit->SetAsInteger(-4);
    EXPECT_EQ(Edit->palette().color(QPalette::Text), ColorToQColor(Colors->NegativeFontColor()));
    Edit->SetAsInteger(4);
    EXPECT_EQ(Edit->palette().color(QPalette::Text), ColorToQColor(Colors->PositiveFontColor()));
}

// ---- Bounds ----------------------------------------------------------------------------------

struct BoundsRow {
    // Value is what InBounds is given, Ok is its expected result and After is the value it leaves
    // behind. A non-null Message means an EMathError with exactly that text is expected.
    const char* Name;
    int Value;
    bool Force;
    bool UseException;
    bool Ok;
    int After;
    const char* Message; // null: no error
};

void PrintTo(const BoundsRow& R, std::ostream* Os)
{
    *Os << R.Name;
}

class IntegerBounds : public testing::TestWithParam<BoundsRow> {};

// The bounds are checked alone, with no edit. InBounds takes the value by reference and clamps it
// there when forced. The rows show that with UseException the value is still clamped before the
// throw: AboveForcedError leaves 10.
TEST_P(IntegerBounds, Row)
{
    const BoundsRow& R = GetParam();
    TQorIntegerBounds Bounds;
    Bounds.SetLower(0);
    Bounds.SetUpper(10);
    Bounds.SetForceBounds(R.Force);
    Bounds.SetUseException(R.UseException);
    // A copy, because InBounds may write a clamped value back into it.
    int Value = R.Value;
    if (R.Message != nullptr) {
        try {
            Bounds.InBounds(Value);
            FAIL() << "no error";
        } catch (const EMathError& E) {
            EXPECT_EQ(E.Message(), QString::fromUtf8(R.Message));
        }
    } else {
        EXPECT_EQ(Bounds.InBounds(Value), R.Ok);
    }
    // This check runs on both paths, the one that throws and the one that returns.
    EXPECT_EQ(Value, R.After);
}

// AtUpper passes, so the upper bound is inclusive.
INSTANTIATE_TEST_SUITE_P(
    Classes, IntegerBounds,
    testing::Values(BoundsRow{"Inside", 5, true, true, true, 5, nullptr},
                    BoundsRow{"AtUpper", 10, true, true, true, 10, nullptr},
                    BoundsRow{"AboveForced", 15, true, false, false, 10, nullptr},
                    BoundsRow{"BelowForced", -1, true, false, false, 0, nullptr},
                    BoundsRow{"AboveUnforced", 15, false, false, false, 15, nullptr},
                    BoundsRow{"AboveForcedError", 15, true, true, false, 10,
                              "Your entered Value is above the acceptable limit of 10"},
                    BoundsRow{"BelowUnforcedError", -7, false, true, false, -7,
                              "Your entered Value is below the acceptable limit of 0"}),
    [](const testing::TestParamInfo<BoundsRow>& Info) { return std::string(Info.param.Name); });

// The OnBoundsError handler receives the value out of range (Seen is 15) and may replace it. A
// replacement of type int, short or uchar is checked again: 7 passes, while 12 is still above and
// ends clamped to 10. Text, qint64 and uint replacements are ignored, so the result is as if the
// handler had done nothing.
TEST(IntegerBoundsHandler, ASmallIntegerReplacementIsCheckedAgainAnythingElseIsNot)
{
    struct Row {
        const char* Name;
        QVariant Replacement;
        bool Ok;
        int After;
    };
    for (const Row& R : {Row{"int inside", QVariant(7), true, 7},
                         Row{"short inside", QVariant::fromValue<short>(3), true, 3},
                         Row{"uchar inside", QVariant::fromValue<uchar>(9), true, 9},
                         Row{"int still above", QVariant(12), false, 10},
                         Row{"text", QVariant(QStringLiteral("7")), false, 10},
                         Row{"64-bit", QVariant::fromValue<qint64>(7), false, 10},
                         Row{"unsigned 32-bit", QVariant::fromValue<uint>(7), false, 10}}) {
        SCOPED_TRACE(R.Name);
        TQorIntegerBounds Bounds;
        Bounds.SetUpper(10);
        int Seen = 0;
        Bounds.SetOnBoundsError([&](TObject*, QVariant& V) {
            Seen = V.toInt();
            V = R.Replacement;
        });
        int Value = 15;
        EXPECT_EQ(Bounds.InBounds(Value), R.Ok);
        EXPECT_EQ(Seen, 15);
        EXPECT_EQ(Value, R.After);
    }
}

// The defaults are inactive, forced and without exceptions. OnChange counts only a real change:
// false to false and true to true raise nothing, so the count is 1.
TEST(IntegerBoundsHandler, ActiveRaisesOnChangeOnlyWhenItChanges)
{
    TQorIntegerBounds Bounds;
    EXPECT_FALSE(Bounds.Active());
    EXPECT_TRUE(Bounds.ForceBounds());
    EXPECT_FALSE(Bounds.UseException());
    int Changes = 0;
    Bounds.SetOnChange([&](TObject*) { ++Changes; });
    Bounds.SetActive(false);
    Bounds.SetActive(true);
    Bounds.SetActive(true);
    EXPECT_EQ(Changes, 1);
}

TEST(IntegerBoundsHandler, TheErrorWritesTheBoundWithTheFormatter)
{
    TQorFormatter Formatter(nullptr);
    Formatter.FormatSettings()->SetUseRegional(false);
    Formatter.FormatSettings()->SetThousandSeparator(u'.');
    Formatter.IntegerSettings()->SetShowThousands(true);
    TQorIntegerBounds Bounds;
    // 20000 is above the upper bound of 10000. With exceptions on, the message writes the bound
    // through the formatter's '.' grouping, so it ends "10.000".
    Bounds.SetUpper(10000);
    Bounds.SetUseException(true);
    Bounds.SetFormatter(&Formatter);
    int Value = 20000;
    try {
        Bounds.InBounds(Value);
        FAIL() << "no error";
    } catch (const EMathError& E) {
        EXPECT_TRUE(E.Message().endsWith(QStringLiteral("10.000"))) << E.what();
    }
}

} // namespace
