// Fixtures shared by the storage tests: environment variables set for one test, and file helpers.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <optional>

// Sets an environment variable for the lifetime of the object.
class EnvironmentScope {
public:
    EnvironmentScope(const char* Name, const QString& Value) : FName(Name)
    {
        if (qEnvironmentVariableIsSet(Name))
            FOld = qgetenv(Name);
        qputenv(Name, Value.toLocal8Bit());
    }
    ~EnvironmentScope()
    {
        if (FOld)
            qputenv(FName, *FOld);
        else
            qunsetenv(FName);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* FName;
    std::optional<QByteArray> FOld;
};

inline QByteArray ReadBytes(const QString& FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return File.readAll();
}

inline bool WriteBytes(const QString& FileName, const QByteArray& Data)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Data) == Data.size();
}
