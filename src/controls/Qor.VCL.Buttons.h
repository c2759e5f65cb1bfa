// Flat push buttons with auto-repeat, and the pair of small up/down buttons of the spin edit.
//
// Auto-repeat runs on a timer inside Qt's event loop: while a repeatable button is held, a tick
// every Interval clicks it when the pointer is over it, and the release gives the ordinary
// click. Holding a button therefore costs no processor time between ticks and never runs a
// nested event loop. Holding for 1000 ms with Interval 400 gives three clicks: at 400 and 800 ms
// and at release.
#pragma once

#include "Qor.Export.h"
#include "Qor.VCL.Controls.h"

#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>

// The time source of auto-repeat. The built-in one is a QTimer; tests put in a clock they
// advance by hand.
class QOR_EXPORT TQorRepeatClock {
public:
    virtual ~TQorRepeatClock() = default;
    // Calls Tick every Msec milliseconds until Stop; a second Start restarts the period.
    virtual void Start(int Msec, std::function<void()> Tick) = 0;
    virtual void Stop() = 0;
};

// The bases of the buttons are compiled once, in the library, which exports their members: a
// program's calls into them must find them there.
extern template class QOR_EXPORT TQorVisualControl<QToolButton>;
extern template class QOR_EXPORT TQorVisualControl<QWidget>;

// A push button without focus of its own that shows a caption, a picture or both, with
// optional auto-repeat. Every click, ordinary or repeated, emits clicked() and raises OnClick
// with the button as Sender.
//
// The button owns its texts: SetCaption and SetHint write the caption, the tool tip and the
// accessible name and description together, so they cannot disagree. A caption wider than the
// button is drawn in a smaller font, down to MinCaptionPixelSize; the button's font stays as set.
//
// In a form designer: the published properties below are Qt properties of the same names (set
// Caption and Hint rather than Qt's text and toolTip, which leave the accessible name as it
// was). FocusControl links another widget, which Qt's form tools cannot express: it is set in
// code. Signal beside the event: OnClick ↔ clicked(); the handler is the first receiver of
// clicked(), so a program's slots run after it.
class QOR_EXPORT TQorSpeedButton : public TQorVisualControl<QToolButton>, public TObject {
    Q_OBJECT
    Q_PROPERTY(uint Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(bool Repeatable READ Repeatable WRITE SetRepeatable)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QIcon Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    // Derived from the geometry, which a form stores already.
    Q_PROPERTY(int Right READ Right WRITE SetRight DESIGNABLE false STORED false)
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom DESIGNABLE false STORED false)
    Q_PROPERTY(QString Version READ Version CONSTANT STORED false)
public:
    explicit TQorSpeedButton(QWidget* parent = nullptr);
    ~TQorSpeedButton() override;

    // Milliseconds between repeat clicks; 0 turns repeating off. Default 400.
    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t Value);
    // Whether holding the button down repeats its click. Default False.
    bool Repeatable() const { return FRepeatable; }
    void SetRepeatable(bool Value);
    // True while a held repeatable button is repeating.
    bool Repeating() const { return FRepeating; }

    // The control that takes the focus when the button is pressed; a deleted control reads null.
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Value) { FFocusControl = Value; }

    // Flat: no frame until the pointer is over the button. Default False.
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool Value) { setAutoRaise(Value); }
    // The caption is also the accessible name; the hint is the tool tip and the accessible
    // description, and names a button that has no caption (a picture).
    QString Caption() const { return text(); }
    void SetCaption(const QString& Value);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& Value);

    // The smallest pixel size a caption is drawn at; a longer one is cut.
    static constexpr int MinCaptionPixelSize = 7;
    // The pixel size the caption is drawn at: the font's own, or smaller where the caption would
    // not fit otherwise.
    int CaptionPixelSize() const;
    // The picture, scaled to the button. NumGlyphs says how many images of equal width lie side
    // by side in a picture given as a pixmap: the first is shown normally, the second when the
    // button is disabled; further images are not used (default 1).
    QIcon Glyph() const { return icon(); }
    void SetGlyph(const QIcon& Value);
    void SetGlyph(const QPixmap& Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }

    // Replaces the repeat timer; null puts the built-in QTimer back. Not owned.
    void SetRepeatClock(TQorRepeatClock* Clock);

    // Draws a focus frame; the spin button marks its focused button this way.
    void SetShowFocus(bool Value);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void RepeatTick();
    void StopRepeating();
    void ApplyGlyph();
    TQorRepeatClock& Clock();
    void ApplyAccessibleName();

    // What the caption was last fitted for; measuring text at every paint would cost more than
    // the paint. A width of -1 means not fitted yet.
    struct TCaptionFit {
        QString Text;
        int Width = -1;
        int PixelSize = 0;
        int OwnPixelSize = 0;
    };
    mutable TCaptionFit FCaptionFit;

    std::uint32_t FInterval = 400;
    bool FRepeatable = false;
    bool FRepeating = false;
    bool FShowFocus = false;
    int FNumGlyphs = 1;
    QPixmap FGlyphBitmap;
    QPointer<QWidget> FFocusControl;
    TNotifyEvent FOnClick;
    TQorRepeatClock* FClock = nullptr;
    class TTimerClock;
    TTimerClock* FTimerClock = nullptr;
};

// Two repeatable speed buttons stacked: up above, down below. The built-in pictures are arrows
// painted as paths at the screen's pixel density, so they stay crisp at any scale. The buttons
// are named "Increase" and "Decrease" for assistive technology until a hint names them.
//
// In a form designer: the published properties below are Qt properties of the same names;
// FocusControl links another widget and is set in code. Signals beside the events, each
// emitted right after its handler: OnUpClick ↔ UpClicked(), OnDownClick ↔ DownClicked().
class QOR_EXPORT TQorSpinButton : public TQorVisualControl<QWidget>, public TObject {
    Q_OBJECT
    Q_PROPERTY(QIcon UpGlyph READ UpGlyph WRITE SetUpGlyph)
    Q_PROPERTY(int UpNumGlyphs READ UpNumGlyphs WRITE SetUpNumGlyphs)
    Q_PROPERTY(QIcon DownGlyph READ DownGlyph WRITE SetDownGlyph)
    Q_PROPERTY(int DownNumGlyphs READ DownNumGlyphs WRITE SetDownNumGlyphs)
    Q_PROPERTY(uint Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(int Right READ Right WRITE SetRight DESIGNABLE false STORED false)
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom DESIGNABLE false STORED false)
    Q_PROPERTY(QString Version READ Version CONSTANT STORED false)
public:
    explicit TQorSpinButton(QWidget* parent = nullptr);
    ~TQorSpinButton() override;

    TQorSpeedButton* UpButton() const { return FUpButton; }
    TQorSpeedButton* DownButton() const { return FDownButton; }
    // The button that Space clicks while the spin button has the focus.
    TQorSpeedButton* FocusedButton() const { return FFocusedButton; }

    // Writing a null icon puts the built-in arrow back.
    QIcon UpGlyph() const { return FUpButton->Glyph(); }
    void SetUpGlyph(const QIcon& Value);
    void SetUpGlyph(const QPixmap& Value);
    int UpNumGlyphs() const { return FUpButton->NumGlyphs(); }
    void SetUpNumGlyphs(int Value) { FUpButton->SetNumGlyphs(Value); }
    QIcon DownGlyph() const { return FDownButton->Glyph(); }
    void SetDownGlyph(const QIcon& Value);
    void SetDownGlyph(const QPixmap& Value);
    int DownNumGlyphs() const { return FDownButton->NumGlyphs(); }
    void SetDownNumGlyphs(int Value) { FDownButton->SetNumGlyphs(Value); }

    // The built-in arrow pictures.
    static QIcon DefaultUpGlyph();
    static QIcon DefaultDownGlyph();

    // The up button's interval; writing sets both buttons'.
    std::uint32_t Interval() const { return FUpButton->Interval(); }
    void SetInterval(std::uint32_t Value);

    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Value) { FFocusControl = Value; }

    // Whether the spin button takes the focus itself (by Tab or a click). Default False.
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool Value);

    const TNotifyEvent& OnUpClick() const { return FOnUpClick; }
    void SetOnUpClick(TNotifyEvent Value) { FOnUpClick = std::move(Value); }
    const TNotifyEvent& OnDownClick() const { return FOnDownClick; }
    void SetOnDownClick(TNotifyEvent Value) { FOnDownClick = std::move(Value); }

    QSize sizeHint() const override { return {20, 25}; }

Q_SIGNALS:
    void UpClicked();
    void DownClicked();

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void AdjustButtons();
    void BtnClick(TQorSpeedButton* Sender);
    void BtnMouseDown(TQorSpeedButton* Sender);
    void FocusButton(TQorSpeedButton* Button);
    void ShowFocusedButton();
    bool CanTakeFocus() const;

    TQorSpeedButton* FUpButton = nullptr;
    TQorSpeedButton* FDownButton = nullptr;
    TQorSpeedButton* FFocusedButton = nullptr;
    QPointer<QWidget> FFocusControl;
    TNotifyEvent FOnUpClick;
    TNotifyEvent FOnDownClick;
};
