// Helpers shared by the tests: readable values in failure messages, names for the rows of tables
// of cases, and exceptions checked together with their messages.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Readable QString values in GoogleTest's failure messages.
inline void PrintTo(const QString& Value, std::ostream* Os)
{
    *Os << '"' << Value.toStdString() << '"';
}

// A name fit for a parameterised test: letters, digits and "_" kept, everything else "_".
inline std::string TestName(std::string_view Text)
{
    std::string Name;
    for (char C : Text)
        Name += (std::isalnum(static_cast<unsigned char>(C)) ? C : '_');
    return Name;
}

// The name generator of a table whose rows carry a `Name`:
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, testing::ValuesIn(Rows), RowName());
struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& Info) const
    {
        return TestName(Info.param.Name);
    }
};

// Gives a row type with a `Name` its printer, next to the type where GoogleTest looks for it, so
// that a failing row is named in the output instead of shown as a dump of its bytes.
#define QOR_ROW_PRINTS_ITS_NAME(Row)                                                               \
    [[maybe_unused]] inline void PrintTo(const Row& Each, std::ostream* Os)                        \
    {                                                                                              \
        *Os << Each.Name;                                                                          \
    }

// The message of the exception of type E that Op raises; a failure, and an empty text, when Op
// raises none.
template <typename E> QString MessageOf(const std::function<void()>& Op)
{
    try {
        Op();
    } catch (const E& Error) {
        return Error.Message();
    }
    ADD_FAILURE() << "no exception";
    return {};
}

// Op raises an exception of type E (or derived from it) with exactly this message.
#define EXPECT_THROW_MSG(Statement, E, Message) EXPECT_EQ(MessageOf<E>([&] { Statement; }), Message)
