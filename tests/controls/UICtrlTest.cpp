// The UI settings component: which events a change raises and in which order, how the update
// bracket and loading hold them back, the colour queries, the font rules and the component's
// lifetime towards its registrants.
#include "Qor.VCL.UICtrls.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <functional>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// A component that hears the UI settings through both channels and drops its reference on
// either, as the controls do.
class TListener : public TComponent, public IQorComponent {
public:
    // Passing nullptr as owner leaves the listener's lifetime to its scope. Log is held by
    // reference, so the log must outlive the listener.
    TListener(TLog& Log, std::string Name) : TComponent(nullptr), FLog(Log), FName(std::move(Name))
    {
    }
    // While still attached, the destructor leaves both channels, so the settings component never
    // calls into a destroyed listener (ListenerGoneFirstIsNeverCalled relies on this). Settings is
    // null once either the freed or the removed notice has come, so nothing is unregistered from a
    // component that is already gone.
    ~TListener() override
    {
        if (Settings != nullptr) {
            Settings->UnregisterForNotification(this);
            RemoveFreeNotification(Settings);
        }
    }

    // Value must not be null, as it is dereferenced at once. Registration feeds NotifierChanged
    // and NotifierFreed. FreeNotification feeds Notification with opRemove. The lifetime tests
    // check the order between the two.
    void Attach(TQorUICtrl* Value)
    {
        Settings = Value;
        Settings->RegisterForNotification(this);
        FreeNotification(Settings);
    }

    // Only a notice from the attached component clears the pointer. The name in the entry lets a
    // test tell several listeners apart and check that every "freed" comes before the "removed"
    // entries.
    void NotifierFreed(TQorBaseComponent* Sender) override
    {
        FLog.push_back(FName + " freed");
        if (Sender == Settings)
            Settings = nullptr;
    }
    // The entry carries no name, so a log with two listeners shows "notify" once per registrant,
    // in an order the tests only count.
    void NotifierChanged(TQorBaseComponent*) override { FLog.push_back("notify"); }
    QString GetVersion() const override { return QString(); }

    TQorUICtrl* Settings = nullptr;

protected:
    // The base class runs first. Whichever of the two notices arrives first clears Settings. The
    // later one then compares a non-null component against null and leaves the pointer alone.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) {
            FLog.push_back(FName + " removed");
            if (AComponent == Settings)
                Settings = nullptr;
        }
    }

private:
    // This refers to the test's or fixture's log, never a copy, so every listener and handler
    // writes into the one sequence that is compared.
    TLog& FLog;
    std::string FName;
};

// A component whose every event and every registrant notice lands in Log.
class UICtrlFixture : public testing::Test {
protected:
    // Members are built in declaration order (Log, U, Listener), so Log exists before Listener
    // stores a reference to it. They are destroyed in reverse, so Listener unregisters before U
    // goes away.
    UICtrlFixture()
    {
        Listener.Attach(&U);
        // LogAs makes one handler per event. Name is a string literal, so capturing the pointer
        // stays valid. Each handler also checks that U is the sender.
        const auto LogAs = [this](const char* Name) {
            return [this, Name](TObject* Sender) {
                EXPECT_EQ(Sender, &U);
                Log.push_back(Name);
            };
        };
        U.SetOnInputSettingsChange(LogAs("input"));
        U.SetOnColorSettingsChange(LogAs("color"));
        U.SetOnDrawSettingsChange(LogAs("draw"));
        U.SetOnChange(LogAs("change"));
        // The handler receives the language by reference and may change it (see
        // LanguageHandlerMayChangeTheLanguage). Here it only logs.
        U.SetOnLanguageChange([this](TObject* Sender, TQorLanguage&) {
            EXPECT_EQ(Sender, &U);
            Log.push_back("language");
        });
    }

    TLog Log;
    TQorUICtrl U{nullptr};
    TListener Listener{Log, "listener"};
};

// One change of a setting: what it does, how to see that it was stored, what it raises.
struct TChange {
    const char* Name;
    // Apply makes exactly one setter call on the component under test.
    std::function<void(TQorUICtrl&)> Apply;
    // Stored checks the stored value independently of events, so a suppressed event cannot hide a
    // lost value.
    std::function<bool(const TQorUICtrl&)> Stored;
    // Expected is the log for the normal situation. An empty log means the change raises nothing
    // at all, either because the value is unchanged or because the property is silent.
    TLog Expected;
    bool IsInput = false; // raises its events inside the update bracket too
};
// GoogleTest prints parameters through this overload. Only the name is streamed, since the
// std::function members have nothing printable.
void PrintTo(const TChange& Change, std::ostream* Os)
{
    *Os << Change.Name;
}

// The application font is captured once, on first use. The table expects assigning it as a display
// font to leave CalcDlg and Calendar at their defaults.
const QFont& AppFont()
{
    static const QFont Font = QGuiApplication::font();
    return Font;
}

// Notified is the log for sections without an event of their own: registrants hear of the change
// and OnChange follows.
const TLog Notified = {"notify", "change"};

// The table is built once and shared by ValuesIn. In it, input changes raise their event and
// OnChange without notifying registrants, and colour and draw changes raise notify, then their
// section event, then change. The language raises notify and language but no change. Some setters
// are silent even when the value differs: ShowBoxWidth, CustomColors, ShowBoxBorder and a display
// font height set directly.
const std::vector<TChange>& Changes()
{
    static const std::vector<TChange> Table = {
        {"InputEnterAsTab",
         [](TQorUICtrl& C) { C.InputSettings()->SetEnterAsTab(true); },
         [](const TQorUICtrl& C) { return C.InputSettings()->EnterAsTab(); },
         {"input", "change"},
         true},
        {"InputNegativeToggle",
         [](TQorUICtrl& C) { C.InputSettings()->SetNegativeToggle(true); },
         [](const TQorUICtrl& C) { return C.InputSettings()->NegativeToggle(); },
         {"input", "change"},
         true},
        {"ColorFocusColor",
         [](TQorUICtrl& C) { C.ColorSettings()->SetFocusColor(clRed); },
         [](const TQorUICtrl& C) { return C.ColorSettings()->FocusColor() == clRed; },
         {"notify", "color", "change"}},
        {"ColorFocusColorUnchanged",
         [](TQorUICtrl& C) { C.ColorSettings()->SetFocusColor(0xE0FFFF); },
         [](const TQorUICtrl& C) { return C.ColorSettings()->FocusColor() == 0xE0FFFF; },
         {}},
        {"ColorActiveOff",
         [](TQorUICtrl& C) { C.ColorSettings()->SetActive(false); },
         [](const TQorUICtrl& C) { return !C.ColorSettings()->Active(); },
         {"notify", "color", "change"}},
        {"ColorListShowHTMLColors",
         [](TQorUICtrl& C) { C.ColorListSettings()->SetShowHTMLColors(true); },
         [](const TQorUICtrl& C) { return C.ColorListSettings()->ShowHTMLColors(); }, Notified},
        {"ColorListShowBoxWidth",
         [](TQorUICtrl& C) { C.ColorListSettings()->SetShowBoxWidth(7); },
         [](const TQorUICtrl& C) { return C.ColorListSettings()->ShowBoxWidth() == 7; },
         {}},
        {"ColorListCustomColors",
         [](TQorUICtrl& C) { C.ColorListSettings()->SetCustomColors({QStringLiteral("A=1")}); },
         [](const TQorUICtrl& C) { return C.ColorListSettings()->CustomColors().size() == 1; },
         {}},
        {"FontListFontSample",
         [](TQorUICtrl& C) { C.FontListSettings()->SetFontSample(QStringLiteral("Xy")); },
         [](const TQorUICtrl& C) { return C.FontListSettings()->FontSample() == u"Xy"; }, Notified},
        {"FontListDevices", [](TQorUICtrl& C) { C.FontListSettings()->SetDevices({edScreen}); },
         [](const TQorUICtrl& C) { return !C.FontListSettings()->Devices().Contains(edPrinter); },
         Notified},
        {"FontListShowBoxBorder",
         [](TQorUICtrl& C) { C.FontListSettings()->SetShowBoxBorder(false); },
         [](const TQorUICtrl& C) { return !C.FontListSettings()->ShowBoxBorder(); },
         {}},
        {"DrawItemGap",
         [](TQorUICtrl& C) { C.DrawSettings()->SetItemGap(9); },
         [](const TQorUICtrl& C) { return C.DrawSettings()->ItemGap() == 9; },
         {"notify", "draw", "change"}},
        {"DrawHeaderFontSizeDirectly",
         [](TQorUICtrl& C) { C.DrawSettings()->HeaderFont()->SetSize(14); },
         [](const TQorUICtrl& C) { return C.DrawSettings()->HeaderFont()->Size() == 14; },
         {"notify", "draw", "change"}},
        {"DrawHeaderFontAssignedOther",
         [](TQorUICtrl& C) {
             // The default header font is bold (see
             // HeaderFontIsTheSameObjectAndStillHeardAfterReset), so Stored's not-bold check holds
             // only if the whole font was replaced by the assigned one.
             C.DrawSettings()->SetHeaderFont(MakeFont(QStringLiteral("Arial"), -12));
         },
         [](const TQorUICtrl& C) { return !C.DrawSettings()->HeaderFont()->Bold(); },
         {"notify", "draw", "change"}},
        {"DrawHeaderFontAssignedEqual",
         [](TQorUICtrl& C) { C.DrawSettings()->SetHeaderFont(DefaultHeaderFont()); },
         [](const TQorUICtrl& C) { return C.DrawSettings()->AllDefaults(); },
         {}},
        {"CalcDlgValueColor", [](TQorUICtrl& C) { C.CalcDlgSettings()->SetValueColor(clWhite); },
         [](const TQorUICtrl& C) { return C.CalcDlgSettings()->ValueColor() == clWhite; },
         Notified},
        {"CalcDlgDisplayFontAssignedEqual",
         [](TQorUICtrl& C) { C.CalcDlgSettings()->SetDisplayFont(AppFont()); },
         [](const TQorUICtrl& C) { return C.CalcDlgSettings()->AllDefaults(); }, Notified},
        {"CalcDlgDisplayFontSizeDirectly",
         [](TQorUICtrl& C) { C.CalcDlgSettings()->DisplayFont()->SetHeight(-30); },
         [](const TQorUICtrl& C) { return C.CalcDlgSettings()->DisplayFont()->Height() == -30; },
         {}},
        {"CalendarISOMode", [](TQorUICtrl& C) { C.CalendarSettings()->SetISOMode(true); },
         [](const TQorUICtrl& C) { return C.CalendarSettings()->ISOMode(); }, Notified},
        {"CalendarDisplayFontAssignedEqual",
         [](TQorUICtrl& C) { C.CalendarSettings()->SetDisplayFont(AppFont()); },
         [](const TQorUICtrl& C) { return C.CalendarSettings()->AllDefaults(); }, Notified},
        {"CalendarAllDefaultsFalse",
         [](TQorUICtrl& C) { C.CalendarSettings()->SetAllDefaults(false); },
         [](const TQorUICtrl& C) { return C.CalendarSettings()->AllDefaults(); },
         {}},
        {"CalendarAllDefaultsTrue",
         [](TQorUICtrl& C) { C.CalendarSettings()->SetAllDefaults(true); },
         [](const TQorUICtrl& C) { return C.CalendarSettings()->AllDefaults(); }, Notified},
        {"Language",
         [](TQorUICtrl& C) { C.SetLanguage(elGerman); },
         [](const TQorUICtrl& C) { return C.Language() == elGerman; },
         {"notify", "language"}},
        {"LanguageUnchanged",
         [](TQorUICtrl& C) { C.SetLanguage(DefaultLanguage); },
         [](const TQorUICtrl& C) { return C.Language() == DefaultLanguage; },
         {}},
    };
    return Table;
}

// Indices follow the Modes name array in ChangeName, so both must keep the same order.
enum TMode { mNormal, mInUpdate, mLoading };

class UICtrlChange : public UICtrlFixture,
                     public testing::WithParamInterface<std::tuple<TChange, TMode>> {};

// Each change in each of the three situations: normal, inside the update bracket, loading.
TEST_P(UICtrlChange, RaisesTheDesignedEventsInOrder)
{
    // This binds to the tuple GetParam holds, so Change is not copied per test.
    const auto& [Change, Mode] = GetParam();
    // The bracket or loading state is opened before Apply, so the change happens inside it.
    if (Mode == mInUpdate)
        U.BeginUpdate();
    if (Mode == mLoading)
        U.Loading();

    Change.Apply(U);
    EXPECT_TRUE(Change.Stored(U)) << "the value is stored whatever the situation";

    // Loading silences everything. Inside the bracket, only input changes still raise their
    // events. For example, InputEnterAsTab_InUpdate expects {"input","change"}, while
    // ColorFocusColor_InUpdate expects an empty log.
    TLog Expected = Change.Expected;
    if (Mode == mLoading || (Mode == mInUpdate && !Change.IsInput))
        Expected.clear();
    EXPECT_EQ(Log, Expected);

    // Closing the bracket or the loading makes up for the notification only.
    Log.clear();
    if (Mode == mInUpdate)
        U.EndUpdate();
    if (Mode == mLoading)
        U.Loaded();
    // Closing gives exactly one "notify" and replays no events, even for changes that raised
    // nothing. So ColorFocusColorUnchanged_Loading still ends with {"notify"}. In the normal
    // situation there is nothing to close and the log stays empty.
    EXPECT_EQ(Log, Mode == mNormal ? TLog{} : TLog{"notify"});
}

// This yields names such as "ColorFocusColor_InUpdate". Change names must therefore be unique and
// usable in a test name.
std::string ChangeName(const testing::TestParamInfo<std::tuple<TChange, TMode>>& Info)
{
    static const char* const Modes[] = {"Normal", "InUpdate", "Loading"};
    return std::string(std::get<0>(Info.param).Name) + "_" + Modes[std::get<1>(Info.param)];
}

// The 24 changes times 3 situations give 72 tests.
INSTANTIATE_TEST_SUITE_P(Settings, UICtrlChange,
                         testing::Combine(testing::ValuesIn(Changes()),
                                          testing::Values(mNormal, mInUpdate, mLoading)),
                         ChangeName);

// Two BeginUpdate calls but a single EndUpdate: the bracket does not nest, and the language change
// is held back along with the section changes.
TEST_F(UICtrlFixture, BracketHoldsSeveralChangesAndIsNotCounted)
{
    U.BeginUpdate();
    U.BeginUpdate();
    U.ColorSettings()->SetFocusColor(clRed);
    U.ColorSettings()->SetHotColor(clRed);
    U.DrawSettings()->SetBoxWidth(20);
    U.SetLanguage(elFrench);
    EXPECT_EQ(Log, TLog{});
    U.EndUpdate();
    EXPECT_EQ(Log, TLog{"notify"}) << "one notification for everything, and no event";
    Log.clear();
    // After the single EndUpdate the component is open again, so the next change raises its full
    // sequence.
    U.ColorSettings()->SetFocusColor(clBlue);
    EXPECT_EQ(Log, (TLog{"notify", "color", "change"})) << "one EndUpdate ends both brackets";
}

// Switching the section off itself raises events (see ColorActiveOff), hence the clear. Switching
// back on raises one batch, not one per colour set meanwhile.
TEST_F(UICtrlFixture, InactiveSectionIsSilentUntilSwitchedBackOn)
{
    TQorColorSection* Colors = U.ColorSettings();
    Colors->SetActive(false);
    Log.clear();
    Colors->SetNormalColor(clRed);
    Colors->SetFocusColor(clRed);
    EXPECT_EQ(Log, TLog{});
    Colors->SetActive(true);
    EXPECT_EQ(Log, (TLog{"notify", "color", "change"}));
}

TEST_F(UICtrlFixture, LanguageHandlerMayChangeTheLanguage)
{
    // This replaces the fixture's logging handler. The value written into the reference is what
    // gets stored: elSpanish, not the requested elGerman.
    U.SetOnLanguageChange([](TObject*, TQorLanguage& Language) { Language = elSpanish; });
    U.SetLanguage(elGerman);
    EXPECT_EQ(U.Language(), elSpanish);
}

// Three modifications, then one reset, give one batch of events. The focus colour returns to
// 0xE0FFFF, the value that ColorFocusColorUnchanged treats as no change.
TEST_F(UICtrlFixture, ResetOfAModifiedSectionRaisesOneEvent)
{
    TQorColorSection* Colors = U.ColorSettings();
    Colors->SetFocusColor(clRed);
    Colors->SetShowHotTracking(true);
    Colors->SetLabelHotUnderline(true);
    Log.clear();
    Colors->Reset();
    EXPECT_EQ(Log, (TLog{"notify", "color", "change"}));
    EXPECT_TRUE(Colors->AllDefaults());
    EXPECT_EQ(Colors->FocusColor(), 0xE0FFFFu);
}

// AllDefaults of every section: True when fresh, False after one change, True after a reset.
struct TSectionCase {
    // Name identifies the case in test output.
    const char* Name;
    // Section picks the section of the given component.
    std::function<TQorBaseSection*(TQorUICtrl&)> Section;
    // Modify makes one change that takes the section away from its defaults.
    std::function<void(TQorUICtrl&)> Modify;
};
void PrintTo(const TSectionCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

class SectionDefaults : public testing::TestWithParam<TSectionCase> {};

// Each case uses its own fresh component rather than the fixture, so no listener or handler is
// involved.
TEST_P(SectionDefaults, FreshChangedAndReset)
{
    TQorUICtrl C(nullptr);
    TQorBaseSection* S = GetParam().Section(C);
    EXPECT_TRUE(S->AllDefaults());
    GetParam().Modify(C);
    EXPECT_FALSE(S->AllDefaults());
    // SetAllDefaults(false) does not mark a section as modified, and it leaves a modified one as
    // it is. Only true acts, by resetting. CalendarAllDefaultsFalse shows that on a fresh section
    // it raises nothing.
    S->SetAllDefaults(false);
    EXPECT_FALSE(S->AllDefaults());
    S->SetAllDefaults(true);
    EXPECT_TRUE(S->AllDefaults());
}

// ColorListSilentWidth shows that a property raising no event still counts against AllDefaults.
// The two Draw cases cover a header font changed in place and a plain property.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionDefaults,
    testing::Values(
        TSectionCase{"Input", [](TQorUICtrl& C) { return C.InputSettings(); },
                     [](TQorUICtrl& C) { C.InputSettings()->SetAllowKbdNull(false); }},
        TSectionCase{"Color", [](TQorUICtrl& C) { return C.ColorSettings(); },
                     [](TQorUICtrl& C) { C.ColorSettings()->SetItemHotColor(clRed); }},
        TSectionCase{"ColorListSilentWidth", [](TQorUICtrl& C) { return C.ColorListSettings(); },
                     [](TQorUICtrl& C) { C.ColorListSettings()->SetShowBoxWidth(3); }},
        TSectionCase{"FontList", [](TQorUICtrl& C) { return C.FontListSettings(); },
                     [](TQorUICtrl& C) { C.FontListSettings()->SetFontPitches({efpFixed}); }},
        TSectionCase{"DrawHeaderFont", [](TQorUICtrl& C) { return C.DrawSettings(); },
                     [](TQorUICtrl& C) { C.DrawSettings()->HeaderFont()->SetItalic(true); }},
        TSectionCase{"DrawPenStyle", [](TQorUICtrl& C) { return C.DrawSettings(); },
                     [](TQorUICtrl& C) { C.DrawSettings()->SetFocusPenStyle(Qt::SolidLine); }},
        TSectionCase{"CalcDlgFont", [](TQorUICtrl& C) { return C.CalcDlgSettings(); },
                     [](TQorUICtrl& C) {
                         C.CalcDlgSettings()->SetDisplayFont(
                             MakeFont(QStringLiteral("Tahoma"), -11));
                     }},
        TSectionCase{"CalendarWeekEnd", [](TQorUICtrl& C) { return C.CalendarSettings(); },
                     [](TQorUICtrl& C) { C.CalendarSettings()->SetWeekEndDays({dowFriday}); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The section is used standalone. Reset clears ShowHTMLColors but keeps the custom colours, and
// AllDefaults is still true with them present.
TEST(UICtrlSections, CustomColorsSurviveAReset)
{
    TQorColorListSection S;
    S.SetCustomColors({QStringLiteral("ColorA=FFFFFF")});
    S.SetShowHTMLColors(true);
    S.Reset();
    EXPECT_FALSE(S.ShowHTMLColors());
    EXPECT_EQ(S.CustomColors(), QStringList{QStringLiteral("ColorA=FFFFFF")});
    EXPECT_TRUE(S.AllDefaults());
}

// The section is used standalone with its own OnChange. Edits made through the returned font
// pointer count as section changes.
TEST(UICtrlSections, HeaderFontIsTheSameObjectAndStillHeardAfterReset)
{
    TQorDrawSection S;
    int Events = 0;
    S.SetOnChange([&Events](TObject*) { ++Events; });
    TQorFont* Font = S.HeaderFont();
    EXPECT_TRUE(SameFont(*Font, DefaultHeaderFont()));
    EXPECT_EQ(Font->Name(), u"Arial");
    EXPECT_EQ(Font->Size(), 9);
    EXPECT_TRUE(Font->Bold());

    Font->SetBold(false);
    EXPECT_EQ(Events, 1);
    S.Reset();
    EXPECT_EQ(Events, 2) << "a reset raises one event, not one for the font and one for itself";
    // Reset restores the values into the same font object, so pointers held by callers stay valid
    // and keep raising events.
    EXPECT_EQ(S.HeaderFont(), Font);
    EXPECT_TRUE(Font->Bold());
    Font->SetUnderline(true);
    EXPECT_EQ(Events, 3);
    Font->SetUnderline(true);
    EXPECT_EQ(Events, 3) << "an unchanged property raises nothing";
}

// Colour queries: the states in priority order, clNone falling through, clDefault giving the
// state's built-in colour. Section colours are first set away from their built-in values, so
// that a built-in result cannot pass by accident.
struct TQueryCase {
    const char* Name;
    std::function<void(TQorColorSection&)> Setup;
    std::function<TColor(const TQorColorSection&)> Query;
    TColor Expected;
};

// The five values differ from each other, so each expected result names exactly the state that
// supplied it.
constexpr TColor cNormal = 0x010101, cFocus = 0x020202, cHot = 0x030303, cReadOnly = 0x040404,
                 cDisabled = 0x050505;

void Distinct(TQorColorSection& S)
{
    S.SetNormalColor(cNormal);
    S.SetFocusColor(cFocus);
    S.SetHotColor(cHot);
    S.SetReadOnlyColor(cReadOnly);
    S.SetDisabledColor(cDisabled);
}

// The argument order is Focus, Hot, ReadOnly, Enabled. The table passes 1 and 0, which convert to
// bool.
TColor Color(const TQorColorSection& S, bool Focus, bool Hot, bool ReadOnly, bool Enabled)
{
    return S.GetColor(Focus, Hot, ReadOnly, Enabled);
}

TEST(ColorQueries, PrioritiesNoneAndDefault)
{
    // None builds a setup that applies Distinct and then sets one state's colour to clNone through
    // the member pointer.
    const auto None = [](void (TQorColorSection::*Set)(TColor)) {
        return [Set](TQorColorSection& S) {
            Distinct(S);
            (S.*Set)(clNone);
        };
    };
    // The cases expect this priority: disabled, then read-only, then focus, then hot (only with
    // tracking), then normal. A clNone colour falls to the next state. For example,
    // ReadOnlyNoneGivesFocus queries a focused read-only state and gets cFocus. clDefault gives
    // the state's built-in value, and a normal colour of clNone or clDefault gives clWindow.
    const std::vector<TQueryCase> Table = {
        {"DefaultsFocusedReadOnly", [](TQorColorSection&) {},
         [](const auto& S) { return Color(S, true, false, true, true); }, 0xFFFFF0},
        {"DisabledBeatsAll", Distinct, [](const auto& S) { return Color(S, 1, 1, 1, 0); },
         cDisabled},
        {"ReadOnlyBeatsFocus", Distinct, [](const auto& S) { return Color(S, 1, 1, 1, 1); },
         cReadOnly},
        {"ReadOnlyNoneGivesFocus", None(&TQorColorSection::SetReadOnlyColor),
         [](const auto& S) { return Color(S, 1, 0, 1, 1); }, cFocus},
        {"DisabledNoneGivesReadOnly", None(&TQorColorSection::SetDisabledColor),
         [](const auto& S) { return Color(S, 1, 0, 1, 0); }, cReadOnly},
        {"FocusDefaultGivesBuiltIn",
         [](TQorColorSection& S) {
             Distinct(S);
             S.SetReadOnlyColor(clNone);
             S.SetFocusColor(clDefault);
         },
         [](const auto& S) { return Color(S, 1, 0, 1, 1); }, 0xE0FFFF},
        {"HotIgnoredWithoutTracking", Distinct, [](const auto& S) { return Color(S, 0, 1, 0, 1); },
         cNormal},
        {"HotWithTracking",
         [](TQorColorSection& S) {
             Distinct(S);
             S.SetShowHotTracking(true);
         },
         [](const auto& S) { return Color(S, 0, 1, 0, 1); }, cHot},
        {"EveryStateNoneGivesNormal",
         [](TQorColorSection& S) {
             Distinct(S);
             S.SetShowHotTracking(true);
             for (auto Set :
                  {&TQorColorSection::SetFocusColor, &TQorColorSection::SetHotColor,
                   &TQorColorSection::SetReadOnlyColor, &TQorColorSection::SetDisabledColor})
                 (S.*Set)(clNone);
         },
         [](const auto& S) { return Color(S, 1, 1, 1, 0); }, cNormal},
        {"NormalNoneGivesBuiltIn", None(&TQorColorSection::SetNormalColor),
         [](const auto& S) { return Color(S, 0, 0, 0, 1); }, clWindow},
        {"NormalDefaultGivesBuiltIn", [](TQorColorSection& S) { S.SetNormalColor(clDefault); },
         [](const auto& S) { return Color(S, 0, 0, 0, 1); }, clWindow},
        {"FontSignIgnoredByDefault", [](TQorColorSection&) {},
         [](const auto& S) { return S.GetFontColor(-5); }, clWindowText},
        {"FontNegative", [](TQorColorSection& S) { S.SetShowSignDifference(true); },
         [](const auto& S) { return S.GetFontColor(-5); }, 0x0000FF},
        {"FontPositive", [](TQorColorSection& S) { S.SetShowSignDifference(true); },
         [](const auto& S) { return S.GetFontColor(3); }, 0x800000},
        {"FontZeroIsNormal", [](TQorColorSection& S) { S.SetShowSignDifference(true); },
         [](const auto& S) { return S.GetFontColor(0); }, clWindowText},
        {"FontNegativeNoneGivesNormal",
         [](TQorColorSection& S) {
             S.SetShowSignDifference(true);
             S.SetNegativeFontColor(clNone);
             S.SetNormalFontColor(clGreen);
         },
         [](const auto& S) { return S.GetFontColor(-1); }, clGreen},
        {"FrameDisabled", [](TQorColorSection&) {},
         [](const auto& S) { return S.GetFrameColor(true, true, false); }, clInactiveBorder},
        {"FrameFocusDefault", [](TQorColorSection& S) { S.SetFrameFocusColor(clDefault); },
         [](const auto& S) { return S.GetFrameColor(true, false, true); }, clHighlight},
        {"FrameHotNoneGivesNormal",
         [](TQorColorSection& S) {
             S.SetShowHotTracking(true);
             S.SetFrameHotColor(clNone);
             S.SetFrameNormalColor(clRed);
         },
         [](const auto& S) { return S.GetFrameColor(false, true, true); }, clRed},
        {"MarkReadOnly", [](TQorColorSection& S) { S.SetMarkReadOnlyColor(clRed); },
         [](const auto& S) { return S.GetMarkColor(true, false, true, true); }, clRed},
        {"MarkDisabled", [](TQorColorSection&) {},
         [](const auto& S) { return S.GetMarkColor(false, false, false, false); },
         clInactiveCaption},
        {"ItemHotWithTracking", [](TQorColorSection& S) { S.SetShowHotTracking(true); },
         [](const auto& S) { return S.GetItemColor(false, true, false, true); }, clHighlight},
        {"ItemFocusNoneGivesNormal",
         [](TQorColorSection& S) {
             S.SetItemFocusColor(clNone);
             S.SetItemNormalColor(clBlue);
         },
         [](const auto& S) { return S.GetItemColor(true, false, false, true); }, clBlue},
    };
    // Each case gets a fresh section. The name goes into the failure message, and EXPECT keeps
    // running through the remaining cases.
    for (const TQueryCase& Case : Table) {
        TQorColorSection S;
        Case.Setup(S);
        EXPECT_EQ(Case.Query(S), Case.Expected) << Case.Name;
    }
}

// Lifetime: registrants hear of the destruction before the platform's removal notices, in
// registration order, and no event escapes while the sections go.
TEST(UICtrlLifetime, RegistrantsHearFreedThenRemoved)
{
    TLog Log;
    TListener A(Log, "A"), B(Log, "B");
    // The component is on the heap so its destruction happens at a chosen point while both
    // listeners are still alive.
    auto* U = new TQorUICtrl(nullptr);
    A.Attach(U);
    B.Attach(U);
    U->SetOnChange([&Log](TObject*) { Log.push_back("change"); });
    U->SetOnDrawSettingsChange([&Log](TObject*) { Log.push_back("draw"); });
    // The change and draw handlers log nothing during destruction. Only the four notices appear:
    // both "freed" in registration order, then both "removed".
    delete U;
    EXPECT_EQ(Log, (TLog{"A freed", "B freed", "A removed", "B removed"}));
    EXPECT_EQ(A.Settings, nullptr);
    EXPECT_EQ(B.Settings, nullptr);
}

TEST(UICtrlLifetime, OwnerFreesTheComponent)
{
    TLog Log;
    TListener A(Log, "A");
    // Owner is the only thing that frees the component. ComponentCount confirms that ownership
    // before the delete.
    auto* Owner = new TComponent(nullptr);
    A.Attach(new TQorUICtrl(Owner));
    ASSERT_EQ(Owner->ComponentCount(), 1);
    delete Owner;
    EXPECT_EQ(Log, (TLog{"A freed", "A removed"}));
    EXPECT_EQ(A.Settings, nullptr);
}

TEST(UICtrlLifetime, ListenerGoneFirstIsNeverCalled)
{
    TLog Log;
    TQorUICtrl U(nullptr);
    {
        // A's destructor unregisters at the end of this scope. The later change finds no
        // registrant, and U has no handlers, so the log stays empty.
        TListener A(Log, "A");
        A.Attach(&U);
    }
    U.ColorSettings()->SetFocusColor(clRed);
    EXPECT_EQ(Log, TLog{});
}

TEST(UICtrlLifetime, HandlerMayUnregisterAnotherListener)
{
    TLog Log;
    auto* U = new TQorUICtrl(nullptr);
    TListener A(Log, "A");
    auto B = std::make_unique<TListener>(Log, "B");
    A.Attach(U);
    B->Attach(U);
    // The handler destroys B while the component is dispatching. Both listeners logged "notify"
    // before OnChange ran. On delete only A is left to hear "freed" and "removed".
    U->SetOnChange([&B](TObject*) { B.reset(); });
    U->ColorSettings()->SetFocusColor(clRed);
    EXPECT_EQ(B, nullptr);
    delete U;
    EXPECT_EQ(Log, (TLog{"notify", "notify", "A freed", "A removed"}));
}

} // namespace
