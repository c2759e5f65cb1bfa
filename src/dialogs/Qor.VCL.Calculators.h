// The calculator component: what a program places to use the calculator.
//
// It owns an engine that keeps the calculator's lasting state between dialog runs (value, memory,
// decimal places, angle mode, options). Execute opens the dialog that CalculatorType names,
// modally, on a copy of that state; when the user leaves it with exit-and-transfer, the dialog's
// value, memory, decimal places and angle mode become the component's. The component saves and
// restores eleven settings through a linked storage component, hands a linked formatter and UI
// settings on to the dialog, and forwards evaluation, variables and the engine's events to
// programs that use it without a dialog.
//
// Links to the formatter, UI settings and storage components do not own them: the component
// registers for their change notices and their removal notice and drops the link when one goes.
#pragma once

#include <Qor.Calculator.Engine.h>
#include <Qor.Classes.h>
#include <Qor.Export.h>
#include <Qor.Globals.h>
#include <Qor.Platform.Types.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TQorCalcForm;
class TQorSciCalcForm;
class TQorFormatter;
class TQorStoreCtrl;
class TQorUICtrl;

enum TQorCalculatorType : std::uint8_t { ctCustom, ctStandard, ctScientific };

// Where a window is placed when it opens; storage holds the ordinal.
enum TPosition : std::uint8_t {
    poDesigned,        // the coordinates the window was given
    poDefault,         // left to the window manager
    poDefaultPosOnly,  // idem
    poDefaultSizeOnly, // idem
    poScreenCenter,    // centred on the screen the window is on
    poDesktopCenter,   // centred on the whole desktop
    poMainFormCenter,  // centred on the active window, else on the screen
    poOwnerFormCenter, // idem
};

// Events of the component, raised with the component as Sender.
using TQorCalcFormEvent = std::function<void(TObject* Sender, TQorCalcForm*& CalcForm)>;
using TQorSciCalcFormEvent = std::function<void(TObject* Sender, TQorSciCalcForm*& CalcForm)>;
using TQorCalcExecuteEvent = std::function<void(TObject* Sender, bool& Result)>;
using TQorCalcExecutePosEvent =
    std::function<void(TObject* Sender, std::int32_t LeftPos, std::int32_t TopPos, bool& Result)>;
using TQorIntegerEvent = std::function<void(TObject* Sender, std::int32_t& Value)>;

// The family name of the value and memory displays unless a program says otherwise.
inline constexpr char16_t QorDefaultDisplayFont[] = u"Arial";

class QOR_EXPORT TQorCalculator : public TQorBaseComponent {
public:
    // The engine starts with 4 decimals, radians, precedence and prefix functions on, value and
    // memory 0; Title and ExitHint are the engine's "Calculator" and "Exit and Transfer Result"
    // texts; the standard dialog, centred on the screen, storing under "Defaults".
    explicit TQorCalculator(TComponent* AOwner);
    ~TQorCalculator() override;

    // ---- Dialogs ----

    // Shows the dialog of CalculatorType and waits until it closes; true when the user left it
    // with exit-and-transfer, and only then are value, memory, decimal places and angle mode
    // taken over. ctCustom shows nothing and answers what OnExecute (or, inside ExecutePos,
    // OnExecutePos) sets, else false. An ordinal above ctScientific shows the standard dialog.
    // The dialog is freed also when a step raises; the error then reaches the caller.
    bool Execute();
    // As Execute, with the dialog's top-left corner at the given screen coordinates.
    bool ExecutePos(std::int32_t LeftPos, std::int32_t TopPos);
    // Outer size of the dialog for a caller that places it as a pop-up: 196 by 272 for the
    // standard, 226 by 273 for the scientific one, unless OnPopupWidth or OnPopupHeight says
    // otherwise.
    std::int32_t GetPopupHeight();
    std::int32_t GetPopupWidth();

    // ---- Evaluation ----

    // Evaluates Expression with the engine's EvaluateStr; the result stays in the engine (Value,
    // ValueDisplayed).
    void Evaluate();
    Extended SimpleEvaluateStr(const QString& S) { return FCalcEngine->SimpleEvaluateStr(S); }
    Extended EvaluateStr(const QString& S) { return FCalcEngine->EvaluateStr(S); }
    // The expression variables var0 ... var9 of the engine; other indexes read 0 and are ignored.
    virtual Extended GetVariable(std::int32_t Index);
    virtual void SetVariable(std::int32_t Index, Extended Value);
    Extended Variable(std::int32_t Index) { return GetVariable(Index); }

    // ---- Storage ----

    // Read and write the keys "Radians", "Decimal Places", "Use Memory", "Memory", "Prefix
    // Functions", "Precedence", "Position", "Stay On Top", "Operator Same Line", "Binary Percent"
    // and "Display Font" in the section StoreSection of StoreCtrl. Nothing happens without a
    // storage component or with storage type stNone. An absent or unreadable value keeps the
    // current setting ("Radians" defaults to true); "Decimal Places" and "Position" keep the low
    // eight bits of the number read (260 gives 4); with "Use Memory" false the memory becomes 0
    // and "Memory" is not read. The storage component's sections are put back and its storage
    // closed also when a read or write raises; the error then reaches the caller.
    virtual void LoadFromStore();
    virtual void SaveToStore();

    // ---- Properties ----

    virtual TQorLanguage Language() const { return FCalcEngine->Language(); }
    virtual void SetLanguage(TQorLanguage Value) { FCalcEngine->SetLanguage(Value); }

    TQorFormatter* Formatter() const { return FFormatter; }
    // Also links the formatter's float formatter to the engine, or unlinks it with null.
    virtual void SetFormatter(TQorFormatter* Value);
    TQorUICtrl* UICtrl() const { return FUICtrl; }
    virtual void SetUICtrl(TQorUICtrl* Value);
    TQorStoreCtrl* StoreCtrl() const { return FStoreCtrl; }
    virtual void SetStoreCtrl(TQorStoreCtrl* Value);

    const QString& StoreSection() const { return FStoreSection; }
    void SetStoreSection(const QString& Value) { FStoreSection = Value; }
    bool LoadMemoryAtStart() const { return FUseMemory; }
    void SetLoadMemoryAtStart(bool Value) { FUseMemory = Value; }
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool Value) { FStoreValue = Value; }
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& Value) { FExpression = Value; }

    virtual bool Precedence() const { return FCalcEngine->Precedence(); }
    virtual void SetPrecedence(bool Value) { FCalcEngine->SetPrecedence(Value); }
    virtual bool PrefixFunctions() const { return FCalcEngine->PrefixFunctions(); }
    virtual void SetPrefixFunctions(bool Value) { FCalcEngine->SetPrefixFunctions(Value); }
    virtual std::uint8_t DecimalPlaces() const { return FCalcEngine->DecimalPlaces(); }
    virtual void SetDecimalPlaces(std::uint8_t Value) { FCalcEngine->SetDecimalPlaces(Value); }
    virtual bool OperatorSameLine() const { return FCalcEngine->OperatorSameLine(); }
    virtual void SetOperatorSameLine(bool Value) { FCalcEngine->SetOperatorSameLine(Value); }
    virtual bool BinaryPercent() const { return FCalcEngine->BinaryPercent(); }
    virtual void SetBinaryPercent(bool Value) { FCalcEngine->SetBinaryPercent(Value); }
    virtual bool IgnoreError() const { return FCalcEngine->IgnoreError(); }
    virtual void SetIgnoreError(bool Value) { FCalcEngine->SetIgnoreError(Value); }
    // True exactly in radians; writing false selects degrees.
    virtual bool Radians() const;
    virtual void SetRadians(bool Value);

    bool ReadOnlyDecimalPlaces() const { return FReadOnlyDecimalPlaces; }
    void SetReadOnlyDecimalPlaces(bool Value) { FReadOnlyDecimalPlaces = Value; }
    // The standard dialog hides its thirteen function keys.
    bool Mimo() const { return FMimo; }
    void SetMimo(bool Value) { FMimo = Value; }
    const QString& DisplayFont() const { return FDisplayFont; }
    void SetDisplayFont(const QString& Value) { FDisplayFont = Value; }
    TQorCalculatorType CalculatorType() const { return FCalculatorType; }
    void SetCalculatorType(TQorCalculatorType Value) { FCalculatorType = Value; }

    // The engine's AsFloat; writing enters the value as with InputValue.
    Extended Value() const { return FCalcEngine->AsFloat(); }
    void SetValue(Extended Value) { FCalcEngine->InputValue(Value); }
    Extended AsFloat() const { return FCalcEngine->AsFloat(); }
    void SetAsFloat(Extended Value) { FCalcEngine->InputValue(Value); }
    Extended Memory() const { return FCalcEngine->Memory(); }
    void SetMemory(Extended Value) { FCalcEngine->SetMemory(Value); }

    // Caption and exit hint of the dialog. A dialog whose language differs from the library's
    // default shows that language's texts instead.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    const QString& ExitHint() const { return FExitHint; }
    void SetExitHint(const QString& Value) { FExitHint = Value; }
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    // Only storage sets it.
    bool StayOnTop() const { return FStayOnTop; }

    QString ValueDisplayed() const { return FCalcEngine->GetDisplayStr(); }
    // The engine's last error text in the most recent dialog run, kept also when it was
    // cancelled.
    const QString& LastError() const { return FLastError; }
    virtual TQorCalcEngine* CalcEngine() const { return FCalcEngine.get(); }

    // ---- Events ----
    // The engine's events live in the engine and are raised with the engine as Sender.

    virtual const TQorLanguageChangeEvent& OnLanguageChange() const
    {
        return FCalcEngine->OnLanguageChange();
    }
    virtual void SetOnLanguageChange(TQorLanguageChangeEvent Value)
    {
        FCalcEngine->SetOnLanguageChange(std::move(Value));
    }
    virtual const TNotifyEvent& OnError() const { return FCalcEngine->OnError(); }
    virtual void SetOnError(TNotifyEvent Value) { FCalcEngine->SetOnError(std::move(Value)); }
    virtual const TNotifyEvent& OnHistoryChange() const { return FCalcEngine->OnHistoryChange(); }
    virtual void SetOnHistoryChange(TNotifyEvent Value)
    {
        FCalcEngine->SetOnHistoryChange(std::move(Value));
    }
    virtual const TNotifyEvent& OnDisplayChange() const { return FCalcEngine->OnDisplayChange(); }
    virtual void SetOnDisplayChange(TNotifyEvent Value)
    {
        FCalcEngine->SetOnDisplayChange(std::move(Value));
    }
    virtual const TNotifyEvent& OnMemoryChange() const { return FCalcEngine->OnMemoryChange(); }
    virtual void SetOnMemoryChange(TNotifyEvent Value)
    {
        FCalcEngine->SetOnMemoryChange(std::move(Value));
    }
    virtual const TNotifyEvent& OnDecimalPlacesChange() const
    {
        return FCalcEngine->OnDecimalPlacesChange();
    }
    virtual void SetOnDecimalPlacesChange(TNotifyEvent Value)
    {
        FCalcEngine->SetOnDecimalPlacesChange(std::move(Value));
    }
    virtual const TNotifyEvent& OnAngleModeChange() const
    {
        return FCalcEngine->OnAngleModeChange();
    }
    virtual void SetOnAngleModeChange(TNotifyEvent Value)
    {
        FCalcEngine->SetOnAngleModeChange(std::move(Value));
    }

    // Called with the dialog after it is loaded and before it shows; a handler may put another
    // dialog in its place, which the component then shows and frees.
    const TQorCalcFormEvent& OnStartCalculator() const { return FOnStartCalculator; }
    void SetOnStartCalculator(TQorCalcFormEvent Value) { FOnStartCalculator = std::move(Value); }
    const TQorSciCalcFormEvent& OnStartSciCalculator() const { return FOnStartSciCalculator; }
    void SetOnStartSciCalculator(TQorSciCalcFormEvent Value)
    {
        FOnStartSciCalculator = std::move(Value);
    }
    // The answer of Execute and ExecutePos for ctCustom.
    const TQorCalcExecuteEvent& OnExecute() const { return FOnExecute; }
    void SetOnExecute(TQorCalcExecuteEvent Value) { FOnExecute = std::move(Value); }
    const TQorCalcExecutePosEvent& OnExecutePos() const { return FOnExecutePos; }
    void SetOnExecutePos(TQorCalcExecutePosEvent Value) { FOnExecutePos = std::move(Value); }
    const TQorIntegerEvent& OnPopupHeight() const { return FOnPopUpHeight; }
    void SetOnPopupHeight(TQorIntegerEvent Value) { FOnPopUpHeight = std::move(Value); }
    const TQorIntegerEvent& OnPopupWidth() const { return FOnPopUpWidth; }
    void SetOnPopupWidth(TQorIntegerEvent Value) { FOnPopUpWidth = std::move(Value); }

protected:
    // Drops the link to a linked component that is being destroyed.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool ExecuteStandard();
    bool ExecuteScientific();
    // The steps both dialogs share, on a dialog of either kind.
    template <typename TForm, typename TStartEvent> bool ExecuteDialog(const TStartEvent& OnStart);
    // Runs Work on StoreCtrl in the section StoreSection, then closes the storage and puts its
    // sections back, also when Work raises.
    template <typename F> void InStoreSection(F&& Work);

    TQorUICtrl* FUICtrl = nullptr;
    TQorFormatter* FFormatter = nullptr;
    TQorStoreCtrl* FStoreCtrl = nullptr;
    QString FStoreSection;
    std::unique_ptr<TQorCalcEngine> FCalcEngine;
    QString FLastError;
    bool FUseMemory = true;
    QString FExpression;
    QString FTitle;
    QString FDisplayFont;
    bool FMimo = false;
    std::int32_t FLeftPos = 0;
    std::int32_t FTopPos = 0;
    bool FUsePos = false;
    bool FReadOnlyDecimalPlaces = false;
    bool FStayOnTop = false;
    QString FExitHint;
    TPosition FPosition = poScreenCenter;
    bool FStoreValue = true;
    TQorCalculatorType FCalculatorType = ctStandard;
    TQorCalcFormEvent FOnStartCalculator;
    TQorSciCalcFormEvent FOnStartSciCalculator;
    TQorCalcExecuteEvent FOnExecute;
    TQorCalcExecutePosEvent FOnExecutePos;
    TQorIntegerEvent FOnPopUpHeight;
    TQorIntegerEvent FOnPopUpWidth;
};
