// Tables of cases for the numeric routines: a value case compares a call with its expected value,
// exactly or within a relative tolerance; an error case checks the exception's type and message
// together.
#pragma once

#include "Qor.Platform.Exceptions.h"
#include "Qor.Platform.Types.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>

struct TExpectedError {
    const std::type_info* Type;
    const char* TypeName;
    const char16_t* Message;
};

// A domain error of the routines: exactly EMathError, not one of the processor's faults.
inline TExpectedError MathError(const char16_t* Message)
{
    return {&typeid(EMathError), "EMathError", Message};
}

inline const TExpectedError InvalidOp{&typeid(EInvalidOp), "EInvalidOp",
                                      u"Invalid floating point operation"};
inline const TExpectedError ZeroDivide{&typeid(EZeroDivide), "EZeroDivide",
                                       u"Floating point division by zero"};
inline const TExpectedError Overflow{&typeid(EOverflow), "EOverflow", u"Floating point overflow"};

inline void ExpectError(const std::function<void()>& Call, const TExpectedError& Expected)
{
    try {
        Call();
        ADD_FAILURE() << "no exception, expected " << Expected.TypeName;
    } catch (const Exception& Error) {
        EXPECT_TRUE(typeid(Error) == *Expected.Type)
            << "raised " << typeid(Error).name() << ", expected " << Expected.TypeName;
        EXPECT_EQ(Error.Message(), QString::fromUtf16(Expected.Message));
    }
}

struct TErrorCase {
    const char* Name;
    std::function<void()> Call;
    TExpectedError Expected;
};

// RelTol 0 asks for the exact value (and its sign, for a zero).
struct TValueCase {
    const char* Name;
    std::function<Extended()> Call;
    Extended Expected;
    Extended RelTol = 0;
};

QOR_ROW_PRINTS_ITS_NAME(TErrorCase)
QOR_ROW_PRINTS_ITS_NAME(TValueCase)

inline void ExpectValue(const TValueCase& Case)
{
    Extended Actual = 0;
    ASSERT_NO_THROW(Actual = Case.Call());
    if (Case.RelTol == 0) {
        EXPECT_EQ(Actual, Case.Expected);
        EXPECT_EQ(std::signbit(Actual), std::signbit(Case.Expected));
    } else {
        EXPECT_LE(std::fabs(Actual - Case.Expected), Case.RelTol * std::fabs(Case.Expected))
            << "actual " << static_cast<double>(Actual) << ", expected "
            << static_cast<double>(Case.Expected);
    }
}

// Declares the parameterised tests Suite.Errors and Suite.Values over the tables given.
#define QOR_MATH_CASES(Suite, ErrorRows, ValueRows)                                                \
    class Suite##Errors : public testing::TestWithParam<TErrorCase> {};                            \
    TEST_P(Suite##Errors, RaisesItsError)                                                          \
    {                                                                                              \
        ExpectError(GetParam().Call, GetParam().Expected);                                         \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(Table, Suite##Errors, testing::ValuesIn(ErrorRows), RowName());       \
    class Suite##Values : public testing::TestWithParam<TValueCase> {};                            \
    TEST_P(Suite##Values, GivesItsValue)                                                           \
    {                                                                                              \
        ExpectValue(GetParam());                                                                   \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(Table, Suite##Values, testing::ValuesIn(ValueRows), RowName())
