// What the standard and the scientific calculator dialog have in common: the keypad panel with its
// 44 keys, the two displays, the decimal-places spinner, the dialog's own engine and the handlers
// that translate clicks and keys into engine operations. The dialog computes nothing itself: every
// key calls exactly one engine operation, and the engine's change events drive the displays.
//
// The two dialogs add their own layout (RedrawCalc) and, for the scientific one, three keys.
#pragma once

#include "Qor.Export.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Controls.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.SpinEdits.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QAbstractButton;
class QKeyEvent;
class QFrame;
class TQorCalcEngine;
class Exception;
enum TQorLanguage : std::uint8_t;

class QOR_EXPORT TQorCustomCalcForm : public QDialog {
    Q_OBJECT

public:
    ~TQorCustomCalcForm() override;

    // The keypad panel: fills the client area and is the parent of every other control.
    QFrame* CalcPanel = nullptr;

    TQorSpeedButton* ZeroBtn = nullptr;
    TQorSpeedButton* PointBtn = nullptr;
    TQorSpeedButton* ChangeSignBtn = nullptr;
    TQorSpeedButton* OneBtn = nullptr;
    TQorSpeedButton* TwoBtn = nullptr;
    TQorSpeedButton* ThreeBtn = nullptr;
    TQorSpeedButton* FourBtn = nullptr;
    TQorSpeedButton* FiveBtn = nullptr;
    TQorSpeedButton* SixBtn = nullptr;
    TQorSpeedButton* SevenBtn = nullptr;
    TQorSpeedButton* EightBtn = nullptr;
    TQorSpeedButton* NineBtn = nullptr;
    TQorSpeedButton* EqualsBtn = nullptr;
    TQorSpeedButton* SubtractBtn = nullptr;
    TQorSpeedButton* AddBtn = nullptr;
    TQorSpeedButton* DivideBtn = nullptr;
    TQorSpeedButton* MultiplyBtn = nullptr;
    TQorSpeedButton* LeftBracketBtn = nullptr;
    TQorSpeedButton* RightBracketBtn = nullptr;
    TQorSpeedButton* AllClearBtn = nullptr;
    TQorSpeedButton* ClearBtn = nullptr;
    TQorSpeedButton* MemoryClearBtn = nullptr;
    TQorSpeedButton* MemoryAddBtn = nullptr;
    TQorSpeedButton* MemorySubtractBtn = nullptr;
    TQorSpeedButton* MemoryRecallBtn = nullptr;
    TQorSpeedButton* PowerBtn = nullptr;
    TQorSpeedButton* PiBtn = nullptr;
    TQorSpeedButton* EBtn = nullptr;
    TQorSpeedButton* SquareBtn = nullptr;
    TQorSpeedButton* SqRootBtn = nullptr;
    TQorSpeedButton* InvertBtn = nullptr;
    TQorSpeedButton* LogBtn = nullptr;
    TQorSpeedButton* LNBtn = nullptr;
    TQorSpeedButton* ExitBtn = nullptr;
    TQorSpeedButton* CopyBtn = nullptr;
    TQorSpeedButton* PasteBtn = nullptr;
    TQorSpeedButton* SinBtn = nullptr;
    TQorSpeedButton* CosBtn = nullptr;
    TQorSpeedButton* TanBtn = nullptr;
    TQorSpeedButton* InvBtn = nullptr;
    TQorSpeedButton* CancelBtn = nullptr;
    TQorSpeedButton* BackSpaceBtn = nullptr;
    TQorSpeedButton* RadBtn = nullptr;
    TQorSpeedButton* PercentBtn = nullptr;

    // The engine's display text and memory text; their caption is the label's text.
    TQorCalcDisplay* ValueDisplay = nullptr;
    TQorCalcDisplay* MemoryDisplay = nullptr;
    // Number of decimal places, 0 to 100.
    TQorSpinEdit* DPSpin = nullptr;

    // The dialog's own engine: created with the dialog, freed with it.
    TQorCalcEngine* CalcEngine = nullptr;
    // True once the dialog was left through the cancel key; False after construction and after
    // any other way out (exit key, bare panel, close box, Ctrl+X).
    bool Cancelled = false;

    // Writes every caption and hint that has a text of the calculator table, in the engine's
    // language; also the accessible names and descriptions that follow from them.
    virtual void UpdateLanguage();
    // Keeps the window above all others (True) or not; applied at once while it is shown,
    // without moving, resizing or activating it.
    void StayOnTop(bool Value);
    // Lays the keys out and sizes the window.
    virtual void RedrawCalc() = 0;

    // Click handlers: each calls exactly its engine operation.
    void ZeroBtnClick();
    void PointBtnClick();
    void ChangeSignBtnClick();
    void OneBtnClick();
    void TwoBtnClick();
    void ThreeBtnClick();
    void FourBtnClick();
    void FiveBtnClick();
    void SixBtnClick();
    void SevenBtnClick();
    void EightBtnClick();
    void NineBtnClick();
    void EqualsBtnClick();
    void SubtractBtnClick();
    void AddBtnClick();
    void DivideBtnClick();
    void MultiplyBtnClick();
    void LeftBracketBtnClick();
    void RightBracketBtnClick();
    void AllClearBtnClick();
    void ClearBtnClick();
    void MemoryClearBtnClick();
    void MemoryAddBtnClick();
    void MemorySubtractBtnClick();
    void MemoryRecallBtnClick();
    void PowerBtnClick();
    void PiBtnClick();
    void EBtnClick();
    void SquareBtnClick();
    void SqRootBtnClick();
    void InvertBtnClick();
    void LogBtnClick();
    void LNBtnClick();
    // Cancelled := False, then closes the dialog.
    void ExitBtnClick();
    // Puts the value display's text, exactly as shown, on the clipboard as plain text.
    void CopyBtnClick();
    // Hands the clipboard's plain text to the engine's InputString; nothing without text.
    void PasteBtnClick();
    void SinBtnClick();
    void CosBtnClick();
    void TanBtnClick();
    void InvBtnClick();
    // Cancelled := True, then closes the dialog.
    void CancelBtnClick();
    void BackSpaceBtnClick();
    // ToggleAngleMode, then the key shows the new mode's abbreviation.
    void RadBtnClick();
    void PercentBtnClick();

    // The decimal-places spinner's text changed: the engine takes the new number and both
    // displays show it at once. Nothing without an engine.
    void DPSpinChange(TObject* Sender);
    // A mouse button went down on a key, a display or the panel: the panel takes the focus, so
    // that the keyboard acts on the calculator again.
    void EqualsBtnMouseDown();

    // The key preview: key codes with modifiers (Key set to 0 consumes the key) and typed
    // characters (never changed).
    // Key is a Qt key code; Sender is the control the key was sent to.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject* Sender, QChar& Key);

    // The help topic number of the window: 40100 (standard) or 40200 (scientific).
    int HelpContext() const { return FHelpContext; }

protected:
    // DialogFont, where given, is the window's own font; it is set before any control exists,
    // so that the controls take it when they are made rather than each again afterwards.
    explicit TQorCustomCalcForm(QWidget* Parent,
                                const std::optional<QFont>& DialogFont = std::nullopt);

    // The set-up that needs the derived dialog complete: the engine, its handlers, the decimal
    // separator key, the spinner, RedrawCalc and UpdateLanguage. Called by the derived
    // constructors once their own keys exist.
    void FormCreate();
    // Unhooks and frees the engine.
    void FormDestroy();
    // Applies StayOnTop when the window is shown.
    void FormShow();

    // The engine's change events.
    void EngineDisplayChanged(TObject* Sender);
    void EngineMemoryChanged(TObject* Sender);
    void EngineDecimalPlacesChanged(TObject* Sender);
    void EngineLanguageChanged(TObject* Sender, TQorLanguage& Language);

    // Moves the window into or out of the topmost band while it is shown.
    void ApplyStayOnTop();

    // A new key on CalcPanel with its object name, caption or picture, the design hint as tool
    // tip and the design size; a click runs Click under the dialog's error guard.
    TQorSpeedButton* NewKey(TQorCalcControl Which, std::function<void()> Click);
    // The widget of a control, or null where this dialog has none (the window is the dialog).
    virtual QWidget* Control(TQorCalcControl Which) const;
    // Whether this is the scientific dialog, for the keyboard tables.
    virtual bool IsScientific() const = 0;
    // Runs one engine operation; an error that the operation raises to its caller (a memory key
    // whose result overflows) is shown like every other calculation error, since an exception
    // must not leave a Qt slot.
    void Guard(const std::function<void()>& Operation);
    void ShowEngineError(const Exception& E);
    // A click on the bare panel, outside every key, display and the spinner.
    virtual void BarePanelClicked() {}

    // A caption wider than its key (a long translation in a large dialog font) is drawn in a
    // smaller font instead of being cut; any other key keeps the dialog's font.
    void FitCaption(QAbstractButton* Key);
    void FitCaptions();
    // FitCaption where the caption, the panel's font or the key's width changed since the key
    // was last fitted, or its font was changed from outside; measuring text at every paint
    // would cost more than the paint.
    void RefitCaption(QAbstractButton* Key);
    // Accessible names where no caption gives one: a picture key and the spinner are named by
    // their hint.
    void SyncAccessibleName(QWidget* Control);

    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    bool FStayOnTop = false;
    int FHelpContext = 40100;

private:
    // Installs the key preview on W and every widget below it.
    void WatchChildren(QWidget* W);
    // The key preview of one key press at its first receiver: the dialog's rules, then the
    // control's own handling; true when the event is done with.
    bool PreviewKey(QWidget* Receiver, QKeyEvent* Event);
    bool IsKeyOrDisplay(const QObject* Object) const;
    // Clicks a key the way the mouse does, also when it is hidden.
    void ClickKey(TQorCalcControl Which);
    // What each key's caption was last fitted for, and the font it was given.
    struct TFittedCaption {
        QString Text;
        QFont PanelFont;
        int Width = 0;
        QFont KeyFont;
    };
    QHash<const QObject*, TFittedCaption> FFitted;
    bool FPanelPressed = false;
    // Set while a previewed key is handed on to its control, whose own propagation to the
    // parents then passes the preview.
    bool FForwarding = false;
};
