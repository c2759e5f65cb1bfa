// The calculation engine behind the calculator dialogs and the calculator component.
//
// Pipeline: a caller (a dialog's button handler, the component, an expression replay) calls one
// operation per key press. Digits, separators, "E" and signs edit the entry text FValue, the
// number exactly as typed. An operator key reads the entry text (TextToFloat) onto the operand
// stack, applies the pending operators that precedence allows and waits on the operator stack;
// ")" and the result keys apply what is pending. Every step writes the display text (grouped
// through GroupNumberText when the linked float formatter shows thousands) and raises
// OnDisplayChange; callers read GetDisplayStr and, for a number, AsFloat. Values are formatted by
// the linked TQorFloatFormatter, or in fixed notation without one. A paper history records each
// step as a line of text. A value's text is made when it is first read: the style of the moment
// the value arrived (TQorFloatTextStyle) is kept with it, so the text reads as it would have then,
// and an expression replayed key by key formats only what its caller reads.
//
// Errors: calculation errors are exceptions (EMathError and the processor's faults) raised inside
// guarded operations and handled there by HandleError: the engine is cleared, shows the error text
// ("Error!" in English), keeps the message in GetLastError, writes the error line to the history
// and raises OnError. The key then finishes its own remaining steps on the cleared engine. Guarded
// operations never pass an error to their caller; those documented as raising do.
//
// Separators: the engine's decimal and thousand separators are those of the linked formatter's
// settings object, else those of the process-wide FormatSettings, read afresh by each operation.
// The entry text is read and grouped with them (over the process-wide record otherwise).
//
// The engine knows nothing of widgets and uses one thread.
#pragma once

#include "Qor.Classes.h"
#include "Qor.Export.h"
#include "Qor.Formatters.Numeric.h"
#include "Qor.Globals.h"
#include "Qor.Math.Globals.h"
#include "Qor.Platform.Exceptions.h"
#include "Qor.Platform.Types.h"
#include "Qor.Resources.Calculator.h"
#include "Qor.Resources.Math.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TQorFloatFormatter;
struct TFormatSettings;

// A decimal digit, 0 to 9: the argument of InputDigit.
using TQorZeroToNine = std::uint8_t;

class QOR_EXPORT TQorCalcEngine : public TQorBaseClass {
public:
    // Display "0", both stacks and the history empty, 4 decimals, radians, Precedence and
    // PrefixFunctions on, every other option off, MaxDisplayLength 26, Language DefaultLanguage.
    // Raises no event.
    TQorCalcEngine();
    // Unregisters from the linked formatter.
    ~TQorCalcEngine() override;

    // Drops the formatter link when the linked formatter is being destroyed; nothing else.
    void NotifierFreed(TQorBaseClass* Sender) override;

    // ---- Clearing ----

    // Empties both stacks, the last error and the history (no history event), then ClearDisplay.
    // The memory, the variables, a held history text and every setting stay.
    void AllClear();
    // Discards the number being typed and shows "0"; a pending calculation continues.
    void ClearDisplay();

    // ---- Number entry (not guarded) ----

    // Types one digit. A digit right after DoEquals starts a new calculation (both stacks
    // emptied). Leading zeros collapse: 0, 0, 5 shows "0", "0", "5"; after a minus sign the
    // display keeps what was typed ("-00") while the entry reads "-0".
    void InputDigit(TQorZeroToNine Digit);
    // Appends the engine's decimal separator once; an empty entry becomes "0" first. Unlike a
    // digit it does not start a new calculation after DoEquals.
    void InputDecimalSeparator();
    // Appends the engine's thousand separator to a non-empty entry, anywhere and repeatedly.
    void InputThousandsSeparator();
    // Removes the last typed character; removing the only one leaves an empty display text.
    // A result is never touched.
    void InputBackspace();
    // Appends the exponent mark "E" once; a following "+" or "-" key is the exponent's sign.
    void DoExp();
    // Pushes Value, shows it and writes it to the history; the number being typed is discarded
    // and a pending operator takes Value as its right operand. Guarded.
    void InputValue(Extended Value);
    // The same for a value given as text, read with the engine's separators (0 when it is no
    // number: "abc" pushes 0; one beyond the Extended range is a "Floating point overflow"
    // error); writes no history line. Guarded.
    void InputString(const QString& Value);
    // Pushes Value, shows it and writes it to the history. Not guarded.
    virtual void InputConstant(Extended Value);
    void InputPi();
    void InputNaturalConstant();
    void InputGamma();
    void InputGoldenRatio();
    void InputCatalansConstant();
    void InputSpeedOfLight();
    void InputGravity();
    // A value uniform in [0, 1) from a generator seeded from the high-resolution clock.
    void InputRandom();

    // ---- Operators (guarded: they never raise to the caller) ----
    // A "+" or "-" key is the sign of the next number when nothing is typed and the operand
    // stack is empty, or right after a binary operator, "(" or DoExp; otherwise an operator.
    // With Precedence, "^", "@" and binary "%" bind before "*" and "/", which bind before "+"
    // and "-"; equal levels apply left to right (2 ^ 3 ^ 2 = gives 64). A missing operand is
    // EMathError "Invalid Equation" (dropped silently with IgnoreError; always silent for a
    // root); an exact zero divisor is EMathError "Division by Zero" in every mode.

    void DoAdd();
    void DoSubtract();
    void DoMultiply();
    void DoDivide();
    // x to the power y, or with Inv the y-th root of x; both in Extended.
    void DoPower();
    // Binary: a % b = gives (0.01 * a) * b. Otherwise the typed number becomes that percentage
    // of the operand beneath it, leaving the pending operator: 200 + 10 % = gives 220.
    void DoPercent();
    // A minus typed as a sign before "(" becomes a factor -1; any other typed number is dropped.
    void InputLeftBracket();
    // Applies everything back to the nearest "(" and removes it.
    void InputRightBracket();
    // Applies everything pending, closes open brackets and shows the result, the only operand
    // left. After an error the error text stays on the display.
    void DoResult();
    // DoResult, then the lines "=" and the display text.
    void DoEquals();

    // ---- Functions ----
    // With PrefixFunctions a function key waits on the operator stack as its code and is applied
    // to the operand on top when the next operator, ")" or result key comes; the number typed
    // before the key is discarded. Without it the key applies at once to the number being typed,
    // else to the top operand (which stays beneath the result), else to 0 or nothing. Inv and
    // Hyp choose the variant: with Inv, sin is arcsin, log is 10^x, ln is e^x, lg2 is 2^x and
    // sqrt is the square; with Hyp, sin is sinh; with both, arsinh. Guarded.

    void DoSin();
    void DoCos();
    void DoTan();
    void DoLog();
    void DoLN();
    void DoLg2();
    void DoSqRoot();
    void DoAbs();
    void DoFloor();
    void DoCeiling();
    void DoSign();
    void DoGamma();
    void DoLnGamma();
    // Always at once. The square replaces the top operand; the others push their result above
    // it. The reciprocal of 0 or of nothing is 0, or "Division by Zero" with IgnoreError.
    void DoSquare();
    void DoInvert();
    // Half away from zero to Places decimals; the line "round 2", or "round" for 0 places.
    void DoRound(std::int32_t Places);
    // While typing, negates the number or its exponent ("1.5E3" becomes "1.5E-3"); otherwise
    // pushes the top operand negated. Not guarded: it cannot fail.
    void DoChangeSign();

    // ---- Toggles ----

    // Invert the Inv and Hyp toggles; OnSetToggles when the toggle is now on, else
    // OnClearToggles.
    void DoInv();
    void DoHyp();

    // ---- Angle modes ----

    // Degrees to radians, then to grads when GradMode allows, else back to degrees; writes the
    // new mode's abbreviation and raises OnAngleModeChange, also when the mode is unchanged.
    void ToggleAngleMode();
    // "deg", "rad" or "gra" in the engine's language.
    QString GetAngleModeStr();

    // ---- Expressions from text ----
    // Both replay the text as key presses on a cleared engine, then the result key, and return
    // AsFloat; errors are handled by the keys as if typed, so neither raises. A dangling
    // operator (any of "+-*/^@x") at the end is ignored, and the currency text is removed.

    // Digits, separators, operators, brackets, "=", "x" for times and "pi". A letter ends the
    // evaluation of the rest of the text.
    Extended SimpleEvaluateStr(const QString& S);
    // Also function names ("sin", "arcsin", "sqrt", "lngamma", ...), memory keys ("mc", "mr",
    // "madd", "msub"), "rnd", "e" as the exponent mark ("2e-3") and var0 ... var9. An unknown
    // name shows "Error!" with the message "Unknown Function - <name>" and gives 0; nothing is
    // replayed then.
    // Each keyword is one key: the Inv and Hyp toggles it stands for end with it, so
    // "exp(sqrt(4))" is e squared. A minus where a value starts (at the start, after an
    // operator, "(" or, with PrefixFunctions, a function name) negates the operand that
    // follows: a number, a function's result, a constant or a bracket ("-pi", "2*-sqrt(9)",
    // "2^-(3)" is 0.125). It binds as tightly as a number's own sign: "-2^2" and "-pi^2" square
    // the negated value, as in bc and spreadsheets. The first error ends the evaluation: its
    // message is the one GetLastError keeps, the result is 0 and no later key is replayed.
    Extended EvaluateStr(const QString& S);

    // ---- Memory ----

    // DoResult, then adds the top operand (if any) to the memory; writes "M+" and raises
    // OnMemoryChange also when nothing was added. The result stays for a following operator.
    // Raises EOverflow when the sum leaves the Extended range (memory unchanged, no line).
    void MemoryAdd();
    // The same, subtracting; "M-".
    void MemorySubtract();
    // Memory := 0; "MC"; OnMemoryChange.
    void MemoryClear();
    // Pushes the memory as a new operand and shows it; the number being typed is discarded.
    // "MR"; no OnMemoryChange.
    void MemoryRecall();
    // The memory formatted like any value.
    QString GetMemoryContents();

    // ---- Paper history ----

    // Empties the history and sets the read position to -1; no event.
    void ClearHistory();
    // Read position := -1.
    void HistoryStart();
    // The line after the read position, oldest first, moving the position; the empty text once
    // the last line has been read or the position was set beyond it (the position then stays),
    // and while a position set below -1 moves up towards the history.
    QString GetNextHistoryEntry();
    // The line at Index (0 = oldest). Requires Index < HistoryLength; the empty text otherwise.
    QString GetHistoryEntry(std::uint16_t Index) const;
    QString HistoryItem(std::uint16_t Index) const { return GetHistoryEntry(Index); }
    // The newest line; the empty text for an empty history.
    QString GetLastHistoryEntry() const;
    std::int32_t GetHistoryLength() const;
    std::int32_t HistoryLength() const { return GetHistoryLength(); }
    std::int32_t GetHistoryPosition() const { return FLastHistoryAccess; }
    // Unchecked: any position may be set.
    void SetHistoryPosition(std::int32_t Value) { FLastHistoryAccess = Value; }
    std::int32_t HistoryPosition() const { return GetHistoryPosition(); }
    // Writes the separator line ("- - - - - - - - - - -" in English).
    void PaperLine();

    // Append a line; OnHistoryChange once the line is in place. With Hold and OperatorSameLine
    // the text is only held, and joined (with a blank) in front of the next line written:
    // "+" then "3.0000" gives the one line "+ 3.0000". Texts held in a row are joined too.
    virtual void AddHistoryText(const QString& Text, bool Hold);
    virtual void AddHistoryChar(QChar Ch, bool Hold);
    // The value formatted, not held.
    virtual void AddHistoryValue(Extended Value);

    // ---- Display and texts ----

    // Grouped when it is read, not at every key: a long number typed or replayed costs its length
    // once per read rather than at each of its digits.
    QString GetDisplayStr() const;
    // The message of the last error; empty after AllClear.
    QString GetLastError() const { return FLastError; }
    // The calculator text ResCalc in the engine's language.
    QString GetName(TQorResCalc ResCalc);

    // ---- Properties ----

    virtual TQorLanguage Language() const { return FLanguage; }
    // Raises OnLanguageChange when it differs; nothing shown is translated again.
    virtual void SetLanguage(TQorLanguage Value);

    TQorFloatFormatter* Formatter() const { return FFormatter; }
    // Links (and registers with) a formatter, or unlinks with null. The display is not redrawn.
    virtual void SetFormatter(TQorFloatFormatter* Value);

    // The number being typed, else the top operand, else 0.
    virtual Extended AsFloat() const;
    void SetAsFloat(Extended Value) { InputValue(Value); }

    Extended Memory() const { return FMemory; }
    // Stores Value and raises OnMemoryChange, also when it is unchanged.
    virtual void SetMemory(Extended Value);

    bool BinaryPercent() const { return FBinaryPercent; }
    virtual void SetBinaryPercent(bool Value);
    bool Precedence() const { return FPrecedence; }
    // Takes effect at the next operator key.
    virtual void SetPrecedence(bool Value) { FPrecedence = Value; }
    bool PrefixFunctions() const { return FPrefixFunctions; }
    virtual void SetPrefixFunctions(bool Value) { FPrefixFunctions = Value; }
    bool MemoryHistory() const { return FMemoryHistory; }
    // Memory keys also write "[M: <memory> ]".
    virtual void SetMemoryHistory(bool Value) { FMemoryHistory = Value; }
    bool OperatorSameLine() const { return FOperatorSameLine; }
    virtual void SetOperatorSameLine(bool Value) { FOperatorSameLine = Value; }
    TQorAngleMode AngleMode() const { return FAngleMode; }
    // Raises OnAngleModeChange when it differs; nothing is recalculated.
    virtual void SetAngleMode(TQorAngleMode Value);
    bool GradMode() const { return FEnableGrads; }
    virtual void SetGradMode(bool Value) { FEnableGrads = Value; }
    // Kept for callers; the engine never shortens a text.
    std::uint8_t MaxDisplayLength() const { return FMaxDisplayLength; }
    virtual void SetMaxDisplayLength(std::uint8_t Value) { FMaxDisplayLength = Value; }
    bool IsHyp() const { return FHyp; }
    bool IsInv() const { return FInv; }
    std::uint8_t DecimalPlaces() const { return FDecimalPlaces; }
    // When it differs: shows AsFloat with the new decimals (typing continues on the kept entry)
    // and raises OnDecimalPlacesChange.
    virtual void SetDecimalPlaces(std::uint8_t Value);
    bool IgnoreError() const { return FIgnoreError; }
    void SetIgnoreError(bool Value) { FIgnoreError = Value; }

    // The expression variables var0 ... var9; other indices read 0 and are not written.
    virtual Extended GetVariable(std::int32_t Index) const;
    virtual void SetVariable(std::int32_t Index, Extended Value);
    Extended Variable(std::int32_t Index) const { return GetVariable(Index); }

    // ---- Function values and their history lines ----
    // Each value slot reads the toggles and the angle mode as they stand and switches the
    // toggles off when it returns.

    virtual Extended CalcSin(Extended X);
    virtual Extended CalcCos(Extended X);
    virtual Extended CalcTan(Extended X);
    virtual Extended CalcLog(Extended X);
    virtual Extended CalcLg2(Extended X);
    virtual Extended CalcLn(Extended X);
    // A negative X gives 0, or "Square Root of Negative" with IgnoreError.
    virtual Extended CalcSqRoot(Extended X);
    virtual Extended CalcSquare(Extended X);
    virtual Extended CalcAbs(Extended X);
    virtual Extended CalcFloor(Extended X);
    virtual Extended CalcCeiling(Extended X);
    virtual Extended CalcSign(Extended X);
    virtual Extended CalcGamma(Extended X);
    virtual Extended CalcLnGamma(Extended X);

    // The history line of a function family for the toggles as they stand ("sin", "arcsin",
    // "sinh", "arsinh"; "log" or "10^x"; ...).
    virtual void PaperLog();
    virtual void PaperLg2();
    virtual void PaperLn();
    virtual void PaperSin();
    virtual void PaperCos();
    virtual void PaperTan();

    // ---- Events (raised with the engine as Sender, only when assigned) ----

    const TQorLanguageChangeEvent& OnLanguageChange() const { return FOnLanguageChange; }
    void SetOnLanguageChange(TQorLanguageChangeEvent V) { FOnLanguageChange = std::move(V); }
    const TNotifyEvent& OnClearToggles() const { return FOnClearToggles; }
    void SetOnClearToggles(TNotifyEvent V) { FOnClearToggles = std::move(V); }
    const TNotifyEvent& OnSetToggles() const { return FOnSetToggles; }
    void SetOnSetToggles(TNotifyEvent V) { FOnSetToggles = std::move(V); }
    const TNotifyEvent& OnError() const { return FOnError; }
    void SetOnError(TNotifyEvent V) { FOnError = std::move(V); }
    const TNotifyEvent& OnHistoryChange() const { return FOnHistoryChange; }
    void SetOnHistoryChange(TNotifyEvent V) { FOnHistoryChange = std::move(V); }
    const TNotifyEvent& OnDisplayChange() const { return FOnDisplayChange; }
    void SetOnDisplayChange(TNotifyEvent V) { FOnDisplayChange = std::move(V); }
    const TNotifyEvent& OnMemoryChange() const { return FOnMemoryChange; }
    void SetOnMemoryChange(TNotifyEvent V) { FOnMemoryChange = std::move(V); }
    const TNotifyEvent& OnDecimalPlacesChange() const { return FOnDecimalPlacesChange; }
    void SetOnDecimalPlacesChange(TNotifyEvent V) { FOnDecimalPlacesChange = std::move(V); }
    const TNotifyEvent& OnAngleModeChange() const { return FOnAngleModeChange; }
    void SetOnAngleModeChange(TNotifyEvent V) { FOnAngleModeChange = std::move(V); }

protected:
    // ---- Building blocks of the key operations ----

    // Sets the display text (grouped when the formatter shows thousands); OnDisplayChange.
    void SetDisplayValue(const QString& Value);
    // SetDisplayValue with FormatValue of Value, the text made when it is first read.
    void SetDisplayNumber(Extended Value);
    // Shows the error text of the engine's language, never grouped; OnDisplayChange. The display
    // counts as showing an error until the next SetDisplayValue.
    void ShowError();
    // Value by the formatter's ExtendedToStr with DecimalPlaces, or in fixed notation.
    QString FormatValue(Extended Value);
    // "Show the top operand": the formatted top operand, or "0" with an empty operand stack.
    void ShowTopOperand();
    // Types Ch (a digit or a sign) into the entry text.
    void InputCharacter(QChar Ch);
    // Both toggles off; OnClearToggles only when one was on.
    void ClearToggles();
    // Push onto a stack, growing it to (top index + 5) entries when the top is its last entry.
    void PushOperand(Extended Value);
    void PushOperator(QChar Op);
    // The number being typed onto the operand stack and into the history; nothing when empty.
    // Raises EOverflow for a number beyond the Extended range.
    void PushEntry();
    // Clears the engine, shows the error text, keeps E's message, writes the error line and
    // raises OnError.
    void HandleError(const Exception& E, const QString& LineBeforeError = QString());
    // Runs Work under the error procedure; false when it ended in an error. A LineBeforeError
    // is written to the history just before the error line.
    template <typename F> bool Guarded(F&& Work, const QString& LineBeforeError = QString());

    // A binary operator key (Op one of "+-*/^@%"), or the sign of the next number.
    void InputOperator(QChar Op);
    // Whether New goes on top of Top without Top being applied first.
    bool TakesPrecedence(QChar New, QChar Top) const;
    // Applies and removes the top operator, under its own error handler.
    void ApplyTopOperator();
    // The value of the function with Code (a character of FFunctionStr other than "%") at X,
    // with the toggles that the code stands for switched on; its result replaces the top
    // operand. Called by ApplyTopOperator only with an operand present.
    Extended ApplyFunctionCode(QChar Code, Extended X);

    // The separators of the engine, and the process-wide record with them.
    QChar DecimalSeparator() const;
    QChar ThousandSeparator() const;
    // A record that the number readers read the entry with: only its separators count.
    const TFormatSettings& EntrySettings() const;
    // A typed or pasted number read with the engine's separators; 0 for a text that is no
    // number. Raises EOverflow "Floating point overflow" for a number beyond the Extended range.
    Extended ReadNumber(const QString& Text) const;

    bool IsFunctionCode(QChar Ch) const { return FFunctionStr.contains(Ch); }
    // Raises EMathError with the math text Id in the engine's language.
    [[noreturn]] void RaiseEngineError(TQorResMath Id) const;
    void RaiseEvent(const TNotifyEvent& Event)
    {
        if (Event)
            Event(this);
    }

    // ---- Stack access: indices 0 ... top only ----

    std::int32_t OperandCount() const { return FOperandN + 1; }
    Extended& Operand(std::int32_t Index);
    Extended& TopOperand() { return Operand(FOperandN); }
    void DropOperand();
    QChar TopOperator() const;
    void DropOperator();
    bool OperatorsEmpty() const { return FOperatorN < 0; }

private:
    // Whether the entry text holds a digit 1 to 9 or the decimal separator; at a constant cost
    // per key while a number is typed.
    bool EntryHasSignificantCharacter();
    // The entry text, ready for an edit in place that costs no copy of it.
    QString& EntryForEdit();
    // Sets the display to Text grouped as GroupNumberText would, without a new text in the
    // usual case; false, with nothing done, for a text it leaves to GroupNumberText.
    bool GroupIntoDisplay(QStringView Text, QChar Decimal, QChar Thousand, bool Lakh) const;
    // Groups the text that SetDisplayValue left to be grouped, with the separators it had then.
    void GroupPendingDisplay() const;
    // SetDisplayValue; with NumberPending, the text is that of FDisplayNumber, made later.
    void SetDisplay(const QString& Value, bool NumberPending);
    // Makes the text of a number shown by SetDisplayNumber, where SetDisplayValue puts a text.
    void MakeDisplayNumberText() const;

    // A value and the style it is written in, kept until its text is read.
    struct TValueText {
        Extended Value = 0;
        TQorFloatTextStyle Style;
        std::uint8_t Decimals = 0;
        QString Text() const { return Style.Text(Value, Decimals); }
    };
    // Value with the style FormatValue writes it in now.
    TValueText ValueText(Extended Value);
    // A history line whose value is still to be written: Held, a blank and the value.
    struct THistoryValue {
        qsizetype Line;
        QString Held;
        TValueText Value;
    };
    // Writes the pending history values into their lines.
    void MakeHistoryTexts() const;

    using TKeySlot = void (TQorCalcEngine::*)();
    using TPaperSlot = void (TQorCalcEngine::*)();
    using TValueSlot = Extended (TQorCalcEngine::*)(Extended);

    // One code of the function keys and of the expression replay. Adding a function is one row
    // of FunctionRows (and its key and value slot).
    struct TFunctionRow {
        char16_t Code;
        // The toggles the code stands for, as the keys pressed before Key when it is replayed
        // ("i" Inv, "h" Hyp, in that order).
        const char* Toggles;
        // The key that pushes the code, and that the replay presses; null for none.
        TKeySlot Key;
        // Applied when the code waits on the operator stack; null: the code is no function.
        TValueSlot Value;
        // The history slot of a key whose line depends on the toggles; null: Line is fixed.
        TPaperSlot Paper;
        // The history line of a function ({} for a key that writes its value instead).
        TQorResCalc Line;
        // Without an argument, computed at 0 (cos shows 1) rather than giving 0.
        bool ComputedWithoutArgument;
        // The words an expression names the code by, separated by blanks; null for none.
        const char16_t* Keywords;

        bool Inv() const;
        bool Hyp() const;
    };
    static const std::vector<TFunctionRow>& FunctionRows();
    // The row of a function code; null for a character that is none.
    static const TFunctionRow* FunctionRow(QChar Code);
    // The function row of Key for the toggles as they stand; a toggle the key has no variant
    // for is ignored.
    const TFunctionRow& KeyRow(TKeySlot Key) const;
    // The codes of the functions, without "%".
    static QString FunctionCodes();
    // The keywords of the expressions and their codes.
    static const QHash<QString, QChar>& KeywordCodes();

    // The argument of a function applied at once: the number being typed (written to the
    // history), else the top operand; false when there is neither.
    bool TakeArgument(Extended& X);
    // Pushes R as the result of a function applied at once and shows it.
    void PushResult(Extended R);
    // A function key: its row for the toggles as they stand gives the code, the value slot and
    // the history line, written by the row's Paper slot (family T) or fixed (family F).
    void FunctionKey(TKeySlot Key);
    // Writes the history line of Key for the toggles as they stand.
    void FunctionLine(TKeySlot Key);
    // X in the angle mode to radians, or radians to the angle mode.
    Extended ConvertAngle(Extended X, bool ToRadians) const;
    // The value slot, with the toggles switched off afterwards.
    template <typename F> Extended ValueSlot(F&& Compute);
    // Sine, cosine or tangent, their inverses in the angle mode, and the hyperbolic forms.
    using TRealFunction = Extended (*)(Extended);
    struct TCircularFamily {
        TRealFunction Circular; // of radians
        TRealFunction Arc;      // in radians
        TRealFunction Hyperbolic;
        TRealFunction AreaHyperbolic;
    };
    Extended CircularValue(Extended X, const TCircularFamily& Family);

    // Text without any occurrence of the engine's currency text, in any letter case.
    QString WithoutCurrency(const QString& Text) const;
    QString EncodeExpression(const QString& Text, QString& UnknownName) const;
    void FlushWord(const QString& Word, QString& Codes, QString& UnknownName) const;
    QString SubstituteVariables(const QString& Text) const;
    void ReplayCode(QChar Code);
    // The codes with each unary minus that does not start a number turned into NegationCode.
    QString WithUnaryMinus(const QString& Codes) const;
    // The code of a unary minus before a function, a constant or a bracket: it waits on the
    // operator stack like a prefix function and negates the operand that follows.
    static constexpr char16_t NegationCode = u'~';
    Extended Negation(Extended X) { return -X; }
    // Presses the key of an operator or bracket code ("+-*/%^@()="); false for any other.
    bool PressOperatorKey(char32_t Code);

    void ApplyBinary(QChar Op);
    void ApplyPercentOperator();
    void NonBinaryPercent();
    void MemoryKey(TQorResCalc Line, bool Subtract);
    void WriteMemoryLine();

    TQorCalculatorStrings FStrings;
    TQorFloatFormatter* FFormatter = nullptr;
    // The formatter as the notifier it registered with, for NotifierFreed.
    TQorBaseClass* FFormatterNotifier = nullptr;
    std::uint8_t FDecimalPlaces = 4;
    QString FValue; // the entry text, exactly as typed
    // Where EntryHasSignificantCharacter last found one in FValue; checked before it is trusted.
    qsizetype FSignificantAt = 0;
    // The display text; while FDisplayGroupPending, FDisplayPending grouped with the separators
    // and the Lakh setting below, which the first read turns into it.
    mutable QString FDisplayValue;
    mutable QString FDisplayPending;
    mutable bool FDisplayGroupPending = false;
    // A number shown whose text is not made yet; that text goes where SetDisplayValue puts one.
    TValueText FDisplayNumber;
    mutable bool FDisplayNumberPending = false;
    QChar FPendingDecimal;
    QChar FPendingThousand;
    bool FPendingLakh = false;
    // The texts that the entry and the grouped display were held in one key earlier, written
    // over once whoever was told of them has let go: a key then allocates nothing.
    QString FEntrySpare;
    mutable QString FDisplaySpare;
    // Whether the display shows the error text: known from the state, since a display text can
    // look like anything once grouped or translated.
    bool FShowsError = false;
    QString FLastError;
    QChar FLastCh = u' ';
    TQorAngleMode FAngleMode = amRadians;
    bool FInv = false;
    bool FHyp = false;
    std::int32_t FOperandN = -1;
    std::array<Extended, 10> FVariables{};
    std::vector<Extended> FOperandStack;
    Extended FMemory = 0;
    std::int32_t FOperatorN = -1;
    std::vector<QChar> FOperatorStack;
    bool FBinaryPercent = false;
    bool FPrefixFunctions = true;
    bool FPrecedence = true;
    bool FMemoryHistory = false;
    // The lines; those of FHistoryValues are empty until a read writes them.
    mutable QStringList FHistoryStack;
    mutable std::vector<THistoryValue> FHistoryValues;
    std::int32_t FLastHistoryAccess = -1;
    std::uint8_t FMaxDisplayLength = 26;
    bool FEnableGrads = false;
    QString FHistoryHold;
    bool FOperatorSameLine = false;
    TQorLanguage FLanguage = DefaultLanguage;
    bool FIgnoreError = false;
    QString FOperatorStr;
    QString FFunctionStr;
    QString FUniaryStr;
    TNotifyEvent FOnClearToggles;
    TNotifyEvent FOnSetToggles;
    TNotifyEvent FOnHistoryChange;
    TNotifyEvent FOnDisplayChange;
    TNotifyEvent FOnError;
    TNotifyEvent FOnMemoryChange;
    TNotifyEvent FOnDecimalPlacesChange;
    TNotifyEvent FOnAngleModeChange;
    TQorLanguageChangeEvent FOnLanguageChange;
};

template <typename F> bool TQorCalcEngine::Guarded(F&& Work, const QString& LineBeforeError)
{
    try {
        Work();
        return true;
    } catch (const Exception& E) {
        HandleError(E, LineBeforeError);
        return false;
    }
}
