// TQorBaseEdit: the single-line edit that the library's value edits share.
//
// The edit splits the text it shows from the value it holds: DisplayText shows the value
// (ValueToText fills FStrValue), UpdateValue takes the typed text back (TextToValue reads
// FStrValue). A null edit holds no value and shows the linked formatter's null text, or
// "<empty>". Colours come from a linked UI settings component while its colour settings are
// active, keyboard conveniences from its input settings; both links are dropped when the linked
// component goes away.
#pragma once

#include "Qor.Export.h"
#include "Qor.VCL.Controls.h"
#include "Qor.VCL.Globals.h"
#include "Qor.VCL.UICtrls.h"

#include <QLineEdit>
#include <QVariant>

class TQorFormatter;

// Compiled once, in the library, which exports its members: a program's calls into them must find
// them there.
extern template class QOR_EXPORT TQorVisualControl<QLineEdit>;

// In a form designer: the published properties below are Qt properties of the same names (set
// Text, ReadOnly and Hint rather than Qt's text, readOnly and toolTip, which bypass the edit's
// value, colours and accessible description). Color is the library's TColor (0x00BBGGRR,
// or 0xFF000000 plus the index of a system colour, clWindow = 0xFF000005): Qt's colour editor
// has no system colours, so a form holds the number. Formatter and UICtrl link non-visual
// components, which Qt's form tools cannot express: they are set in code.
//
// Signals beside the events, each emitted right after its handler, also when none is assigned:
//   OnChange ↔ Changed()                 OnClick ↔ Clicked()
//   OnNullChange ↔ NullChanged(bool)     OnReadOnlyChange ↔ ReadOnlyChanged(bool)
//   OnEnabledChange ↔ EnabledChanged(bool)
//   OnSignChange ↔ SignChanged(int) (numeric descendants: the new sign, -1, 0 or 1)
class QOR_EXPORT TQorBaseEdit : public TQorVisualControl<QLineEdit>, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY Changed)
    Q_PROPERTY(QString AsString READ AsString WRITE SetAsString NOTIFY Changed STORED false)
    Q_PROPERTY(QVariant AsVariant READ AsVariant WRITE SetAsVariant NOTIFY Changed
                   DESIGNABLE false STORED false)
    Q_PROPERTY(bool StoreValue READ StoreValue WRITE SetStoreValue)
    Q_PROPERTY(bool Null READ Null WRITE SetNull NOTIFY NullChanged)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly NOTIFY ReadOnlyChanged)
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(uint ColorShowing READ ColorShowing STORED false)
    Q_PROPERTY(bool AllowAllChars READ AllowAllChars WRITE SetAllowAllChars)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    // Derived from the geometry, which a form stores already.
    Q_PROPERTY(int Right READ Right WRITE SetRight DESIGNABLE false STORED false)
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom DESIGNABLE false STORED false)
    Q_PROPERTY(QString Version READ Version CONSTANT STORED false)
public:
    explicit TQorBaseEdit(QWidget* parent = nullptr);
    ~TQorBaseEdit() override;

    // Links, not owned. Linking registers for change notices and the removal notice.
    TQorFormatter* Formatter() const { return FFormatter; }
    virtual void SetFormatter(TQorFormatter* Value);
    TQorUICtrl* UICtrl() const { return FUICtrl; }
    virtual void SetUICtrl(TQorUICtrl* Value);

    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool Value) { FStoreValue = Value; }
    // Whether the value is written with the control's configuration.
    virtual bool IsValueStored() const { return FStoreValue; }

    // The null state: no value at all. Entering it redisplays and raises OnNullChange.
    bool Null() const { return FNull; }
    virtual void SetNull(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    virtual void SetReadOnly(bool Value);
    // The colour shown while no active colour settings apply. Default clWindow.
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    // The background colour currently shown.
    virtual TColor ColorShowing() const { return FColorShowing; }
    bool AllowAllChars() const { return FAllowAllChars; }
    virtual void SetAllowAllChars(bool Value);

    // The text of the value; empty while null. Writing leaves the null state.
    virtual QString Text() const;
    virtual void SetText(const QString& Value);
    QString AsString() const { return Text(); }
    void SetAsString(const QString& Value) { SetText(Value); }
    // Null while null, else the value (the text in the base class).
    virtual QVariant AsVariant() const;
    virtual void SetAsVariant(const QVariant& Value);

    // The hint is the tool tip.
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& Value);
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment Value) { setAlignment(Value); }

    // Shows the value (or the null text).
    virtual void DisplayText();
    // Takes the text on the screen as the value (nothing while null).
    virtual void UpdateValue();
    // Enters the null state with an empty text.
    virtual void Clear();
    // True when the text is empty or the edit is null.
    bool IsClear() const { return FNull || text().isEmpty(); }

    virtual void RefreshColors();
    // Stores the sign of the value; a change refreshes the colours and raises OnSignChange.
    virtual void ApplySign(int Value);
    // Every typed character passes here first; a null character is consumed.
    virtual void FilterKeyChar(QChar& Key);
    virtual bool AcceptsChar(QChar Key) const;
    virtual void ValueToText() {}
    virtual void TextToValue() {}

    // Raised on every change of the text, after UpdateValue.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
    const TNotifyEvent& OnNullChange() const { return FOnNullChange; }
    void SetOnNullChange(TNotifyEvent Value) { FOnNullChange = std::move(Value); }
    const TNotifyEvent& OnReadOnlyChange() const { return FOnReadOnlyChange; }
    void SetOnReadOnlyChange(TNotifyEvent Value) { FOnReadOnlyChange = std::move(Value); }
    const TNotifyEvent& OnEnabledChange() const { return FOnEnabledChange; }
    void SetOnEnabledChange(TNotifyEvent Value) { FOnEnabledChange = std::move(Value); }

    // The input settings in force: those of the linked UI settings component while its input
    // section is active, else the section's defaults.
    TQorInputFields InputOptions() const;
    // The thousands separator typed numbers may hold: the formatter's while its format settings
    // are active, else the process-wide one.
    QChar ThousandSeparator() const;
    QChar DecimalSeparator() const;

    // Clipboard operations that honour the read-only and null states.
    virtual void PasteFromClipboard();
    virtual void CutToClipboard();

    // A change of the linked formatter redisplays the value, one of the UI settings refreshes the
    // colours; a freed one is dropped.
    void NotifierFreed(TQorBaseComponent* Sender) override;
    void NotifierChanged(TQorBaseComponent* Sender) override;

Q_SIGNALS:
    void Changed();
    void Clicked();
    void NullChanged(bool Null);
    void ReadOnlyChanged(bool ReadOnly);
    void EnabledChanged(bool Enabled);
    void SignChanged(int Sign);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Whether paste and cut may change the text; descendants may block them.
    virtual bool CanPasteOrCut() const { return !FReadOnly; }
    // Key-down handling before the character is typed; set Consumed to swallow the key.
    virtual void KeyDown(QKeyEvent* Event, bool& Consumed);
    virtual void KeyUp(QKeyEvent* Event);
    virtual void DoEnter();
    virtual void DoExit();
    // Changes the null state without the checks of SetNull.
    void ChangeNull(bool Value, bool Redisplay);
    bool IsLoading() const { return InState(csLoading); }
    bool Numeric() const { return FNumeric; }
    void SetNumeric(bool Value) { FNumeric = Value; }
    int Sign() const { return FSign; }
    const TNotifyEvent& OnSignChangeEvent() const { return FOnSignChange; }
    void SetOnSignChangeEvent(TNotifyEvent Value) { FOnSignChange = std::move(Value); }

    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

    mutable QString FStrValue;

private:
    void TextChanged();
    // Leaves the null state before text from outside is inserted.
    void PrepareInsert();
    void ShowColor(TColor Background);
    void SetPaletteColor(QPalette::ColorRole Role, TColor Value);

    TQorFormatter* FFormatter = nullptr;
    TQorUICtrl* FUICtrl = nullptr;
    bool FNull = false;
    QString FEnterText;
    bool FMouseOver = false;
    bool FReadOnly = false;
    TColor FColor = clWindow;
    TColor FColorShowing = clWindow;
    bool FTextColorSet = false; // the palette's text colour is the edit's own
    bool FAllowAllChars = false;
    bool FStoreValue = true;
    TNotifyEvent FOnNullChange;
    TNotifyEvent FOnReadOnlyChange;
    TNotifyEvent FOnEnabledChange;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnClick;
    bool FNumeric = false;
    int FSign = 0;
    int FPrevSign = 0;
    TNotifyEvent FOnSignChange;
};
