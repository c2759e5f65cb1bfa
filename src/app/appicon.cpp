/*
 * Paints the calculator picture as vector shapes on a 64-unit grid and wraps it in an icon engine,
 * so that QIcon draws it afresh at each size asked for instead of scaling a bitmap. PaintIcon does
 * all the drawing; the engine's paint hands it the target rectangle, and UlvMimoIcon gives a new
 * engine to a QIcon.
 */
#include "appicon.h"

#include "Qor.VCL.PaintedIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {
// The picture of ulvmimo.svg, on its 64 by 64 grid.
constexpr qreal Grid = 64;
const QColor BodyColor(0x3a, 0x4a, 0x5c);
const QColor DisplayColor(0xcf, 0xe8, 0xc8);
const QColor DigitsColor(0x2d, 0x3b, 0x2a);
const QColor KeyColor(0xe8, 0xec, 0xef);
const QColor OperatorColor(0xf0, 0x8a, 0x24);

void PaintIcon(QPainter& Painter, const QRectF& Rect)
{
    // Saving and restoring leaves the caller's pen, brush and transform as they were.
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);
    // Fits the square grid to the shorter side and centres it: for a 128 by 64 rectangle, Side is
    // 64, the origin moves to (32, 0) and one grid unit is one pixel.
    const qreal Side = std::min(Rect.width(), Rect.height());
    Painter.translate(Rect.center() - QPointF(Side / 2, Side / 2));
    Painter.scale(Side / Grid, Side / Grid);

    Painter.setBrush(BodyColor);
    Painter.drawRoundedRect(QRectF(8, 4, 48, 56), 6, 6);
    Painter.setBrush(DisplayColor);
    Painter.drawRoundedRect(QRectF(13, 9, 38, 13), 2, 2);
    Painter.setBrush(DigitsColor);
    Painter.drawRect(QRectF(30, 13, 17, 5));
    // Keys are 8 wide with gaps of 2, so the four columns span 13 to 51, the same as the display;
    // the rightmost column gets the operator colour.
    for (int Row = 0; Row < 4; ++Row) {
        for (int Column = 0; Column < 4; ++Column) {
            Painter.setBrush(Column == 3 ? OperatorColor : KeyColor);
            Painter.drawRoundedRect(QRectF(13 + 10 * Column, 27 + 8 * Row, 8, 6), 1, 1);
        }
    }
    Painter.restore();
}

class TIconEngine : public TQorPaintedIconEngine {
public:
    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode, QIcon::State) override
    {
        PaintIcon(*Painter, Rect);
    }
    // The engine has no state, so a clone is just a new engine.
    QIconEngine* clone() const override { return new TIconEngine; }
    QString key() const override { return QStringLiteral("ulvmimo"); }
    // Every size is drawn afresh; window managers pick from these.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }
};
} // namespace

QIcon UlvMimoIcon()
{
    return QIcon(new TIconEngine);
}
