// Fixtures shared by the storage tests: environment variables set for one test, and file helpers.
#pragma once

#include <linux/capability.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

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

// Drops root's power to ignore file permissions while it lives, so that an unreadable file is
// unreadable for the test whoever runs it.
class UserPermissions {
public:
    UserPermissions()
    {
        if (syscall(SYS_capget, &FHeader, FSaved) != 0)
            return;
        __user_cap_data_struct Lowered[2] = {FSaved[0], FSaved[1]};
        Lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        FLowered = syscall(SYS_capset, &FHeader, Lowered) == 0;
    }
    ~UserPermissions()
    {
        if (FLowered)
            syscall(SYS_capset, &FHeader, FSaved);
    }
    UserPermissions(const UserPermissions&) = delete;
    UserPermissions& operator=(const UserPermissions&) = delete;

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
    bool FLowered = false;
};
