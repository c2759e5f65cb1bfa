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

#include <QLineEdit>
#include <QVariant>

class TQorFormatter;
class TQorUICtrl;

// The input settings an edit works with: those of the linked UI settings component while its
// InputSettings section is active, else these defaults.
struct TQorEditInputOptions {
    bool AllowKbdNull = true;
    bool AllowThousandsSeparators = true;
    bool EnterAsTab = false;
    bool EnterDoesExit = false;
    bool EscAsUndo = false;
    bool ArrowsAsTab = false;
    bool AutoThousands = false;
    bool NumPadDecimal = true;
    bool NegativeToggle = false;
};

class QOR_EXPORT TQorBaseEdit : public TQorVisualControl<QLineEdit>, public TComponent {
    Q_OBJECT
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

    // The input settings in force.
    TQorEditInputOptions InputOptions() const;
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
