// The keyboard of both dialogs: each bound key reaches its engine operation exactly once, whether
// the calculator panel or the decimal-places spinner has the focus; unbound keys do nothing.
#include "CalcFormFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

enum TKeyProbe { kpValue, kpCancelled, kpClipboard, kpVisible, kpPendingKept };

struct TTypedRow {
    const char* Name;
    const char* Typed; // characters typed first (QTest::keyClicks)
    Qt::Key Key;       // then this key, or Qt::Key_unknown for none
    Qt::KeyboardModifiers Modifiers;
    TKeyProbe Probe;
    const char* Standard;   // expected in the standard dialog
    const char* Scientific; // expected in the scientific one
};

// Each digit typed once must show once: a preview that saw a key at two parent levels would
// show "77" instead of "7".
const TTypedRow TypedRows[] = {
    {"Digits", "1234567890", Qt::Key_unknown, {}, kpValue, "1234567890", "1234567890"},
    {"Seven", "7", Qt::Key_unknown, {}, kpValue, "7", "7"},
    {"Point", "1.5", Qt::Key_unknown, {}, kpValue, "1.5", "1.5"},
    {"Plus", "2+3=", Qt::Key_unknown, {}, kpValue, "5.0000", "5.0000"},
    {"Minus", "7-2=", Qt::Key_unknown, {}, kpValue, "5.0000", "5.0000"},
    {"Star", "3*4=", Qt::Key_unknown, {}, kpValue, "12.0000", "12.0000"},
    {"Slash", "8/2=", Qt::Key_unknown, {}, kpValue, "4.0000", "4.0000"},
    {"Brackets", "2*(3+4)=", Qt::Key_unknown, {}, kpValue, "14.0000", "14.0000"},
    {"Caret", "2^3=", Qt::Key_unknown, {}, kpValue, "8.0000", "8.0000"},
    {"AtIsRoot", "8@3=", Qt::Key_unknown, {}, kpValue, "2.0000", "2.0000"},
    {"Underscore", "5_", Qt::Key_unknown, {}, kpValue, "-5", "-5"},
    {"LetterA", "5+3a", Qt::Key_unknown, {}, kpValue, "0", "0"},
    {"UpperA", "5+3A", Qt::Key_unknown, {}, kpValue, "0", "0"},
    {"LetterC", "5+3c4=", Qt::Key_unknown, {}, kpValue, "9.0000", "9.0000"},
    {"LetterI", "4i", Qt::Key_unknown, {}, kpValue, "0.2500", "0.2500"},
    {"LetterP", "p", Qt::Key_unknown, {}, kpValue, "3.1416", "3.1416"},
    {"LetterR", "r9=", Qt::Key_unknown, {}, kpValue, "3.0000", "3.0000"},
    {"LetterX", "3x4=", Qt::Key_unknown, {}, kpValue, "12.0000", "34.0000"},
    {"LetterE", "1e3=", Qt::Key_unknown, {}, kpValue, "13.0000", "1000.0000"},
    {"Enter", "2+3", Qt::Key_Return, {}, kpValue, "5.0000", "5.0000"},
    {"KeypadEnter", "2+3", Qt::Key_Enter, Qt::KeypadModifier, kpValue, "5.0000", "5.0000"},
    {"Backspace", "12", Qt::Key_Backspace, {}, kpValue, "1", "1"},
    {"Escape", "", Qt::Key_Escape, {}, kpCancelled, "true", "true"},
    {"F10", "", Qt::Key_F10, {}, kpVisible, "false", "true"},
    {"ShiftF10", "", Qt::Key_F10, Qt::ShiftModifier, kpVisible, "true", "true"},
    {"CtrlX", "", Qt::Key_X, Qt::ControlModifier, kpCancelled, "false", "false"},
    {"CtrlXCloses", "", Qt::Key_X, Qt::ControlModifier, kpVisible, "false", "false"},
    {"KeypadDecimal", "1", Qt::Key_Period, Qt::KeypadModifier, kpValue, "1.", "1."},
    {"KeypadComma", "1", Qt::Key_Comma, Qt::KeypadModifier, kpValue, "1.", "1."},
    {"Delete", "5+3", Qt::Key_Delete, {}, kpValue, "0", "0"},
    {"ShiftDelete", "5+3", Qt::Key_Delete, Qt::ShiftModifier, kpValue, "0", "0"},
    {"DeleteKeepsPending", "5+3", Qt::Key_Delete, {}, kpPendingKept, "9.0000", "9.0000"},
    {"CtrlC", "42", Qt::Key_C, Qt::ControlModifier, kpClipboard, "42", "42"},
    {"CtrlShiftC", "42", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, kpClipboard, "42",
     "42"},
    {"CtrlInsert", "42", Qt::Key_Insert, Qt::ControlModifier, kpClipboard, "42", "42"},
    {"CtrlV", "", Qt::Key_V, Qt::ControlModifier, kpValue, "12.5000", "12.5000"},
    {"ShiftInsert", "", Qt::Key_Insert, Qt::ShiftModifier, kpValue, "12.5000", "12.5000"},
    {"CtrlShiftInsertCopies", "42", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier,
     kpClipboard, "42", "42"},
    {"CtrlOtherPasses", "42", Qt::Key_B, Qt::ControlModifier, kpValue, "42", "42"},
    {"Unbound", "42%mM", Qt::Key_unknown, {}, kpValue, "42", "42"},
};

struct TTypedCase {
    TDialogKind Kind;
    const TTypedRow* Row;
};

std::vector<TTypedCase> TypedCases()
{
    std::vector<TTypedCase> Cases;
    for (TDialogKind Kind : {dkStandard, dkScientific}) {
        for (const TTypedRow& Row : TypedRows)
            Cases.push_back({Kind, &Row});
    }
    return Cases;
}

class TypedKey : public CalcFormTest, public testing::WithParamInterface<TTypedCase> {};

TEST_P(TypedKey, ReachesItsEngineOperationOnce)
{
    const TTypedRow& Row = *GetParam().Row;
    Open(GetParam().Kind);
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    // Keys go to the focused control, the panel, from where an unhandled key travels on to the
    // dialog: the preview must act on it only once.
    QWidget* Focused = Form->focusWidget();
    ASSERT_EQ(Focused, Form->CalcPanel);
    QTest::keyClicks(Focused, QString::fromLatin1(Row.Typed));
    if (Row.Key != Qt::Key_unknown)
        QTest::keyClick(Focused, Row.Key, Row.Modifiers);
    const char* Expected = GetParam().Kind == dkStandard ? Row.Standard : Row.Scientific;
    const auto Flag = [](bool B) { return B ? QStringLiteral("true") : QStringLiteral("false"); };
    switch (Row.Probe) {
    case kpValue:
        EXPECT_EQ(Shown(), QString::fromLatin1(Expected));
        break;
    case kpCancelled:
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(Flag(Form->Cancelled), QString::fromLatin1(Expected));
        break;
    case kpClipboard:
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(Expected));
        break;
    case kpVisible:
        EXPECT_EQ(Flag(Form->isVisible()), QString::fromLatin1(Expected));
        EXPECT_FALSE(Form->Cancelled);
        break;
    case kpPendingKept:
        // Delete clears the entry only: "5 +" stays pending, so "4 =" still adds.
        EXPECT_EQ(Shown(), QStringLiteral("0"));
        QTest::keyClicks(Focused, QStringLiteral("4="));
        EXPECT_EQ(Shown(), QString::fromLatin1(Expected));
        break;
    }
}

std::string TypedCaseName(const testing::TestParamInfo<TTypedCase>& Info)
{
    return std::string(DialogName(Info.param.Kind)) + "_" + Info.param.Row->Name;
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, TypedKey, testing::ValuesIn(TypedCases()), TypedCaseName);

// A click on a key that a key press makes is the same click the mouse makes: a hidden key in the
// small layout is still reached.
TEST_F(CalcFormTest, SmallLayoutKeepsHiddenKeysOnTheKeyboard)
{
    Open(dkStandard);
    static_cast<TQorCalcForm&>(*Form).SetHideFnBtns(true);
    ASSERT_FALSE(Form->PiBtn->isVisible());
    QTest::keyClicks(Form->CalcPanel, QStringLiteral("p"));
    EXPECT_EQ(Shown(), QStringLiteral("3.1416"));
    QTest::keyClicks(Form->CalcPanel, QStringLiteral("ar9="));
    EXPECT_EQ(Shown(), QStringLiteral("3.0000"));
    QTest::keyClicks(Form->CalcPanel, QStringLiteral("a27@3="));
    EXPECT_EQ(Shown(), QStringLiteral("3.0000"));
}

TEST_F(CalcFormTest, EscapeCancelsEvenWithTheCancelKeyHidden)
{
    Open(dkStandard);
    Form->CancelBtn->hide();
    QTest::keyClick(Form->CalcPanel, Qt::Key_Escape);
    EXPECT_TRUE(Form->Cancelled);
    EXPECT_FALSE(Form->isVisible());
}

class CommaSeparator : public testing::TestWithParam<TDialogKind> {
protected:
    RegionalSettingsScope Regional{SeparatorSettings(u',', u'.')};
};

TEST_P(CommaSeparator, CommaKeyEntersTheSeparatorAndPointDoesNothing)
{
    auto Form = MakeForm(GetParam());
    Form->show();
    EXPECT_EQ(Form->PointBtn->text(), QStringLiteral(","));
    QTest::keyClicks(Form->CalcPanel, QStringLiteral("1,5.2"));
    EXPECT_EQ(Form->ValueDisplay->text(), QStringLiteral("1,52"));
    QTest::keyClick(Form->CalcPanel, Qt::Key_Escape);
    Form = MakeForm(GetParam());
    Form->show();
    // The keypad's decimal key enters it by itself and types nothing more.
    QTest::keyClick(Form->CalcPanel, Qt::Key_7);
    QTest::keyClick(Form->CalcPanel, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(Form->CalcPanel, Qt::Key_5);
    EXPECT_EQ(Form->ValueDisplay->text(), QStringLiteral("7,5"));
    ClickKeys(*Form, QStringLiteral("AllClearBtn OneBtn PointBtn TwoBtn"));
    EXPECT_EQ(Form->ValueDisplay->text(), QStringLiteral("1,2"));
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, CommaSeparator, testing::Values(dkStandard, dkScientific),
                         [](const auto& Info) { return std::string(DialogName(Info.param)); });

// With the spinner focused, digits go to the spinner; other keys both act on the calculator and
// reach the spinner.
class SpinnerFocused : public CalcFormTest, public testing::WithParamInterface<TDialogKind> {};

TEST_P(SpinnerFocused, DigitsGoToTheSpinnerOtherKeysToBoth)
{
    Open(GetParam());
    Form->DPSpin->setFocus();
    ASSERT_EQ(Form->focusWidget(), Form->DPSpin);
    ClickKeys(*Form, QStringLiteral("SevenBtn"));
    Form->DPSpin->setFocus();
    Form->DPSpin->selectAll();
    QTest::keyClicks(Form->DPSpin, QStringLiteral("3"));
    EXPECT_EQ(Form->DPSpin->text(), QStringLiteral("3"));
    EXPECT_EQ(Shown(), QStringLiteral("7.000")) << "the engine took 3 decimals, not a digit";
    // "+" is an operator for the calculator and a sign character for the spinner.
    QTest::keyClicks(Form->DPSpin, QStringLiteral("+"));
    EXPECT_EQ(Form->DPSpin->text(), QStringLiteral("3+"));
    // Backspace both deletes in the spinner and reaches the calculator's backspace key, which
    // leaves the pending 7 alone.
    QTest::keyClick(Form->DPSpin, Qt::Key_Backspace);
    EXPECT_EQ(Form->DPSpin->text(), QStringLiteral("3"));
    ClickKeys(*Form, QStringLiteral("FourBtn EqualsBtn"));
    EXPECT_EQ(Shown(), QStringLiteral("11.000")) << "7 + 4 = with 3 decimals";
    Form->DPSpin->setFocus();
    ClickKeys(*Form, QStringLiteral("FiveBtn"));
    Form->DPSpin->setFocus();
    QTest::keyClick(Form->DPSpin, Qt::Key_Delete);
    EXPECT_EQ(Shown(), QStringLiteral("0")) << "Delete clears the entry, never the spinner";
}

// A key that reaches the spinner also passes the spinner's parents, the panel and the dialog: the
// calculator still takes it once.
TEST_P(SpinnerFocused, KeyActsOnTheCalculatorOnce)
{
    Open(GetParam());
    QTest::keyClicks(Form->CalcPanel, QStringLiteral("1234"));
    Form->DPSpin->setFocus();
    QTest::keyClick(Form->DPSpin, Qt::Key_Backspace);
    EXPECT_EQ(Shown(), QStringLiteral("123"));
    // The same Backspace emptied the spinner's selected text: 0 decimals from now on.
    EXPECT_EQ(Form->CalcEngine->DecimalPlaces(), 0);
    QTest::keyClicks(Form->DPSpin, QStringLiteral("*"));
    ClickKeys(*Form, QStringLiteral("TwoBtn EqualsBtn"));
    EXPECT_EQ(Shown(), QStringLiteral("246"));
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, SpinnerFocused, testing::Values(dkStandard, dkScientific),
                         [](const auto& Info) { return std::string(DialogName(Info.param)); });

// A window the dialog owns (a program's message box or side window) keeps its keys: typing
// and Escape there neither reach the calculator nor close it.
class OwnedWindow : public CalcFormTest, public testing::WithParamInterface<TDialogKind> {};

TEST_P(OwnedWindow, KeepsItsKeys)
{
    Open(GetParam());
    QTest::keyClicks(Form->CalcPanel, QStringLiteral("12"));
    auto* Window = new QWidget(Form.get(), Qt::Window);
    auto* Edit = new QLineEdit(Window);
    Window->show();
    QTest::keyClicks(Edit, QStringLiteral("5+3"));
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClick(Edit, Qt::Key_Escape);
    EXPECT_EQ(Edit->text(), QStringLiteral("5+"));
    EXPECT_EQ(Shown(), QStringLiteral("12"));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(Form->Cancelled);
    // The dialog's own controls are still previewed.
    QTest::keyClicks(Form->CalcPanel, QStringLiteral("3"));
    EXPECT_EQ(Shown(), QStringLiteral("123"));
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, OwnedWindow, testing::Values(dkStandard, dkScientific),
                         [](const auto& Info) { return std::string(DialogName(Info.param)); });

} // namespace
