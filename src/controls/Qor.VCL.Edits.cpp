/*
 * Builds a QLineEdit whose value is kept apart from its shown text, with a null state and links to
 * a formatter and a UI control component. Subclasses plug in through ValueToText, TextToValue and
 * AcceptsChar. DisplayText writes the value as text, UpdateValue parses the text back into
 * FStrValue and the value, and SetText, TextChanged and DoExit call them in turn. Keys go from
 * keyPressEvent to KeyDown, then KeyChar, then FilterKeyChar, which leaves the null state through
 * PrepareInsert before any character is inserted. Colours combine the UI control's colour settings
 * with a contrast check. Each state change calls its callback first, then emits the Qt signal only
 * if a QPointer shows the edit survived.
 */
#include "Qor.VCL.Edits.h"

#include "Qor.Formatters.Components.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.Resources.Globals.h"
#include "Qor.VCL.UICtrls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <cmath>

// Explicit instantiation emits the template's members for QLineEdit in this file.
template class TQorVisualControl<QLineEdit>;

TQorBaseEdit::TQorBaseEdit(QWidget* parent)
    : TQorVisualControl<QLineEdit>(parent), TComponent(nullptr)
{
    // textChanged fires for setText as well as typing, so TextChanged runs after every
    // programmatic write too.
    connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

TQorBaseEdit::~TQorBaseEdit()
{
    // Nothing may call back into a half-destroyed edit.
    disconnect(this, &QLineEdit::textChanged, this, nullptr);
    // Relinking to null unregisters the edit from each notifier, so neither notifier calls back
    // into a destroyed edit.
    QorRelink(this, FFormatter, nullptr);
    QorRelink(this, FUICtrl, nullptr);
}

// ---- Links -------------------------------------------------------------------------------------

void TQorBaseEdit::SetFormatter(TQorFormatter* Value)
{
    // Redisplays only when the link actually changed.
    if (QorRelink(this, FFormatter, Value))
        DisplayText();
}

void TQorBaseEdit::SetUICtrl(TQorUICtrl* Value)
{
    if (QorRelink(this, FUICtrl, Value))
        RefreshColors();
}

void TQorBaseEdit::NotifierFreed(TQorBaseComponent* Sender)
{
    // The notifier is being destroyed: compare it, never call it.
    if (FFormatter != nullptr && static_cast<TQorBaseComponent*>(FFormatter) == Sender) {
        FFormatter = nullptr;
        DisplayText();
    }
    if (FUICtrl != nullptr && static_cast<TQorBaseComponent*>(FUICtrl) == Sender) {
        FUICtrl = nullptr;
        RefreshColors();
    }
}

void TQorBaseEdit::NotifierChanged(TQorBaseComponent* Sender)
{
    if (FFormatter != nullptr && static_cast<TQorBaseComponent*>(FFormatter) == Sender)
        DisplayText();
    if (FUICtrl != nullptr && static_cast<TQorBaseComponent*>(FUICtrl) == Sender)
        RefreshColors();
}

void TQorBaseEdit::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The component is gone already: drop the link without unregistering from it.
    if (FFormatter != nullptr && static_cast<TComponent*>(FFormatter) == AComponent) {
        FFormatter = nullptr;
        DisplayText();
    }
    if (FUICtrl != nullptr && static_cast<TComponent*>(FUICtrl) == AComponent) {
        FUICtrl = nullptr;
        RefreshColors();
    }
}

// ---- Text and value
// ------------------------------------------------------------------------------

void TQorBaseEdit::DisplayText()
{
    if (FNull) {
        // In the null state the value hooks are skipped. The text is the formatter's null string
        // when its null settings are active, and the global empty text otherwise.
        if (FFormatter != nullptr && FFormatter->NullSettings()->Active())
            setText(FFormatter->NullSettings()->NullStr());
        else
            setText(GetGlobalText(egtEmpty));
        return;
    }
    ValueToText();
    setText(FStrValue);
}

void TQorBaseEdit::UpdateValue()
{
    if (FNull)
        return;
    FStrValue = text();
    TextToValue();
}

QString TQorBaseEdit::Text() const
{
    // The cached text is refreshed even while null, but an empty string is returned in that case.
    FStrValue = text();
    return FNull ? QString() : FStrValue;
}

void TQorBaseEdit::SetText(const QString& Value)
{
    // The same text is rewritten anyway while null, so the edit leaves the null state. After
    // parsing, DisplayText shows the text in the edit's own format.
    if (!FNull && Value == text())
        return;
    setText(Value);
    FStrValue = Value;
    if (FNull)
        ChangeNull(false, false);
    UpdateValue();
    DisplayText();
}

QVariant TQorBaseEdit::AsVariant() const
{
    return FNull ? QVariant() : QVariant(Text());
}

void TQorBaseEdit::SetAsVariant(const QVariant& Value)
{
    if (Value.isNull())
        SetNull(true);
    else
        SetText(Value.toString());
}

void TQorBaseEdit::TextChanged()
{
    // Parsing is skipped when neither the callback nor any signal receiver is listening.
    const bool Connected = isSignalConnected(QMetaMethod::fromSignal(&TQorBaseEdit::Changed));
    if (!FOnChange && !Connected)
        return;
    // Both the handler and the signal's receivers read the value of the new text.
    UpdateValue();
    // The callback may destroy the edit, so the signal is emitted only if the guard still holds
    // it.
    const QPointer<TQorBaseEdit> Guard(this);
    if (FOnChange)
        FOnChange(this);
    if (Guard)
        Q_EMIT Changed();
}

// ---- Null state
// ----------------------------------------------------------------------------------

void TQorBaseEdit::SetNull(bool Value)
{
    if (FNull != Value)
        ChangeNull(Value, true);
}

void TQorBaseEdit::ChangeNull(bool Value, bool Redisplay)
{
    FNull = Value;
    // A read-only edit is not marked modified by a null change.
    if (!FReadOnly)
        setModified(true);
    if (Redisplay)
        DisplayText();
    // While loading, the state changes but no callback or signal is raised.
    if (IsLoading())
        return;
    const QPointer<TQorBaseEdit> Guard(this);
    if (FOnNullChange)
        FOnNullChange(this);
    if (Guard)
        Q_EMIT NullChanged(FNull);
}

void TQorBaseEdit::Clear()
{
    // Enters null without a redisplay and then empties the text, so no null string is shown. The
    // following textChanged parses nothing, because UpdateValue returns while null.
    if (!FNull)
        ChangeNull(true, false);
    setText(QString());
}

void TQorBaseEdit::PrepareInsert()
{
    if (!FNull)
        return;
    // A null edit shows its null string, so the text is emptied before typing, pasting or
    // dropping. Otherwise the new characters would join that string.
    ChangeNull(false, false);
    setText(QString());
}

// ---- States and colours ------------------------------------------------------------------------

void TQorBaseEdit::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    // Sets the widget's own read-only flag too, and refreshes colours because the colour settings
    // depend on read-only.
    setReadOnly(Value);
    RefreshColors();
    const QPointer<TQorBaseEdit> Guard(this);
    if (FOnReadOnlyChange)
        FOnReadOnlyChange(this);
    if (Guard)
        Q_EMIT ReadOnlyChanged(FReadOnly);
}

void TQorBaseEdit::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    RefreshColors();
}

void TQorBaseEdit::SetAllowAllChars(bool Value)
{
    // No redisplay: the flag only affects characters filtered from now on.
    FAllowAllChars = Value;
}

void TQorBaseEdit::SetHint(const QString& Value)
{
    setToolTip(Value);
    setAccessibleDescription(Value);
}

namespace {
// WCAG 2: text reads on a background from a contrast ratio of 4.5.
constexpr double ReadableContrast = 4.5;

double RelativeLuminance(const QColor& Color)
{
    const auto Linear = [](double C) {
        // Converts a gamma-encoded channel to linear light. White gives luminance 1, black gives
        // 0.
        return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(Color.redF()) + 0.7152 * Linear(Color.greenF()) +
           0.0722 * Linear(Color.blueF());
}

double ContrastRatio(const QColor& A, const QColor& B)
{
    const double La = RelativeLuminance(A);
    const double Lb = RelativeLuminance(B);
    // The 0.05 offsets keep the ratio finite. Black against white gives 1.05 / 0.05 = 21.
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}
} // namespace

void TQorBaseEdit::RefreshColors()
{
    TColor Font = clWindowText;
    // Without active colour settings, the plain Color property is shown. Otherwise the background
    // follows focus, hover, read-only and enabled, and numeric edits also take their font colour
    // from the sign.
    if (FUICtrl == nullptr || !FUICtrl->ColorSettings()->Active()) {
        ShowColor(FColor);
    } else {
        auto* Colors = FUICtrl->ColorSettings();
        ShowColor(Colors->GetColor(hasFocus(), FMouseOver, FReadOnly, isEnabled()));
        if (FNumeric)
            Font = Colors->GetFontColor(FSign);
    }
    // A fixed light background of the settings (focused, read-only) under a dark theme's light
    // text would hide the text: the theme's text colour then gives way to black or white,
    // whichever reads on that background. Colours chosen both by the user stay as chosen.
    const bool FixedBackground = (FColorShowing & 0xFF000000) != clSystemColor &&
                                 FColorShowing != clDefault && FColorShowing != clNone;
    const bool ThemeFont = (Font & 0xFF000000) == clSystemColor || Font == clDefault;
    if (FixedBackground && ThemeFont) {
        const QColor Base = ColorToQColor(FColorShowing, QGuiApplication::palette());
        QColor Text = ColorToQColor(Font, QGuiApplication::palette());
        if (!Text.isValid())
            Text = QGuiApplication::palette().color(QPalette::Text);
        if (ContrastRatio(Text, Base) < ReadableContrast) {
            // Picks whichever of black and white contrasts more with the background.
            Font = ContrastRatio(QColor(Qt::black), Base) >= ContrastRatio(QColor(Qt::white), Base)
                       ? clBlack
                       : clWhite;
        }
    }
    // Once the text colour has been set, it is always written again, so a later return to
    // clWindowText still replaces an earlier colour.
    if (FNumeric || Font != clWindowText || FTextColorSet) {
        SetPaletteColor(QPalette::Text, Font);
        FTextColorSet = true;
    }
}

void TQorBaseEdit::ShowColor(TColor Background)
{
    FColorShowing = Background;
    SetPaletteColor(QPalette::Base, Background);
}

void TQorBaseEdit::SetPaletteColor(QPalette::ColorRole Role, TColor Value)
{
    // System colours come from the application's palette; clDefault keeps the widget's own.
    QColor Wanted = ColorToQColor(Value, QGuiApplication::palette());
    // An invalid result means clDefault, which takes the application's colour for that role.
    if (!Wanted.isValid())
        Wanted = QGuiApplication::palette().color(Role);
    const QPalette Current = palette();
    // Nothing is set when all three colour groups already hold the colour, so repeated refreshes
    // do not set an unchanged palette.
    if (Current.color(QPalette::Active, Role) == Wanted &&
        Current.color(QPalette::Inactive, Role) == Wanted &&
        Current.color(QPalette::Disabled, Role) == Wanted)
        return;
    QPalette P = Current;
    P.setColor(Role, Wanted);
    setPalette(P);
}

void TQorBaseEdit::ApplySign(int Value)
{
    FSign = Value;
    // FSign is always stored. Colours and events follow only a change against the last reported
    // sign, and FPrevSign is updated even while loading.
    if (FSign == FPrevSign)
        return;
    RefreshColors();
    FPrevSign = Value;
    if (IsLoading())
        return;
    const QPointer<TQorBaseEdit> Guard(this);
    if (FOnSignChange)
        FOnSignChange(this);
    if (Guard)
        Q_EMIT SignChanged(FSign);
}

// ---- Input settings --------------------------------------------------------------------------

TQorInputFields TQorBaseEdit::InputOptions() const
{
    // Without an active UI control, the default fields apply.
    if (FUICtrl == nullptr || !FUICtrl->InputSettings()->Active())
        return {};
    return FUICtrl->InputSettings()->Fields();
}

QChar TQorBaseEdit::ThousandSeparator() const
{
    // The formatter's format settings take precedence over the global settings only when active.
    if (FFormatter != nullptr && FFormatter->FormatSettings()->Active())
        return FFormatter->FormatSettingsRecord().ThousandSeparator;
    return FormatSettings.ThousandSeparator;
}

QChar TQorBaseEdit::DecimalSeparator() const
{
    if (FFormatter != nullptr && FFormatter->FormatSettings()->Active())
        return FFormatter->FormatSettingsRecord().DecimalSeparator;
    return FormatSettings.DecimalSeparator;
}

// ---- Keys --------------------------------------------------------------------------------------

namespace {
// The character a key press types, with control characters for Enter, Escape and Ctrl+letter;
// null for keys that type nothing.
QChar KeyChar(const QKeyEvent* Event)
{
    const int Key = Event->key();
    const Qt::KeyboardModifiers Mods = Event->modifiers();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        return QChar(13);
    if (Key == Qt::Key_Escape)
        return QChar(27);
    if (Key == Qt::Key_Backspace)
        return QChar(8);
    // Ctrl+A gives 1 and Ctrl+N gives 14, which FilterKeyChar treats as the null key.
    if ((Mods & Qt::ControlModifier) && !(Mods & Qt::AltModifier) && Key >= Qt::Key_A &&
        Key <= Qt::Key_Z)
        return QChar(Key - Qt::Key_A + 1);
    const QString Text = Event->text();
    if (Text.size() == 1 && !(Mods & Qt::ControlModifier))
        return Text.at(0);
    return QChar();
}
} // namespace

void TQorBaseEdit::KeyDown(QKeyEvent* Event, bool& Consumed)
{
    // Only Shift, Ctrl, Alt and Meta are tested, so keypad arrows also move the focus.
    const Qt::KeyboardModifiers Mods =
        Event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (Mods != Qt::NoModifier || !InputOptions().FArrowsAsTab)
        return;
    if (Event->key() == Qt::Key_Up) {
        Consumed = true;
        focusPreviousChild();
    } else if (Event->key() == Qt::Key_Down) {
        Consumed = true;
        focusNextChild();
    }
}

void TQorBaseEdit::KeyUp(QKeyEvent*)
{
}

void TQorBaseEdit::FilterKeyChar(QChar& Key)
{
    const TQorInputFields Options = InputOptions();
    switch (Key.unicode()) {
    case 13:
        // Enter is always swallowed here. With EnterDoesExit, the exit steps run without losing
        // the focus, and the text is then selected.
        if (Options.FEnterAsTab) {
            focusNextChild();
        } else if (Options.FEnterDoesExit) {
            DoExit();
            selectAll();
        }
        Key = QChar();
        return;
    case 27:
        if (Options.FEscAsUndo) {
            undo();
            Key = QChar();
        }
        return;
    case 14:
        if (Options.FAllowKbdNull && !FReadOnly) {
            SetNull(true);
            Key = QChar();
        }
        return;
    default:
        break;
    }
    // Control characters such as backspace (8) pass unfiltered, and so does every key in a
    // read-only edit, where QLineEdit refuses the edit itself.
    if (FReadOnly || Key.unicode() < 32)
        return;
    if (!AcceptsChar(Key)) {
        Key = QChar();
        return;
    }
    PrepareInsert();
}

bool TQorBaseEdit::AcceptsChar(QChar Key) const
{
    return FAllowAllChars || Key.unicode() > 31;
}

void TQorBaseEdit::keyPressEvent(QKeyEvent* Event)
{
    QPointer<TQorBaseEdit> Guard(this);
    bool Consumed = false;
    KeyDown(Event, Consumed);
    // KeyDown may move the focus and run handlers that destroy the edit.
    if (!Guard)
        return;
    if (Consumed) {
        Event->accept();
        return;
    }
    // Paste and cut are routed through CanPasteOrCut and PrepareInsert instead of Qt's handling.
    if (Event->matches(QKeySequence::Paste) ||
        (Event->key() == Qt::Key_Insert && Event->modifiers() == Qt::ShiftModifier)) {
        PasteFromClipboard();
        Event->accept();
        return;
    }
    if (Event->matches(QKeySequence::Cut) ||
        (Event->key() == Qt::Key_Delete && Event->modifiers() == Qt::ShiftModifier)) {
        CutToClipboard();
        Event->accept();
        return;
    }

    QChar Key = KeyChar(Event);
    // The keypad's decimal key types the decimal separator of the settings in force.
    if ((Event->modifiers() & Qt::KeypadModifier) &&
        (Event->key() == Qt::Key_Period || Event->key() == Qt::Key_Comma) &&
        InputOptions().FNumPadDecimal)
        Key = DecimalSeparator();
    if (Key.isNull()) {
        QLineEdit::keyPressEvent(Event);
        return;
    }
    const QChar Typed = Key;
    FilterKeyChar(Key);
    if (!Guard)
        return;
    if (Key.isNull()) {
        // Enter still reaches Qt's own handling (returnPressed, then the dialog's default
        // button), unless it has moved the focus on.
        if (Typed.unicode() == 13 && !InputOptions().FEnterAsTab)
            QLineEdit::keyPressEvent(Event);
        else
            Event->accept();
        return;
    }
    // An unchanged key that the event itself types goes to Qt. A replaced key is inserted
    // directly: for example, a keypad '.' event while the separator is ',' inserts ",".
    if (Key == Typed && (Key.unicode() < 32 || Event->text() == QString(Key)))
        QLineEdit::keyPressEvent(Event);
    else if (Key.unicode() >= 32 && !isReadOnly())
        insert(QString(Key));
    else
        QLineEdit::keyPressEvent(Event);
}

void TQorBaseEdit::keyReleaseEvent(QKeyEvent* Event)
{
    QLineEdit::keyReleaseEvent(Event);
    KeyUp(Event);
}

// ---- Clipboard
// -----------------------------------------------------------------------------------

void TQorBaseEdit::PasteFromClipboard()
{
    if (!CanPasteOrCut())
        return;
    if (QGuiApplication::clipboard()->text().isEmpty())
        return;
    PrepareInsert();
    paste();
}

void TQorBaseEdit::CutToClipboard()
{
    if (!CanPasteOrCut())
        return;
    cut();
}

void TQorBaseEdit::contextMenuEvent(QContextMenuEvent* Event)
{
    // Qt's own menu pastes and cuts past any check, so the edit builds the same menu itself.
    auto* Menu = new QMenu(this);
    // The menu deletes itself once closed, and popup does not block.
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto Add = [&](const QString& Name, const QString& Text, QKeySequence::StandardKey Key,
                         bool Enabled, auto Slot) {
        QString Caption = Text;
        if (Key != QKeySequence::UnknownKey)
            Caption += u'\t' + QKeySequence(Key).toString(QKeySequence::NativeText);
        QAction* Action = Menu->addAction(Caption);
        Action->setObjectName(Name);
        Action->setEnabled(Enabled);
        connect(Action, &QAction::triggered, this, Slot);
    };
    const bool Writable = !isReadOnly();
    // Copy and cut need normal echo mode, so hidden text is never copied.
    const bool Selected = hasSelectedText() && echoMode() == QLineEdit::Normal;
    Add(QStringLiteral("edit-undo"), QLineEdit::tr("&Undo"), QKeySequence::Undo,
        Writable && isUndoAvailable(), [this] { undo(); });
    Add(QStringLiteral("edit-redo"), QLineEdit::tr("&Redo"), QKeySequence::Redo,
        Writable && isRedoAvailable(), [this] { redo(); });
    Menu->addSeparator();
    Add(QStringLiteral("edit-cut"), QLineEdit::tr("Cu&t"), QKeySequence::Cut,
        Selected && CanPasteOrCut(), [this] { CutToClipboard(); });
    Add(QStringLiteral("edit-copy"), QLineEdit::tr("&Copy"), QKeySequence::Copy, Selected,
        [this] { copy(); });
    Add(QStringLiteral("edit-paste"), QLineEdit::tr("&Paste"), QKeySequence::Paste,
        CanPasteOrCut() && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { PasteFromClipboard(); });
    Add(QStringLiteral("edit-delete"), QLineEdit::tr("Delete"), QKeySequence::UnknownKey,
        Writable && hasSelectedText(), [this] { del(); });
    Menu->addSeparator();
    Add(QStringLiteral("select-all"), QLineEdit::tr("Select All"), QKeySequence::SelectAll,
        !text().isEmpty(), [this] { selectAll(); });
    Menu->popup(Event->globalPos());
}

void TQorBaseEdit::mouseReleaseEvent(QMouseEvent* Event)
{
    // The middle button pastes the selection on X11.
    if (Event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // Middle-click pasting obeys the same check as other pasting and first leaves the null
        // state.
        if (!CanPasteOrCut()) {
            Event->ignore();
            return;
        }
        PrepareInsert();
    }
    QLineEdit::mouseReleaseEvent(Event);
}

void TQorBaseEdit::dragEnterEvent(QDragEnterEvent* Event)
{
    if (!CanPasteOrCut()) {
        Event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(Event);
}

void TQorBaseEdit::dropEvent(QDropEvent* Event)
{
    if (!CanPasteOrCut()) {
        Event->ignore();
        return;
    }
    // A drop leaves the null state before Qt inserts the text.
    PrepareInsert();
    QLineEdit::dropEvent(Event);
}

// ---- Focus, pointer and enabled state
// ------------------------------------------------------------

void TQorBaseEdit::focusInEvent(QFocusEvent* Event)
{
    QLineEdit::focusInEvent(Event);
    DoEnter();
}

void TQorBaseEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    // A pop-up (the context menu) takes the focus only for a moment.
    if (Event->reason() != Qt::PopupFocusReason)
        DoExit();
    else
        RefreshColors();
}

void TQorBaseEdit::DoEnter()
{
    // The text on entry is what DoExit compares against to decide whether the edit was modified.
    FEnterText = text();
    RefreshColors();
}

void TQorBaseEdit::DoExit()
{
    if (!FReadOnly) {
        // Parsing and redisplaying puts the text into the edit's own format. Modified is set only
        // if that text differs from the text on entry.
        UpdateValue();
        DisplayText();
        if (FEnterText != FStrValue)
            setModified(true);
    }
    RefreshColors();
}

void TQorBaseEdit::enterEvent(QEnterEvent* Event)
{
    QLineEdit::enterEvent(Event);
    FMouseOver = true;
    // Hover changes redraw only when the colour settings track the pointer.
    if (FUICtrl != nullptr && FUICtrl->ColorSettings()->ShowHotTracking())
        RefreshColors();
}

void TQorBaseEdit::leaveEvent(QEvent* Event)
{
    QLineEdit::leaveEvent(Event);
    FMouseOver = false;
    if (FUICtrl != nullptr && FUICtrl->ColorSettings()->ShowHotTracking())
        RefreshColors();
}

void TQorBaseEdit::changeEvent(QEvent* Event)
{
    QLineEdit::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        // The enabled state is one input of the colour settings, so colours are refreshed before
        // the callback and signal.
        RefreshColors();
        const QPointer<TQorBaseEdit> Guard(this);
        if (FOnEnabledChange)
            FOnEnabledChange(this);
        if (Guard)
            Q_EMIT EnabledChanged(isEnabled());
    }
}
