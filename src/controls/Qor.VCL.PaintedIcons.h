// Pictures painted with QPainter at whatever size and pixel density Qt asks for, so that they stay
// crisp at any screen scale instead of being stretched from a small bitmap, and in the colour of
// the text beside them, so that they read on light, dark and high-contrast palettes alike.
#pragma once

#include "Qor.Export.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

// A derived engine paints into the rectangle it is given; every pixmap Qt asks for is painted
// afresh through it, so a palette change shows at the next paint.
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

    // While it lives, pictures without a widget of their own take their ink from Widget: a
    // button sets itself while it paints, so that one shared picture suits every button.
    class TInkScope {
    public:
        explicit TInkScope(const QWidget* Widget) : FPrevious(Painting()) { Painting() = Widget; }
        ~TInkScope() { Painting() = FPrevious; }
        TInkScope(const TInkScope&) = delete;
        TInkScope& operator=(const TInkScope&) = delete;

    private:
        const QWidget* FPrevious;
    };

protected:
    // The widget whose palette inks the picture: the given one, else the one being painted.
    virtual const QWidget* InkWidget() const { return Painting(); }

    // The colour group of Mode: disabled, or that of the widget's window (active or not).
    QPalette::ColorGroup InkGroup(QIcon::Mode Mode) const
    {
        if (Mode == QIcon::Disabled)
            return QPalette::Disabled;
        const QWidget* Widget = InkWidget();
        return Widget != nullptr && !Widget->isActiveWindow() ? QPalette::Inactive
                                                              : QPalette::Active;
    }
    QPalette InkPalette() const
    {
        const QWidget* Widget = InkWidget();
        return Widget != nullptr ? Widget->palette() : QGuiApplication::palette();
    }
    // The text colour of a button in Mode: the ink of every stroke.
    QColor InkColor(QIcon::Mode Mode) const
    {
        return InkPalette().color(InkGroup(Mode), QPalette::ButtonText);
    }
    // The button face in Mode: the fill of the pictures' surfaces.
    QColor FaceColor(QIcon::Mode Mode) const
    {
        return InkPalette().color(InkGroup(Mode), QPalette::Button);
    }

private:
    static const QWidget*& Painting()
    {
        static const QWidget* Widget = nullptr;
        return Widget;
    }
};
