#include "Qor.VCL.Calculators.Display.h"

#include "Qor.VCL.Globals.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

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

void TQorCalcDisplay::SetHint(const QString& Value)
{
    setToolTip(Value);
    setAccessibleDescription(Value);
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

int TQorCalcDisplay::FittedPixelSize() const
{
    return ::FittedPixelSize(font(), text(), contentsRect().width() - 2 * margin(),
                             MinimumPixelSize);
}

void TQorCalcDisplay::paintEvent(QPaintEvent* Event)
{
    QFrame::paintEvent(Event); // the bevel only
    QPainter Painter(this);
    QFont F = font();
    F.setPixelSize(FittedPixelSize());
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
