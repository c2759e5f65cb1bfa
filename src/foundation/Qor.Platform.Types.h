// Scalar types of the component platform, mapped to C++.
#pragma once

#include "Qor.Export.h"

#include <compare>
#include <cstdint>
#include <limits>

// The 80-bit x87 extended type in which the engine computes: 64-bit significand, 15-bit exponent.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 type with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must have a 15-bit exponent");
static_assert(std::numeric_limits<double>::is_iec559, "Double must be IEEE 754 binary64");

// A money amount with four fixed decimals: the amount times 10 000 in a 64-bit integer. A type of
// its own, so that it never mixes with Int64 in overloads.
struct QOR_EXPORT Currency {
    std::int64_t Scaled = 0; // amount * 10000

    static constexpr std::int64_t Scale = 10000;
    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;
};
