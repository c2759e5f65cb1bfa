// TQorIntEdit: an edit that holds a 32-bit integer, with a character filter for numbers, an
// optional negative toggle and bounds checked on exit.
#pragma once

#include "Qor.Classes.Bounds.h"
#include "Qor.Export.h"
#include "Qor.Nullable.h"
#include "Qor.VCL.Edits.h"

#include <cstdint>
#include <memory>

// In a form designer: AsInteger, AllowNegatives and BlankOverride are Qt properties of the same
// names (AllowAllChars and the rest come from the base edit). AsNullable has no Qt type and
// BoundsChecking is a nested settings object, which Qt's form tools cannot express: both are set
// in code, and so is OnBoundsError, which asks its handler for a replacement value and so has no
// signal. OnSignChange ↔ SignChanged(int), declared with the base edit's signals.
class QOR_EXPORT TQorIntEdit : public TQorBaseEdit {
    Q_OBJECT
    Q_PROPERTY(int AsInteger READ AsInteger WRITE SetAsInteger NOTIFY Changed)
    Q_PROPERTY(bool AllowNegatives READ AllowNegatives WRITE SetAllowNegatives)
    Q_PROPERTY(bool BlankOverride READ BlankOverride WRITE SetBlankOverride)
public:
    explicit TQorIntEdit(QWidget* parent = nullptr);
    ~TQorIntEdit() override;

    // 0 while null. Writing leaves the null state and redisplays (raising OnChange).
    virtual std::int32_t AsInteger() const;
    virtual void SetAsInteger(std::int32_t Value);
    virtual Nullable<std::int32_t> AsNullable() const;
    virtual void SetAsNullable(const Nullable<std::int32_t>& Value);
    QVariant AsVariant() const override;
    void SetAsVariant(const QVariant& Value) override;

    TQorIntegerBounds* BoundsChecking() const { return FBoundsChecking.get(); }
    // Default True; turning it off makes a negative value positive.
    bool AllowNegatives() const { return FAllowNegatives; }
    virtual void SetAllowNegatives(bool Value);
    // Shows 0 as an empty text. Default False.
    bool BlankOverride() const { return FBlankOverride; }
    virtual void SetBlankOverride(bool Value);

    const TQorBoundsValidationEvent& OnBoundsError() const
    {
        return FBoundsChecking->OnBoundsError();
    }
    void SetOnBoundsError(TQorBoundsValidationEvent Value)
    {
        FBoundsChecking->SetOnBoundsError(std::move(Value));
    }
    const TNotifyEvent& OnSignChange() const { return OnSignChangeEvent(); }
    void SetOnSignChange(TNotifyEvent Value) { SetOnSignChangeEvent(std::move(Value)); }

    void SetFormatter(TQorFormatter* Value) override;
    void NotifierFreed(TQorBaseComponent* Sender) override;

    // Groups the typed number again (with the formatter's thousands separators), keeping the
    // caret where it was relative to the end.
    virtual void RegroupText();

    void FilterKeyChar(QChar& Key) override;
    bool AcceptsChar(QChar Key) const override;
    void ValueToText() override;
    void TextToValue() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void KeyUp(QKeyEvent* Event) override;
    void DoExit() override;

    std::int32_t FValue = 0;

public:
    // The message of the last bounds error raised on exit (with UseException); shown to the
    // user beside the edit, since an exception cannot leave Qt's focus handling.
    const QString& LastBoundsError() const { return FLastBoundsError; }

private:
    void ReportBoundsError(const QString& Message);
    QString FLastBoundsError;

private:
    std::unique_ptr<TQorIntegerBounds> FBoundsChecking;
    bool FAllowNegatives = true;
    bool FBlankOverride = false;
};
