/*
 * Builds the spin edit on the integer edit. The constructor places a spin-button child on the
 * right edge and sends its clicks to StepUp and StepDown, and key handling turns the arrow and
 * page keys into steps. Every write goes through the SetAsInteger override, so ClampValue keeps
 * the value in range or wraps it, and steps go through StepBy, which adds in 64 bits and saturates
 * before clamping. The geometry code keeps the edit at least MinEditHeight tall, lays the button
 * inside the frame and narrows the text area so the digits stop before the button, redoing this on
 * resize, font and style changes.
 */
#include "Qor.VCL.SpinEdits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {
// Brings a 64-bit sum back into the 32-bit range, so a step near either limit cannot overflow:
// 2147483647 + 1 gives 2147483647 again before ClampValue sees it.
std::int32_t Saturate(std::int64_t Value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
}
} // namespace

TQorSpinEdit::TQorSpinEdit(QWidget* parent) : TQorIntEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The button is sized before PlaceButton and FitTextArea read its width. The starting zero
    // passes through ClampValue against the default 0..100 range, and the height floor is set from
    // the current font.
    FButton = new TQorSpinButton(this);
    FButton->setObjectName(QStringLiteral("SpinButton"));
    FButton->resize(16, 17);
    FButton->SetFocusControl(this);
    FButton->SetOnUpClick([this](TObject*) { StepUp(); });
    FButton->SetOnDownClick([this](TObject*) { StepDown(); });
    // The buttons keep the arrow cursor over the text cursor of the edit.
    FButton->setCursor(Qt::ArrowCursor);
    SetAsInteger(0);
    setMinimumHeight(MinEditHeight());
    PlaceButton();
    FitTextArea();
}

TQorSpinEdit::~TQorSpinEdit() = default;

// ---- Value -----------------------------------------------------------------------------------

std::int32_t TQorSpinEdit::ClampValue(std::int32_t Value) const
{
    // Wrapping jumps to the opposite limit rather than carrying the remainder: with 0..100, 95 +
    // 10 = 105 becomes 0. Without Wrap, a minimum above the maximum always gives the minimum: with
    // 10..5, 7 becomes 10.
    if (FWrap) {
        if (Value < FMinValue)
            return FMaxValue;
        if (Value > FMaxValue)
            return FMinValue;
        return Value;
    }
    // Not std::clamp: a minimum above the maximum must not be undefined behaviour.
    return std::max(FMinValue, std::min(Value, FMaxValue));
}

void TQorSpinEdit::SetAsInteger(std::int32_t Value)
{
    TQorIntEdit::SetAsInteger(ClampValue(Value));
}

void TQorSpinEdit::StepUp()
{
    StepBy(FStep, true);
}

void TQorSpinEdit::StepDown()
{
    // Negated in 64 bits, so a Step of INT32_MIN becomes a positive delta without overflow.
    StepBy(-static_cast<std::int64_t>(FStep), false);
}

void TQorSpinEdit::StepBy(std::int64_t Delta, bool Up)
{
    // A read-only edit changes nothing and raises no event.
    if (ReadOnly()) {
        QApplication::beep();
        return;
    }
    // Any handler below may destroy the edit, which makes the guard null so every later step is
    // skipped. The order is: the matching handler, its signal, then OnClick and Clicked.
    QPointer<TQorSpinEdit> Guard(this);
    // The typed text is taken first, so the step starts from what the user sees and not from the
    // last stored value.
    UpdateValue();
    SetAsInteger(Saturate(AsInteger() + Delta));
    const TNotifyEvent& Event = Up ? FOnUpClick : FOnDownClick;
    if (Guard && Event)
        Event(this);
    if (Guard && Up)
        Q_EMIT UpClicked();
    else if (Guard)
        Q_EMIT DownClicked();
    if (Guard && OnClick())
        OnClick()(this);
    if (Guard)
        Q_EMIT Clicked();
}

bool TQorSpinEdit::CanPasteOrCut() const
{
    // Both must allow it, so EditorEnabled false blocks paste and cut whatever the inherited edit
    // decides.
    return FEditorEnabled && TQorIntEdit::CanPasteOrCut();
}

// ---- Keys, focus -------------------------------------------------------------------------------

void TQorSpinEdit::KeyDown(QKeyEvent* Event, bool& Consumed)
{
    // When read-only, the inherited KeyDown is not reached either.
    if (ReadOnly())
        return;
    const bool Ctrl = (Event->modifiers() & Qt::ControlModifier) != 0;
    switch (Event->key()) {
    case Qt::Key_PageUp:
        if (Ctrl) {
            SetAsInteger(FMaxValue);
        } else {
            const std::int64_t V = AsInteger();
            // Computed in 64 bits, so V + PageStep cannot overflow. Page Up lands on the maximum
            // when a full page would pass it, and wraps only when already there: with 0..100,
            // PageStep 10 and Wrap, 95 goes to 100, then 100 goes to 0.
            if (V + FPageStep <= FMaxValue)
                SetAsInteger(Saturate(V + FPageStep));
            else if (FWrap && V == FMaxValue)
                SetAsInteger(FMinValue);
            else
                SetAsInteger(FMaxValue);
        }
        break;
    case Qt::Key_PageDown:
        if (Ctrl) {
            SetAsInteger(FMinValue);
        } else {
            const std::int64_t V = AsInteger();
            // Mirror of Page Up: 5 goes to 0, and only 0 wraps to 100 under Wrap.
            if (V - FPageStep >= FMinValue)
                SetAsInteger(Saturate(V - FPageStep));
            else if (FWrap && V == FMinValue)
                SetAsInteger(FMaxValue);
            else
                SetAsInteger(FMinValue);
        }
        break;
    case Qt::Key_Up:
        StepUp();
        break;
    case Qt::Key_Down:
        StepDown();
        break;
    default:
        break;
    }
    // The key still reaches the inherited handler after the spin action.
    TQorIntEdit::KeyDown(Event, Consumed);
}

void TQorSpinEdit::keyPressEvent(QKeyEvent* Event)
{
    TQorIntEdit::keyPressEvent(Event);
    // The spin keys belong to the spin edit; they do not travel on to the window.
    switch (Event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only a writable edit claims these keys after the inherited handling.
        if (!ReadOnly())
            Event->accept();
        break;
    default:
        break;
    }
}

void TQorSpinEdit::DoExit()
{
    TQorIntEdit::DoExit();
    // After the inherited exit has taken the text, an out-of-range value is written again through
    // ClampValue; with Wrap, a typed 150 in 0..100 becomes 0.
    if (ClampValue(AsInteger()) != AsInteger())
        SetAsInteger(AsInteger());
}

void TQorSpinEdit::focusInEvent(QFocusEvent* Event)
{
    TQorIntEdit::focusInEvent(Event);
    // A press on the text moves the caret afterwards; a click on the buttons or any other way
    // in leaves the whole text selected.
    if (FAutoSelect)
        selectAll();
}

// ---- Geometry ----------------------------------------------------------------------------------

int TQorSpinEdit::MinEditHeight() const
{
    // Example: an edit font 16 px high and an application font 13 px high give 16 + 13 / 4 (3 by
    // integer division) + 4 + 1 = 24.
    const int I = fontMetrics().height();
    const int S = QFontMetrics(QApplication::font()).height();
    const int Border = 1;
    return I + std::min(I, S) / 4 + 4 * Border + 1;
}

QSize TQorSpinEdit::sizeHint() const
{
    QSize Hint = TQorIntEdit::sizeHint();
    Hint.setHeight(std::max(Hint.height(), MinEditHeight()));
    return Hint;
}

QSize TQorSpinEdit::minimumSizeHint() const
{
    QSize Hint = TQorIntEdit::minimumSizeHint();
    Hint.setHeight(std::max(Hint.height(), MinEditHeight()));
    return Hint;
}

void TQorSpinEdit::resizeEvent(QResizeEvent* Event)
{
    TQorIntEdit::resizeEvent(Event);
    // When too short, the edit grows and stops here; the resize event that follows places the
    // button and the text area at the new height.
    if (height() < MinEditHeight()) {
        resize(width(), MinEditHeight());
        return;
    }
    PlaceButton();
    FitTextArea();
}

void TQorSpinEdit::changeEvent(QEvent* Event)
{
    TQorIntEdit::changeEvent(Event);
    // A new font or style changes MinEditHeight and the frame width, so the height floor, the
    // button and the margins are all recomputed.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange) {
        setMinimumHeight(MinEditHeight());
        PlaceButton();
        FitTextArea();
    }
}

void TQorSpinEdit::PlaceButton()
{
    // Returns early while FButton has not been made yet.
    if (FButton == nullptr)
        return;
    // Inside the edit's frame, over its full inner height.
    QStyleOptionFrame Option;
    initStyleOption(&Option);
    const int Frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, this);
    const int W = FButton->width();
    // Example: width 120, a button 16 wide, frame 2 and height 24 put the button at x 102, y 2, 16
    // by 20. Its height never drops below 1.
    FButton->setGeometry(width() - W - Frame, Frame, W, std::max(1, height() - 2 * Frame));
}

void TQorSpinEdit::FitTextArea()
{
    if (FButton == nullptr)
        return;
    // The text ends two pixels before the buttons, so it never runs under them.
    setTextMargins(0, 0, FButton->width() + 2, 0);
}
