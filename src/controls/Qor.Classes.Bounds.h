// Bounds checking of values entered into edit controls.
#pragma once

#include "Qor.Export.h"
#include "Qor.Platform.Classes.h"

#include <QVariant>

#include <cstdint>
#include <functional>

class TQorFormatter;

// Called with a value outside the bounds, as a variant the handler may replace. A replacement
// that is an integer of at most 32 bits is checked again; anything else leaves the value as is.
using TQorBoundsValidationEvent = std::function<void(TObject* Sender, QVariant& Value)>;

class QOR_EXPORT TQorBaseBounds : public TPersistent {
public:
    TQorBaseBounds() = default;

    // Whether the owning control checks its value on exit. Default False; a change raises
    // OnChange.
    bool Active() const { return FActive; }
    virtual void SetActive(bool Value);
    // Whether a value outside the bounds raises EMathError. Default False.
    bool UseException() const { return FUseException; }
    void SetUseException(bool Value) { FUseException = Value; }
    // Whether a value outside the bounds is replaced by the bound it crossed. Default True.
    bool ForceBounds() const { return FForceBounds; }
    void SetForceBounds(bool Value) { FForceBounds = Value; }
    // Writes the bounds in error messages; not owned. Null writes them plainly.
    TQorFormatter* Formatter() const { return FFormatter; }
    void SetFormatter(TQorFormatter* Value) { FFormatter = Value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TQorBoundsValidationEvent& OnBoundsError() const { return FOnBoundsError; }
    void SetOnBoundsError(TQorBoundsValidationEvent Value) { FOnBoundsError = std::move(Value); }

private:
    bool FActive = false;
    bool FUseException = false;
    bool FForceBounds = true;
    TQorFormatter* FFormatter = nullptr;
    TNotifyEvent FOnChange;
    TQorBoundsValidationEvent FOnBoundsError;
};

class QOR_EXPORT TQorIntegerBounds : public TQorBaseBounds {
public:
    TQorIntegerBounds() = default;

    std::int32_t Lower() const { return FLower; }
    void SetLower(std::int32_t Value) { FLower = Value; }
    std::int32_t Upper() const { return FUpper; }
    void SetUpper(std::int32_t Value) { FUpper = Value; }

    // True when Lower <= Value <= Upper. Otherwise OnBoundsError may put in another value, which
    // is checked again; a value still outside is set to the bound it crossed with ForceBounds,
    // and with UseException raises EMathError naming that bound:
    //   "Your entered Value is above the acceptable limit of 10" (Lower 0, Upper 10, Value 15).
    // The exception is raised after Value has been forced.
    bool InBounds(std::int32_t& Value);

private:
    std::int32_t FLower = 0;
    std::int32_t FUpper = 100;
};
