// The designed geometry of both layouts of the standard dialog and of the scientific one, the
// window frames, and captions that fit their keys in every language at 100, 150 and 200 %.
#include "CalcFormFixture.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

// Left, top and width of one key. The height is not stored because ExpectPlaces requires 22 for
// every key.
struct TPlace {
    const char* Key;
    int Left, Top, Width;
};

// Tops: tools 34, function rows 59 and 81, then rows 7, 4, 1, 0 and brackets.
const TPlace StandardFull[] = {
    {"CopyBtn", 5, 34, 30},         {"PasteBtn", 35, 34, 30},
    {"CancelBtn", 125, 34, 30},     {"ExitBtn", 155, 34, 30},
    {"SinBtn", 5, 59, 30},          {"CosBtn", 35, 59, 30},
    {"TanBtn", 65, 59, 30},         {"PercentBtn", 95, 59, 30},
    {"RadBtn", 125, 59, 30},        {"InvBtn", 155, 59, 30},
    {"PowerBtn", 5, 81, 30},        {"SquareBtn", 35, 81, 30},
    {"SqRootBtn", 65, 81, 30},      {"InvertBtn", 95, 81, 30},
    {"LogBtn", 125, 81, 30},        {"LNBtn", 155, 81, 30},
    {"SevenBtn", 5, 105, 30},       {"EightBtn", 35, 105, 30},
    {"NineBtn", 65, 105, 30},       {"MultiplyBtn", 95, 105, 30},
    {"AllClearBtn", 125, 105, 30},  {"MemoryClearBtn", 155, 105, 30},
    {"FourBtn", 5, 127, 30},        {"FiveBtn", 35, 127, 30},
    {"SixBtn", 65, 127, 30},        {"DivideBtn", 95, 127, 30},
    {"ClearBtn", 125, 127, 30},     {"MemoryAddBtn", 155, 127, 30},
    {"OneBtn", 5, 149, 30},         {"TwoBtn", 35, 149, 30},
    {"ThreeBtn", 65, 149, 30},      {"AddBtn", 95, 149, 30},
    {"PiBtn", 125, 149, 30},        {"MemorySubtractBtn", 155, 149, 30},
    {"ZeroBtn", 5, 171, 30},        {"PointBtn", 35, 171, 30},
    {"ChangeSignBtn", 65, 171, 30}, {"SubtractBtn", 95, 171, 30},
    {"EBtn", 125, 171, 30},         {"MemoryRecallBtn", 155, 171, 30},
    {"LeftBracketBtn", 5, 193, 30}, {"RightBracketBtn", 35, 193, 30},
    {"BackSpaceBtn", 65, 193, 30},  {"EqualsBtn", 95, 193, 90},
};

// The visible keys of the small layout; PercentBtn takes the hidden PiBtn's place.
const TPlace StandardSmall[] = {
    {"CopyBtn", 5, 34, 30},
    {"PasteBtn", 35, 34, 30},
    {"CancelBtn", 125, 34, 30},
    {"ExitBtn", 155, 34, 30},
    {"SevenBtn", 5, 59, 30},
    {"EightBtn", 35, 59, 30},
    {"NineBtn", 65, 59, 30},
    {"MultiplyBtn", 95, 59, 30},
    {"AllClearBtn", 125, 59, 30},
    {"MemoryClearBtn", 155, 59, 30},
    {"FourBtn", 5, 81, 30},
    {"FiveBtn", 35, 81, 30},
    {"SixBtn", 65, 81, 30},
    {"DivideBtn", 95, 81, 30},
    {"ClearBtn", 125, 81, 30},
    {"MemoryAddBtn", 155, 81, 30},
    {"OneBtn", 5, 103, 30},
    {"TwoBtn", 35, 103, 30},
    {"ThreeBtn", 65, 103, 30},
    {"AddBtn", 95, 103, 30},
    {"PercentBtn", 125, 103, 30},
    {"MemorySubtractBtn", 155, 103, 30},
    {"ZeroBtn", 5, 125, 30},
    {"PointBtn", 35, 125, 30},
    {"ChangeSignBtn", 65, 125, 30},
    {"SubtractBtn", 95, 125, 30},
    {"MemoryRecallBtn", 155, 125, 30},
    {"LeftBracketBtn", 5, 147, 30},
    {"RightBracketBtn", 35, 147, 30},
    {"BackSpaceBtn", 65, 147, 30},
    {"EqualsBtn", 95, 147, 90},
};

// Exactly thirteen names; the small-layout test requires each of them hidden and all other 31 of
// the 44 keys visible.
const char* const HiddenInSmall[] = {"PiBtn",     "EBtn",   "SinBtn",   "CosBtn",    "TanBtn",
                                     "RadBtn",    "InvBtn", "PowerBtn", "SquareBtn", "SqRootBtn",
                                     "InvertBtn", "LogBtn", "LNBtn"};

// Digit keys are 40 wide here instead of 30, which pushes the operator column to 126. EqualsBtn at
// 126 with width 90 ends at 216, one pixel past the displays' right edge of 5 + 210 = 215.
const TPlace Scientific[] = {
    {"CopyBtn", 5, 34, 30},         {"PasteBtn", 35, 34, 30},
    {"CancelBtn", 155, 34, 30},     {"ExitBtn", 185, 34, 30},
    {"SinBtn", 5, 59, 30},          {"CosBtn", 35, 59, 30},
    {"TanBtn", 65, 59, 30},         {"PercentBtn", 95, 59, 30},
    {"RadBtn", 125, 59, 30},        {"InvBtn", 155, 59, 30},
    {"HypBtn", 185, 59, 30},        {"PowerBtn", 5, 81, 30},
    {"SquareBtn", 35, 81, 30},      {"SqRootBtn", 65, 81, 30},
    {"InvertBtn", 95, 81, 30},      {"LogBtn", 125, 81, 30},
    {"LNBtn", 155, 81, 30},         {"Lg2btn", 185, 81, 30},
    {"SevenBtn", 5, 105, 40},       {"EightBtn", 45, 105, 40},
    {"NineBtn", 85, 105, 40},       {"MultiplyBtn", 126, 105, 30},
    {"AllClearBtn", 156, 105, 30},  {"MemoryClearBtn", 186, 105, 30},
    {"FourBtn", 5, 127, 40},        {"FiveBtn", 45, 127, 40},
    {"SixBtn", 85, 127, 40},        {"DivideBtn", 126, 127, 30},
    {"ClearBtn", 156, 127, 30},     {"MemoryAddBtn", 186, 127, 30},
    {"OneBtn", 5, 149, 40},         {"TwoBtn", 45, 149, 40},
    {"ThreeBtn", 85, 149, 40},      {"AddBtn", 126, 149, 30},
    {"PiBtn", 156, 149, 30},        {"MemorySubtractBtn", 186, 149, 30},
    {"ZeroBtn", 5, 171, 40},        {"PointBtn", 45, 171, 40},
    {"ChangeSignBtn", 85, 171, 40}, {"SubtractBtn", 126, 171, 30},
    {"EBtn", 156, 171, 30},         {"MemoryRecallBtn", 186, 171, 30},
    {"LeftBracketBtn", 5, 193, 30}, {"RightBracketBtn", 35, 193, 30},
    {"BackSpaceBtn", 65, 193, 30},  {"ExpBtn", 95, 193, 30},
    {"EqualsBtn", 126, 193, 90},
};

// Finds each key by name and checks its exact geometry, always with height 22, and that it is
// visible. ASSERT_TRUE on a missing key returns from this helper only, so the calling test goes on
// and still reports its own checks.
void ExpectPlaces(const QWidget& Form, std::span<const TPlace> Places)
{
    for (const TPlace& P : Places) {
        QAbstractButton* Key = KeyOf(Form, QString::fromLatin1(P.Key));
        ASSERT_TRUE(Key);
        EXPECT_EQ(Key->geometry(), QRect(P.Left, P.Top, P.Width, 22)) << P.Key;
        EXPECT_TRUE(Key->isVisible()) << P.Key;
    }
}

// 21 pixels high, or higher where the spin edit needs more for its font.
void ExpectSpinner(const TQorCustomCalcForm& Form, int Width)
{
    // The spinner is 21 high unless its minimum height asks for more: a minimumHeight of 24 gives
    // 24, and one of 18 still gives 21.
    const int Height = std::max(21, Form.DPSpin->minimumHeight());
    // Sits on the tool row at top 34, just right of PasteBtn, which ends at 65. In the standard
    // dialog 66 + 56 = 122 leaves room before CancelBtn at 125; in the scientific one 66 + 59 =
    // 125 stays short of CancelBtn at 155.
    EXPECT_EQ(Form.DPSpin->geometry(), QRect(66, 34, Width, Height));
}

TEST_F(CalcFormTest, StandardFullLayout)
{
    Open(dkStandard);
    EXPECT_EQ(Form->size(), QSize(190, 249));
    // Equal minimum and maximum sizes are how the test tells that the window cannot be resized.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize()) << "not resizable";
    EXPECT_EQ(Form->CalcPanel->geometry(), QRect(0, 0, 190, 249));
    ExpectPlaces(*Form, StandardFull);
    EXPECT_EQ(Form->ValueDisplay->geometry(), QRect(5, 5, 180, 24));
    // The memory display sits below the bracket row: 193 + 22 = 215, plus 5 pixels, gives a top of
    // 220.
    EXPECT_EQ(Form->MemoryDisplay->geometry(), QRect(5, 220, 180, 24));
    ExpectSpinner(*Form, 56);
}

TEST_F(CalcFormTest, StandardLayoutSwitchesBothWays)
{
    Open(dkStandard);
    // The cast requires Form to be a TQorCalcForm; this test only makes it after Open(dkStandard).
    auto& Standard = static_cast<TQorCalcForm&>(*Form);
    Standard.SetHideFnBtns(true);
    EXPECT_TRUE(Standard.HideFnBtns());
    // Hiding the two function rows moves the digit rows up from 105 to 59, so 46 pixels: 249 - 46
    // = 203 for the height, and 220 - 46 = 174 for the memory display below.
    EXPECT_EQ(Form->size(), QSize(190, 203));
    ExpectPlaces(*Form, StandardSmall);
    for (const char* Name : HiddenInSmall)
        EXPECT_FALSE(KeyOf(*Form, QString::fromLatin1(Name))->isVisible()) << Name;
    // Counts the visible direct children of CalcPanel, so that nothing beyond the thirteen listed
    // keys is hidden as well.
    int Visible = 0;
    for (QAbstractButton* Key :
         Form->CalcPanel->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        Visible += Key->isVisible() ? 1 : 0;
    EXPECT_EQ(Visible, 44 - 13) << "exactly the thirteen scientific keys hidden";
    EXPECT_EQ(Form->MemoryDisplay->geometry(), QRect(5, 174, 180, 24));
    ExpectSpinner(*Form, 56);

    // Switching back must restore the full size, every key place and the memory display's
    // position, so both directions of the switch are checked.
    Standard.SetHideFnBtns(false);
    EXPECT_EQ(Form->size(), QSize(190, 249));
    ExpectPlaces(*Form, StandardFull);
    EXPECT_EQ(Form->MemoryDisplay->geometry(), QRect(5, 220, 180, 24));
}

TEST_F(CalcFormTest, ScientificLayout)
{
    Open(dkScientific);
    EXPECT_EQ(Form->size(), QSize(220, 248));
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    ExpectPlaces(*Form, Scientific);
    EXPECT_EQ(Form->ValueDisplay->geometry(), QRect(5, 5, 210, 24));
    EXPECT_EQ(Form->MemoryDisplay->geometry(), QRect(5, 219, 210, 24));
    ExpectSpinner(*Form, 59);
}

TEST_F(CalcFormTest, WindowFrames)
{
    Open(dkStandard);
    const Qt::WindowFlags Standard = Form->windowFlags();
    // WindowType_Mask isolates the window type bits from the hints. The standard dialog is a tool
    // window with a close button only.
    EXPECT_EQ(Standard & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(Standard.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(Standard.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(Standard.testFlag(Qt::WindowMaximizeButtonHint));
    Open(dkScientific);
    const Qt::WindowFlags Sci = Form->windowFlags();
    // The scientific dialog is a plain dialog window that may also be minimized, but not
    // maximized.
    EXPECT_EQ(Sci & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(Sci.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(Sci.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(Sci.testFlag(Qt::WindowMaximizeButtonHint));
}

// Every caption of every language fits its key, with room for the key's frame, in the font the
// key draws with, scaled as Qt scales it on larger screens.
class CaptionsFit : public CalcFormTest,
                    public testing::WithParamInterface<std::tuple<TDialogKind, int>> {};

TEST_P(CaptionsFit, InEveryLanguage)
{
    Open(std::get<0>(GetParam()));
    // The percent parameter as a factor: 150 gives 1.5.
    const qreal Scale = std::get<1>(GetParam()) / 100.0;
    // Walks every language value from elEnglishInt up to, but not including, elUSER.
    for (int Language = elEnglishInt; Language < elUSER; ++Language) {
        Form->CalcEngine->SetLanguage(TQorLanguage(Language));
        ClickKeys(*Form, QStringLiteral("RadBtn RadBtn RadBtn"));
        for (QAbstractButton* Key : Form->CalcPanel->findChildren<QAbstractButton*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            // Keys without a caption draw a picture instead and have no text to fit.
            if (Key->text().isEmpty())
                continue;
            // The size the key draws its caption at.
            QFont Font = Key->font();
            // The cast assumes every captioned direct child of the panel is a TQorSpeedButton. The
            // check starts from the size the key actually draws at, not from its font.
            const int Drawn = static_cast<TQorSpeedButton*>(Key)->CaptionPixelSize();
            // Scales the drawn size as a larger screen would: 11 pixels at 150 % gives
            // qRound(16.5) = 17.
            Font.setPixelSize(qRound(Drawn * Scale));
            const qreal Needed = QFontMetricsF(Font).horizontalAdvance(Key->text());
            // Four pixels of the key's width are kept for its frame: a 30-wide key leaves 26
            // pixels at 100 % and 39 at 150 %.
            EXPECT_LE(Needed, (Key->width() - 4) * Scale)
                << "language " << Language << " " << Key->objectName().toStdString() << " \""
                << Key->text().toStdString() << "\"";
            EXPECT_LE(QFontMetricsF(Font).height(), Key->height() * Scale);
        }
    }
    // The displays' placeholder, the longest text they start with, fits unshrunk.
    for (TQorCalcDisplay* Display : {Form->ValueDisplay, Form->MemoryDisplay}) {
        // A twenty-digit text must be fitted at the display's full font size, with no shrinking.
        Display->SetCaption(QStringLiteral("12345678901234567890"));
        EXPECT_EQ(Display->FittedPixelSize(), QFontInfo(Display->font()).pixelSize());
    }
}

// Six instances, from two dialogs times three scales. Each is named after the dialog and the
// scale, such as the dialog name followed by "_150percent".
INSTANTIATE_TEST_SUITE_P(BothDialogs, CaptionsFit,
                         testing::Combine(testing::Values(dkStandard, dkScientific),
                                          testing::Values(100, 150, 200)),
                         [](const auto& Info) {
                             return std::string(DialogName(std::get<0>(Info.param))) + "_" +
                                    std::to_string(std::get<1>(Info.param)) + "percent";
                         });

// A key fits its caption again after its caption, the panel's font, its width or its own font
// changed, and draws it in the fitted size without changing its font; each row makes one such
// change to the key.
struct TRefitCase {
    const char* Name;
    // Applies one change to the key, either directly or through the panel it sits on.
    void (*Change)(QFrame& Panel, TQorSpeedButton& Key);
};

class CaptionRefit : public CalcFormTest, public testing::WithParamInterface<TRefitCase> {};

TEST_P(CaptionRefit, AfterEachChange)
{
    Open(dkStandard);
    // The key must be on screen so that repaint() below really paints it; CaptionPixelSize is read
    // after that paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    TQorSpeedButton* Key = Form->LogBtn;
    // Applies the same four-pixel frame allowance as CaptionsFit, but with integer metrics.
    const auto FitsAt = [Key](int PixelSize) {
        QFont Font = Key->font();
        Font.setPixelSize(PixelSize);
        return QFontMetrics(Font).horizontalAdvance(Key->text()) <= Key->width() - 4;
    };
    GetParam().Change(*Form->CalcPanel, *Key);
    // Kept so that the last check can show that fitting left the key's font as it was.
    const QFont Set = Key->font();
    // Precondition: without a change that overflows at the font's real pixel size, the fitted size
    // would have nothing to shrink from, and the checks below would prove nothing.
    ASSERT_FALSE(FitsAt(QFontInfo(Key->font()).pixelSize())) << "the change makes it too wide";
    Key->repaint();
    EXPECT_TRUE(FitsAt(Key->CaptionPixelSize()));
    // Strictly smaller: the key must have shrunk its drawing size, not merely kept one that
    // already fit.
    EXPECT_LT(Key->CaptionPixelSize(), QFontInfo(Key->font()).pixelSize());
    EXPECT_EQ(Key->font(), Set) << "fitting draws smaller, it does not change the font";
}

INSTANTIATE_TEST_SUITE_P(Changes, CaptionRefit,
                         testing::Values(TRefitCase{"Caption",
                                                    [](QFrame&, TQorSpeedButton& Key) {
                                                        // A longer caption on the same LogBtn key.
                                                        Key.SetCaption(QStringLiteral("log10"));
                                                    }},
                                         TRefitCase{"PanelFont",
                                                    [](QFrame& Panel, TQorSpeedButton&) {
                                                        QFont Large = Panel.font();
                                                        Large.setPixelSize(24);
                                                        // Under Qt's font propagation the key takes the
                                                        // panel's 24-pixel font, as long as it has no font
                                                        // of its own.
                                                        Panel.setFont(Large);
                                                    }},
                                         TRefitCase{"Width",
                                                    [](QFrame&, TQorSpeedButton& Key) {
                                                        // Leaves 16 - 4 = 12 pixels for the caption.
                                                        Key.resize(16, Key.height());
                                                    }},
                                         TRefitCase{"KeyFont",
                                                    [](QFrame& Panel, TQorSpeedButton& Key) {
                                                        QFont Large = Panel.font();
                                                        Large.setPixelSize(24);
                                                        // Set on the key itself rather than inherited from
                                                        // the panel, which is the other way the font can
                                                        // change.
                                                        Key.setFont(Large);
                                                    }}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CalcFormTest, StandardFontIsTahomaOrAnInstalledStandIn)
{
    Open(dkStandard);
    const QFontInfo Info(Form->font());
    EXPECT_EQ(Info.pixelSize(), 11);
    // QFontInfo reports the family actually resolved; if it equals the family requested, that
    // family is installed.
    EXPECT_EQ(Info.family(), Form->font().family()) << "the family asked for is installed";
}

TEST_F(CalcFormTest, LongValueShrinksInsteadOfBeingCut)
{
    Open(dkStandard);
    const QString Long = QStringLiteral("-123,456,789,012,345,678,901,234.1234");
    Form->ValueDisplay->SetCaption(Long);
    const int Size = Form->ValueDisplay->FittedPixelSize();
    // The long value must be drawn below the display font's pixel size, not cut off.
    EXPECT_LT(Size, QFontInfo(Form->ValueDisplay->font()).pixelSize());
    QFont Fitted = Form->ValueDisplay->font();
    Fitted.setPixelSize(Size);
    // The room for text is the contents width less the display's margin on both sides.
    const int Room = Form->ValueDisplay->contentsRect().width() - 2 * Form->ValueDisplay->margin();
    EXPECT_LE(QFontMetrics(Fitted).horizontalAdvance(Long), Room);
    // One pixel more must overflow, which shows that Size is the largest size that still fits.
    Fitted.setPixelSize(Size + 1);
    EXPECT_GT(QFontMetrics(Fitted).horizontalAdvance(Long), Room) << "the largest size that fits";
}

} // namespace
