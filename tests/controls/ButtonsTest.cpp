/*
 * Drives the speed button and spin button through QTest mouse and key events and checks the
 * clicks, focus, geometry, pictures and screen-reader texts that follow. The repeat tests attach a
 * TManualClock, so each Clock.Advance delivers the due ticks at once, and they can count clicks
 * without waiting. One test instead finds the built-in QTimer child named RepeatTimer and delivers
 * its ticks by sending timer events straight to it. Caption and hint rows are run as a
 * parameterised suite and read back through QAccessible. Spin-button tests check how the two inner
 * buttons split the height, share one interval and route their clicks.
 */
#include "ControlsTestSupport.h"
#include "Qor.VCL.Buttons.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <memory>

namespace {

// A shown repeatable button on a manual clock that counts its clicks.
class SpeedButtonRepeat : public testing::Test {
protected:
    // Repeat is switched on and the manual clock attached before the button is shown, so every
    // test in the fixture starts from a visible 40x30 button whose ticks come from Clock.Advance
    // rather than the event loop.
    void SetUp() override
    {
        Button = std::make_unique<TQorSpeedButton>();
        Button->resize(40, 30);
        Button->SetRepeatable(true);
        Button->SetRepeatClock(&Clock);
        // Counting the clicked signal counts repeat clicks and the final release click alike.
        QObject::connect(Button.get(), &QAbstractButton::clicked, [this] { ++Clicks; });
        Button->show();
    }

    QPoint Inside() const { return Button->rect().center(); }
    // Twenty pixels past the bottom-right corner, well clear of the button, so a drag there leaves
    // it.
    QPoint Outside() const { return Button->rect().bottomRight() + QPoint(20, 20); }

    // Declared before Button, so Button is destroyed first and never holds a pointer to a clock
    // that is already gone.
    TManualClock Clock;
    std::unique_ptr<TQorSpeedButton> Button;
    int Clicks = 0;
};

// At interval 400 no tick falls before 400 ms, and holding for 1000 ms gives ticks at 400 and 800;
// the release then adds the third click and stops the clock.
TEST_F(SpeedButtonRepeat, HoldingOneSecondAtInterval400ClicksTwiceThenOnceAtRelease)
{
    QTest::mousePress(Button.get(), Qt::LeftButton, {}, Inside());
    EXPECT_TRUE(Button->Repeating());
    Clock.Advance(399);
    EXPECT_EQ(Clicks, 0) << "no repeat before Interval has passed";
    // 399 + 601 = 1000 ms in all, so two ticks have fallen and the next would be at 1200 ms.
    Clock.Advance(601);
    EXPECT_EQ(Clicks, 2) << "repeats at 400 and 800 ms";
    EXPECT_TRUE(Button->isDown()) << "a repeat click must not release the button";
    QTest::mouseRelease(Button.get(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(Clicks, 3);
    EXPECT_FALSE(Button->Repeating());
    EXPECT_FALSE(Clock.Running());
    Clock.Advance(2000);
    EXPECT_EQ(Clicks, 3) << "nothing after the release";
}

// Dragging off the held button raises it and silences the ticks; dragging back presses it again
// and the repeat clicks resume.
TEST_F(SpeedButtonRepeat, PointerOffTheHeldButtonStopsClicksUntilItComesBack)
{
    QTest::mousePress(Button.get(), Qt::LeftButton, {}, Inside());
    Clock.Advance(400);
    EXPECT_EQ(Clicks, 1);
    DragTo(Button.get(), Outside());
    EXPECT_FALSE(Button->isDown());
    Clock.Advance(2000);
    EXPECT_EQ(Clicks, 1) << "no clicks while the pointer is off the button";
    DragTo(Button.get(), Inside());
    EXPECT_TRUE(Button->isDown());
    // One click within 400 ms of coming back, although 2000 ms were spent outside without any.
    Clock.Advance(400);
    EXPECT_EQ(Clicks, 2) << "clicks resume when the pointer is back";
    DragTo(Button.get(), Outside());
    QTest::mouseRelease(Button.get(), Qt::LeftButton, {}, Outside());
    EXPECT_EQ(Clicks, 2) << "a release off the button is no click";
    EXPECT_FALSE(Clock.Running());
}

// Both rows must behave as a plain button: repeat switched off, or repeat switched on with an
// interval of 0.
TEST_F(SpeedButtonRepeat, WithoutRepeatOnlyTheReleaseClicks)
{
    struct Row {
        const char* Name;
        bool Repeatable;
        std::uint32_t Interval;
    };
    for (const Row& R : {Row{"not repeatable", false, 400}, Row{"interval 0", true, 0}}) {
        SCOPED_TRACE(R.Name);
        // The fixture is shared by both rows, so the count is reset for each one.
        Clicks = 0;
        Button->SetRepeatable(R.Repeatable);
        Button->SetInterval(R.Interval);
        QTest::mousePress(Button.get(), Qt::LeftButton, {}, Inside());
        EXPECT_FALSE(Button->Repeating());
        // At 400 ms this hold would have given twelve repeat clicks if the button were repeating.
        Clock.Advance(5000);
        QTest::mouseRelease(Button.get(), Qt::LeftButton, {}, Inside());
        EXPECT_EQ(Clicks, 1);
    }
}

// Disabling the held button stops its clock, so only the click from the 400 ms tick remains.
TEST_F(SpeedButtonRepeat, DisablingAHeldButtonEndsTheRepeat)
{
    QTest::mousePress(Button.get(), Qt::LeftButton, {}, Inside());
    Clock.Advance(400);
    Button->setEnabled(false);
    EXPECT_FALSE(Clock.Running());
    Clock.Advance(2000);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(SpeedButtonRepeat, AHandlerThatDeletesTheButtonEndsTheRepeatSafely)
{
    // Connected after the counter, so the first repeat tick destroys the button from inside its
    // own clicked handler; the clock must be stopped and nothing may touch the button afterwards.
    QObject::connect(Button.get(), &QAbstractButton::clicked, [this] { Button.reset(); });
    QTest::mousePress(Button.get(), Qt::LeftButton, {}, Inside());
    Clock.Advance(400);
    EXPECT_EQ(Button, nullptr);
    EXPECT_FALSE(Clock.Running());
}

// The built-in clock is a timer of the event loop; a tick delivered by Qt's own timer event
// clicks the button and leaves it pressed.
TEST(SpeedButton, BuiltInRepeatIsAnEventLoopTimerThatKeepsTheButtonPressed)
{
    TQorSpeedButton Button;
    Button.resize(40, 30);
    Button.SetRepeatable(true);
    Button.show();
    int Clicks = 0;
    Button.SetOnClick([&](TObject* Sender) {
        // The OnClick handler receives the button itself as its sender.
        EXPECT_EQ(Sender, static_cast<TObject*>(&Button));
        ++Clicks;
    });
    // The built-in clock is looked up by its object name, so renaming the timer breaks this
    // lookup.
    auto* Timer = Button.findChild<QTimer*>(QStringLiteral("RepeatTimer"));
    ASSERT_NE(Timer, nullptr);
    EXPECT_FALSE(Timer->isActive());

    QTest::mousePress(&Button, Qt::LeftButton, {}, Button.rect().center());
    ASSERT_TRUE(Timer->isActive());
    // 400 ms is the default interval when none has been set.
    EXPECT_EQ(Timer->interval(), 400);
    for (int I = 0; I < 2; ++I) {
        // A timer event with the timer's own id is delivered synchronously, so each loop pass is
        // one tick without waiting.
        QTimerEvent Tick(Timer->timerId());
        QApplication::sendEvent(Timer, &Tick);
    }
    EXPECT_EQ(Clicks, 2);
    EXPECT_TRUE(Button.isDown());
    QTest::mouseRelease(&Button, Qt::LeftButton, {}, Button.rect().center());
    EXPECT_EQ(Clicks, 3);
    EXPECT_FALSE(Timer->isActive());
}

TEST(SpeedButton, PressGivesTheFocusControlTheFocusAndADeletedOneReadsNull)
{
    QWidget Form;
    auto* Edit = new QLineEdit(&Form);
    auto* Other = new QLineEdit(&Form);
    auto* Button = new TQorSpeedButton(&Form);
    Button->setGeometry(0, 60, 40, 30);
    Button->SetFocusControl(Edit);
    Form.show();
    QApplication::setActiveWindow(&Form);
    Other->setFocus();
    // With NoFocus, a click on the button does not take the focus away from the other edit.
    EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(Button, Qt::LeftButton, {}, Button->rect().center());
    EXPECT_TRUE(Edit->hasFocus());
    // Deleting the focus control must clear the button's reference to it; the next click shows
    // that a press works with no focus control.
    delete Edit;
    EXPECT_EQ(Button->FocusControl(), nullptr);
    QTest::mouseClick(Button, Qt::LeftButton, {}, Button->rect().center());
}

// Writing Right or Bottom moves the button by its width or height: SetRight(100) with width 30
// puts x at 70, and SetBottom(200) with height 40 puts y at 160.
TEST(SpeedButton, RightAndBottomMoveWithoutResizing)
{
    TQorSpeedButton Button;
    Button.setGeometry(10, 20, 30, 40);
    Button.SetRight(100);
    Button.SetBottom(200);
    EXPECT_EQ(Button.geometry(), QRect(70, 160, 30, 40));
    EXPECT_EQ(Button.Right(), 100);
    EXPECT_EQ(Button.Bottom(), 200);
}

TEST(SpeedButton, AThreeStatePictureShowsItsSecondImageWhenDisabled)
{
    // A 20x10 strip, red in its left half and blue in its right, which two glyphs cut into two
    // 10x10 pictures.
    QPixmap Strip(20, 10);
    Strip.fill(Qt::red);
    {
        QPainter P(&Strip);
        P.fillRect(10, 0, 10, 10, Qt::blue);
    }
    TQorSpeedButton Button;
    Button.SetNumGlyphs(2);
    Button.SetGlyph(Strip);
    const QImage Normal = Button.Glyph().pixmap(QSize(10, 10), 1.0).toImage();
    // The disabled picture comes from the second cell of the strip, so it samples blue at (5, 5).
    const QImage Disabled = Button.Glyph().pixmap(QSize(10, 10), 1.0, QIcon::Disabled).toImage();
    EXPECT_EQ(Normal.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(Disabled.pixelColor(5, 5), QColor(Qt::blue));
}

// ---- Texts -------------------------------------------------------------------------------------

// What a screen reader reads of a control.
QString Spoken(QWidget* W, QAccessible::Text Which)
{
    // A widget without an accessible interface reads as an empty string.
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(W);
    return Interface ? Interface->text(Which) : QString();
}

// Caption and hint written in either order, the second possibly replacing the first's effect.
struct TTextsRow {
    const char* Name;
    // Whether the hint is written before the caption, so both orders of writing are covered.
    bool HintFirst;
    const char* Caption;
    const char* Hint;
    // The name a screen reader is expected to read once both texts are written.
    const char* SpokenName;
};
QOR_ROW_PRINTS_ITS_NAME(TTextsRow)

class SpeedButtonTexts : public testing::TestWithParam<TTextsRow> {};

// Starting from an old caption and hint means each row overwrites texts that are not empty. The
// spoken name is the caption when there is one, otherwise the hint, in either writing order; the
// description is always the hint.
TEST_P(SpeedButtonTexts, NameAndDescriptionFollowCaptionAndHint)
{
    const TTextsRow& Row = GetParam();
    TQorSpeedButton Button;
    Button.SetCaption(QStringLiteral("old"));
    Button.SetHint(QStringLiteral("old hint"));
    const QString Caption = QString::fromUtf8(Row.Caption);
    const QString Hint = QString::fromUtf8(Row.Hint);
    if (Row.HintFirst) {
        Button.SetHint(Hint);
        Button.SetCaption(Caption);
    } else {
        Button.SetCaption(Caption);
        Button.SetHint(Hint);
    }
    EXPECT_EQ(Button.text(), Caption);
    EXPECT_EQ(Button.toolTip(), Hint);
    EXPECT_EQ(Spoken(&Button, QAccessible::Name), QString::fromUtf8(Row.SpokenName));
    EXPECT_EQ(Spoken(&Button, QAccessible::Description), Hint);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpeedButtonTexts,
    testing::Values(TTextsRow{"CaptionNames", false, "MC", "Clear Memory", "MC"},
                    TTextsRow{"CaptionNamesAlsoWrittenLast", true, "MC", "Clear Memory", "MC"},
                    TTextsRow{"PictureNamedByHint", false, "", "Subtract", "Subtract"},
                    TTextsRow{"CaptionClearedAfterHint", true, "", "Subtract", "Subtract"},
                    TTextsRow{"NonLatin", false, "", "Вычесть", "Вычесть"}),
    RowName());

// An 11-pixel font on a 30x22 button leaves width − 8 = 22 pixels for the caption. "log" fits at
// 11, "log10" is drawn at the largest size that fits, and a caption that cannot fit stops at
// MinCaptionPixelSize. The widget's own font keeps 11 pixels throughout, and widening the button
// fits the caption again.
TEST(SpeedButton, ALongCaptionIsDrawnSmallerDownToSevenPixelsAndTheFontStays)
{
    TQorSpeedButton Button;
    QFont Font = Button.font();
    Font.setPixelSize(11);
    Button.setFont(Font);
    Button.resize(30, 22);
    Button.SetCaption(QStringLiteral("log"));
    EXPECT_EQ(Button.CaptionPixelSize(), 11) << "fits at its own size";
    Button.SetCaption(QStringLiteral("log10"));
    const int Smaller = Button.CaptionPixelSize();
    EXPECT_LT(Smaller, 11);
    Font.setPixelSize(Smaller);
    EXPECT_LE(QFontMetrics(Font).horizontalAdvance(Button.text()), Button.width() - 8);
    // One pixel more than the chosen size must overflow, which proves the chosen size is the
    // largest that fits rather than any that fits.
    Font.setPixelSize(Smaller + 1);
    EXPECT_GT(QFontMetrics(Font).horizontalAdvance(Button.text()), Button.width() - 8)
        << "the largest size that fits";
    Button.SetCaption(QStringLiteral("a caption far too long for any key"));
    EXPECT_EQ(Button.CaptionPixelSize(), TQorSpeedButton::MinCaptionPixelSize);
    EXPECT_EQ(Button.font().pixelSize(), 11);
    Button.resize(200, 22);
    EXPECT_EQ(Button.CaptionPixelSize(), 11) << "fitted again when widened";
}

// ---- Spin button -------------------------------------------------------------------------------

TEST(SpinButton, ButtonsShareTheHeightAndOverlapByOnePixel)
{
    struct Row {
        QSize Size;
        QRect Up;
        QRect Down;
    };
    // The up button takes half the height rounded down and the down button starts one pixel above
    // its bottom edge and fills the rest. For 16x17 that is up at height 8 and down at y 7 with
    // height 10. The width is raised to 15, so 10x20 lays out as 15 wide.
    for (const Row& R : {Row{{16, 17}, {0, 0, 16, 8}, {0, 7, 16, 10}},
                         Row{{20, 25}, {0, 0, 20, 12}, {0, 11, 20, 14}},
                         Row{{10, 20}, {0, 0, 15, 10}, {0, 9, 15, 11}}}) {
        SCOPED_TRACE(testing::Message() << R.Size.width() << "x" << R.Size.height());
        TQorSpinButton Spin;
        Spin.show();
        Spin.resize(R.Size);
        EXPECT_EQ(Spin.width(), std::max(15, R.Size.width())) << "never narrower than 15";
        EXPECT_EQ(Spin.UpButton()->geometry(), R.Up);
        EXPECT_EQ(Spin.DownButton()->geometry(), R.Down);
    }
}

TEST(SpinButton, DefaultsAndIntervalOfBothButtons)
{
    TQorSpinButton Spin;
    // 20x25 is the size of a spin button that has never been resized.
    EXPECT_EQ(Spin.size(), QSize(20, 25));
    // Named for a screen reader; without a hint, so that the owner's shows over them.
    EXPECT_EQ(Spoken(Spin.UpButton(), QAccessible::Name), QStringLiteral("Increase"));
    EXPECT_EQ(Spoken(Spin.DownButton(), QAccessible::Name), QStringLiteral("Decrease"));
    // No hint on the inner buttons, so a hint set on the spin button itself shows over them.
    EXPECT_EQ(Spin.UpButton()->Hint(), QString());
    EXPECT_EQ(Spin.DownButton()->Hint(), QString());
    EXPECT_FALSE(Spin.TabStop());
    EXPECT_TRUE(Spin.UpButton()->Repeatable());
    EXPECT_TRUE(Spin.DownButton()->Repeatable());
    // The spin button's interval is 400 and SetInterval passes a new value on to both inner
    // buttons.
    EXPECT_EQ(Spin.Interval(), 400u);
    Spin.SetInterval(200);
    EXPECT_EQ(Spin.UpButton()->Interval(), 200u);
    EXPECT_EQ(Spin.DownButton()->Interval(), 200u);
}

TEST(SpinButton, ClicksReachTheirOwnEventOnly)
{
    TQorSpinButton Spin;
    Spin.resize(16, 34);
    Spin.show();
    int Up = 0;
    int Down = 0;
    TObject* Sender = nullptr;
    Spin.SetOnUpClick([&](TObject* S) {
        Sender = S;
        ++Up;
    });
    Spin.SetOnDownClick([&](TObject*) { ++Down; });
    QTest::mouseClick(Spin.UpButton(), Qt::LeftButton, {}, Spin.UpButton()->rect().center());
    EXPECT_EQ(Up, 1);
    EXPECT_EQ(Down, 0);
    // The click handler's sender is the spin button, not the inner button that was pressed.
    EXPECT_EQ(Sender, static_cast<TObject*>(&Spin));
    QTest::mouseClick(Spin.DownButton(), Qt::LeftButton, {}, Spin.DownButton()->rect().center());
    EXPECT_EQ(Up, 1);
    EXPECT_EQ(Down, 1);
}

TEST(SpinButton, KeysClickTheButtonsWhenTheSpinButtonHasTheFocus)
{
    QWidget Form;
    auto* Spin = new TQorSpinButton(&Form);
    // The spin button is no tab stop by default, so it is made one before it can take the focus.
    Spin->SetTabStop(true);
    Form.show();
    QApplication::setActiveWindow(&Form);
    Spin->setFocus();
    ASSERT_TRUE(Spin->hasFocus());
    int Up = 0;
    int Down = 0;
    Spin->SetOnUpClick([&](TObject*) { ++Up; });
    Spin->SetOnDownClick([&](TObject*) { ++Down; });

    QTest::keyClick(Spin, Qt::Key_Space);
    EXPECT_EQ(Up, 1) << "the up button is focused at first";
    // An arrow key both clicks its button and moves the focus to it, so a later Space clicks that
    // same button.
    QTest::keyClick(Spin, Qt::Key_Down);
    EXPECT_EQ(Down, 1);
    EXPECT_EQ(Spin->FocusedButton(), Spin->DownButton());
    QTest::keyClick(Spin, Qt::Key_Space);
    EXPECT_EQ(Down, 2) << "Space follows the focused button";
    QTest::keyClick(Spin, Qt::Key_Up);
    EXPECT_EQ(Up, 2);
    EXPECT_EQ(Spin->FocusedButton(), Spin->UpButton());
}

TEST(SpinButton, AClickOnAButtonFocusesTheFocusControl)
{
    QWidget Form;
    auto* Edit = new QLineEdit(&Form);
    auto* Other = new QLineEdit(&Form);
    auto* Spin = new TQorSpinButton(&Form);
    Spin->move(0, 60);
    Spin->SetFocusControl(Edit);
    Form.show();
    QApplication::setActiveWindow(&Form);
    Other->setFocus();
    // A click on an inner button moves the focus to the spin button's focus control, away from the
    // other edit.
    QTest::mouseClick(Spin->DownButton(), Qt::LeftButton, {}, Spin->DownButton()->rect().center());
    EXPECT_TRUE(Edit->hasFocus());
}

TEST(SpinButton, WritingANullGlyphRestoresTheBuiltInArrow)
{
    TQorSpinButton Spin;
    // The cache key identifies the default arrow icon, so the default must return the same icon on
    // each call for this comparison to hold.
    EXPECT_EQ(Spin.UpGlyph().cacheKey(), TQorSpinButton::DefaultUpGlyph().cacheKey());
    QPixmap Custom(8, 8);
    Custom.fill(Qt::green);
    Spin.SetUpGlyph(Custom);
    Spin.SetDownGlyph(QIcon(Custom));
    EXPECT_NE(Spin.UpGlyph().cacheKey(), TQorSpinButton::DefaultUpGlyph().cacheKey());
    // Writing a null pixmap or a null icon restores the built-in arrow instead of leaving the
    // button without a picture.
    Spin.SetUpGlyph(QPixmap());
    Spin.SetDownGlyph(QIcon());
    EXPECT_EQ(Spin.UpGlyph().cacheKey(), TQorSpinButton::DefaultUpGlyph().cacheKey());
    EXPECT_EQ(Spin.DownGlyph().cacheKey(), TQorSpinButton::DefaultDownGlyph().cacheKey());
}

// The arrows are painted at the device resolution: the 2x picture of a 16x8 arrow is exactly
// the picture painted at 32x16, not the 1x picture stretched.
TEST(SpinButton, ArrowsArePaintedAtTheDevicePixelRatio)
{
    for (const QIcon& Icon :
         {TQorSpinButton::DefaultUpGlyph(), TQorSpinButton::DefaultDownGlyph()}) {
        const QPixmap Small = Icon.pixmap(QSize(16, 8), 1.0);
        const QPixmap Double = Icon.pixmap(QSize(16, 8), 2.0);
        const QPixmap Large = Icon.pixmap(QSize(32, 16), 1.0);
        // Asked for 16x8 at ratio 2.0, the pixmap is 32x16 device pixels.
        ASSERT_EQ(Double.size(), QSize(32, 16));
        EXPECT_EQ(Double.toImage().convertToFormat(QImage::Format_ARGB32),
                  Large.toImage().convertToFormat(QImage::Format_ARGB32));
        const QImage Stretched =
            Small.scaled(32, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        // The 2x picture must differ from the 1x picture stretched up, which proves the arrow is
        // drawn again at the higher resolution.
        EXPECT_NE(Double.toImage().convertToFormat(QImage::Format_ARGB32), Stretched);
    }
    // Up points up: its top row centre is empty while its bottom half has paint at the centre.
    const QImage Up = TQorSpinButton::DefaultUpGlyph().pixmap(QSize(32, 16), 1.0).toImage();
    EXPECT_GT(Up.pixelColor(16, 11).alpha(), Up.pixelColor(16, 3).alpha());
    const QImage Down = TQorSpinButton::DefaultDownGlyph().pixmap(QSize(32, 16), 1.0).toImage();
    // For the down arrow it is the other way round: the upper half at (16, 5) has paint and the
    // bottom at (16, 13) is emptier.
    EXPECT_GT(Down.pixelColor(16, 5).alpha(), Down.pixelColor(16, 13).alpha());
}

} // namespace
