// Pictures painted with QPainter at whatever size and pixel density Qt asks for, so that they stay
// crisp at any screen scale instead of being stretched from a small bitmap.
#pragma once

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <Qor.Export.h>

// A derived engine paints into the rectangle it is given; every pixmap Qt asks for is painted
// afresh through it.
class QOR_EXPORT TQorPaintedIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override
    {
        QPixmap Pixmap(Size);
        Pixmap.fill(Qt::transparent);
        QPainter Painter(&Pixmap);
        paint(&Painter, QRect(QPoint(0, 0), Size), Mode, State);
        return Pixmap;
    }
};
