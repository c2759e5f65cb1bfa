#include "Qor.VCL.Buttons.h"

#include "Qor.VCL.Globals.h"
#include "Qor.VCL.PaintedIcons.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

template class TQorVisualControl<QToolButton>;
template class TQorVisualControl<QWidget>;

// ---- Built-in arrows ---------------------------------------------------------------------------

namespace {
// Paints a filled triangle into whatever size Qt asks for, so the picture is drawn at the
// device's own resolution instead of being stretched from a small bitmap.
class TArrowIconEngine : public TQorPaintedIconEngine {
public:
    explicit TArrowIconEngine(bool Up) : FUp(Up) {}

    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State) override
    {
        const QColor Color = InkColor(Mode);
        // The base takes at most 60 % of the width and the arrow fits the height with some air.
        const qreal Base = std::min(Rect.width() * 0.6, Rect.height() * 1.5);
        const qreal Half = Base / 2.0;
        const qreal Rise = Base / 2.0;
        const QPointF C = QRectF(Rect).center();
        const qreal Tip = FUp ? C.y() - Rise / 2.0 : C.y() + Rise / 2.0;
        const qreal Foot = FUp ? C.y() + Rise / 2.0 : C.y() - Rise / 2.0;
        QPainterPath Path;
        Path.moveTo(C.x() - Half, Foot);
        Path.lineTo(C.x() + Half, Foot);
        Path.lineTo(C.x(), Tip);
        Path.closeSubpath();
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing, true);
        Painter->fillPath(Path, Color);
        Painter->restore();
    }

    QIconEngine* clone() const override { return new TArrowIconEngine(FUp); }
    QString key() const override
    {
        return FUp ? QStringLiteral("QorSpinUp") : QStringLiteral("QorSpinDown");
    }

private:
    bool FUp;
};
} // namespace

// ---- TQorSpeedButton ---------------------------------------------------------------------------

class TQorSpeedButton::TTimerClock : public TQorRepeatClock {
public:
    explicit TTimerClock(QObject* Parent) : FTimer(Parent)
    {
        FTimer.setObjectName(QStringLiteral("RepeatTimer"));
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (FTick)
                FTick();
        });
    }
    void Start(int Msec, std::function<void()> Tick) override
    {
        FTick = std::move(Tick);
        FTimer.start(Msec);
    }
    void Stop() override
    {
        FTimer.stop();
        FTick = nullptr;
    }

private:
    QTimer FTimer;
    std::function<void()> FTick;
};

TQorSpeedButton::TQorSpeedButton(QWidget* parent) : TQorVisualControl<QToolButton>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    FTimerClock = new TTimerClock(this);
    // Every click, ordinary or repeated, reaches the designed event too.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (FOnClick)
            FOnClick(this);
    });
}

TQorSpeedButton::~TQorSpeedButton()
{
    StopRepeating();
    delete FTimerClock;
}

void TQorSpeedButton::SetInterval(std::uint32_t Value)
{
    if (FInterval == Value)
        return;
    FInterval = Value;
    if (FRepeating) {
        if (FInterval == 0)
            StopRepeating();
        else
            Clock().Start(static_cast<int>(std::min<std::uint32_t>(FInterval, INT32_MAX)),
                          [this] { RepeatTick(); });
    }
}

void TQorSpeedButton::SetRepeatable(bool Value)
{
    FRepeatable = Value;
    if (!Value)
        StopRepeating();
}

void TQorSpeedButton::SetCaption(const QString& Value)
{
    setText(Value);
    ApplyAccessibleName();
}

void TQorSpeedButton::SetHint(const QString& Value)
{
    setToolTip(Value);
    setAccessibleDescription(Value);
    ApplyAccessibleName();
}

void TQorSpeedButton::ApplyAccessibleName()
{
    // A picture says nothing to a screen reader: the hint names the button instead.
    setAccessibleName(text().isEmpty() ? toolTip() : text());
}

int TQorSpeedButton::CaptionPixelSize() const
{
    if (FCaptionFit.Width != width() || FCaptionFit.Text != text()) {
        // Room for the frame and a margin, so that the caption also fits where Qt scales the
        // font by 150 or 200 % and rounds its size up.
        const QFont& Font = font();
        FCaptionFit = {text(), width(),
                       FittedPixelSize(Font, text(), width() - 8, MinCaptionPixelSize),
                       Font.pixelSize() > 0 ? Font.pixelSize() : QFontInfo(Font).pixelSize()};
    }
    return FCaptionFit.PixelSize;
}

void TQorSpeedButton::SetGlyph(const QIcon& Value)
{
    FGlyphBitmap = QPixmap();
    setIcon(Value);
}

void TQorSpeedButton::SetGlyph(const QPixmap& Value)
{
    FGlyphBitmap = Value;
    ApplyGlyph();
}

void TQorSpeedButton::SetNumGlyphs(int Value)
{
    Value = std::clamp(Value, 1, 4);
    if (FNumGlyphs == Value)
        return;
    FNumGlyphs = Value;
    if (!FGlyphBitmap.isNull())
        ApplyGlyph();
}

void TQorSpeedButton::ApplyGlyph()
{
    if (FGlyphBitmap.isNull()) {
        setIcon(QIcon());
        return;
    }
    const int W = FGlyphBitmap.width() / FNumGlyphs;
    QIcon Icon;
    Icon.addPixmap(FGlyphBitmap.copy(0, 0, W, FGlyphBitmap.height()), QIcon::Normal);
    if (FNumGlyphs >= 2)
        Icon.addPixmap(FGlyphBitmap.copy(W, 0, W, FGlyphBitmap.height()), QIcon::Disabled);
    setIcon(Icon);
}

void TQorSpeedButton::SetRepeatClock(TQorRepeatClock* Clock)
{
    StopRepeating();
    FClock = Clock;
}

TQorRepeatClock& TQorSpeedButton::Clock()
{
    return FClock != nullptr ? *FClock : *FTimerClock;
}

void TQorSpeedButton::SetShowFocus(bool Value)
{
    if (FShowFocus == Value)
        return;
    FShowFocus = Value;
    update();
}

void TQorSpeedButton::mousePressEvent(QMouseEvent* Event)
{
    QPointer<TQorSpeedButton> Guard(this);
    QToolButton::mousePressEvent(Event);
    if (!Guard || Event->button() != Qt::LeftButton)
        return;
    if (QWidget* Target = FFocusControl;
        Target != nullptr && (Target->focusPolicy() & Qt::TabFocus) != 0 && Target->isEnabled() &&
        Target->isVisible() && !Target->hasFocus())
        Target->setFocus(Qt::MouseFocusReason);
    if (Guard && FRepeatable && FInterval > 0 && isDown()) {
        FRepeating = true;
        Clock().Start(static_cast<int>(std::min<std::uint32_t>(FInterval, INT32_MAX)),
                      [this] { RepeatTick(); });
    }
}

void TQorSpeedButton::mouseReleaseEvent(QMouseEvent* Event)
{
    // The repeat ends before the ordinary click, which may close the window.
    if (Event->button() == Qt::LeftButton)
        StopRepeating();
    QToolButton::mouseReleaseEvent(Event);
}

void TQorSpeedButton::RepeatTick()
{
    // Clicks only while the pointer is over the held button (Qt keeps isDown() in step with
    // the pointer). QAbstractButton::click() would release the button, so the signal is emitted
    // directly and the button stays pressed.
    if (!FRepeating || !isDown() || !isEnabled())
        return;
    Q_EMIT clicked(false);
}

void TQorSpeedButton::StopRepeating()
{
    if (!FRepeating)
        return;
    FRepeating = false;
    Clock().Stop();
}

void TQorSpeedButton::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::EnabledChange && !isEnabled())
        StopRepeating();
    if (Event->type() == QEvent::FontChange)
        FCaptionFit.Width = -1;
    QToolButton::changeEvent(Event);
}

void TQorSpeedButton::hideEvent(QHideEvent* Event)
{
    // A hidden button gets no release.
    StopRepeating();
    QToolButton::hideEvent(Event);
}

void TQorSpeedButton::resizeEvent(QResizeEvent* Event)
{
    QToolButton::resizeEvent(Event);
    // The picture fills the button, less a small margin for the frame.
    const int Side = std::max(1, std::min(width() - 4, height() - 2));
    if (text().isEmpty() || toolButtonStyle() == Qt::ToolButtonIconOnly)
        setIconSize(QSize(std::max(1, width() - 4), std::max(1, height() - 2)));
    else
        setIconSize(QSize(Side, Side));
}

void TQorSpeedButton::paintEvent(QPaintEvent*)
{
    QStylePainter Painter(this);
    QStyleOptionToolButton Option;
    initStyleOption(&Option);
    // The font of the option, not the button's: the caption shrinks without the button's font
    // changing under a program that set it.
    if (!text().isEmpty() && CaptionPixelSize() != FCaptionFit.OwnPixelSize)
        Option.font.setPixelSize(FCaptionFit.PixelSize);
    {
        // A painted picture takes this button's text colour.
        const TQorPaintedIconEngine::TInkScope Ink(this);
        Painter.drawComplexControl(QStyle::CC_ToolButton, Option);
    }
    if (!FShowFocus)
        return;
    QStyleOptionFocusRect Focus;
    Focus.initFrom(this);
    Focus.rect = rect().adjusted(2, 2, -2, -2);
    Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Focus);
}

// ---- TQorSpinButton ----------------------------------------------------------------------------

QIcon TQorSpinButton::DefaultUpGlyph()
{
    static const QIcon Icon(new TArrowIconEngine(true));
    return Icon;
}

QIcon TQorSpinButton::DefaultDownGlyph()
{
    static const QIcon Icon(new TArrowIconEngine(false));
    return Icon;
}

TQorSpinButton::TQorSpinButton(QWidget* parent) : TQorVisualControl<QWidget>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The buttons need 15 pixels to show their pictures.
    setMinimumWidth(15);
    FUpButton = new TQorSpeedButton(this);
    FUpButton->setObjectName(QStringLiteral("UpButton"));
    FDownButton = new TQorSpeedButton(this);
    FDownButton->setObjectName(QStringLiteral("DownButton"));
    for (TQorSpeedButton* Button : {FUpButton, FDownButton}) {
        Button->SetRepeatable(true);
        connect(Button, &QAbstractButton::clicked, this, [this, Button] { BtnClick(Button); });
        connect(Button, &QAbstractButton::pressed, this, [this, Button] { BtnMouseDown(Button); });
    }
    FUpButton->SetGlyph(DefaultUpGlyph());
    FDownButton->SetGlyph(DefaultDownGlyph());
    // Named for a screen reader, but without a hint of their own: the pointer over an arrow
    // shows the hint of the control they belong to, in its language.
    FUpButton->setAccessibleName(QStringLiteral("Increase"));
    FDownButton->setAccessibleName(QStringLiteral("Decrease"));
    FFocusedButton = FUpButton;
    resize(20, 25);
    AdjustButtons();
}

TQorSpinButton::~TQorSpinButton() = default;

void TQorSpinButton::SetUpGlyph(const QIcon& Value)
{
    FUpButton->SetGlyph(Value.isNull() ? DefaultUpGlyph() : Value);
}

void TQorSpinButton::SetUpGlyph(const QPixmap& Value)
{
    if (Value.isNull())
        FUpButton->SetGlyph(DefaultUpGlyph());
    else
        FUpButton->SetGlyph(Value);
}

void TQorSpinButton::SetDownGlyph(const QIcon& Value)
{
    FDownButton->SetGlyph(Value.isNull() ? DefaultDownGlyph() : Value);
}

void TQorSpinButton::SetDownGlyph(const QPixmap& Value)
{
    if (Value.isNull())
        FDownButton->SetGlyph(DefaultDownGlyph());
    else
        FDownButton->SetGlyph(Value);
}

void TQorSpinButton::SetInterval(std::uint32_t Value)
{
    if (FUpButton->Interval() == Value)
        return;
    FUpButton->SetInterval(Value);
    FDownButton->SetInterval(Value);
}

void TQorSpinButton::SetTabStop(bool Value)
{
    setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus);
}

void TQorSpinButton::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    AdjustButtons();
}

void TQorSpinButton::AdjustButtons()
{
    const int W = std::max(15, width());
    const int H = height();
    const int UpHeight = H / 2;
    // The buttons overlap by one pixel so that their frames share a line.
    FUpButton->setGeometry(0, 0, W, UpHeight);
    FDownButton->setGeometry(0, UpHeight - 1, W, H - UpHeight + 1);
}

void TQorSpinButton::BtnClick(TQorSpeedButton* Sender)
{
    // The handler may free the spin button (a spin edit that closes its window).
    const QPointer<TQorSpinButton> Guard(this);
    if (Sender == FUpButton) {
        if (FOnUpClick)
            FOnUpClick(this);
        if (Guard)
            Q_EMIT UpClicked();
    } else {
        if (FOnDownClick)
            FOnDownClick(this);
        if (Guard)
            Q_EMIT DownClicked();
    }
}

bool TQorSpinButton::CanTakeFocus() const
{
    return TabStop() && isEnabled() && isVisible();
}

void TQorSpinButton::BtnMouseDown(TQorSpeedButton* Sender)
{
    FocusButton(Sender);
    QWidget* Target = FFocusControl;
    if (Target != nullptr && (Target->focusPolicy() & Qt::TabFocus) != 0 && Target->isEnabled() &&
        Target->isVisible()) {
        if (!Target->hasFocus())
            Target->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (CanTakeFocus() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void TQorSpinButton::FocusButton(TQorSpeedButton* Button)
{
    if (!CanTakeFocus() || Button == FFocusedButton)
        return;
    FFocusedButton = Button;
    ShowFocusedButton();
}

void TQorSpinButton::ShowFocusedButton()
{
    FUpButton->SetShowFocus(hasFocus() && FFocusedButton == FUpButton);
    FDownButton->SetShowFocus(hasFocus() && FFocusedButton == FDownButton);
}

void TQorSpinButton::keyPressEvent(QKeyEvent* Event)
{
    TQorSpeedButton* Target = nullptr;
    switch (Event->key()) {
    case Qt::Key_Space:
        Target = FFocusedButton;
        break;
    case Qt::Key_Up:
        Target = FUpButton;
        break;
    case Qt::Key_Down:
        Target = FDownButton;
        break;
    default:
        QWidget::keyPressEvent(Event);
        return;
    }
    if (Target != FFocusedButton) {
        FFocusedButton = Target;
        ShowFocusedButton();
    }
    // The signal, not click(): a click would show the button pressed and released again.
    Q_EMIT Target->clicked(false);
    Event->accept();
}

void TQorSpinButton::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    ShowFocusedButton();
}

void TQorSpinButton::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    ShowFocusedButton();
}
