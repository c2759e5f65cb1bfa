// A second program for the storage tests: writes settings the way another process would, so that
// the tests see what two real processes do to one file.
//
//   storage_writer buffered <file> <section> <prefix> <count> [<go file>]
//       reads the file into a buffered INI file, writes <prefix>0 ... =<prefix>, prints "ready",
//       waits until <go file> exists (when given), then saves
//   storage_writer direct <file> <section> <prefix> <count>
//       writes each key through a direct INI file
//   storage_writer registry <key path> <section> <prefix> <count>
//       writes each key through a store control on the registry stand-in
//   storage_writer lock-and-die <file>
//       takes the file's lock and ends without letting it go, as a killed program would
//
// Exits 0 when every write and save succeeded; otherwise prints the error and exits 1.
#include "Qor.System.IniFiles.h"
#include "Qor.VCL.StoreCtrls.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

QString KeyName(const QString& Prefix, int Index)
{
    return Prefix + QString::number(Index);
}

int Run(const QStringList& Args)
{
    const QString Mode = Args.value(1);
    const QString Target = Args.value(2);
    if (Mode == u"lock-and-die") {
        QLockFile Lock(TQorFileLock::LockFileName(Target));
        if (!Lock.tryLock(0))
            return 1;
        std::fflush(stdout);
        _exit(0); // no destructor: the lock stays, stamped with a process that is gone
    }
    const QString Section = Args.value(3);
    const QString Prefix = Args.value(4);
    const int Count = Args.value(5).toInt();
    if (Mode == u"buffered") {
        TQorMemIniFile Ini(Target);
        for (int I = 0; I < Count; ++I)
            Ini.WriteString(Section, KeyName(Prefix, I), Prefix);
        std::printf("ready\n");
        std::fflush(stdout);
        const QString Go = Args.value(6);
        while (!Go.isEmpty() && !QFileInfo::exists(Go))
            QThread::msleep(10);
        Ini.UpdateFile();
        return 0;
    }
    if (Mode == u"direct") {
        TQorIniFile Ini(Target);
        for (int I = 0; I < Count; ++I)
            Ini.WriteString(Section, KeyName(Prefix, I), Prefix);
        return 0;
    }
    if (Mode == u"registry") {
        TQorStoreCtrl Store(nullptr);
        Store.SetStorageType(stRegistry);
        Store.SetRegPath(Target);
        Store.SetRegSection(Section);
        for (int I = 0; I < Count; ++I)
            Store.WriteString(KeyName(Prefix, I), Prefix);
        return 0;
    }
    std::fprintf(stderr, "storage_writer: unknown mode \"%s\"\n", qPrintable(Mode));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication App(argc, argv);
    // The registry stand-in where the tests read it: their folders are in test mode.
    QStandardPaths::setTestModeEnabled(true);
    try {
        return Run(QCoreApplication::arguments());
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "storage_writer: %s\n", Error.what());
        return 1;
    }
}
