/*
 * Holds the behaviour shared by the standard and scientific calculator dialogs: it builds every
 * common key from one table that ties a control to its button field and click handler, hooks the
 * dialog's engine to the displays and spinner, and routes the keyboard through an event-filter
 * preview. The constructor makes the panel, keys, displays and spinner; the derived constructor
 * then calls FormCreate, which installs the preview, creates the engine and lays out and names
 * everything. A key click runs its handler under Guard, so an engine exception is shown through
 * the engine's own error procedure. A key press anywhere in the dialog window is mapped by
 * FormKeyDown and FormKeyPress, then handed on to its control with FForwarding set so it is not
 * previewed twice.
 */
#include "Qor.VCL.Calculators.Form.h"

#include "Qor.Calculator.Engine.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Calculators.Keyboard.h"
#include "Qor.VCL.Calculators.Layout.h"
#include "Qor.VCL.Calculators.Texts.h"
#include "Qor.VCL.SpinEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace {

// The dialog's engine: an engine that also shows an error its caller caught, through the same
// procedure as the errors it handles itself.
class TQorDialogEngine final : public TQorCalcEngine {
public:
    // HandleError is reached through this member; ShowEngineError can call it only because
    // FormCreate makes CalcEngine this type.
    void ShowError(const Exception& E) { HandleError(E); }
};

using TKeyField = TQorSpeedButton* TQorCustomCalcForm::*;
using TClickHandler = void (TQorCustomCalcForm::*)();

// One row per common key: the constructor stores the new button through Field, and the button's
// click calls Click on the dialog.
struct TKeyBinding {
    TQorCalcControl Control;
    TKeyField Field;
    TClickHandler Click;
};

// A key's control, field and handler from its one name, so that a row cannot mix two keys.
#define QOR_KEY_BINDING(Key)                                                                       \
    {                                                                                              \
        cc##Key, &TQorCustomCalcForm::Key, &TQorCustomCalcForm::Key##Click                         \
    }

// Indexed by TQorCalcControl.
constexpr TKeyBinding KeyBindings[] = {
    QOR_KEY_BINDING(ZeroBtn),         QOR_KEY_BINDING(PointBtn),
    QOR_KEY_BINDING(ChangeSignBtn),   QOR_KEY_BINDING(OneBtn),
    QOR_KEY_BINDING(TwoBtn),          QOR_KEY_BINDING(ThreeBtn),
    QOR_KEY_BINDING(FourBtn),         QOR_KEY_BINDING(FiveBtn),
    QOR_KEY_BINDING(SixBtn),          QOR_KEY_BINDING(SevenBtn),
    QOR_KEY_BINDING(EightBtn),        QOR_KEY_BINDING(NineBtn),
    QOR_KEY_BINDING(EqualsBtn),       QOR_KEY_BINDING(SubtractBtn),
    QOR_KEY_BINDING(AddBtn),          QOR_KEY_BINDING(DivideBtn),
    QOR_KEY_BINDING(MultiplyBtn),     QOR_KEY_BINDING(LeftBracketBtn),
    QOR_KEY_BINDING(RightBracketBtn), QOR_KEY_BINDING(AllClearBtn),
    QOR_KEY_BINDING(ClearBtn),        QOR_KEY_BINDING(MemoryClearBtn),
    QOR_KEY_BINDING(MemoryAddBtn),    QOR_KEY_BINDING(MemorySubtractBtn),
    QOR_KEY_BINDING(MemoryRecallBtn), QOR_KEY_BINDING(PowerBtn),
    QOR_KEY_BINDING(PiBtn),           QOR_KEY_BINDING(EBtn),
    QOR_KEY_BINDING(SquareBtn),       QOR_KEY_BINDING(SqRootBtn),
    QOR_KEY_BINDING(InvertBtn),       QOR_KEY_BINDING(LogBtn),
    QOR_KEY_BINDING(LNBtn),           QOR_KEY_BINDING(ExitBtn),
    QOR_KEY_BINDING(CopyBtn),         QOR_KEY_BINDING(PasteBtn),
    QOR_KEY_BINDING(SinBtn),          QOR_KEY_BINDING(CosBtn),
    QOR_KEY_BINDING(TanBtn),          QOR_KEY_BINDING(InvBtn),
    QOR_KEY_BINDING(CancelBtn),       QOR_KEY_BINDING(BackSpaceBtn),
    QOR_KEY_BINDING(RadBtn),          QOR_KEY_BINDING(PercentBtn),
};
#undef QOR_KEY_BINDING
// With the count equal to QorCommonKeyCount, Control can index this table with any control below
// that count.
static_assert(std::size(KeyBindings) == QorCommonKeyCount);

constexpr bool InControlOrder()
{
    for (std::size_t I = 0; I < std::size(KeyBindings); ++I) {
        if (KeyBindings[I].Control != I)
            return false;
    }
    return true;
}
static_assert(InControlOrder(), "a key's binding is found by its control");

// The character a key press types; control keys that carry none in the event still have theirs.
QChar TypedChar(const QKeyEvent& Event)
{
    // A one-character text wins; a typed '5' gives '5'. Otherwise the key code supplies the
    // control character, and any other key gives a null QChar, which makes PreviewKey skip
    // FormKeyPress.
    const QString Text = Event.text();
    if (Text.size() == 1)
        return Text.front();
    switch (Event.key()) {
    case Qt::Key_Backspace:
        return u'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Escape:
        return u'\x1b';
    default:
        return QChar();
    }
}

} // namespace

TQorCustomCalcForm::TQorCustomCalcForm(QWidget* Parent, const std::optional<QFont>& DialogFont)
    : QDialog(Parent)
{
    if (DialogFont)
        setFont(*DialogFont);
    // Every other control is a child of this panel, which the later geometry sizes to the whole
    // client area.
    CalcPanel = new QFrame(this);
    CalcPanel->setObjectName(QStringLiteral("CalcPanel"));
    CalcPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Button face; a program's colour goes in the palette's window colour.
    QPalette Face = CalcPanel->palette();
    // The panel's window colour starts as the button colour; ExecuteDialog's SetBackground
    // replaces only that window colour when settings give one.
    Face.setColor(QPalette::Window, Face.color(QPalette::Button));
    CalcPanel->setPalette(Face);
    CalcPanel->setAutoFillBackground(true);
    // The keys take no focus, so the panel is what holds the focus and receives the keyboard that
    // the preview handles.
    CalcPanel->setFocusPolicy(Qt::StrongFocus);

    // Each row's button is stored through its member pointer; the lambda copies the
    // member-function pointer and calls it on this dialog.
    for (const TKeyBinding& Binding : KeyBindings)
        this->*Binding.Field =
            NewKey(Binding.Control, [this, Click = Binding.Click] { (this->*Click)(); });

    ValueDisplay = new TQorCalcDisplay(CalcPanel);
    ValueDisplay->setObjectName(QStringLiteral("ValueDisplay"));
    MemoryDisplay = new TQorCalcDisplay(CalcPanel);
    MemoryDisplay->setObjectName(QStringLiteral("MemoryDisplay"));

    DPSpin = new TQorSpinEdit(CalcPanel);
    DPSpin->setObjectName(QStringLiteral("DPSpin"));
    DPSpin->SetAlignment(Qt::AlignCenter);
    DPSpin->SetEditorEnabled(false);
    DPSpin->SetOnChange([this](TObject* Sender) { DPSpinChange(Sender); });

    // The panel starts with the focus so the first key press reaches the preview through it.
    CalcPanel->setFocus();
}

TQorCustomCalcForm::~TQorCustomCalcForm()
{
    // FormDestroy returns at once when CalcEngine is null, so a second call costs nothing.
    FormDestroy();
}

TQorSpeedButton* TQorCustomCalcForm::NewKey(TQorCalcControl Which, std::function<void()> Click)
{
    const TQorCalcKeyFace& Face = QorCalcKeyFace(Which);
    auto* Key = new TQorSpeedButton(CalcPanel);
    Key->setObjectName(QString::fromLatin1(Face.Name));
    // Keeping focus off the keys means clicking one leaves the keyboard acting on the panel.
    Key->setFocusPolicy(Qt::NoFocus);
    if (Face.Picture != kpNone)
        Key->SetGlyph(QorKeyPictureIcon(Face.Picture, Key));
    else
        Key->SetCaption(QString::fromUtf16(Face.Caption));
    // Every key click runs inside Guard, so an Exception from the handler never leaves the Qt
    // slot.
    connect(Key, &QAbstractButton::clicked, this,
            [this, Click = std::move(Click)] { Guard(Click); });
    return Key;
}

void TQorCustomCalcForm::FormCreate()
{
    // Covers the dialog and every control made so far; controls added later get the filter through
    // the ChildAdded case.
    WatchChildren(this);
    CalcEngine = new TQorDialogEngine;
    // AllClear runs before the change handlers are hooked, so it updates no control yet.
    CalcEngine->AllClear();
    CalcEngine->SetOnDisplayChange([this](TObject* Sender) { EngineDisplayChanged(Sender); });
    CalcEngine->SetOnMemoryChange([this](TObject* Sender) { EngineMemoryChanged(Sender); });
    CalcEngine->SetOnDecimalPlacesChange(
        [this](TObject* Sender) { EngineDecimalPlacesChanged(Sender); });
    CalcEngine->SetOnLanguageChange([this](TObject* Sender, TQorLanguage& Language) {
        EngineLanguageChanged(Sender, Language);
    });
    // The point key shows the separator of the current format settings, for example a comma where
    // that is the separator.
    PointBtn->SetCaption(QString(::FormatSettings.DecimalSeparator));
    DPSpin->SetAsInteger(CalcEngine->DecimalPlaces());
    MemoryDisplay->SetCaption(CalcEngine->GetMemoryContents());
    RadBtn->SetCaption(CalcEngine->GetAngleModeStr());
    // RedrawCalc and UpdateLanguage are virtual; they reach the derived versions because the
    // derived constructor calls FormCreate after its own keys exist.
    RedrawCalc();
    UpdateLanguage();
}

void TQorCustomCalcForm::FormDestroy()
{
    if (!CalcEngine)
        return;
    // Handlers are cleared before the delete so no engine event reaches a dialog that is going
    // away.
    CalcEngine->SetOnDisplayChange(nullptr);
    CalcEngine->SetOnMemoryChange(nullptr);
    CalcEngine->SetOnDecimalPlacesChange(nullptr);
    CalcEngine->SetOnLanguageChange(nullptr);
    delete CalcEngine;
    CalcEngine = nullptr;
}

void TQorCustomCalcForm::FormShow()
{
    ApplyStayOnTop();
}

void TQorCustomCalcForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // The base showEvent runs first, so the window is visible and has a native handle and
    // ApplyStayOnTop changes its flags in place.
    FormShow();
}

// ---- Engine events ----

void TQorCustomCalcForm::EngineDisplayChanged(TObject*)
{
    ValueDisplay->SetCaption(CalcEngine->GetDisplayStr());
}

void TQorCustomCalcForm::EngineMemoryChanged(TObject*)
{
    MemoryDisplay->SetCaption(CalcEngine->GetMemoryContents());
}

void TQorCustomCalcForm::EngineDecimalPlacesChanged(TObject*)
{
    DPSpin->SetAsInteger(CalcEngine->DecimalPlaces());
}

void TQorCustomCalcForm::EngineLanguageChanged(TObject*, TQorLanguage&)
{
    UpdateLanguage();
}

void TQorCustomCalcForm::DPSpinChange(TObject*)
{
    // The spinner can report a change before FormCreate or after FormDestroy, when there is no
    // engine to take it.
    if (!CalcEngine)
        return;
    // The spinner may hold a typed number outside its range until it loses the focus; the
    // engine only ever takes one inside it.
    CalcEngine->SetDecimalPlaces(std::uint8_t(std::clamp(DPSpin->AsInteger(), 0, 100)));
    // Both displays are refreshed here at once; for example, 150 typed into the spinner becomes
    // 100 and −3 becomes 0 before the cast.
    ValueDisplay->SetCaption(CalcEngine->GetDisplayStr());
    MemoryDisplay->SetCaption(CalcEngine->GetMemoryContents());
}

// ---- Texts ----

QWidget* TQorCustomCalcForm::Control(TQorCalcControl Which) const
{
    // Common keys come from the table; the remaining controls are named one by one, and any
    // control this dialog lacks gives null.
    if (Which < QorCommonKeyCount)
        return this->*KeyBindings[Which].Field;
    switch (Which) {
    case ccValueDisplay:
        return ValueDisplay;
    case ccMemoryDisplay:
        return MemoryDisplay;
    case ccDPSpin:
        return DPSpin;
    case ccWindow:
        // A const member returns this as const, so the cast is needed to hand the window out as a
        // plain QWidget.
        return const_cast<TQorCustomCalcForm*>(this);
    default:
        return nullptr;
    }
}

void TQorCustomCalcForm::UpdateLanguage()
{
    // Each row names a control, a text id and whether the text is a hint or a caption; a row for a
    // control this dialog lacks is skipped.
    for (const TQorCalcTextRow& Row : QorCalcTextRows()) {
        QWidget* Target = Control(Row.Control);
        if (!Target)
            continue;
        const QString Text = CalcEngine->GetName(Row.Id);
        if (Row.Control == ccWindow) {
            setWindowTitle(Text);
        } else if (auto* Key = qobject_cast<TQorSpeedButton*>(Target)) {
            // A key takes the text as its hint or as its caption, by the row's property.
            if (Row.Property == ctpHint)
                Key->SetHint(Text);
            else
                Key->SetCaption(Text);
        } else if (auto* Display = qobject_cast<TQorCalcDisplay*>(Target)) {
            // A display never gets a caption from the table, since its caption is the engine's
            // value or memory text.
            Display->SetHint(Text);
        } else if (Target == DPSpin) {
            // No caption names the spinner: its hint does.
            DPSpin->SetHint(Text);
            DPSpin->setAccessibleName(Text);
        }
    }
}

void TQorCustomCalcForm::PlaceControls(std::span<const TQorCalcKeyPlace> Places,
                                       const TQorCalcRowTops& Tops, int Columns)
{
    // The width is Columns key widths plus a margin on each side; with Columns 6 it is 6 ×
    // QorCalcKeyWidth + 2 × QorCalcMargin.
    const int ClientWidth = Columns * QorCalcKeyWidth + 2 * QorCalcMargin;
    const int ClientHeight = Tops.Memory + QorCalcDisplayHeight + QorCalcMargin;
    const int DisplayWidth = ClientWidth - 2 * QorCalcMargin;
    ValueDisplay->setGeometry(QorCalcMargin, QorCalcMargin, DisplayWidth, QorCalcDisplayHeight);
    MemoryDisplay->setGeometry(QorCalcMargin, Tops.Memory, DisplayWidth, QorCalcDisplayHeight);
    // Control's result is used without a null check, so each place must name a control this dialog
    // has.
    for (const TQorCalcKeyPlace& Place : Places)
        Control(Place.Control)
            ->setGeometry(Place.Left, Tops.Top(Place.Row), Place.Width, Place.Height);
    // The fixed size stops resizing, and the panel then covers exactly that client area.
    setFixedSize(ClientWidth, ClientHeight);
    CalcPanel->setGeometry(0, 0, ClientWidth, ClientHeight);
}

// ---- Keys ----

void TQorCustomCalcForm::Guard(const std::function<void()>& Operation)
{
    // Only Exception is caught; any other exception type still leaves the operation.
    try {
        Operation();
    } catch (const Exception& E) {
        ShowEngineError(E);
    }
}

void TQorCustomCalcForm::ShowEngineError(const Exception& E)
{
    // Nothing is shown when there is no engine or it is not the dialog's own engine type.
    if (auto* Engine = dynamic_cast<TQorDialogEngine*>(CalcEngine))
        Engine->ShowError(E);
}

void TQorCustomCalcForm::ZeroBtnClick()
{
    CalcEngine->InputDigit(0);
}

void TQorCustomCalcForm::PointBtnClick()
{
    CalcEngine->InputDecimalSeparator();
}

void TQorCustomCalcForm::ChangeSignBtnClick()
{
    CalcEngine->DoChangeSign();
}

void TQorCustomCalcForm::OneBtnClick()
{
    CalcEngine->InputDigit(1);
}

void TQorCustomCalcForm::TwoBtnClick()
{
    CalcEngine->InputDigit(2);
}

void TQorCustomCalcForm::ThreeBtnClick()
{
    CalcEngine->InputDigit(3);
}

void TQorCustomCalcForm::FourBtnClick()
{
    CalcEngine->InputDigit(4);
}

void TQorCustomCalcForm::FiveBtnClick()
{
    CalcEngine->InputDigit(5);
}

void TQorCustomCalcForm::SixBtnClick()
{
    CalcEngine->InputDigit(6);
}

void TQorCustomCalcForm::SevenBtnClick()
{
    CalcEngine->InputDigit(7);
}

void TQorCustomCalcForm::EightBtnClick()
{
    CalcEngine->InputDigit(8);
}

void TQorCustomCalcForm::NineBtnClick()
{
    CalcEngine->InputDigit(9);
}

void TQorCustomCalcForm::EqualsBtnClick()
{
    CalcEngine->DoEquals();
}

void TQorCustomCalcForm::SubtractBtnClick()
{
    CalcEngine->DoSubtract();
}

void TQorCustomCalcForm::AddBtnClick()
{
    CalcEngine->DoAdd();
}

void TQorCustomCalcForm::DivideBtnClick()
{
    CalcEngine->DoDivide();
}

void TQorCustomCalcForm::MultiplyBtnClick()
{
    CalcEngine->DoMultiply();
}

void TQorCustomCalcForm::LeftBracketBtnClick()
{
    CalcEngine->InputLeftBracket();
}

void TQorCustomCalcForm::RightBracketBtnClick()
{
    CalcEngine->InputRightBracket();
}

void TQorCustomCalcForm::AllClearBtnClick()
{
    CalcEngine->AllClear();
}

void TQorCustomCalcForm::ClearBtnClick()
{
    CalcEngine->ClearDisplay();
}

void TQorCustomCalcForm::MemoryClearBtnClick()
{
    CalcEngine->MemoryClear();
}

void TQorCustomCalcForm::MemoryAddBtnClick()
{
    // MemoryAdd and MemorySubtract are the operations that raise to their caller, so these
    // handlers guard themselves even when called directly rather than through a key click.
    Guard([this] { CalcEngine->MemoryAdd(); });
}

void TQorCustomCalcForm::MemorySubtractBtnClick()
{
    Guard([this] { CalcEngine->MemorySubtract(); });
}

void TQorCustomCalcForm::MemoryRecallBtnClick()
{
    CalcEngine->MemoryRecall();
}

void TQorCustomCalcForm::PowerBtnClick()
{
    CalcEngine->DoPower();
}

void TQorCustomCalcForm::PiBtnClick()
{
    CalcEngine->InputPi();
}

void TQorCustomCalcForm::EBtnClick()
{
    CalcEngine->InputNaturalConstant();
}

void TQorCustomCalcForm::SquareBtnClick()
{
    CalcEngine->DoSquare();
}

void TQorCustomCalcForm::SqRootBtnClick()
{
    CalcEngine->DoSqRoot();
}

void TQorCustomCalcForm::InvertBtnClick()
{
    CalcEngine->DoInvert();
}

void TQorCustomCalcForm::LogBtnClick()
{
    CalcEngine->DoLog();
}

void TQorCustomCalcForm::LNBtnClick()
{
    CalcEngine->DoLN();
}

void TQorCustomCalcForm::ExitBtnClick()
{
    // ExecuteDialog copies the engine back only when Cancelled is false after exec returns.
    Cancelled = false;
    done(QDialog::Accepted);
}

void TQorCustomCalcForm::CopyBtnClick()
{
    // The copy is the display's text, so it carries the display's formatting.
    QGuiApplication::clipboard()->setText(ValueDisplay->text());
}

void TQorCustomCalcForm::PasteBtnClick()
{
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    // Without clipboard data or without text, the engine gets nothing.
    if (Data && Data->hasText())
        CalcEngine->InputString(Data->text());
}

void TQorCustomCalcForm::SinBtnClick()
{
    CalcEngine->DoSin();
}

void TQorCustomCalcForm::CosBtnClick()
{
    CalcEngine->DoCos();
}

void TQorCustomCalcForm::TanBtnClick()
{
    CalcEngine->DoTan();
}

void TQorCustomCalcForm::InvBtnClick()
{
    CalcEngine->DoInv();
}

void TQorCustomCalcForm::CancelBtnClick()
{
    Cancelled = true;
    done(QDialog::Rejected);
}

void TQorCustomCalcForm::BackSpaceBtnClick()
{
    CalcEngine->InputBackspace();
}

void TQorCustomCalcForm::RadBtnClick()
{
    CalcEngine->ToggleAngleMode();
    // The key's caption is set here because the engine hooks no handler for the angle mode.
    RadBtn->SetCaption(CalcEngine->GetAngleModeStr());
}

void TQorCustomCalcForm::PercentBtnClick()
{
    CalcEngine->DoPercent();
}

void TQorCustomCalcForm::EqualsBtnMouseDown()
{
    // Any mouse press on a key, a display or the panel gives the panel the focus back, for
    // instance after the spinner had it.
    CalcPanel->setFocus(Qt::MouseFocusReason);
}

void TQorCustomCalcForm::ClickKey(TQorCalcControl Which)
{
    // A control that is not a button, or that this dialog lacks, gives a null cast and nothing is
    // clicked.
    if (auto* Key = qobject_cast<QAbstractButton*>(Control(Which)))
        Key->click(); // also a hidden key, as a click by the keyboard should
}

// ---- Keyboard ----

void TQorCustomCalcForm::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    // The table decides the action from the key code, modifiers and dialog kind; ckClickTwo clicks
    // only Target here.
    const TQorCalcKeyAction Action = QorCalcKeyDownAction(Key, Shift, IsScientific());
    switch (Action.Kind) {
    case ckNone:
        return;
    case ckClick:
    case ckClickTwo:
        ClickKey(Action.Target);
        break;
    case ckEngineDecimal:
        CalcEngine->InputDecimalSeparator();
        break;
    case ckEngineClear:
        CalcEngine->ClearDisplay();
        break;
    }
    // Every handled kind consumes the key; ckNone returns earlier and leaves Key unchanged.
    Key = 0;
}

void TQorCustomCalcForm::FormKeyPress(QObject* Sender, QChar& Key)
{
    auto* Focused = qobject_cast<QWidget*>(Sender);
    const bool InSpinner = Focused && (Focused == DPSpin || DPSpin->isAncestorOf(Focused));
    // A digit typed into the spinner or one of its inner parts stays with the spinner, so it can
    // be edited.
    if (InSpinner && Key >= u'0' && Key <= u'9')
        return;
    const QChar Separator = ::FormatSettings.DecimalSeparator;
    // A character that maps to two keys clicks both in order.
    const TQorCalcKeyAction Action = QorCalcCharAction(Key, IsScientific());
    if (Action.Kind == ckClick) {
        ClickKey(Action.Target);
    } else if (Action.Kind == ckClickTwo) {
        ClickKey(Action.Target);
        ClickKey(Action.Second);
    }
    // The separator comes from the format settings, so a comma typed where that is the separator
    // clicks the point key.
    if (Key == Separator)
        ClickKey(ccPointBtn);
}

bool TQorCustomCalcForm::PreviewKey(QWidget* Receiver, QKeyEvent* Event)
{
    // A key code set to 0 by FormKeyDown means consumed; the control then gets nothing and the
    // character step is skipped.
    int Key = Event->key();
    FormKeyDown(Receiver, Key, Event->modifiers());
    if (Key == 0) {
        Event->accept();
        return true;
    }
    QChar Ch = TypedChar(*Event);
    // A null character, as from a function key, is not passed to FormKeyPress.
    if (!Ch.isNull())
        FormKeyPress(Receiver, Ch);
    // The control gets the key now, with the usual propagation to its parents, which this
    // preview lets pass; the outer delivery then stops here, so no parent previews it again.
    QPointer<QWidget> Target = Receiver;
    // The QPointer yields null if the receiver was destroyed while the key was being handled, and
    // the forward is then skipped.
    if (Target) {
        // The filter ignores key presses while this is set, so the control's own propagation to
        // its parents passes every filter.
        FForwarding = true;
        QCoreApplication::sendEvent(Target, Event);
        FForwarding = false;
    }
    // Returning true stops the original delivery, so the event reaches the control only once,
    // through the forward above.
    Event->accept();
    return true;
}

// ---- Mouse, focus and the preview ----

bool TQorCustomCalcForm::IsKeyOrDisplay(const QObject* Object) const
{
    // Only direct children of the panel count, and of those only buttons and the two displays; the
    // spinner is excluded.
    const auto* W = qobject_cast<const QWidget*>(Object);
    if (!W || W->parentWidget() != CalcPanel)
        return false;
    return qobject_cast<const QAbstractButton*>(W) || W == ValueDisplay || W == MemoryDisplay;
}

void TQorCustomCalcForm::WatchChildren(QWidget* W)
{
    // The dialog itself is watched so that the ChildAdded case covers children added to the window
    // directly.
    W->installEventFilter(this);
    for (QWidget* Child : W->findChildren<QWidget*>())
        Child->installEventFilter(this);
}

bool TQorCustomCalcForm::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress:
        // The preview is the dialog window's own: a window the dialog owns (a program's message
        // box or side window) keeps its keys.
        if (!FForwarding && Watched->isWidgetType() && CalcEngine &&
            static_cast<QWidget*>(Watched)->window() == this)
            return PreviewKey(static_cast<QWidget*>(Watched), static_cast<QKeyEvent*>(Event));
        break;
    case QEvent::ChildAdded: {
        // Controls added later (a spinner's inner parts, a program's own) are previewed too.
        QObject* Child = static_cast<QChildEvent*>(Event)->child();
        // Each new child also gets its own ChildAdded events, so deeper children added later are
        // watched too.
        if (Child->isWidgetType())
            Child->installEventFilter(this);
        break;
    }
    case QEvent::MouseButtonPress:
        if (IsKeyOrDisplay(Watched) || Watched == CalcPanel)
            EqualsBtnMouseDown();
        if (Watched == CalcPanel) {
            const auto* Mouse = static_cast<QMouseEvent*>(Event);
            // The press is remembered only for a left button on an empty part of the panel, not on
            // any child.
            FPanelPressed = Mouse->button() == Qt::LeftButton &&
                            !CalcPanel->childAt(Mouse->position().toPoint());
        }
        break;
    case QEvent::MouseButtonRelease:
        // The click counts only when the left button is also released inside the panel and again
        // on no child.
        if (Watched == CalcPanel && FPanelPressed) {
            FPanelPressed = false;
            const auto* Mouse = static_cast<QMouseEvent*>(Event);
            if (Mouse->button() == Qt::LeftButton &&
                CalcPanel->rect().contains(Mouse->position().toPoint()) &&
                !CalcPanel->childAt(Mouse->position().toPoint()))
                BarePanelClicked();
        }
        break;
    default:
        break;
    }
    // The base filter returns false here, so mouse and child events still reach their widgets.
    return QDialog::eventFilter(Watched, Event);
}

// ---- Window ----

void TQorCustomCalcForm::StayOnTop(bool Value)
{
    // An unchanged value returns at once, so repeated calls do not touch the window flags.
    if (Value == FStayOnTop)
        return;
    FStayOnTop = Value;
    ApplyStayOnTop();
}

void TQorCustomCalcForm::ApplyStayOnTop()
{
    Qt::WindowFlags Flags = windowFlags();
    Flags.setFlag(Qt::WindowStaysOnTopHint, FStayOnTop);
    // Nothing is done when the hint already has the wanted state.
    if (Flags == windowFlags())
        return;
    if (isVisible() && windowHandle()) {
        // setWindowFlags would hide the window, which ends a modal loop: the shown window is
        // moved into or out of the top band in place.
        overrideWindowFlags(Flags);
        // The flags are updated on both the widget and its native window, so the change shows at
        // once without hiding it.
        windowHandle()->setFlags(Flags);
    } else {
        setWindowFlags(Flags);
    }
}
