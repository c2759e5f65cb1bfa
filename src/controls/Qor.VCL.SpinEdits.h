// TQorSpinEdit: an integer edit with small up and down buttons on its right edge, for choosing
// a number in MinValue..MaxValue by clicking, holding a button or from the keyboard (Up, Down,
// Page Up, Page Down, and Ctrl+Page Up/Down for the limits).
#pragma once

#include "Qor.Export.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Edits.Numeric.h"

#include <cstdint>

// In a form designer: the published properties below are Qt properties of the same names. A
// form writes a control's properties in the order they are declared, base classes first, so a
// spin edit's AsInteger would arrive before its range and be clamped to the default one: set
// Value instead, which comes after MinValue and MaxValue. Signals beside the events, each
// emitted right after its handler: OnUpClick ↔ UpClicked(), OnDownClick ↔ DownClicked(), and the
// OnClick that follows them ↔ Clicked().
class QOR_EXPORT TQorSpinEdit : public TQorIntEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Step READ Step WRITE SetStep)
    Q_PROPERTY(int PageStep READ PageStep WRITE SetPageStep)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY Changed)
public:
    explicit TQorSpinEdit(QWidget* parent = nullptr);
    ~TQorSpinEdit() override;

    // The button pair; owned.
    TQorSpinButton* Button() const { return FButton; }

    std::int32_t MinValue() const { return FMinValue; }
    void SetMinValue(std::int32_t Value) { FMinValue = Value; }
    std::int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(std::int32_t Value) { FMaxValue = Value; }
    std::int32_t Step() const { return FStep; }
    void SetStep(std::int32_t Value) { FStep = Value; }
    std::int32_t PageStep() const { return FPageStep; }
    void SetPageStep(std::int32_t Value) { FPageStep = Value; }
    // Stepping past one limit goes to the other. Default False.
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value) { FWrap = Value; }
    // False blocks paste and cut into the text; typing still works and is brought into range
    // when the focus leaves. Default True.
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    // Selects the whole text when the focus arrives. Default True.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }

    // The same as AsInteger.
    std::int32_t Value() const { return AsInteger(); }
    void SetValue(std::int32_t V) { SetAsInteger(V); }
    // Writes the value brought into range by ClampValue.
    void SetAsInteger(std::int32_t Value) override;

    // With Wrap a value below MinValue gives MaxValue and one above MaxValue gives MinValue;
    // without, the value is clamped to MinValue..MaxValue.
    virtual std::int32_t ClampValue(std::int32_t Value) const;
    // Takes the typed text, adds (subtracts) Step, then raises OnUpClick (OnDownClick) and
    // OnClick. A read-only spin edit only beeps.
    virtual void StepUp();
    virtual void StepDown();

    // The least height that shows the font: the font's height, a quarter of the smaller of it
    // and the application font's height, and the frame.
    int MinEditHeight() const;

    const TNotifyEvent& OnUpClick() const { return FOnUpClick; }
    void SetOnUpClick(TNotifyEvent Value) { FOnUpClick = std::move(Value); }
    const TNotifyEvent& OnDownClick() const { return FOnDownClick; }
    void SetOnDownClick(TNotifyEvent Value) { FOnDownClick = std::move(Value); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void UpClicked();
    void DownClicked();

protected:
    bool CanPasteOrCut() const override;
    void KeyDown(QKeyEvent* Event, bool& Consumed) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void DoExit() override;
    void focusInEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void StepBy(std::int64_t Delta, bool Up);
    void PlaceButton();
    void FitTextArea();

    std::int32_t FMinValue = 0;
    std::int32_t FMaxValue = 100;
    std::int32_t FStep = 1;
    std::int32_t FPageStep = 10;
    TQorSpinButton* FButton = nullptr;
    bool FEditorEnabled = true;
    bool FWrap = false;
    bool FAutoSelect = true;
    TNotifyEvent FOnDownClick;
    TNotifyEvent FOnUpClick;
};
