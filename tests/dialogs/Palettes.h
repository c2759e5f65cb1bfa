// The palettes the dialogs are checked and shown under: the style's own light one, a dark one as
// dark desktop themes give it, and a high-contrast one (white on black).
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>

enum TPaletteKind { pkLight, pkDark, pkHighContrast };

inline const char* PaletteName(TPaletteKind Kind)
{
    switch (Kind) {
    case pkDark:
        return "dark";
    case pkHighContrast:
        return "contrast";
    default:
        return "light";
    }
}

inline QPalette MakePalette(TPaletteKind Kind)
{
    if (Kind == pkLight)
        return QApplication::style()->standardPalette();
    const bool Dark = Kind == pkDark;
    const QColor Surface = Dark ? QColor(0x35, 0x35, 0x35) : QColor(Qt::black);
    const QColor Field = Dark ? QColor(0x23, 0x23, 0x23) : QColor(Qt::black);
    const QColor Ink = Dark ? QColor(0xee, 0xee, 0xee) : QColor(Qt::white);
    const QColor Grey = Dark ? QColor(0x80, 0x80, 0x80) : QColor(0x3f, 0xf2, 0x3f);
    QPalette P(Ink, Surface, Surface.lighter(150), Surface.darker(150), Surface.lighter(120), Ink,
               Ink, Field, Surface);
    if (!Dark) {
        // Bevels and frames in light greys, so that every edge shows on black.
        P.setColor(QPalette::Light, Qt::white);
        P.setColor(QPalette::Midlight, QColor(0xc0, 0xc0, 0xc0));
        P.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
        P.setColor(QPalette::Dark, QColor(0xc0, 0xc0, 0xc0));
        P.setColor(QPalette::Shadow, Qt::white);
    }
    P.setColor(QPalette::Button, Surface);
    P.setColor(QPalette::ButtonText, Ink);
    P.setColor(QPalette::Highlight, Dark ? QColor(0x2a, 0x82, 0xda) : QColor(0x1a, 0xeb, 0xff));
    P.setColor(QPalette::HighlightedText, Qt::black);
    P.setColor(QPalette::ToolTipBase, Surface);
    P.setColor(QPalette::ToolTipText, Ink);
    for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        P.setColor(QPalette::Disabled, Role, Grey);
    return P;
}

// The application palette of Kind while it lives; the previous one afterwards.
class TPaletteGuard {
public:
    explicit TPaletteGuard(TPaletteKind Kind) : FSaved(QApplication::palette())
    {
        QApplication::setPalette(MakePalette(Kind));
    }
    ~TPaletteGuard() { QApplication::setPalette(FSaved); }
    TPaletteGuard(const TPaletteGuard&) = delete;
    TPaletteGuard& operator=(const TPaletteGuard&) = delete;

private:
    QPalette FSaved;
};
