// Helpers shared by the tests.
#pragma once

#include <QString>

#include <ostream>

// Readable QString values in GoogleTest's failure messages.
inline void PrintTo(const QString& Value, std::ostream* Os)
{
    *Os << '"' << Value.toStdString() << '"';
}
