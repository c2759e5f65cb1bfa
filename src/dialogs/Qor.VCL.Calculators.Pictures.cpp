/*
 * Paints the calculator key pictures as vector shapes on a 16-by-16 design grid, in two colours
 * taken from a palette. PaintPicture maps the grid onto the target rectangle and applies the
 * pressed offset. PaintSymbol then draws one picture, using helpers for strokes, text outlines and
 * ruled pages. The exported QorPaintKeyPicture functions take their colours from a palette group
 * chosen by the state. TKeyPictureEngine wraps the same drawing in a QIcon engine that reads the
 * state from the icon mode and from whether the button is down.
 */
#include "Qor.VCL.Calculators.Pictures.h"

#include "Qor.VCL.PaintedIcons.h"

#include <QAbstractButton>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace {

// Every picture is drawn in two colours of the palette: the key's text colour, and its face
// colour for the surfaces that a stroke outlines (pages, the clipboard, the door leaf), so that
// it reads wherever the key's caption reads.
struct TInks {
    QColor Ink;  // strokes, symbols, the doorway
    QColor Face; // page fills, the clipboard, the door leaf
};

// Pressed pictures use the active colours; only the disabled state changes the colour group.
QPalette::ColorGroup GroupOf(TQorKeyPictureState State)
{
    return State == kpsDisabled ? QPalette::Disabled : QPalette::Active;
}

// A text as a path in the design grid: Size in grid units, baseline at Origin.
QPainterPath TextPath(const QString& Text, QPointF Origin, qreal Size, bool Italic)
{
    // The serif style hint lets font matching fall back to another serif family when this one is
    // absent.
    QFont Font(QStringLiteral("DejaVu Serif"));
    Font.setStyleHint(QFont::Serif);
    Font.setPixelSize(100); // large, then scaled down: glyph outlines stay exact
    Font.setItalic(Italic);
    QPainterPath Path;
    // The text is laid out with its baseline at the origin, so the transform below puts the
    // baseline at Origin.
    Path.addText(QPointF(0, 0), Font, Text);
    // Translating and then scaling maps a point p to Origin + p × Size/100. With Size 12, a glyph
    // 100 pixels high becomes 12 grid units.
    QTransform T;
    T.translate(Origin.x(), Origin.y());
    T.scale(Size / 100.0, Size / 100.0);
    return T.map(Path);
}

// Sets a stroke-only pen. Flat caps end lines exactly at the given points, and clearing the brush
// keeps an earlier fill from spreading into later shapes.
void Stroke(QPainter& P, const QColor& C, qreal Width)
{
    P.setPen(QPen(C, Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    P.setBrush(Qt::NoBrush);
}

// Draws a filled page ruled every 2 units, inset 1.8 on each side, starting 2.5 below the top and
// stopping 1 above the bottom. For a rectangle from 1.5 to 11.5, the lines fall at 4, 6, 8 and 10.
void Page(QPainter& P, const TInks& I, const QRectF& R)
{
    P.setPen(QPen(I.Ink, 1.0));
    P.setBrush(I.Face);
    P.drawRect(R);
    P.setPen(QPen(I.Ink, 0.6));
    for (qreal Y = R.top() + 2.5; Y < R.bottom() - 1; Y += 2)
        P.drawLine(QPointF(R.left() + 1.8, Y), QPointF(R.right() - 1.8, Y));
}

// Draws in grid units. Pen and brush carry over between calls on the same painter, so each case
// sets the ones it needs before drawing.
void PaintSymbol(QPainter& P, TQorKeyPicture Picture, const TInks& I)
{
    switch (Picture) {
    case kpNone:
        return;
    case kpCopy:
        // The second page is drawn last, so it covers part of the first.
        Page(P, I, QRectF(1.5, 1.5, 8, 10));
        Page(P, I, QRectF(6.5, 4.5, 8, 10));
        return;
    case kpPaste:
        P.setPen(QPen(I.Ink, 1.0));
        P.setBrush(I.Face);
        P.drawRect(QRectF(1.5, 2.5, 10, 12));
        // The clip is filled with the ink colour, then the page is drawn over the board.
        P.setBrush(I.Ink);
        P.drawRect(QRectF(4.5, 1.0, 4, 3));
        Page(P, I, QRectF(6.5, 6.5, 8, 8.5));
        return;
    case kpCancel:
        Stroke(P, I.Ink, 2.6);
        P.drawLine(QPointF(3, 3), QPointF(13, 13));
        P.drawLine(QPointF(13, 3), QPointF(3, 13));
        return;
    case kpExit: {
        // The frame, the dark doorway and the opened leaf swung towards the viewer.
        P.setPen(QPen(I.Ink, 1.0));
        P.setBrush(I.Ink);
        P.drawRect(QRectF(4.5, 1.5, 8, 13));
        QPolygonF Leaf;
        // The leaf shares the frame's left edge, and its free edge runs lower, so it appears swung
        // open.
        Leaf << QPointF(4.5, 1.5) << QPointF(9.5, 3.5) << QPointF(9.5, 15.5) << QPointF(4.5, 14.5);
        P.setBrush(I.Face);
        P.drawPolygon(Leaf);
        P.setBrush(I.Ink);
        P.drawEllipse(QPointF(8.2, 9.2), 0.7, 0.7);
        return;
    }
    case kpPower:
        P.fillPath(TextPath(QStringLiteral("x"), QPointF(1.5, 14), 12, true), I.Ink);
        P.fillPath(TextPath(QStringLiteral("y"), QPointF(9.5, 8), 8, true), I.Ink);
        return;
    case kpSquare:
        P.fillPath(TextPath(QStringLiteral("x"), QPointF(1.5, 14), 12, true), I.Ink);
        P.fillPath(TextPath(QStringLiteral("2"), QPointF(9.5, 7.5), 7.5, false), I.Ink);
        return;
    case kpSqRoot: {
        Stroke(P, I.Ink, 1.1);
        QPolygonF Radical;
        Radical << QPointF(0.8, 9) << QPointF(2.6, 8) << QPointF(5, 14.5) << QPointF(8, 2.2)
                << QPointF(15.5, 2.2);
        P.drawPolyline(Radical);
        P.fillPath(TextPath(QStringLiteral("x"), QPointF(8, 13.5), 10.5, true), I.Ink);
        return;
    }
    case kpInvert:
        P.fillPath(TextPath(QStringLiteral("1"), QPointF(0.5, 9), 8, false), I.Ink);
        Stroke(P, I.Ink, 1.0);
        P.drawLine(QPointF(4.5, 14.5), QPointF(11, 1.5));
        P.fillPath(TextPath(QStringLiteral("x"), QPointF(9, 15), 9, true), I.Ink);
        return;
    case kpMultiply:
        Stroke(P, I.Ink, 1.6);
        P.drawLine(QPointF(4, 4), QPointF(12, 12));
        P.drawLine(QPointF(12, 4), QPointF(4, 12));
        return;
    case kpDivide:
        Stroke(P, I.Ink, 1.6);
        P.drawLine(QPointF(3, 8), QPointF(13, 8));
        // The dots are filled without an outline so they keep their given radius.
        P.setPen(Qt::NoPen);
        P.setBrush(I.Ink);
        P.drawEllipse(QPointF(8, 4.3), 1.3, 1.3);
        P.drawEllipse(QPointF(8, 11.7), 1.3, 1.3);
        return;
    case kpAdd:
        Stroke(P, I.Ink, 1.6);
        P.drawLine(QPointF(3, 8), QPointF(13, 8));
        P.drawLine(QPointF(8, 3), QPointF(8, 13));
        return;
    case kpPi: {
        Stroke(P, I.Ink, 1.5);
        P.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
        QPainterPath Legs;
        Legs.moveTo(5.8, 4.5);
        Legs.cubicTo(5.8, 9, 5, 12, 3.5, 13.5);
        Legs.moveTo(10.2, 4.5);
        Legs.cubicTo(10.2, 9, 10.2, 13, 12.8, 13.2);
        P.drawPath(Legs);
        return;
    }
    case kpChangeSign:
        Stroke(P, I.Ink, 1.5);
        P.drawLine(QPointF(3, 6.5), QPointF(13, 6.5));
        P.drawLine(QPointF(8, 1.5), QPointF(8, 11.5));
        P.drawLine(QPointF(3, 14), QPointF(13, 14));
        return;
    case kpSubtract:
        Stroke(P, I.Ink, 1.6);
        P.drawLine(QPointF(3, 8), QPointF(13, 8));
        return;
    case kpBackSpace: {
        P.setPen(Qt::NoPen);
        P.setBrush(I.Ink);
        QPolygonF Head;
        Head << QPointF(1.5, 8) << QPointF(7, 3) << QPointF(7, 13);
        P.drawPolygon(Head);
        P.drawRect(QRectF(6.5, 6.6, 8, 2.8));
        return;
    }
    }
}

void PaintPicture(QPainter& Painter, const QRectF& Rect, TQorKeyPicture Picture,
                  TQorKeyPictureState State, const TInks& Inks)
{
    // save and restore limit the transform and render hint to this picture.
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.translate(Rect.topLeft());
    // After this scale one grid unit spans width/16 pixels; a 24-pixel square gives 1.5 pixels per
    // unit.
    Painter.scale(Rect.width() / 16.0, Rect.height() / 16.0);
    // Pressed: shifted one design pixel down and right, as the key's caption is.
    if (State == kpsPressed)
        Painter.translate(0.8, 0.8);
    PaintSymbol(Painter, Picture, Inks);
    Painter.restore();
}

class TKeyPictureEngine : public TQorPaintedIconEngine {
public:
    TKeyPictureEngine(TQorKeyPicture Picture, const QAbstractButton* Key)
        : FPicture(Picture), FKey(Key)
    {
    }

    // Disabled takes precedence over pressed, and without a key the pressed state never shows.
    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State) override
    {
        TQorKeyPictureState State = kpsNormal;
        if (Mode == QIcon::Disabled)
            State = kpsDisabled;
        else if (FKey && FKey->isDown())
            State = kpsPressed;
        // Square and a little inside the area the key offers, whatever its proportions.
        const qreal Side = std::min(Rect.width(), Rect.height()) * 0.85;
        // For a 30 by 22 area, the side is 22 × 0.85 = 18.7, centred on the area's centre.
        const QRectF Square(QRectF(Rect).center() - QPointF(Side / 2, Side / 2),
                            QSizeF(Side, Side));
        // The colours come from the base engine's InkColor and FaceColor for the icon mode.
        PaintPicture(*Painter, Square, FPicture, State, {InkColor(Mode), FaceColor(Mode)});
    }

    // Vector drawing fits any size, so the requested size is returned unchanged.
    QSize actualSize(const QSize& Size, QIcon::Mode, QIcon::State) override { return Size; }

protected:
    const QWidget* InkWidget() const override
    {
        // The guarded pointer reads null once the button is destroyed, and then the base engine's
        // widget is used instead.
        return FKey ? FKey.data() : TQorPaintedIconEngine::InkWidget();
    }

    // The clone points to the same button rather than to a copy of it.
    QIconEngine* clone() const override { return new TKeyPictureEngine(FPicture, FKey.data()); }
    QString key() const override { return QStringLiteral("QorKeyPicture"); }

private:
    TQorKeyPicture FPicture;
    // Reads as null after the button is deleted, which the checks in paint and InkWidget rely on.
    QPointer<const QAbstractButton> FKey;
};

} // namespace

void QorPaintKeyPicture(QPainter& Painter, const QRectF& Rect, TQorKeyPicture Picture,
                        TQorKeyPictureState State, const QPalette& Palette)
{
    // The group depends only on State, through GroupOf.
    const QPalette::ColorGroup Group = GroupOf(State);
    PaintPicture(
        Painter, Rect, Picture, State,
        {Palette.color(Group, QPalette::ButtonText), Palette.color(Group, QPalette::Button)});
}

void QorPaintKeyPicture(QPainter& Painter, const QRectF& Rect, TQorKeyPicture Picture,
                        TQorKeyPictureState State)
{
    QorPaintKeyPicture(Painter, Rect, Picture, State, QGuiApplication::palette());
}

// QIcon takes ownership of the engine it is given.
QIcon QorKeyPictureIcon(TQorKeyPicture Picture, const QAbstractButton* Key)
{
    return QIcon(new TKeyPictureEngine(Picture, Key));
}
