/*
 * Keeps a 32-bit integer behind the base edit's text: ValueToText and TextToValue plug into the
 * base edit's DisplayText and UpdateValue, choosing between the formatter's integer conversion and
 * plain conversion. Typed characters go through AcceptsChar and FilterKeyChar, which can also flip
 * the sign in place. KeyUp regroups thousands while digits are typed. On exit, DoExit checks the
 * value against the bounds object, which shares the edit's formatter link. The edit and its bounds
 * object each drop that link when the formatter is freed.
 */
#include "Qor.VCL.Edits.Numeric.h"

#include "Qor.Formatters.Components.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Platform.Exceptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>

#include <algorithm>

TQorIntEdit::TQorIntEdit(QWidget* parent)
    : TQorBaseEdit(parent), FBoundsChecking(std::make_unique<TQorIntegerBounds>())
{
    // Width 80 keeps the current height; DisplayText then shows the initial value 0 as text.
    SetNumeric(true);
    resize(80, height());
    DisplayText();
}

TQorIntEdit::~TQorIntEdit()
{
    // The bounds object still holds its own formatter link here, so it is dropped before the
    // unique_ptr destroys the object.
    FBoundsChecking->SetFormatter(nullptr);
}

void TQorIntEdit::SetFormatter(TQorFormatter* Value)
{
    // The bounds write their messages with the same formatter.
    FBoundsChecking->SetFormatter(Value);
    TQorBaseEdit::SetFormatter(Value);
}

void TQorIntEdit::NotifierFreed(TQorBaseComponent* Sender)
{
    // The bounds object links to the formatter separately, so the freed formatter must be cleared
    // there too. The pointer is only compared, never called.
    if (FBoundsChecking->Formatter() != nullptr &&
        static_cast<TQorBaseComponent*>(FBoundsChecking->Formatter()) == Sender)
        FBoundsChecking->SetFormatter(nullptr);
    TQorBaseEdit::NotifierFreed(Sender);
}

void TQorIntEdit::Notification(TComponent* AComponent, TOperation Operation)
{
    // Same clearing as in NotifierFreed, reached through the component removal notice instead.
    if (Operation == opRemove && FBoundsChecking->Formatter() != nullptr &&
        static_cast<TComponent*>(FBoundsChecking->Formatter()) == AComponent)
        FBoundsChecking->SetFormatter(nullptr);
    TQorBaseEdit::Notification(AComponent, Operation);
}

// ---- Value -----------------------------------------------------------------------------------

std::int32_t TQorIntEdit::AsInteger() const
{
    return Null() ? 0 : FValue;
}

void TQorIntEdit::SetAsInteger(std::int32_t Value)
{
    // Typed text that was not taken yet makes FValue stale: the text is rewritten then too.
    if (!Null() && Value == FValue && text() == FStrValue)
        return;
    // The most negative integer has no positive twin; it becomes the largest one.
    if (!FAllowNegatives && Value < 0)
        Value = Value == INT32_MIN ? INT32_MAX : -Value;
    FValue = Value;
    // Leaves null without redisplaying, because DisplayText follows.
    if (Null())
        ChangeNull(false, false);
    ApplySign(FValue < 0 ? -1 : FValue > 0 ? 1 : 0);
    DisplayText();
}

Nullable<std::int32_t> TQorIntEdit::AsNullable() const
{
    if (Null())
        return {};
    return AsInteger();
}

void TQorIntEdit::SetAsNullable(const Nullable<std::int32_t>& Value)
{
    if (Value.IsNull())
        SetNull(true);
    else
        SetAsInteger(Value.Value());
}

QVariant TQorIntEdit::AsVariant() const
{
    return Null() ? QVariant() : QVariant(AsInteger());
}

void TQorIntEdit::SetAsVariant(const QVariant& Value)
{
    if (Value.isNull())
        SetNull(true);
    else
        SetAsInteger(Value.toInt());
}

void TQorIntEdit::SetAllowNegatives(bool Value)
{
    if (FAllowNegatives == Value)
        return;
    FAllowNegatives = Value;
    // A negative value is flipped, so the new sign is always positive.
    if (!Value && FValue < 0) {
        FValue = FValue == INT32_MIN ? INT32_MAX : -FValue;
        ApplySign(1);
        DisplayText();
    }
}

void TQorIntEdit::SetBlankOverride(bool Value)
{
    if (FBlankOverride == Value)
        return;
    FBlankOverride = Value;
    DisplayText();
}

void TQorIntEdit::ValueToText()
{
    if (Null())
        return;
    TQorFormatter* Fmt = Formatter();
    // Example: FValue 0 with BlankOverride shows an empty text, whichever converter is set.
    if (FBlankOverride && FValue == 0)
        FStrValue.clear();
    else if (Fmt != nullptr && Fmt->IntegerSettings()->Active())
        FStrValue = Fmt->IntToStr(FValue);
    else
        FStrValue = IntToText(FValue, false, false);
}

void TQorIntEdit::TextToValue()
{
    if (Null())
        return;
    TQorFormatter* Fmt = Formatter();
    // The same formatter test as ValueToText, so text is read back the way it was written.
    if (Fmt != nullptr && Fmt->IntegerSettings()->Active())
        FValue = Fmt->StrToInt(FStrValue);
    else
        FValue = TextToInt(FStrValue);
    ApplySign(FValue < 0 ? -1 : FValue > 0 ? 1 : 0);
}

// ---- Keys --------------------------------------------------------------------------------------

bool TQorIntEdit::AcceptsChar(QChar Key) const
{
    if (AllowAllChars())
        return true;
    // Digits and '+' pass even when negatives are off; a decimal separator never passes.
    if ((Key >= u'0' && Key <= u'9') || Key == u'+')
        return true;
    if (Key == u'-')
        return FAllowNegatives;
    return InputOptions().FAllowThousandsSeparators && Key == ThousandSeparator();
}

void TQorIntEdit::FilterKeyChar(QChar& Key)
{
    // The toggle looks at the text before the inherited filter can leave the null state.
    const bool Toggle = !AllowAllChars() && FAllowNegatives && Key == u'-' && !ReadOnly() &&
                        InputOptions().FNegativeToggle && !text().isEmpty() && !Null();
    if (Toggle) {
        // Reads the current text first, so the flip works on what is typed. Example: "12" then '-'
        // gives -12, and the '-' itself is swallowed. With a value of 0 nothing changes, but the
        // key is still swallowed.
        UpdateValue();
        if (FValue != 0) {
            FValue = FValue == INT32_MIN ? INT32_MAX : -FValue;
            ApplySign(FValue < 0 ? -1 : 1);
            DisplayText();
        }
        Key = QChar();
        return;
    }
    TQorBaseEdit::FilterKeyChar(Key);
}

void TQorIntEdit::KeyUp(QKeyEvent* Event)
{
    TQorBaseEdit::KeyUp(Event);
    // Only digit keys with no modifiers at all count, so keypad digits, which carry the keypad
    // modifier, do not regroup.
    const bool Plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                       !(Event->modifiers() & Qt::KeypadModifier);
    if (Plain && Event->key() >= Qt::Key_0 && Event->key() <= Qt::Key_9 &&
        InputOptions().FAutoThousands)
        RegroupText();
}

void TQorIntEdit::RegroupText()
{
    TQorFormatter* Fmt = Formatter();
    if (Fmt == nullptr || !Fmt->IntegerSettings()->ShowThousands())
        return;
    const QString Trimmed = text().trimmed();
    // An empty text or a lone sign is not parsed and rewritten while the user is still typing.
    if (Trimmed.isEmpty() || Trimmed == u"+" || Trimmed == u"-")
        return;
    const int Caret = cursorPosition();
    const qsizetype Length = text().size();
    UpdateValue();
    DisplayText();
    // The caret keeps its distance from the end. Example: "1234" with the caret at 4 becomes
    // "1,234", Moved is 1 and the caret goes to 5. The clamp keeps it inside the new text.
    const qsizetype Moved = text().size() - Length;
    setCursorPosition(static_cast<int>(std::clamp<qsizetype>(Caret + Moved, 0, text().size())));
    deselect();
}

// ---- Exit --------------------------------------------------------------------------------------

void TQorIntEdit::DoExit()
{
    if (!Null() && FBoundsChecking->Active()) {
        UpdateValue();
        // Checked is handed to InBounds, and its possibly adjusted value becomes FValue when the
        // bounds are forced.
        std::int32_t Checked = FValue;
        bool Ok = true;
        QString Error;
        try {
            Ok = FBoundsChecking->InBounds(Checked);
        } catch (const EMathError& E) {
            // An exception cannot pass through Qt's event handling: the value is forced as
            // usual and the message is shown beside the edit instead.
            Ok = false;
            Error = E.Message();
        }
        if (!Ok && FBoundsChecking->ForceBounds()) {
            FValue = Checked;
            ApplySign(FValue < 0 ? -1 : FValue > 0 ? 1 : 0);
            DisplayText();
        }
        if (!Error.isEmpty())
            ReportBoundsError(Error);
    }
    TQorBaseEdit::DoExit();
}

void TQorIntEdit::ReportBoundsError(const QString& Message)
{
    FLastBoundsError = Message;
    // The message appears as a tooltip just below the edit's bottom-left corner, and only while
    // the edit is visible.
    QApplication::beep();
    if (isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), Message, this);
}
