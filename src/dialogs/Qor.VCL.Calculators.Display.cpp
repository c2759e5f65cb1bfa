#include "Qor.VCL.Calculators.Display.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {
// Below this the text would be unreadable; a longer text is then cut on the left, where its
// most significant digits are the ones the display's width already shows least.
constexpr qreal MinimumPixelSize = 6;
} // namespace

TQorCalcDisplay::TQorCalcDisplay(QWidget* Parent) : QLabel(Parent)
{
    // A lowered bevel of width 2 and an inner border of 3.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setMargin(3);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    // Light like an edit field; a program's colour goes in the palette's window colour.
    setAutoFillBackground(true);
    QPalette P = palette();
    P.setColor(QPalette::Window, P.color(QPalette::Base));
    setPalette(P);
    setText(QStringLiteral("12345678901234567890"));
}

void TQorCalcDisplay::SetCaption(const QString& Value)
{
    if (Value == text())
        return;
    setText(Value);
    // Announced also when an accessible name was set by hand, which QLabel would not announce.
    QAccessibleEvent NameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&NameChanged);
    Q_EMIT CaptionChanged(Value);
}

QColor TQorCalcDisplay::Color() const
{
    return palette().color(QPalette::Window);
}

void TQorCalcDisplay::SetColor(const QColor& Value)
{
    QPalette P = palette();
    P.setColor(QPalette::Window, Value);
    setPalette(P);
}

qreal TQorCalcDisplay::FittedPixelSize() const
{
    const QFont& F = font();
    const qreal Size = F.pixelSize() > 0 ? F.pixelSize() : QFontInfo(F).pixelSize();
    const qreal Room = contentsRect().width() - 2 * margin();
    const qreal Needed = QFontMetricsF(F).horizontalAdvance(text());
    if (Needed <= Room || Needed <= 0)
        return Size;
    return std::max(MinimumPixelSize, std::floor(Size * Room / Needed));
}

void TQorCalcDisplay::paintEvent(QPaintEvent* Event)
{
    QFrame::paintEvent(Event); // the bevel only
    QPainter Painter(this);
    QFont F = font();
    F.setPixelSize(int(FittedPixelSize()));
    Painter.setFont(F);
    Painter.setPen(palette().color(foregroundRole()));
    const QRect Room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    Painter.drawText(Room, int(alignment()), text());
}

bool TQorCalcDisplay::event(QEvent* Event)
{
    if (Event->type() == QEvent::FontChange)
        update();
    return QLabel::event(Event);
}
