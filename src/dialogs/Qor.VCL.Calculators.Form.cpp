#include "Qor.VCL.Calculators.Form.h"

#include "Qor.Calculator.Engine.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Calculators.Keyboard.h"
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
    void ShowError(const Exception& E) { HandleError(E); }
};

using TKeyField = TQorSpeedButton* TQorCustomCalcForm::*;
using TClickHandler = void (TQorCustomCalcForm::*)();

struct TKeyBinding {
    TKeyField Field;
    TClickHandler Click;
};

// Indexed by TQorCalcControl.
const TKeyBinding KeyBindings[QorCommonKeyCount] = {
    {&TQorCustomCalcForm::ZeroBtn, &TQorCustomCalcForm::ZeroBtnClick},
    {&TQorCustomCalcForm::PointBtn, &TQorCustomCalcForm::PointBtnClick},
    {&TQorCustomCalcForm::ChangeSignBtn, &TQorCustomCalcForm::ChangeSignBtnClick},
    {&TQorCustomCalcForm::OneBtn, &TQorCustomCalcForm::OneBtnClick},
    {&TQorCustomCalcForm::TwoBtn, &TQorCustomCalcForm::TwoBtnClick},
    {&TQorCustomCalcForm::ThreeBtn, &TQorCustomCalcForm::ThreeBtnClick},
    {&TQorCustomCalcForm::FourBtn, &TQorCustomCalcForm::FourBtnClick},
    {&TQorCustomCalcForm::FiveBtn, &TQorCustomCalcForm::FiveBtnClick},
    {&TQorCustomCalcForm::SixBtn, &TQorCustomCalcForm::SixBtnClick},
    {&TQorCustomCalcForm::SevenBtn, &TQorCustomCalcForm::SevenBtnClick},
    {&TQorCustomCalcForm::EightBtn, &TQorCustomCalcForm::EightBtnClick},
    {&TQorCustomCalcForm::NineBtn, &TQorCustomCalcForm::NineBtnClick},
    {&TQorCustomCalcForm::EqualsBtn, &TQorCustomCalcForm::EqualsBtnClick},
    {&TQorCustomCalcForm::SubtractBtn, &TQorCustomCalcForm::SubtractBtnClick},
    {&TQorCustomCalcForm::AddBtn, &TQorCustomCalcForm::AddBtnClick},
    {&TQorCustomCalcForm::DivideBtn, &TQorCustomCalcForm::DivideBtnClick},
    {&TQorCustomCalcForm::MultiplyBtn, &TQorCustomCalcForm::MultiplyBtnClick},
    {&TQorCustomCalcForm::LeftBracketBtn, &TQorCustomCalcForm::LeftBracketBtnClick},
    {&TQorCustomCalcForm::RightBracketBtn, &TQorCustomCalcForm::RightBracketBtnClick},
    {&TQorCustomCalcForm::AllClearBtn, &TQorCustomCalcForm::AllClearBtnClick},
    {&TQorCustomCalcForm::ClearBtn, &TQorCustomCalcForm::ClearBtnClick},
    {&TQorCustomCalcForm::MemoryClearBtn, &TQorCustomCalcForm::MemoryClearBtnClick},
    {&TQorCustomCalcForm::MemoryAddBtn, &TQorCustomCalcForm::MemoryAddBtnClick},
    {&TQorCustomCalcForm::MemorySubtractBtn, &TQorCustomCalcForm::MemorySubtractBtnClick},
    {&TQorCustomCalcForm::MemoryRecallBtn, &TQorCustomCalcForm::MemoryRecallBtnClick},
    {&TQorCustomCalcForm::PowerBtn, &TQorCustomCalcForm::PowerBtnClick},
    {&TQorCustomCalcForm::PiBtn, &TQorCustomCalcForm::PiBtnClick},
    {&TQorCustomCalcForm::EBtn, &TQorCustomCalcForm::EBtnClick},
    {&TQorCustomCalcForm::SquareBtn, &TQorCustomCalcForm::SquareBtnClick},
    {&TQorCustomCalcForm::SqRootBtn, &TQorCustomCalcForm::SqRootBtnClick},
    {&TQorCustomCalcForm::InvertBtn, &TQorCustomCalcForm::InvertBtnClick},
    {&TQorCustomCalcForm::LogBtn, &TQorCustomCalcForm::LogBtnClick},
    {&TQorCustomCalcForm::LNBtn, &TQorCustomCalcForm::LNBtnClick},
    {&TQorCustomCalcForm::ExitBtn, &TQorCustomCalcForm::ExitBtnClick},
    {&TQorCustomCalcForm::CopyBtn, &TQorCustomCalcForm::CopyBtnClick},
    {&TQorCustomCalcForm::PasteBtn, &TQorCustomCalcForm::PasteBtnClick},
    {&TQorCustomCalcForm::SinBtn, &TQorCustomCalcForm::SinBtnClick},
    {&TQorCustomCalcForm::CosBtn, &TQorCustomCalcForm::CosBtnClick},
    {&TQorCustomCalcForm::TanBtn, &TQorCustomCalcForm::TanBtnClick},
    {&TQorCustomCalcForm::InvBtn, &TQorCustomCalcForm::InvBtnClick},
    {&TQorCustomCalcForm::CancelBtn, &TQorCustomCalcForm::CancelBtnClick},
    {&TQorCustomCalcForm::BackSpaceBtn, &TQorCustomCalcForm::BackSpaceBtnClick},
    {&TQorCustomCalcForm::RadBtn, &TQorCustomCalcForm::RadBtnClick},
    {&TQorCustomCalcForm::PercentBtn, &TQorCustomCalcForm::PercentBtnClick},
};

constexpr int KeyWidth = 30;
constexpr int KeyHeight = 22;
constexpr int DisplayHeight = 24;
// Smaller captions would be unreadable.
constexpr int MinCaptionPixelSize = 7;

// The character a key press types; control keys that carry none in the event still have theirs.
QChar TypedChar(const QKeyEvent& Event)
{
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
    setWindowTitle(QStringLiteral("Calculator"));
    if (DialogFont)
        setFont(*DialogFont);
    CalcPanel = new QFrame(this);
    CalcPanel->setObjectName(QStringLiteral("CalcPanel"));
    CalcPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Button face; a program's colour goes in the palette's window colour.
    QPalette Face = CalcPanel->palette();
    Face.setColor(QPalette::Window, Face.color(QPalette::Button));
    CalcPanel->setPalette(Face);
    CalcPanel->setAutoFillBackground(true);
    CalcPanel->setFocusPolicy(Qt::StrongFocus);

    for (int I = 0; I < QorCommonKeyCount; ++I) {
        const TKeyBinding& Binding = KeyBindings[I];
        this->*Binding.Field =
            NewKey(TQorCalcControl(I), [this, Click = Binding.Click] { (this->*Click)(); });
    }
    EqualsBtn->resize(3 * KeyWidth, KeyHeight);

    ValueDisplay = new TQorCalcDisplay(CalcPanel);
    ValueDisplay->setObjectName(QStringLiteral("ValueDisplay"));
    ValueDisplay->setToolTip(QStringLiteral("Value"));
    MemoryDisplay = new TQorCalcDisplay(CalcPanel);
    MemoryDisplay->setObjectName(QStringLiteral("MemoryDisplay"));
    MemoryDisplay->setToolTip(QStringLiteral("Memory"));
    for (TQorCalcDisplay* Display : {ValueDisplay, MemoryDisplay})
        Display->setGeometry(5, 5, 180, DisplayHeight);

    DPSpin = new TQorSpinEdit(CalcPanel);
    DPSpin->setObjectName(QStringLiteral("DPSpin"));
    DPSpin->setToolTip(QStringLiteral("Decimal Places"));
    DPSpin->SetAlignment(Qt::AlignCenter);
    DPSpin->SetEditorEnabled(false);
    DPSpin->setGeometry(66, 34, 56, 21);
    DPSpin->SetOnChange([this](TObject* Sender) { DPSpinChange(Sender); });

    CalcPanel->setFocus();
}

TQorCustomCalcForm::~TQorCustomCalcForm()
{
    FormDestroy();
}

TQorSpeedButton* TQorCustomCalcForm::NewKey(TQorCalcControl Which, std::function<void()> Click)
{
    const TQorCalcKeyFace& Face = QorCalcKeyFace(Which);
    auto* Key = new TQorSpeedButton(CalcPanel);
    Key->setObjectName(QString::fromLatin1(Face.Name));
    Key->setFocusPolicy(Qt::NoFocus);
    if (Face.Picture != kpNone) {
        Key->SetGlyph(QorKeyPictureIcon(Face.Picture, Key));
    } else {
        Key->setText(QString::fromUtf16(Face.Caption));
    }
    Key->setToolTip(QString::fromUtf16(Face.Hint));
    Key->resize(KeyWidth, KeyHeight);
    connect(Key, &QAbstractButton::clicked, this,
            [this, Click = std::move(Click)] { Guard(Click); });
    return Key;
}

void TQorCustomCalcForm::FormCreate()
{
    WatchChildren(this);
    CalcEngine = new TQorDialogEngine;
    CalcEngine->AllClear();
    CalcEngine->SetOnDisplayChange([this](TObject* Sender) { EngineDisplayChanged(Sender); });
    CalcEngine->SetOnMemoryChange([this](TObject* Sender) { EngineMemoryChanged(Sender); });
    CalcEngine->SetOnDecimalPlacesChange(
        [this](TObject* Sender) { EngineDecimalPlacesChanged(Sender); });
    CalcEngine->SetOnLanguageChange([this](TObject* Sender, TQorLanguage& Language) {
        EngineLanguageChanged(Sender, Language);
    });
    PointBtn->setText(QString(::FormatSettings.DecimalSeparator));
    DPSpin->SetAsInteger(CalcEngine->DecimalPlaces());
    MemoryDisplay->SetCaption(CalcEngine->GetMemoryContents());
    RadBtn->setText(CalcEngine->GetAngleModeStr());
    RedrawCalc();
    UpdateLanguage();
}

void TQorCustomCalcForm::FormDestroy()
{
    if (!CalcEngine)
        return;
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
    if (!CalcEngine)
        return;
    // The spinner may hold a typed number outside its range until it loses the focus; the
    // engine only ever takes one inside it.
    CalcEngine->SetDecimalPlaces(std::uint8_t(std::clamp(DPSpin->AsInteger(), 0, 100)));
    ValueDisplay->SetCaption(CalcEngine->GetDisplayStr());
    MemoryDisplay->SetCaption(CalcEngine->GetMemoryContents());
}

// ---- Texts ----

QWidget* TQorCustomCalcForm::Control(TQorCalcControl Which) const
{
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
        return const_cast<TQorCustomCalcForm*>(this);
    default:
        return nullptr;
    }
}

void TQorCustomCalcForm::UpdateLanguage()
{
    for (const TQorCalcTextRow& Row : QorCalcTextRows()) {
        QWidget* Target = Control(Row.Control);
        if (!Target)
            continue;
        const QString Text = CalcEngine->GetName(Row.Id);
        if (Row.Property == ctpHint)
            Target->setToolTip(Text); // the accessible name follows through ToolTipChange
        else if (Row.Control == ccWindow)
            setWindowTitle(Text);
        else if (auto* Key = qobject_cast<QAbstractButton*>(Target))
            Key->setText(Text);
    }
    for (QWidget* Child : CalcPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        SyncAccessibleName(Child);
    FitCaptions();
}

void TQorCustomCalcForm::FitCaption(QAbstractButton* Key)
{
    // Room for the key's frame and a margin, so that the caption also fits where Qt scales the
    // font by 150 or 200 % and rounds its size up.
    const int Room = Key->width() - 8;
    QFont Font = CalcPanel->font();
    const int Natural = QFontInfo(Font).pixelSize();
    int Size = Natural;
    while (Size > MinCaptionPixelSize) {
        Font.setPixelSize(Size);
        if (QFontMetrics(Font).horizontalAdvance(Key->text()) <= Room)
            break;
        --Size;
    }
    if (Size == Natural) {
        if (Key->testAttribute(Qt::WA_SetFont))
            Key->setFont(QFont()); // the parent's font again
    } else {
        Font.setPixelSize(Size);
        if (!Key->testAttribute(Qt::WA_SetFont) || Key->font() != Font)
            Key->setFont(Font);
    }
    FFitted.insert(Key, {Key->text(), CalcPanel->font(), Key->width(), Key->font()});
}

void TQorCustomCalcForm::RefitCaption(QAbstractButton* Key)
{
    const auto Fitted = FFitted.constFind(Key);
    if (Fitted != FFitted.cend() && Fitted->Width == Key->width() && Fitted->Text == Key->text() &&
        Fitted->PanelFont == CalcPanel->font() && Fitted->KeyFont == Key->font())
        return;
    FitCaption(Key);
}

void TQorCustomCalcForm::FitCaptions()
{
    for (auto* Key : CalcPanel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!Key->text().isEmpty())
            FitCaption(Key);
    }
}

void TQorCustomCalcForm::SyncAccessibleName(QWidget* Target)
{
    // A caption names a key by itself; a picture key and the spinner are named by their hint.
    if (Target == DPSpin) {
        DPSpin->setAccessibleName(DPSpin->toolTip());
        return;
    }
    auto* Key = qobject_cast<QAbstractButton*>(Target);
    if (Key && Key->parentWidget() == CalcPanel && Key->text().isEmpty())
        Key->setAccessibleName(Key->toolTip());
}

// ---- Keys ----

void TQorCustomCalcForm::Guard(const std::function<void()>& Operation)
{
    try {
        Operation();
    } catch (const Exception& E) {
        ShowEngineError(E);
    }
}

void TQorCustomCalcForm::ShowEngineError(const Exception& E)
{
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
    Cancelled = false;
    done(QDialog::Accepted);
}

void TQorCustomCalcForm::CopyBtnClick()
{
    QGuiApplication::clipboard()->setText(ValueDisplay->text());
}

void TQorCustomCalcForm::PasteBtnClick()
{
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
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
    RadBtn->setText(CalcEngine->GetAngleModeStr());
    FitCaption(RadBtn);
}

void TQorCustomCalcForm::PercentBtnClick()
{
    CalcEngine->DoPercent();
}

void TQorCustomCalcForm::EqualsBtnMouseDown()
{
    CalcPanel->setFocus(Qt::MouseFocusReason);
}

void TQorCustomCalcForm::ClickKey(TQorCalcControl Which)
{
    if (auto* Key = qobject_cast<QAbstractButton*>(Control(Which)))
        Key->click(); // also a hidden key, as a click by the keyboard should
}

// ---- Keyboard ----

void TQorCustomCalcForm::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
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
    Key = 0;
}

void TQorCustomCalcForm::FormKeyPress(QObject* Sender, QChar& Key)
{
    auto* Focused = qobject_cast<QWidget*>(Sender);
    const bool InSpinner = Focused && (Focused == DPSpin || DPSpin->isAncestorOf(Focused));
    if (InSpinner && Key >= u'0' && Key <= u'9')
        return;
    const QChar Separator = ::FormatSettings.DecimalSeparator;
    const TQorCalcKeyAction Action = QorCalcCharAction(Key, IsScientific());
    if (Action.Kind == ckClick) {
        ClickKey(Action.Target);
    } else if (Action.Kind == ckClickTwo) {
        ClickKey(Action.Target);
        ClickKey(Action.Second);
    }
    if (Key == Separator)
        ClickKey(ccPointBtn);
}

bool TQorCustomCalcForm::PreviewKey(QWidget* Receiver, QKeyEvent* Event)
{
    int Key = Event->key();
    FormKeyDown(Receiver, Key, Event->modifiers());
    if (Key == 0) {
        Event->accept();
        return true;
    }
    QChar Ch = TypedChar(*Event);
    if (!Ch.isNull())
        FormKeyPress(Receiver, Ch);
    // The control gets the key now, with the usual propagation to its parents, which this
    // preview lets pass; the outer delivery then stops here, so no parent previews it again.
    QPointer<QWidget> Target = Receiver;
    if (Target) {
        FForwarding = true;
        QCoreApplication::sendEvent(Target, Event);
        FForwarding = false;
    }
    Event->accept();
    return true;
}

// ---- Mouse, focus and the preview ----

bool TQorCustomCalcForm::IsKeyOrDisplay(const QObject* Object) const
{
    const auto* W = qobject_cast<const QWidget*>(Object);
    if (!W || W->parentWidget() != CalcPanel)
        return false;
    return qobject_cast<const QAbstractButton*>(W) || W == ValueDisplay || W == MemoryDisplay;
}

void TQorCustomCalcForm::WatchChildren(QWidget* W)
{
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
        if (Child->isWidgetType())
            Child->installEventFilter(this);
        break;
    }
    case QEvent::Paint:
        // A caption written from outside (the component writes RadBtn's) is fitted before it
        // shows.
        if (Watched->parent() == CalcPanel) {
            if (auto* Key = qobject_cast<QAbstractButton*>(Watched); Key && !Key->text().isEmpty())
                RefitCaption(Key);
        }
        break;
    case QEvent::ChildRemoved:
        if (Watched == CalcPanel)
            FFitted.remove(static_cast<QChildEvent*>(Event)->child());
        break;
    case QEvent::ToolTipChange:
        if (Watched->isWidgetType())
            SyncAccessibleName(static_cast<QWidget*>(Watched));
        break;
    case QEvent::MouseButtonPress:
        if (IsKeyOrDisplay(Watched) || Watched == CalcPanel)
            EqualsBtnMouseDown();
        if (Watched == CalcPanel) {
            const auto* Mouse = static_cast<QMouseEvent*>(Event);
            FPanelPressed = Mouse->button() == Qt::LeftButton &&
                            !CalcPanel->childAt(Mouse->position().toPoint());
        }
        break;
    case QEvent::MouseButtonRelease:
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
    return QDialog::eventFilter(Watched, Event);
}

// ---- Window ----

void TQorCustomCalcForm::StayOnTop(bool Value)
{
    if (Value == FStayOnTop)
        return;
    FStayOnTop = Value;
    ApplyStayOnTop();
}

void TQorCustomCalcForm::ApplyStayOnTop()
{
    Qt::WindowFlags Flags = windowFlags();
    Flags.setFlag(Qt::WindowStaysOnTopHint, FStayOnTop);
    if (Flags == windowFlags())
        return;
    if (isVisible() && windowHandle()) {
        // setWindowFlags would hide the window, which ends a modal loop: the shown window is
        // moved into or out of the top band in place.
        overrideWindowFlags(Flags);
        windowHandle()->setFlags(Flags);
    } else {
        setWindowFlags(Flags);
    }
}
