/*
 * Implements the look-and-feel settings. TQorFont wraps a QFont and raises OnChange from Update,
 * which every font setter calls. Each section keeps its settings in a private field struct. It
 * tests for defaults by comparing that struct with a fresh one (the colour section uses
 * BuiltInColors) and resets by assigning one, then calling Changed once. The colour section
 * answers its state queries through QueryColor. TQorUICtrl owns the seven sections and hooks each
 * section's OnChange to a virtual handler; those handlers go through Report or RaiseEvents, which
 * Silent holds back while loading or between BeginUpdate and EndUpdate.
 */
#include "Qor.VCL.UICtrls.h"

#include <QGuiApplication>

#include <cmath>

// TQorFont

void TQorFont::Update(const QFont& Value)
{
    // Returns without raising only when QFont's operator== and SameFont both call the fonts equal;
    // otherwise the font is stored and OnChange is raised. Each setter below copies the font,
    // changes one attribute and comes here.
    if (FFont == Value && SameFont(FFont, Value))
        return;
    FFont = Value;
    if (FOnChange)
        FOnChange(this);
}

void TQorFont::Assign(const QFont& Value)
{
    Update(Value);
}

void TQorFont::SetName(const QString& Value)
{
    QFont Font = FFont;
    Font.setFamily(Value);
    Update(Font);
}

void TQorFont::SetHeight(int Value)
{
    QFont Font = FFont;
    SetFontHeight(Font, Value);
    Update(Font);
}

int TQorFont::Size() const
{
    // pixelSize is positive only for a font sized in pixels. It is converted at 96 dpi and
    // rounded: 16 px gives 16 * 72 / 96 = 12 points, and 15 px gives 11.25, so 11.
    if (FFont.pixelSize() > 0)
        return static_cast<int>(std::lround(FFont.pixelSize() * 72.0 / 96.0));
    return FFont.pointSize();
}

void TQorFont::SetSize(int Value)
{
    // Zero or negative sizes are dropped: the font stays as it is and no event is raised.
    if (Value <= 0)
        return;
    QFont Font = FFont;
    Font.setPointSize(Value);
    Update(Font);
}

void TQorFont::SetBold(bool Value)
{
    QFont Font = FFont;
    Font.setBold(Value);
    Update(Font);
}

void TQorFont::SetItalic(bool Value)
{
    QFont Font = FFont;
    Font.setItalic(Value);
    Update(Font);
}

void TQorFont::SetUnderline(bool Value)
{
    QFont Font = FFont;
    Font.setUnderline(Value);
    Update(Font);
}

void TQorFont::SetStrikeOut(bool Value)
{
    QFont Font = FFont;
    Font.setStrikeOut(Value);
    Update(Font);
}

QFont& DefaultHeaderFont()
{
    // Never freed: a QFont must not outlive the font cache of the application object, and a
    // function-local static would be destroyed after it.
    static QFont* const Font = new QFont(QStringLiteral("Arial"), 9, QFont::Bold);
    return *Font;
}

// TQorInputSection

bool TQorInputSection::GetAllDefaults() const
{
    // The field struct's member initialisers are the defaults, so comparing with a
    // value-initialised struct tells whether any input setting differs. The base class's own state
    // must be default too.
    return static_cast<const TQorInputFields&>(*this) == TQorInputFields{} &&
           TQorBaseSection::GetAllDefaults();
}

void TQorInputSection::Reset()
{
    // Base state first, then all fields at once, then one Changed call, whether or not any field
    // differed.
    TQorBaseSection::Reset();
    static_cast<TQorInputFields&>(*this) = TQorInputFields{};
    Changed();
}

// TQorColorSection

namespace {
// One state of a colour query: whether it applies, its colour and its built-in colour.
struct TColorState {
    bool Applies;
    TColor Color;
    TColor BuiltIn;
};

// The order of States is the priority: the first entry that applies and is not clNone decides.
// Example for GetColor on a focused, read-only, enabled control: a ReadOnlyColor of clDefault
// returns the built-in read-only colour, and the focus entry is never reached.
TColor QueryColor(std::initializer_list<TColorState> States, TColor Normal, TColor NormalBuiltIn)
{
    for (const TColorState& State : States) {
        if (!State.Applies || State.Color == clNone)
            continue;
        return State.Color == clDefault ? State.BuiltIn : State.Color;
    }
    // When no state decides, the normal colour is used, except that clNone and clDefault both give
    // the built-in normal colour.
    return (Normal == clNone || Normal == clDefault) ? NormalBuiltIn : Normal;
}

// One field set built with defaults. It holds the built-in colours that clDefault resolves to, and
// it is what GetAllDefaults and Reset of the colour section compare with and restore.
const TQorColorFields BuiltInColors;
} // namespace

TColor TQorColorSection::GetColor(bool Focus, bool Hot, bool ReadOnly, bool Enabled) const
{
    const TQorColorFields& B = BuiltInColors;
    // Hot counts only while this section's ShowHotTracking is on, and a disabled control takes the
    // disabled colour even when it has the focus.
    return QueryColor({{!Enabled, FDisabledColor, B.FDisabledColor},
                       {ReadOnly, FReadOnlyColor, B.FReadOnlyColor},
                       {Focus, FFocusColor, B.FFocusColor},
                       {Hot && FShowHotTracking, FHotColor, B.FHotColor}},
                      FNormalColor, B.FNormalColor);
}

TColor TQorColorSection::GetFontColor(int Sign) const
{
    const TQorColorFields& B = BuiltInColors;
    // A Sign of 0 matches neither entry, and no sign matches while ShowSignDifference is off, so
    // both cases give the normal font colour.
    return QueryColor({{FShowSignDifference && Sign < 0, FNegFontColor, B.FNegFontColor},
                       {FShowSignDifference && Sign > 0, FPosFontColor, B.FPosFontColor}},
                      FNormalFontColor, B.FNormalFontColor);
}

TColor TQorColorSection::GetFrameColor(bool Focus, bool Hot, bool Enabled) const
{
    const TQorColorFields& B = BuiltInColors;
    // Frame colours have no read-only state: a read-only control is framed as focused, hot or
    // normal.
    return QueryColor({{!Enabled, FFrameDisabledColor, B.FFrameDisabledColor},
                       {Focus, FFrameFocusColor, B.FFrameFocusColor},
                       {Hot && FShowHotTracking, FFrameHotColor, B.FFrameHotColor}},
                      FFrameNormalColor, B.FFrameNormalColor);
}

TColor TQorColorSection::GetMarkColor(bool Focus, bool Hot, bool ReadOnly, bool Enabled) const
{
    const TQorColorFields& B = BuiltInColors;
    return QueryColor({{!Enabled, FMarkDisabledColor, B.FMarkDisabledColor},
                       {ReadOnly, FMarkReadOnlyColor, B.FMarkReadOnlyColor},
                       {Focus, FMarkFocusColor, B.FMarkFocusColor},
                       {Hot && FShowHotTracking, FMarkHotColor, B.FMarkHotColor}},
                      FMarkNormalColor, B.FMarkNormalColor);
}

TColor TQorColorSection::GetItemColor(bool Focus, bool Hot, bool ReadOnly, bool Enabled) const
{
    const TQorColorFields& B = BuiltInColors;
    return QueryColor({{!Enabled, FItemDisabledColor, B.FItemDisabledColor},
                       {ReadOnly, FItemReadOnlyColor, B.FItemReadOnlyColor},
                       {Focus, FItemFocusColor, B.FItemFocusColor},
                       {Hot && FShowHotTracking, FItemHotColor, B.FItemHotColor}},
                      FItemNormalColor, B.FItemNormalColor);
}

bool TQorColorSection::GetAllDefaults() const
{
    return static_cast<const TQorColorFields&>(*this) == BuiltInColors &&
           TQorBaseSection::GetAllDefaults();
}

void TQorColorSection::Reset()
{
    TQorBaseSection::Reset();
    static_cast<TQorColorFields&>(*this) = BuiltInColors;
    Changed();
}

// TQorColorListSection

bool TQorColorListSection::GetAllDefaults() const
{
    // CustomColors lies outside the field struct, so it plays no part here and Reset leaves it as
    // it is.
    return static_cast<const TQorColorListFields&>(*this) == TQorColorListFields{} &&
           TQorBaseSection::GetAllDefaults();
}

void TQorColorListSection::Reset()
{
    TQorBaseSection::Reset();
    static_cast<TQorColorListFields&>(*this) = TQorColorListFields{};
    Changed();
}

// TQorFontListSection

bool TQorFontListSection::GetAllDefaults() const
{
    return static_cast<const TQorFontListFields&>(*this) == TQorFontListFields{} &&
           TQorBaseSection::GetAllDefaults();
}

void TQorFontListSection::Reset()
{
    TQorBaseSection::Reset();
    static_cast<TQorFontListFields&>(*this) = TQorFontListFields{};
    Changed();
}

// TQorDrawSection

TQorDrawSection::TQorDrawSection()
{
    // LoadDefaults also hooks the header font's change handler; until it runs, the font raises
    // nothing.
    LoadDefaults();
}

void TQorDrawSection::LoadDefaults()
{
    static_cast<TQorDrawFields&>(*this) = TQorDrawFields{};
    // The same font object stays, so that a reference to it never dangles; it is silenced while
    // it takes the default and listened to again afterwards.
    FHeaderFont.SetOnChange(nullptr);
    FHeaderFont.Assign(DefaultHeaderFont());
    FHeaderFont.SetOnChange([this](TObject* Sender) { HeaderFontChange(Sender); });
}

void TQorDrawSection::SetHeaderFont(const QFont& V)
{
    if (SameFont(FHeaderFont, V))
        return;
    // The font's own change event raises OnChange.
    FHeaderFont.Assign(V);
}

void TQorDrawSection::HeaderFontChange(TObject*)
{
    Changed();
}

bool TQorDrawSection::GetAllDefaults() const
{
    // Compared with DefaultHeaderFont as it is now, so changing that global after creation makes
    // an untouched section count as changed.
    return static_cast<const TQorDrawFields&>(*this) == TQorDrawFields{} &&
           SameFont(FHeaderFont, DefaultHeaderFont()) && TQorBaseSection::GetAllDefaults();
}

void TQorDrawSection::Reset()
{
    TQorBaseSection::Reset();
    // The font is reloaded while its handler is detached, so the reset raises a single Changed,
    // not two.
    LoadDefaults();
    Changed();
}

// TQorCalcDlgSection

TQorCalcDlgSection::TQorCalcDlgSection()
{
    LoadDefaults();
}

void TQorCalcDlgSection::LoadDefaults()
{
    FBackgroundColor = clBtnFace;
    FValueColor = clBtnFace;
    // The display font has no handler hooked, so this Assign raises nothing. The default follows
    // the application font at the time of the call.
    FDisplayFont.Assign(QGuiApplication::font());
}

void TQorCalcDlgSection::SetDisplayFont(const QFont& V)
{
    // Changed follows every time, even when Assign found the font unchanged.
    FDisplayFont.Assign(V);
    Changed();
}

bool TQorCalcDlgSection::GetAllDefaults() const
{
    // Judged against the current application font, which may differ from the one loaded at
    // construction.
    return FBackgroundColor == clBtnFace && FValueColor == clBtnFace &&
           SameFont(FDisplayFont, QGuiApplication::font()) && TQorBaseSection::GetAllDefaults();
}

void TQorCalcDlgSection::Reset()
{
    TQorBaseSection::Reset();
    LoadDefaults();
    Changed();
}

// TQorCalendarSection

TQorCalendarSection::TQorCalendarSection()
{
    LoadDefaults();
}

void TQorCalendarSection::LoadDefaults()
{
    static_cast<TQorCalendarFields&>(*this) = TQorCalendarFields{};
    FDisplayFont.Assign(QGuiApplication::font());
}

void TQorCalendarSection::SetDisplayFont(const QFont& V)
{
    FDisplayFont.Assign(V);
    Changed();
}

bool TQorCalendarSection::GetAllDefaults() const
{
    return static_cast<const TQorCalendarFields&>(*this) == TQorCalendarFields{} &&
           SameFont(FDisplayFont, QGuiApplication::font()) && TQorBaseSection::GetAllDefaults();
}

void TQorCalendarSection::Reset()
{
    TQorBaseSection::Reset();
    LoadDefaults();
    Changed();
}

// TQorUICtrl

TQorUICtrl::TQorUICtrl(TComponent* AOwner)
    : TQorBaseComponent(AOwner), FLanguage(DefaultLanguage),
      FInputSettings(std::make_unique<TQorInputSection>()),
      FColorSettings(std::make_unique<TQorColorSection>()),
      FColorListSettings(std::make_unique<TQorColorListSection>()),
      FFontListSettings(std::make_unique<TQorFontListSection>()),
      FDrawSettings(std::make_unique<TQorDrawSection>()),
      FCalcDlgSettings(std::make_unique<TQorCalcDlgSection>()),
      FCalendarSettings(std::make_unique<TQorCalendarSection>())
{
    // Each section reports to its own virtual handler. The lambdas capture this, which is why the
    // destructor unhooks them.
    FInputSettings->SetOnChange([this](TObject* S) { InputSettingsChange(S); });
    FColorSettings->SetOnChange([this](TObject* S) { ColorSettingsChange(S); });
    FColorListSettings->SetOnChange([this](TObject* S) { ColorListSettingsChange(S); });
    FFontListSettings->SetOnChange([this](TObject* S) { FontListSettingsChange(S); });
    FDrawSettings->SetOnChange([this](TObject* S) { DrawSettingsChange(S); });
    FCalcDlgSettings->SetOnChange([this](TObject* S) { CalcDlgSettingsChange(S); });
    FCalendarSettings->SetOnChange([this](TObject* S) { CalendarSettingsChange(S); });
}

TQorUICtrl::~TQorUICtrl()
{
    // No event may escape while the sections go.
    FOnChange = nullptr;
    // The handler is cleared before each section is destroyed, so nothing raised during its
    // destruction can call back into this component.
    const auto Release = [](auto& Section) {
        Section->SetOnChange(nullptr);
        Section.reset();
    };
    Release(FCalendarSettings);
    Release(FCalcDlgSettings);
    Release(FColorSettings);
    Release(FColorListSettings);
    Release(FFontListSettings);
    Release(FDrawSettings);
    Release(FInputSettings);
}

TQorLanguage TQorUICtrl::Language() const
{
    return FLanguage;
}

void TQorUICtrl::SetLanguage(TQorLanguage Value)
{
    if (FLanguage == Value)
        return;
    // The value is stored even while silent; Loaded and EndUpdate later notify the registrants but
    // do not raise OnLanguageChange.
    FLanguage = Value;
    if (Silent())
        return;
    NotifyChange();
    if (FOnLanguageChange)
        FOnLanguageChange(this, FLanguage);
}

void TQorUICtrl::EndUpdate()
{
    // There is no nesting count: the flag is simply cleared, and NotifyChange runs even if
    // BeginUpdate was never called.
    FInUpdate = false;
    NotifyChange();
}

void TQorUICtrl::Loaded()
{
    TQorBaseComponent::Loaded();
    NotifyChange();
}

bool TQorUICtrl::Silent() const
{
    return InState(csLoading) || FInUpdate;
}

void TQorUICtrl::Report(const TNotifyEvent* SectionEvent)
{
    if (Silent())
        return;
    // The registrants first, then the events.
    NotifyChange();
    RaiseEvents(SectionEvent);
}

void TQorUICtrl::RaiseEvents(const TNotifyEvent* SectionEvent)
{
    // The section's event goes first and OnChange last; either may be empty.
    if (SectionEvent != nullptr && *SectionEvent)
        (*SectionEvent)(this);
    if (FOnChange)
        FOnChange(this);
}

void TQorUICtrl::InputSettingsChange(TObject*)
{
    // Controls read the input settings when they need them: no notification, and the update
    // bracket does not hold these events back.
    if (!InState(csLoading))
        RaiseEvents(&FOnInputSettingsChange);
}

void TQorUICtrl::ColorSettingsChange(TObject*)
{
    Report(&FOnColorSettingsChange);
}

void TQorUICtrl::ColorListSettingsChange(TObject*)
{
    // The colour-list, font-list, calculator and calendar sections have no event of their own, so
    // only OnChange is raised for them.
    Report(nullptr);
}

void TQorUICtrl::FontListSettingsChange(TObject*)
{
    Report(nullptr);
}

void TQorUICtrl::DrawSettingsChange(TObject*)
{
    Report(&FOnDrawSettingsChange);
}

void TQorUICtrl::CalcDlgSettingsChange(TObject*)
{
    Report(nullptr);
}

void TQorUICtrl::CalendarSettingsChange(TObject*)
{
    Report(nullptr);
}
