// TQorUICtrl: the look-and-feel settings shared by the library's controls and dialogs, in seven
// sections. Controls and components register with it and re-read its settings when told.
//
// A section change runs the component's handler for that section: registrants are notified, then
// the section's own event (where it has one) and OnChange are raised. While loading or inside
// BeginUpdate/EndUpdate the handlers are silent, except the input section's, which never notifies
// registrants and is held back only by loading. Loaded and EndUpdate make up for the
// notification only.
#pragma once

#include "Qor.Classes.h"
#include "Qor.Export.h"
#include "Qor.Globals.h"
#include "Qor.VCL.Globals.h"

#include <QFont>
#include <QStringList>

#include <memory>

// A font object owned by a section: a QFont whose direct changes are reported through OnChange.
// It converts to const QFont&, so it can be handed to setFont() as it is.
class QOR_EXPORT TQorFont : public TPersistent {
public:
    TQorFont() = default;
    explicit TQorFont(const QFont& Value) : FFont(Value) {}

    const QFont& Font() const { return FFont; }
    operator const QFont&() const { return FFont; }

    // Copies Value; raises OnChange when the font differs in anything.
    void Assign(const QFont& Value);

    QString Name() const { return FFont.family(); }
    void SetName(const QString& Value);
    // Negative: minus the pixel size (see FontHeight).
    int Height() const { return FontHeight(FFont); }
    void SetHeight(int Value);
    // Points; a font sized in pixels reports the point size at 96 dots per inch.
    int Size() const;
    void SetSize(int Value);
    bool Bold() const { return FFont.bold(); }
    void SetBold(bool Value);
    bool Italic() const { return FFont.italic(); }
    void SetItalic(bool Value);
    bool Underline() const { return FFont.underline(); }
    void SetUnderline(bool Value);
    bool StrikeOut() const { return FFont.strikeOut(); }
    void SetStrikeOut(bool Value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

private:
    void Update(const QFont& Value);

    QFont FFont;
    TNotifyEvent FOnChange;
};

// The font every header font starts as: Arial, 9 points, bold. Made on first use (fonts need
// the application object) and kept for the whole run; a program may change it before it creates
// its UI settings components.
QOR_EXPORT QFont& DefaultHeaderFont();

// Keyboard behaviour of the edit controls.
struct QOR_EXPORT TQorInputFields {
    bool FAllowKbdNull = true;
    bool FAllowThousandsSeparators = true;
    bool FEnterAsTab = false;
    bool FEnterDoesExit = false;
    bool FEscAsUndo = false;
    bool FArrowsAsTab = false;
    bool FAutoThousands = false;
    bool FNumPadDecimal = true;
    bool FNegativeToggle = false;
    friend bool operator==(const TQorInputFields&, const TQorInputFields&) = default;
};

class QOR_EXPORT TQorInputSection : public TQorBaseSection, private TQorInputFields {
public:
    TQorInputSection() = default;

    bool AllowKbdNull() const { return FAllowKbdNull; }
    void SetAllowKbdNull(bool V) { SetProperty(FAllowKbdNull, V); }
    bool AllowThousandsSeparators() const { return FAllowThousandsSeparators; }
    void SetAllowThousandsSeparators(bool V) { SetProperty(FAllowThousandsSeparators, V); }
    bool EnterAsTab() const { return FEnterAsTab; }
    void SetEnterAsTab(bool V) { SetProperty(FEnterAsTab, V); }
    bool EnterDoesExit() const { return FEnterDoesExit; }
    void SetEnterDoesExit(bool V) { SetProperty(FEnterDoesExit, V); }
    bool EscAsUndo() const { return FEscAsUndo; }
    void SetEscAsUndo(bool V) { SetProperty(FEscAsUndo, V); }
    bool ArrowsAsTab() const { return FArrowsAsTab; }
    void SetArrowsAsTab(bool V) { SetProperty(FArrowsAsTab, V); }
    bool AutoThousands() const { return FAutoThousands; }
    void SetAutoThousands(bool V) { SetProperty(FAutoThousands, V); }
    bool NumPadDecimal() const { return FNumPadDecimal; }
    void SetNumPadDecimal(bool V) { SetProperty(FNumPadDecimal, V); }
    bool NegativeToggle() const { return FNegativeToggle; }
    void SetNegativeToggle(bool V) { SetProperty(FNegativeToggle, V); }

    bool GetAllDefaults() const override;
    void Reset() override;
};

// State colours of edit controls and items.
struct QOR_EXPORT TQorColorFields {
    bool FShowSignDifference = false;
    bool FShowHotTracking = false;
    TColor FNormalColor = clWindow;
    TColor FNormalFontColor = clWindowText;
    TColor FFocusColor = 0xE0FFFF;
    TColor FHotColor = 0xD4FF7F;
    TColor FReadOnlyColor = 0xFFFFF0;
    TColor FDisabledColor = clBtnFace;
    TColor FPosFontColor = 0x800000;
    TColor FNegFontColor = 0x0000FF;
    TColor FFrameNormalColor = clWindowFrame;
    TColor FFrameFocusColor = clHighlight;
    TColor FFrameHotColor = clHighlight;
    TColor FFrameDisabledColor = clInactiveBorder;
    TColor FMarkNormalColor = clWindowText;
    TColor FMarkFocusColor = clHighlight;
    TColor FMarkHotColor = clHighlight;
    TColor FMarkReadOnlyColor = clWindowText;
    TColor FMarkDisabledColor = clInactiveCaption;
    TColor FItemNormalColor = clWindowText;
    TColor FItemFocusColor = clWindowText;
    TColor FItemHotColor = clHighlight;
    TColor FItemReadOnlyColor = clWindowText;
    TColor FItemDisabledColor = clInactiveCaption;
    TColor FLabelHotColor = clHighlight;
    bool FLabelHotUnderline = false;
    friend bool operator==(const TQorColorFields&, const TQorColorFields&) = default;
};

// The colour queries try the states in a fixed priority (not Enabled, ReadOnly, Focus, Hot while
// ShowHotTracking) and return the first state colour that is not clNone; a state colour of
// clDefault gives that state's built-in colour (the section's default). When no state applies or
// all are clNone the normal colour is used; a normal colour of clNone or clDefault gives its
// built-in colour. Example: with ReadOnlyColor clNone, a focused read-only control gets FocusColor.
class QOR_EXPORT TQorColorSection : public TQorBaseSection, private TQorColorFields {
public:
    TQorColorSection() = default;

    bool ShowSignDifference() const { return FShowSignDifference; }
    void SetShowSignDifference(bool V) { SetProperty(FShowSignDifference, V); }
    bool ShowHotTracking() const { return FShowHotTracking; }
    void SetShowHotTracking(bool V) { SetProperty(FShowHotTracking, V); }
    TColor NormalColor() const { return FNormalColor; }
    void SetNormalColor(TColor V) { SetProperty(FNormalColor, V); }
    TColor NormalFontColor() const { return FNormalFontColor; }
    void SetNormalFontColor(TColor V) { SetProperty(FNormalFontColor, V); }
    TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor V) { SetProperty(FFocusColor, V); }
    TColor HotColor() const { return FHotColor; }
    void SetHotColor(TColor V) { SetProperty(FHotColor, V); }
    TColor ReadOnlyColor() const { return FReadOnlyColor; }
    void SetReadOnlyColor(TColor V) { SetProperty(FReadOnlyColor, V); }
    TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(TColor V) { SetProperty(FDisabledColor, V); }
    TColor PositiveFontColor() const { return FPosFontColor; }
    void SetPositiveFontColor(TColor V) { SetProperty(FPosFontColor, V); }
    TColor NegativeFontColor() const { return FNegFontColor; }
    void SetNegativeFontColor(TColor V) { SetProperty(FNegFontColor, V); }
    TColor FrameNormalColor() const { return FFrameNormalColor; }
    void SetFrameNormalColor(TColor V) { SetProperty(FFrameNormalColor, V); }
    TColor FrameFocusColor() const { return FFrameFocusColor; }
    void SetFrameFocusColor(TColor V) { SetProperty(FFrameFocusColor, V); }
    TColor FrameHotColor() const { return FFrameHotColor; }
    void SetFrameHotColor(TColor V) { SetProperty(FFrameHotColor, V); }
    TColor FrameDisabledColor() const { return FFrameDisabledColor; }
    void SetFrameDisabledColor(TColor V) { SetProperty(FFrameDisabledColor, V); }
    TColor MarkNormalColor() const { return FMarkNormalColor; }
    void SetMarkNormalColor(TColor V) { SetProperty(FMarkNormalColor, V); }
    TColor MarkFocusColor() const { return FMarkFocusColor; }
    void SetMarkFocusColor(TColor V) { SetProperty(FMarkFocusColor, V); }
    TColor MarkHotColor() const { return FMarkHotColor; }
    void SetMarkHotColor(TColor V) { SetProperty(FMarkHotColor, V); }
    TColor MarkReadOnlyColor() const { return FMarkReadOnlyColor; }
    void SetMarkReadOnlyColor(TColor V) { SetProperty(FMarkReadOnlyColor, V); }
    TColor MarkDisabledColor() const { return FMarkDisabledColor; }
    void SetMarkDisabledColor(TColor V) { SetProperty(FMarkDisabledColor, V); }
    TColor ItemNormalColor() const { return FItemNormalColor; }
    void SetItemNormalColor(TColor V) { SetProperty(FItemNormalColor, V); }
    TColor ItemFocusColor() const { return FItemFocusColor; }
    void SetItemFocusColor(TColor V) { SetProperty(FItemFocusColor, V); }
    TColor ItemHotColor() const { return FItemHotColor; }
    void SetItemHotColor(TColor V) { SetProperty(FItemHotColor, V); }
    TColor ItemReadOnlyColor() const { return FItemReadOnlyColor; }
    void SetItemReadOnlyColor(TColor V) { SetProperty(FItemReadOnlyColor, V); }
    TColor ItemDisabledColor() const { return FItemDisabledColor; }
    void SetItemDisabledColor(TColor V) { SetProperty(FItemDisabledColor, V); }
    TColor LabelHotColor() const { return FLabelHotColor; }
    void SetLabelHotColor(TColor V) { SetProperty(FLabelHotColor, V); }
    bool LabelHotUnderline() const { return FLabelHotUnderline; }
    void SetLabelHotUnderline(bool V) { SetProperty(FLabelHotUnderline, V); }

    // Background of an edit control.
    TColor GetColor(bool Focus, bool Hot, bool ReadOnly, bool Enabled) const;
    // Text colour for a value of the sign of Sign; only ShowSignDifference tells signs apart.
    TColor GetFontColor(int Sign) const;
    TColor GetFrameColor(bool Focus, bool Hot, bool Enabled) const;
    TColor GetMarkColor(bool Focus, bool Hot, bool ReadOnly, bool Enabled) const;
    TColor GetItemColor(bool Focus, bool Hot, bool ReadOnly, bool Enabled) const;

    bool GetAllDefaults() const override;
    void Reset() override;
};

// Options of colour pick lists. ShowBoxWidth and ShowBoxBorder are stored without notification;
// CustomColors is neither reset nor part of AllDefaults.
struct QOR_EXPORT TQorColorListFields {
    bool FShowAdditionalColors = true;
    bool FShowSystemColors = true;
    bool FShowHTMLColors = false;
    bool FShowCustomColor = true;
    bool FTextOnColorBackground = false;
    std::int32_t FShowBoxWidth = 40;
    bool FShowBoxBorder = true;
    friend bool operator==(const TQorColorListFields&, const TQorColorListFields&) = default;
};

class QOR_EXPORT TQorColorListSection : public TQorBaseSection, private TQorColorListFields {
public:
    TQorColorListSection() = default;

    bool ShowAdditionalColors() const { return FShowAdditionalColors; }
    void SetShowAdditionalColors(bool V) { SetProperty(FShowAdditionalColors, V); }
    bool ShowSystemColors() const { return FShowSystemColors; }
    void SetShowSystemColors(bool V) { SetProperty(FShowSystemColors, V); }
    bool ShowHTMLColors() const { return FShowHTMLColors; }
    void SetShowHTMLColors(bool V) { SetProperty(FShowHTMLColors, V); }
    bool ShowCustomColor() const { return FShowCustomColor; }
    void SetShowCustomColor(bool V) { SetProperty(FShowCustomColor, V); }
    bool TextOnColorBackground() const { return FTextOnColorBackground; }
    void SetTextOnColorBackground(bool V) { SetProperty(FTextOnColorBackground, V); }
    std::int32_t ShowBoxWidth() const { return FShowBoxWidth; }
    void SetShowBoxWidth(std::int32_t V) { FShowBoxWidth = V; }
    bool ShowBoxBorder() const { return FShowBoxBorder; }
    void SetShowBoxBorder(bool V) { FShowBoxBorder = V; }

    const QStringList& CustomColors() const { return FCustomColors; }
    void SetCustomColors(const QStringList& V) { FCustomColors = V; }

    bool GetAllDefaults() const override;
    void Reset() override;

private:
    QStringList FCustomColors;
};

// Options of font pick lists. ShowBoxWidth and ShowBoxBorder are stored without notification.
struct QOR_EXPORT TQorFontListFields {
    TQorDevices FDevices = TQorDevices::All();
    TQorFontTypes FFontTypes = TQorFontTypes::All();
    TQorFontPitches FFontPitches = TQorFontPitches::All();
    QString FFontSample = QStringLiteral("AaBb");
    std::int32_t FShowBoxWidth = 40;
    bool FShowBoxBorder = true;
    friend bool operator==(const TQorFontListFields&, const TQorFontListFields&) = default;
};

class QOR_EXPORT TQorFontListSection : public TQorBaseSection, private TQorFontListFields {
public:
    TQorFontListSection() = default;

    TQorDevices Devices() const { return FDevices; }
    void SetDevices(TQorDevices V) { SetProperty(FDevices, V); }
    TQorFontTypes FontTypes() const { return FFontTypes; }
    void SetFontTypes(TQorFontTypes V) { SetProperty(FFontTypes, V); }
    TQorFontPitches FontPitches() const { return FFontPitches; }
    void SetFontPitches(TQorFontPitches V) { SetProperty(FFontPitches, V); }
    const QString& FontSample() const { return FFontSample; }
    void SetFontSample(const QString& V) { SetProperty(FFontSample, V); }
    std::int32_t ShowBoxWidth() const { return FShowBoxWidth; }
    void SetShowBoxWidth(std::int32_t V) { FShowBoxWidth = V; }
    bool ShowBoxBorder() const { return FShowBoxBorder; }
    void SetShowBoxBorder(bool V) { FShowBoxBorder = V; }

    bool GetAllDefaults() const override;
    void Reset() override;
};

enum TQorCheckStyle : std::uint8_t { csTick, csCross };
enum TQorFrameStyle : std::uint8_t { fsNone, fsSimple, fsRaised, fsSunken, fsRound };
enum TQorGroupFrameStyle : std::uint8_t { gfsNone, gfsNormal, gfsSimple, gfsRound };

// Drawing metrics of check boxes, group frames and headers.
struct QOR_EXPORT TQorDrawFields {
    std::int32_t FFrameSize = 1;
    std::int32_t FFrameGap = 1;
    std::int32_t FItemGap = 5;
    std::int32_t FBoxWidth = 12;
    std::int32_t FBoxMargin = 0;
    TQorCheckStyle FCheckStyle = csTick;
    TQorFrameStyle FCheckFrameStyle = fsNone;
    Qt::PenStyle FFocusPenStyle = Qt::DotLine;
    TQorGroupFrameStyle FGroupFrameStyle = gfsRound;
    std::int32_t FGroupItemMargin = 6;
    std::int32_t FGroupTopMargin = 1;
    friend bool operator==(const TQorDrawFields&, const TQorDrawFields&) = default;
};

// The header font is the one font whose direct changes notify: HeaderFont()->SetSize(12) raises
// OnChange like any setter. Assigning an equal font does nothing.
class QOR_EXPORT TQorDrawSection : public TQorBaseSection, private TQorDrawFields {
public:
    TQorDrawSection();

    TQorFont* HeaderFont() { return &FHeaderFont; }
    const TQorFont* HeaderFont() const { return &FHeaderFont; }
    void SetHeaderFont(const QFont& V);
    std::int32_t FrameSize() const { return FFrameSize; }
    void SetFrameSize(std::int32_t V) { SetProperty(FFrameSize, V); }
    std::int32_t FrameGap() const { return FFrameGap; }
    void SetFrameGap(std::int32_t V) { SetProperty(FFrameGap, V); }
    std::int32_t ItemGap() const { return FItemGap; }
    void SetItemGap(std::int32_t V) { SetProperty(FItemGap, V); }
    std::int32_t BoxWidth() const { return FBoxWidth; }
    void SetBoxWidth(std::int32_t V) { SetProperty(FBoxWidth, V); }
    std::int32_t BoxMargin() const { return FBoxMargin; }
    void SetBoxMargin(std::int32_t V) { SetProperty(FBoxMargin, V); }
    TQorCheckStyle CheckStyle() const { return FCheckStyle; }
    void SetCheckStyle(TQorCheckStyle V) { SetProperty(FCheckStyle, V); }
    TQorFrameStyle CheckFrameStyle() const { return FCheckFrameStyle; }
    void SetCheckFrameStyle(TQorFrameStyle V) { SetProperty(FCheckFrameStyle, V); }
    Qt::PenStyle FocusPenStyle() const { return FFocusPenStyle; }
    void SetFocusPenStyle(Qt::PenStyle V) { SetProperty(FFocusPenStyle, V); }
    TQorGroupFrameStyle GroupFrameStyle() const { return FGroupFrameStyle; }
    void SetGroupFrameStyle(TQorGroupFrameStyle V) { SetProperty(FGroupFrameStyle, V); }
    std::int32_t GroupItemMargin() const { return FGroupItemMargin; }
    void SetGroupItemMargin(std::int32_t V) { SetProperty(FGroupItemMargin, V); }
    std::int32_t GroupTopMargin() const { return FGroupTopMargin; }
    void SetGroupTopMargin(std::int32_t V) { SetProperty(FGroupTopMargin, V); }

    bool GetAllDefaults() const override;
    void Reset() override;

protected:
    // The header font's own change event.
    virtual void HeaderFontChange(TObject* Sender);

private:
    void LoadDefaults();

    TQorFont FHeaderFont;
};

// The calculator dialogs: keypad background, display background and the keypad's font.
// Assigning DisplayFont raises OnChange every time, also for an equal font; changing the font
// object's own properties does not notify.
class QOR_EXPORT TQorCalcDlgSection : public TQorBaseSection {
public:
    TQorCalcDlgSection();

    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor V) { SetProperty(FBackgroundColor, V); }
    TColor ValueColor() const { return FValueColor; }
    void SetValueColor(TColor V) { SetProperty(FValueColor, V); }
    TQorFont* DisplayFont() { return &FDisplayFont; }
    const TQorFont* DisplayFont() const { return &FDisplayFont; }
    void SetDisplayFont(const QFont& V);

    bool GetAllDefaults() const override;
    void Reset() override;

private:
    void LoadDefaults();

    TColor FBackgroundColor = clBtnFace;
    TColor FValueColor = clBtnFace;
    TQorFont FDisplayFont;
};

enum TQorDayOfWeek : std::uint8_t {
    dowUnknown,
    dowSunday,
    dowMonday,
    dowTuesday,
    dowWednesday,
    dowThursday,
    dowFriday,
    dowSaturday
};
using TQorDOWSet = TSet<TQorDayOfWeek, dowSaturday + 1>;

// Calendar controls. DisplayFont follows the same rules as the calculator dialogs' one.
struct QOR_EXPORT TQorCalendarFields {
    TColor FBackgroundColor = clBtnFace;
    TColor FWeekEndColor = clInfoBk;
    TColor FWeekNoColor = 0xFFFFF0;
    TColor FDayColor = clWindow;
    TColor FLineColor = clWindowFrame;
    TColor FHighlightLineColor = clHighlight;
    TColor FOtherMonthFontColor = clInactiveCaption;
    TColor FFontColor = clWindowText;
    TColor FSelectedCellColor = clHighlight;
    TColor FSelectedFontColor = clHighlightText;
    bool FDblClickSelect = true;
    TQorDOWSet FWeekEndDays = {dowSunday, dowSaturday};
    bool FHideWeekNos = false;
    bool FHideFastDatesBtn = false;
    bool FISOMode = false;
    friend bool operator==(const TQorCalendarFields&, const TQorCalendarFields&) = default;
};

class QOR_EXPORT TQorCalendarSection : public TQorBaseSection, private TQorCalendarFields {
public:
    TQorCalendarSection();

    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor V) { SetProperty(FBackgroundColor, V); }
    TColor WeekEndColor() const { return FWeekEndColor; }
    void SetWeekEndColor(TColor V) { SetProperty(FWeekEndColor, V); }
    TColor WeekNoColor() const { return FWeekNoColor; }
    void SetWeekNoColor(TColor V) { SetProperty(FWeekNoColor, V); }
    TColor DayColor() const { return FDayColor; }
    void SetDayColor(TColor V) { SetProperty(FDayColor, V); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor V) { SetProperty(FLineColor, V); }
    TColor HighlightLineColor() const { return FHighlightLineColor; }
    void SetHighlightLineColor(TColor V) { SetProperty(FHighlightLineColor, V); }
    TColor OtherMonthFontColor() const { return FOtherMonthFontColor; }
    void SetOtherMonthFontColor(TColor V) { SetProperty(FOtherMonthFontColor, V); }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor V) { SetProperty(FFontColor, V); }
    TColor SelectedCellColor() const { return FSelectedCellColor; }
    void SetSelectedCellColor(TColor V) { SetProperty(FSelectedCellColor, V); }
    TColor SelectedFontColor() const { return FSelectedFontColor; }
    void SetSelectedFontColor(TColor V) { SetProperty(FSelectedFontColor, V); }
    TQorFont* DisplayFont() { return &FDisplayFont; }
    const TQorFont* DisplayFont() const { return &FDisplayFont; }
    void SetDisplayFont(const QFont& V);
    bool DblClickSelect() const { return FDblClickSelect; }
    virtual void SetDblClickSelect(bool V) { SetProperty(FDblClickSelect, V); }
    TQorDOWSet WeekEndDays() const { return FWeekEndDays; }
    virtual void SetWeekEndDays(TQorDOWSet V) { SetProperty(FWeekEndDays, V); }
    bool HideWeekNos() const { return FHideWeekNos; }
    virtual void SetHideWeekNos(bool V) { SetProperty(FHideWeekNos, V); }
    bool HideFastDatesBtn() const { return FHideFastDatesBtn; }
    virtual void SetHideFastDatesBtn(bool V) { SetProperty(FHideFastDatesBtn, V); }
    bool ISOMode() const { return FISOMode; }
    virtual void SetISOMode(bool V) { SetProperty(FISOMode, V); }

    bool GetAllDefaults() const override;
    void Reset() override;

private:
    void LoadDefaults();

    TQorFont FDisplayFont;
};

class QOR_EXPORT TQorUICtrl : public TQorBaseComponent {
public:
    explicit TQorUICtrl(TComponent* AOwner);
    ~TQorUICtrl() override;

    // Starts as DefaultLanguage. A change notifies registrants, then raises OnLanguageChange with
    // the component's own language by reference; silent while loading or inside the bracket.
    virtual TQorLanguage Language() const;
    virtual void SetLanguage(TQorLanguage Value);

    TQorInputSection* InputSettings() const { return FInputSettings.get(); }
    TQorColorSection* ColorSettings() const { return FColorSettings.get(); }
    TQorColorListSection* ColorListSettings() const { return FColorListSettings.get(); }
    TQorFontListSection* FontListSettings() const { return FFontListSettings.get(); }
    TQorDrawSection* DrawSettings() const { return FDrawSettings.get(); }
    TQorCalcDlgSection* CalcDlgSettings() const { return FCalcDlgSettings.get(); }
    TQorCalendarSection* CalendarSettings() const { return FCalendarSettings.get(); }

    // Opens the update bracket; a second call changes nothing (no nesting count).
    void BeginUpdate() { FInUpdate = true; }
    // Closes the bracket and notifies the registrants once; raises no event.
    void EndUpdate();
    // The inherited step, then one notification of the registrants.
    void Loaded() override;

    const TQorLanguageChangeEvent& OnLanguageChange() const { return FOnLanguageChange; }
    void SetOnLanguageChange(TQorLanguageChangeEvent V) { FOnLanguageChange = std::move(V); }
    const TNotifyEvent& OnInputSettingsChange() const { return FOnInputSettingsChange; }
    void SetOnInputSettingsChange(TNotifyEvent V) { FOnInputSettingsChange = std::move(V); }
    const TNotifyEvent& OnColorSettingsChange() const { return FOnColorSettingsChange; }
    void SetOnColorSettingsChange(TNotifyEvent V) { FOnColorSettingsChange = std::move(V); }
    const TNotifyEvent& OnDrawSettingsChange() const { return FOnDrawSettingsChange; }
    void SetOnDrawSettingsChange(TNotifyEvent V) { FOnDrawSettingsChange = std::move(V); }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent V) { FOnChange = std::move(V); }

protected:
    // The change handlers of the sections.
    virtual void InputSettingsChange(TObject* Sender);
    virtual void ColorSettingsChange(TObject* Sender);
    virtual void ColorListSettingsChange(TObject* Sender);
    virtual void FontListSettingsChange(TObject* Sender);
    virtual void DrawSettingsChange(TObject* Sender);
    virtual void CalcDlgSettingsChange(TObject* Sender);
    virtual void CalendarSettingsChange(TObject* Sender);

private:
    bool Silent() const;
    // Notifies the registrants, then raises SectionEvent (when given) and OnChange.
    void Report(const TNotifyEvent* SectionEvent);
    void RaiseEvents(const TNotifyEvent* SectionEvent);

    TQorLanguage FLanguage;
    bool FInUpdate = false;
    std::unique_ptr<TQorInputSection> FInputSettings;
    std::unique_ptr<TQorColorSection> FColorSettings;
    std::unique_ptr<TQorColorListSection> FColorListSettings;
    std::unique_ptr<TQorFontListSection> FFontListSettings;
    std::unique_ptr<TQorDrawSection> FDrawSettings;
    std::unique_ptr<TQorCalcDlgSection> FCalcDlgSettings;
    std::unique_ptr<TQorCalendarSection> FCalendarSettings;
    TQorLanguageChangeEvent FOnLanguageChange;
    TNotifyEvent FOnInputSettingsChange;
    TNotifyEvent FOnColorSettingsChange;
    TNotifyEvent FOnDrawSettingsChange;
    TNotifyEvent FOnChange;
};
