// The value and memory displays of the calculator dialogs: a panel with a lowered bevel that
// shows one line of text right-aligned. A text wider than the panel is drawn in a smaller font
// rather than cut, and every new text is announced to assistive technology.
#pragma once

#include "Qor.Export.h"

#include <QLabel>

class QOR_EXPORT TQorCalcDisplay : public QLabel {
    Q_OBJECT

public:
    explicit TQorCalcDisplay(QWidget* Parent = nullptr);

    // The caption; also the accessible name, announced when it changes. Use it rather than
    // setText, which does not announce a text when an accessible name was set by hand.
    QString Caption() const { return text(); }
    void SetCaption(const QString& Value);
    // The hint: the tool tip and the accessible description.
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& Value);

    // The background colour behind the text: the palette's window colour, which starts as the
    // base colour of edit fields.
    QColor Color() const;
    void SetColor(const QColor& Value);

    // The smallest pixel size the text is drawn at; a longer text is cut on the left.
    static constexpr int MinimumPixelSize = 6;
    // The pixel size the text is drawn at: the font's own, or smaller when the text
    // would not fit otherwise.
    int FittedPixelSize() const;

Q_SIGNALS:
    // The caption changed through SetCaption; it was announced as the new accessible name.
    void CaptionChanged(const QString& Caption);

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool event(QEvent* Event) override;
};
