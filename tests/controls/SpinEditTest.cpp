#include "ControlsTestSupport.h"
#include "Qor.VCL.SpinEdits.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// A shown form with a spin edit that has the focus and a second edit to move the focus to.
class SpinEditForm : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<QWidget>();
        Spin = new TQorSpinEdit(Form.get());
        Spin->setObjectName(QStringLiteral("DPSpin"));
        Other = new QLineEdit(Form.get());
        Other->move(0, 50);
        Form->resize(200, 100);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        Spin->setFocus();
    }

    void Type(const QString& Text) { QTest::keyClicks(Spin, Text); }
    void Leave() { Other->setFocus(); }

    std::unique_ptr<QWidget> Form;
    TQorSpinEdit* Spin = nullptr;
    QLineEdit* Other = nullptr;
};

TEST_F(SpinEditForm, Defaults)
{
    EXPECT_EQ(Spin->AsInteger(), 0);
    EXPECT_EQ(Spin->text(), QStringLiteral("0"));
    EXPECT_EQ(Spin->MinValue(), 0);
    EXPECT_EQ(Spin->MaxValue(), 100);
    EXPECT_EQ(Spin->Step(), 1);
    EXPECT_EQ(Spin->PageStep(), 10);
    EXPECT_FALSE(Spin->Wrap());
    EXPECT_TRUE(Spin->EditorEnabled());
    EXPECT_TRUE(Spin->alignment() & Qt::AlignRight);
    EXPECT_EQ(Spin->Button()->FocusControl(), Spin);
    EXPECT_TRUE(Spin->hasFocus());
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

TEST_P(SpinEditKeys, StepsAndPagesWithinTheRange)
{
    const KeyRow& R = GetParam();
    Spin->SetWrap(R.Wrap);
    Spin->SetAsInteger(R.Start);
    QTest::keyClick(Spin, R.Key, R.Mods);
    EXPECT_EQ(Spin->AsInteger(), R.Expected);
    EXPECT_EQ(Spin->text(), QString::number(R.Expected));
    EXPECT_TRUE(Spin->hasFocus()) << "the key stays with the spin edit";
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
    Spin->SetAsInteger(150);
    EXPECT_EQ(Spin->AsInteger(), 100);
    Spin->SetAsInteger(-5);
    EXPECT_EQ(Spin->AsInteger(), 0);
    Spin->SetWrap(true);
    Spin->SetAsInteger(101);
    EXPECT_EQ(Spin->AsInteger(), 0);
    Spin->SetAsInteger(-1);
    EXPECT_EQ(Spin->AsInteger(), 100);
}

TEST_F(SpinEditForm, TypingAValueAboveTheRangeIsClampedWhenTheFocusLeaves)
{
    Spin->selectAll();
    Type(QStringLiteral("150"));
    EXPECT_EQ(Spin->text(), QStringLiteral("150"));
    Leave();
    EXPECT_EQ(Spin->AsInteger(), 100);
    EXPECT_EQ(Spin->text(), QStringLiteral("100"));
}

TEST_F(SpinEditForm, StepTakesTheTypedTextFirst)
{
    Spin->selectAll();
    Type(QStringLiteral("42"));
    QTest::keyClick(Spin, Qt::Key_Up);
    EXPECT_EQ(Spin->AsInteger(), 43);
}

TEST_F(SpinEditForm, StepsRaiseTheirClickEventsThenOnClick)
{
    QStringList Events;
    Spin->SetOnUpClick([&](TObject*) { Events << QStringLiteral("up"); });
    Spin->SetOnDownClick([&](TObject*) { Events << QStringLiteral("down"); });
    Spin->SetOnClick([&](TObject*) { Events << QStringLiteral("click"); });
    QTest::mouseClick(Spin->Button()->UpButton(), Qt::LeftButton, {},
                      Spin->Button()->UpButton()->rect().center());
    QTest::mouseClick(Spin->Button()->DownButton(), Qt::LeftButton, {},
                      Spin->Button()->DownButton()->rect().center());
    EXPECT_EQ(Events, (QStringList{QStringLiteral("up"), QStringLiteral("click"),
                                   QStringLiteral("down"), QStringLiteral("click")}));
    EXPECT_EQ(Spin->AsInteger(), 0);
}

TEST_F(SpinEditForm, OnChangeIsRaisedOnEveryTextChange)
{
    int Changes = 0;
    int Seen = -1;
    Spin->SetOnChange([&](TObject* Sender) {
        ++Changes;
        Seen = dynamic_cast<TQorSpinEdit*>(Sender)->AsInteger();
    });
    Spin->SetAsInteger(5);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Seen, 5);
    Spin->SetAsInteger(5);
    EXPECT_EQ(Changes, 1) << "an unchanged value changes no text";
    QTest::keyClick(Spin, Qt::Key_End);
    QTest::keyClick(Spin, Qt::Key_3);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Seen, 53) << "the handler reads the typed value";
}

// Holding the up button for one second at Interval 400 raises the value three times: two
// repeats and the click at release.
TEST_F(SpinEditForm, HoldingTheUpButtonForOneSecondRaisesTheValueThreeTimes)
{
    TManualClock Clock;
    TQorSpeedButton* Up = Spin->Button()->UpButton();
    Up->SetRepeatClock(&Clock);
    Spin->SetAsInteger(10);
    int Changes = 0;
    Spin->SetOnChange([&](TObject*) { ++Changes; });
    QTest::mousePress(Up, Qt::LeftButton, {}, Up->rect().center());
    EXPECT_EQ(Clock.Interval(), 400);
    Clock.Advance(1000);
    EXPECT_EQ(Spin->AsInteger(), 12);
    QTest::mouseRelease(Up, Qt::LeftButton, {}, Up->rect().center());
    EXPECT_EQ(Spin->AsInteger(), 13);
    EXPECT_EQ(Changes, 3);
}

TEST_F(SpinEditForm, PointerLeavingTheHeldDownButtonPausesTheRepeat)
{
    TManualClock Clock;
    TQorSpeedButton* Down = Spin->Button()->DownButton();
    Down->SetRepeatClock(&Clock);
    Spin->SetAsInteger(50);
    QTest::mousePress(Down, Qt::LeftButton, {}, Down->rect().center());
    Clock.Advance(400);
    EXPECT_EQ(Spin->AsInteger(), 49);
    DragTo(Down, QPoint(-30, -30));
    Clock.Advance(4000);
    EXPECT_EQ(Spin->AsInteger(), 49);
    DragTo(Down, Down->rect().center());
    Clock.Advance(800);
    EXPECT_EQ(Spin->AsInteger(), 47);
    QTest::mouseRelease(Down, Qt::LeftButton, {}, Down->rect().center());
    EXPECT_EQ(Spin->AsInteger(), 46);
}

TEST_F(SpinEditForm, ReadOnlyIgnoresButtonsAndKeys)
{
    Spin->SetAsInteger(50);
    Spin->SetReadOnly(true);
    int Ups = 0;
    Spin->SetOnUpClick([&](TObject*) { ++Ups; });
    QTest::mouseClick(Spin->Button()->UpButton(), Qt::LeftButton, {},
                      Spin->Button()->UpButton()->rect().center());
    for (Qt::Key Key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(Spin, Key);
    QTest::keyClick(Spin, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(Spin, Qt::Key_7);
    EXPECT_EQ(Spin->AsInteger(), 50);
    EXPECT_EQ(Spin->text(), QStringLiteral("50"));
    EXPECT_EQ(Ups, 0);
}

// With EditorEnabled False paste and cut change nothing while typing still does; with it True
// the same paste goes in, so the block is what stops it.
TEST_F(SpinEditForm, EditorDisabledBlocksPasteAndCutButNotTyping)
{
    for (bool Enabled : {false, true}) {
        SCOPED_TRACE(Enabled ? "editor enabled" : "editor disabled");
        Spin->SetEditorEnabled(Enabled);
        Spin->SetAsInteger(12);
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        Spin->selectAll();
        QTest::keyClick(Spin, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Spin, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(Spin->text(), Enabled ? QStringLiteral("3434") : QStringLiteral("12"));

        Spin->SetAsInteger(12);
        Spin->selectAll();
        QTest::keyClick(Spin, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Spin->text(), Enabled ? QString() : QStringLiteral("12"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  Enabled ? QStringLiteral("12") : QStringLiteral("34"));

        Spin->SetAsInteger(12);
        QTest::keyClick(Spin, Qt::Key_End);
        QTest::keyClick(Spin, Qt::Key_5);
        EXPECT_EQ(Spin->text(), QStringLiteral("125"));
        Spin->PasteFromClipboard();
        EXPECT_EQ(Spin->text(), Enabled
                                    ? QStringLiteral("125") + QGuiApplication::clipboard()->text()
                                    : QStringLiteral("125"));
    }
}

// The context menu offers paste and cut only while the editor is enabled.
TEST_F(SpinEditForm, EditorDisabledBlocksPasteAndCutOfTheContextMenu)
{
    for (bool Enabled : {false, true}) {
        SCOPED_TRACE(Enabled ? "editor enabled" : "editor disabled");
        Spin->SetEditorEnabled(Enabled);
        Spin->SetAsInteger(12);
        Spin->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                Spin->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(Spin, &Event);
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        auto* Paste = Menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        auto* Cut = Menu->findChild<QAction*>(QStringLiteral("edit-cut"));
        ASSERT_NE(Paste, nullptr);
        ASSERT_NE(Cut, nullptr);
        EXPECT_EQ(Paste->isEnabled(), Enabled);
        EXPECT_EQ(Cut->isEnabled(), Enabled);
        Paste->trigger();
        Menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Spin->text(), Enabled ? QStringLiteral("34") : QStringLiteral("12"));
    }
}

TEST_F(SpinEditForm, TooLowASpinEditGrowsBackToItsMinimumHeight)
{
    ASSERT_GT(Spin->MinEditHeight(), 10);
    Spin->resize(80, 5);
    EXPECT_EQ(Spin->height(), Spin->MinEditHeight());
    QFont Big = Spin->font();
    Big.setPixelSize(40);
    Spin->setFont(Big);
    EXPECT_GE(Spin->MinEditHeight(), 40);
    EXPECT_GE(Spin->height(), Spin->MinEditHeight());
}

// The caret after a long right-aligned text stays left of the buttons, and the buttons lie
// inside the edit at its right edge.
TEST_F(SpinEditForm, TextStaysClearOfTheButtons)
{
    Spin->resize(80, 24);
    Spin->SetMaxValue(2000000000);
    Spin->SetAsInteger(1999999999);
    Spin->setCursorPosition(static_cast<int>(Spin->text().size()));
    const QRect Buttons = Spin->Button()->geometry();
    EXPECT_TRUE(Spin->rect().contains(Buttons));
    EXPECT_GE(Buttons.right(), Spin->width() - 4);
    Spin->grab(); // QLineEdit scrolls its text while painting
    // The cursor rectangle reaches a few pixels either side of the caret line.
    const QRect Caret = Spin->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_LT(Caret.center().x(), Buttons.left());
    EXPECT_GT(Caret.center().x(), Buttons.left() - 8) << "right-aligned text ends at the buttons";
    for (const QRect R :
         {Spin->Button()->UpButton()->geometry(), Spin->Button()->DownButton()->geometry()})
        EXPECT_GE(R.height(), 8);
}

TEST_F(SpinEditForm, AButtonClickGivesTheEditTheFocus)
{
    Leave();
    ASSERT_FALSE(Spin->hasFocus());
    QTest::mouseClick(Spin->Button()->UpButton(), Qt::LeftButton, {},
                      Spin->Button()->UpButton()->rect().center());
    EXPECT_TRUE(Spin->hasFocus());
    EXPECT_EQ(Spin->AsInteger(), 1);
}

} // namespace
