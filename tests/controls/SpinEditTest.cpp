/*
 * Tests of the spin edit on EditForm, with its default range of 0..100. They cover stepping and
 * paging by key with and without wrap, and the clamping or wrapping of written and typed values.
 * Further tests check the order of the click events, repeats while a button is held (timed by a
 * TManualClock advanced by hand) and the blocks of read-only and EditorEnabled. The last ones
 * check the size of the edit and where its buttons sit. Typed text is taken into the value on exit
 * or just before a step.
 */
#include "ControlsTestSupport.h"
#include "Qor.VCL.SpinEdits.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using SpinEditForm = EditForm<TQorSpinEdit>;

// By default the value is 0 in 0..100, with step 1, page step 10, no wrap and right-aligned text.
// The button pair sends its focus to the edit itself.
TEST_F(SpinEditForm, Defaults)
{
    EXPECT_EQ(Edit->AsInteger(), 0);
    EXPECT_EQ(Edit->text(), QStringLiteral("0"));
    EXPECT_EQ(Edit->MinValue(), 0);
    EXPECT_EQ(Edit->MaxValue(), 100);
    EXPECT_EQ(Edit->Step(), 1);
    EXPECT_EQ(Edit->PageStep(), 10);
    EXPECT_FALSE(Edit->Wrap());
    EXPECT_TRUE(Edit->EditorEnabled());
    EXPECT_TRUE(Edit->alignment() & Qt::AlignRight);
    EXPECT_EQ(Edit->Button()->FocusControl(), Edit);
    EXPECT_TRUE(Edit->hasFocus());
}

struct KeyRow {
    const char* Name;
    int Start;
    bool Wrap;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    int Expected;
};

void PrintTo(const KeyRow& R, std::ostream* Os)
{
    *Os << R.Name;
}

class SpinEditKeys : public SpinEditForm, public testing::WithParamInterface<KeyRow> {};

// Up and Down step by 1, and PageUp and PageDown by 10. Without wrap, a step at an end stays
// there. With wrap, only a move from the end itself goes round (100 up gives 0), while a page that
// overshoots from inside is clamped (95 gives 100). Ctrl with PageUp or PageDown jumps to the
// maximum or the minimum.
TEST_P(SpinEditKeys, StepsAndPagesWithinTheRange)
{
    const KeyRow& R = GetParam();
    Edit->SetWrap(R.Wrap);
    Edit->SetAsInteger(R.Start);
    QTest::keyClick(Edit, R.Key, R.Mods);
    EXPECT_EQ(Edit->AsInteger(), R.Expected);
    EXPECT_EQ(Edit->text(), QString::number(R.Expected));
    EXPECT_TRUE(Edit->hasFocus()) << "the key stays with the spin edit";
}

INSTANTIATE_TEST_SUITE_P(
    Range, SpinEditKeys,
    testing::Values(
        KeyRow{"UpFrom50", 50, false, Qt::Key_Up, {}, 51},
        KeyRow{"UpAt100Stays", 100, false, Qt::Key_Up, {}, 100},
        KeyRow{"UpAt100WrapGives0", 100, true, Qt::Key_Up, {}, 0},
        KeyRow{"DownAt0Stays", 0, false, Qt::Key_Down, {}, 0},
        KeyRow{"DownAt0WrapGives100", 0, true, Qt::Key_Down, {}, 100},
        KeyRow{"PageUpFrom95Gives100", 95, false, Qt::Key_PageUp, {}, 100},
        KeyRow{"PageUpFrom95WrapGives100", 95, true, Qt::Key_PageUp, {}, 100},
        KeyRow{"PageUpFrom100WrapGives0", 100, true, Qt::Key_PageUp, {}, 0},
        KeyRow{"PageUpFrom40", 40, false, Qt::Key_PageUp, {}, 50},
        KeyRow{"PageDownFrom5Gives0", 5, false, Qt::Key_PageDown, {}, 0},
        KeyRow{"PageDownFrom0WrapGives100", 0, true, Qt::Key_PageDown, {}, 100},
        KeyRow{"CtrlPageDownGives0", 57, false, Qt::Key_PageDown, Qt::ControlModifier, 0},
        KeyRow{"CtrlPageUpGives100", 57, false, Qt::Key_PageUp, Qt::ControlModifier, 100}),
    [](const testing::TestParamInfo<KeyRow>& Info) { return std::string(Info.param.Name); });

TEST_F(SpinEditForm, ValuesOutsideTheRangeAreClampedOrWrapped)
{
    // Without wrap, written values are clamped (150 to 100, -5 to 0). With wrap, one past an end
    // gives the other end (101 to 0, -1 to 100).
    Edit->SetAsInteger(150);
    EXPECT_EQ(Edit->AsInteger(), 100);
    Edit->SetAsInteger(-5);
    EXPECT_EQ(Edit->AsInteger(), 0);
    Edit->SetWrap(true);
    Edit->SetAsInteger(101);
    EXPECT_EQ(Edit->AsInteger(), 0);
    Edit->SetAsInteger(-1);
    EXPECT_EQ(Edit->AsInteger(), 100);
}

TEST_F(SpinEditForm, TypingAValueAboveTheRangeIsClampedWhenTheFocusLeaves)
{
    // Typed text is not clamped while typing. "150" stays until the exit takes it and clamps it to
    // 100.
    Edit->selectAll();
    Type(QStringLiteral("150"));
    EXPECT_EQ(Edit->text(), QStringLiteral("150"));
    Leave();
    EXPECT_EQ(Edit->AsInteger(), 100);
    EXPECT_EQ(Edit->text(), QStringLiteral("100"));
}

TEST_F(SpinEditForm, StepTakesTheTypedTextFirst)
{
    // The step first takes the typed 42 and then adds 1, giving 43 rather than 1.
    Edit->selectAll();
    Type(QStringLiteral("42"));
    QTest::keyClick(Edit, Qt::Key_Up);
    EXPECT_EQ(Edit->AsInteger(), 43);
}

TEST_F(SpinEditForm, StepsRaiseTheirClickEventsThenOnClick)
{
    // Each button click raises its own event and then OnClick. Up and then down bring the value
    // back to 0.
    QStringList Events;
    Edit->SetOnUpClick([&](TObject*) { Events << QStringLiteral("up"); });
    Edit->SetOnDownClick([&](TObject*) { Events << QStringLiteral("down"); });
    Edit->SetOnClick([&](TObject*) { Events << QStringLiteral("click"); });
    QTest::mouseClick(Edit->Button()->UpButton(), Qt::LeftButton, {},
                      Edit->Button()->UpButton()->rect().center());
    QTest::mouseClick(Edit->Button()->DownButton(), Qt::LeftButton, {},
                      Edit->Button()->DownButton()->rect().center());
    EXPECT_EQ(Events, (QStringList{QStringLiteral("up"), QStringLiteral("click"),
                                   QStringLiteral("down"), QStringLiteral("click")}));
    EXPECT_EQ(Edit->AsInteger(), 0);
}

TEST_F(SpinEditForm, OnChangeIsRaisedOnEveryTextChange)
{
    int Changes = 0;
    int Seen = -1;
    // The handler reads the value typed so far, so the value is updated from the text before
    // OnChange runs: End and then 3 turn "5" into 53.
    Edit->SetOnChange([&](TObject* Sender) {
        ++Changes;
        Seen = dynamic_cast<TQorSpinEdit*>(Sender)->AsInteger();
    });
    Edit->SetAsInteger(5);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Seen, 5);
    Edit->SetAsInteger(5);
    EXPECT_EQ(Changes, 1) << "an unchanged value changes no text";
    QTest::keyClick(Edit, Qt::Key_End);
    QTest::keyClick(Edit, Qt::Key_3);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Seen, 53) << "the handler reads the typed value";
}

// Holding the up button for one second at Interval 400 raises the value three times: two
// repeats and the click at release.
TEST_F(SpinEditForm, HoldingTheUpButtonForOneSecondRaisesTheValueThreeTimes)
{
    // The manual clock stands in for the button's repeat timer, and the press starts it at 400 ms.
    // Advancing 1000 ms fires at 400 and 800 but not at 1200, giving 12, and the release adds its
    // click, giving 13.
    TManualClock Clock;
    TQorSpeedButton* Up = Edit->Button()->UpButton();
    Up->SetRepeatClock(&Clock);
    Edit->SetAsInteger(10);
    int Changes = 0;
    Edit->SetOnChange([&](TObject*) { ++Changes; });
    QTest::mousePress(Up, Qt::LeftButton, {}, Up->rect().center());
    EXPECT_EQ(Clock.Interval(), 400);
    Clock.Advance(1000);
    EXPECT_EQ(Edit->AsInteger(), 12);
    QTest::mouseRelease(Up, Qt::LeftButton, {}, Up->rect().center());
    EXPECT_EQ(Edit->AsInteger(), 13);
    EXPECT_EQ(Changes, 3);
}

TEST_F(SpinEditForm, PointerLeavingTheHeldDownButtonPausesTheRepeat)
{
    TManualClock Clock;
    TQorSpeedButton* Down = Edit->Button()->DownButton();
    Down->SetRepeatClock(&Clock);
    Edit->SetAsInteger(50);
    QTest::mousePress(Down, Qt::LeftButton, {}, Down->rect().center());
    // One period after the press, the value steps from 50 to 49.
    Clock.Advance(400);
    EXPECT_EQ(Edit->AsInteger(), 49);
    // With the pointer dragged off the held button, 4000 ms give no step. Back over the button,
    // the next 800 ms give two steps, and the release adds its click.
    DragTo(Down, QPoint(-30, -30));
    Clock.Advance(4000);
    EXPECT_EQ(Edit->AsInteger(), 49);
    DragTo(Down, Down->rect().center());
    Clock.Advance(800);
    EXPECT_EQ(Edit->AsInteger(), 47);
    QTest::mouseRelease(Down, Qt::LeftButton, {}, Down->rect().center());
    EXPECT_EQ(Edit->AsInteger(), 46);
}

TEST_F(SpinEditForm, ReadOnlyIgnoresButtonsAndKeys)
{
    // While read-only, a button click raises no OnUpClick, and the step keys, Ctrl+PageUp and a
    // typed digit all leave 50 as it is.
    Edit->SetAsInteger(50);
    Edit->SetReadOnly(true);
    int Ups = 0;
    Edit->SetOnUpClick([&](TObject*) { ++Ups; });
    QTest::mouseClick(Edit->Button()->UpButton(), Qt::LeftButton, {},
                      Edit->Button()->UpButton()->rect().center());
    for (Qt::Key Key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(Edit, Key);
    QTest::keyClick(Edit, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(Edit, Qt::Key_7);
    EXPECT_EQ(Edit->AsInteger(), 50);
    EXPECT_EQ(Edit->text(), QStringLiteral("50"));
    EXPECT_EQ(Ups, 0);
}

// With EditorEnabled False paste and cut change nothing while typing still does; with it True
// the same paste goes in, so the block is what stops it.
TEST_F(SpinEditForm, EditorDisabledBlocksPasteAndCutButNotTyping)
{
    for (bool Enabled : {false, true}) {
        SCOPED_TRACE(Enabled ? "editor enabled" : "editor disabled");
        Edit->SetEditorEnabled(Enabled);
        Edit->SetAsInteger(12);
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        Edit->selectAll();
        // With the editor enabled, Ctrl+V replaces the selected "12" with "34" and Shift+Insert
        // pastes again, giving "3434". With it disabled, both leave "12".
        QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Edit, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(Edit->text(), Enabled ? QStringLiteral("3434") : QStringLiteral("12"));

        Edit->SetAsInteger(12);
        Edit->selectAll();
        // An enabled cut empties the field and puts "12" on the clipboard. A disabled cut leaves
        // both the text and the clipboard's "34" alone.
        QTest::keyClick(Edit, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Edit->text(), Enabled ? QString() : QStringLiteral("12"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  Enabled ? QStringLiteral("12") : QStringLiteral("34"));

        Edit->SetAsInteger(12);
        QTest::keyClick(Edit, Qt::Key_End);
        QTest::keyClick(Edit, Qt::Key_5);
        EXPECT_EQ(Edit->text(), QStringLiteral("125"));
        // PasteFromClipboard is blocked in the same way. When enabled it appends the clipboard's
        // text, which is "12" from the cut above, giving "12512".
        Edit->PasteFromClipboard();
        EXPECT_EQ(Edit->text(), Enabled
                                    ? QStringLiteral("125") + QGuiApplication::clipboard()->text()
                                    : QStringLiteral("125"));
    }
}

// The context menu offers paste and cut only while the editor is enabled.
TEST_F(SpinEditForm, EditorDisabledBlocksPasteAndCutOfTheContextMenu)
{
    for (bool Enabled : {false, true}) {
        SCOPED_TRACE(Enabled ? "editor enabled" : "editor disabled");
        Edit->SetEditorEnabled(Enabled);
        Edit->SetAsInteger(12);
        Edit->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        // The menu's paste and cut actions are found by their object names, "edit-paste" and
        // "edit-cut".
        QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                Edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Edit, &Event);
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        auto* Paste = Menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        auto* Cut = Menu->findChild<QAction*>(QStringLiteral("edit-cut"));
        ASSERT_NE(Paste, nullptr);
        ASSERT_NE(Cut, nullptr);
        EXPECT_EQ(Paste->isEnabled(), Enabled);
        EXPECT_EQ(Cut->isEnabled(), Enabled);
        // Triggering the paste action with "12" selected changes the text only when the action is
        // enabled.
        Paste->trigger();
        // The menu is closed and deferred deletions are delivered before the text is checked and
        // the next round opens a menu of its own.
        Menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Edit->text(), Enabled ? QStringLiteral("34") : QStringLiteral("12"));
    }
}

TEST_F(SpinEditForm, TooLowASpinEditGrowsBackToItsMinimumHeight)
{
    // Resized lower than MinEditHeight, the edit grows back to it. A 40-pixel font raises
    // MinEditHeight to at least 40, and the height follows it.
    ASSERT_GT(Edit->MinEditHeight(), 10);
    Edit->resize(80, 5);
    EXPECT_EQ(Edit->height(), Edit->MinEditHeight());
    QFont Big = Edit->font();
    Big.setPixelSize(40);
    Edit->setFont(Big);
    EXPECT_GE(Edit->MinEditHeight(), 40);
    EXPECT_GE(Edit->height(), Edit->MinEditHeight());
}

// The caret after a long right-aligned text stays left of the buttons, and the buttons lie
// inside the edit at its right edge.
TEST_F(SpinEditForm, TextStaysClearOfTheButtons)
{
    Edit->resize(80, 24);
    // The maximum is raised so that a ten-digit value fits the range and fills most of the
    // 80-pixel width.
    Edit->SetMaxValue(2000000000);
    Edit->SetAsInteger(1999999999);
    Edit->setCursorPosition(static_cast<int>(Edit->text().size()));
    const QRect Buttons = Edit->Button()->geometry();
    // The buttons lie inside the edit, with their right edge at most 4 pixels from the edit's
    // right edge.
    EXPECT_TRUE(Edit->rect().contains(Buttons));
    EXPECT_GE(Buttons.right(), Edit->width() - 4);
    Edit->grab(); // QLineEdit scrolls its text while painting
    // The cursor rectangle reaches a few pixels either side of the caret line.
    const QRect Caret = Edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret centre lies left of the buttons and no more than 8 pixels short of them.
    EXPECT_LT(Caret.center().x(), Buttons.left());
    EXPECT_GT(Caret.center().x(), Buttons.left() - 8) << "right-aligned text ends at the buttons";
    // Each half of the button pair is at least 8 pixels high.
    for (const QRect R :
         {Edit->Button()->UpButton()->geometry(), Edit->Button()->DownButton()->geometry()})
        EXPECT_GE(R.height(), 8);
}

TEST_F(SpinEditForm, AButtonClickGivesTheEditTheFocus)
{
    // Starting with the focus elsewhere, a click on the up button moves the focus into the edit
    // and steps 0 to 1.
    Leave();
    ASSERT_FALSE(Edit->hasFocus());
    QTest::mouseClick(Edit->Button()->UpButton(), Qt::LeftButton, {},
                      Edit->Button()->UpButton()->rect().center());
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Edit->AsInteger(), 1);
}

} // namespace
