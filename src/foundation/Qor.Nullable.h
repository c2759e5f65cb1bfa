// A value of T or null.
#pragma once

#include "Qor.Export.h"

#include <optional>
#include <utility>

// Raises Exception with the global text egtFieldIsNull ("Field is Null").
[[noreturn]] QOR_EXPORT void RaiseNullableIsNull();

template <typename T> class Nullable {
public:
    Nullable() = default;
    Nullable(std::nullopt_t) {}
    Nullable(T Value) : FValue(std::move(Value)) {}

    bool IsNull() const { return !FValue.has_value(); }
    bool HasValue() const { return FValue.has_value(); }

    // The value; raises "Field is Null" when null.
    const T& Value() const
    {
        if (!FValue)
            RaiseNullableIsNull();
        return *FValue;
    }

    // The value, or Default when null.
    T ValueOr(T Default) const { return FValue.value_or(std::move(Default)); }

    void Clear() { FValue.reset(); }

    friend bool operator==(const Nullable&, const Nullable&) = default;

private:
    std::optional<T> FValue;
};
