// Settings files shared by several programs: buffered saves merge into the file as it is now,
// writes of two real processes all land, and lock files left in the way neither block nor are
// stolen from a live holder.
#include "Qor.System.IniFiles.h"
#include "Qor.VCL.StoreCtrls.h"
#include "QorTestSupport.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

const QString Defaults = QStringLiteral("Defaults");

// The second program (StorageWriter.cpp), started with Args in an environment whose HOME is
// Home, so that the registry stand-in of both is the test's own.
std::unique_ptr<QProcess> StartWriter(const QStringList& Args, const QString& Home)
{
    auto Process = std::make_unique<QProcess>();
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("HOME"), Home);
    Environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    Process->setProcessEnvironment(Environment);
    Process->start(QStringLiteral(QOR_STORAGE_WRITER), Args);
    return Process;
}

// Waits for the program to end; its exit code, with what it said when that is not 0.
void ExpectSucceeds(QProcess& Process)
{
    ASSERT_TRUE(Process.waitForFinished(60000)) << "the second program did not end";
    EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Process.exitCode(), 0) << Process.readAllStandardError().toStdString();
}

void WaitForReady(QProcess& Process)
{
    while (!Process.readAllStandardOutput().contains("ready"))
        ASSERT_TRUE(Process.waitForReadyRead(60000))
            << Process.readAllStandardError().toStdString();
}

QStringList Missing(const std::function<bool(const QString&)>& Has, const QString& Prefix,
                    int Count)
{
    QStringList Lost;
    for (int I = 0; I < Count; ++I)
        if (!Has(Prefix + QString::number(I)))
            Lost.append(Prefix + QString::number(I));
    return Lost;
}

class SharedFileTest : public testing::Test {
protected:
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }

    QTemporaryDir Dir;
};

// What a buffered file in memory does at its save: the changes it made, nothing more.
TEST_F(SharedFileTest, BufferedSaveAppliesOnlyItsOwnChanges)
{
    const QString File = Path("settings.ini");
    ASSERT_TRUE(WriteBytes(File, "; mine\n[Defaults]\nMemory=5\nGone=1\nSame=1\n"));
    TQorMemIniFile Ini(File);
    Ini.WriteString(Defaults, QStringLiteral("Memory"), QStringLiteral("6"));
    Ini.WriteString(Defaults, QStringLiteral("Same"), QStringLiteral("1")); // as it was read
    Ini.WriteString(Defaults, QStringLiteral("New"), QStringLiteral("x"));
    Ini.DeleteKey(Defaults, QStringLiteral("Gone"));
    Ini.WriteString(QStringLiteral("Back"), QStringLiteral("K"), QStringLiteral("2"));
    Ini.WriteString(QStringLiteral("Back"), QStringLiteral("K"), QStringLiteral("1"));
    Ini.DeleteKey(QStringLiteral("Back"), QStringLiteral("K")); // never there: no change

    // Meanwhile, by hand: a comment and keys of the section, a key the program wrote back as
    // read, and a section of its own.
    const QByteArray Edited = "; mine, edited\n[Defaults]\nMemory=5\nGone=1\nSame=7\nHand=1\n"
                              "[Hand Made]\r\nA = b \r\n";
    ASSERT_TRUE(WriteBytes(File, Edited));
    Ini.UpdateFile();
    EXPECT_EQ(ReadBytes(File), "; mine, edited\n[Defaults]\nMemory=6\nSame=7\nHand=1\nNew=x\n"
                               "[Hand Made]\r\nA = b \r\n");
    // The memory copy is the merged file.
    EXPECT_EQ(Ini.ReadString(Defaults, QStringLiteral("Hand"), QString()), u"1");
    EXPECT_EQ(Ini.ReadString(Defaults, QStringLiteral("Same"), QString()), u"7");

    // Nothing changed since: nothing is written, not even over a file someone emptied.
    ASSERT_TRUE(WriteBytes(File, ""));
    Ini.WriteString(Defaults, QStringLiteral("Memory"), QStringLiteral("6"));
    Ini.UpdateFile();
    EXPECT_EQ(ReadBytes(File), "");
    // A file no one wrote is not made.
    TQorMemIniFile Unused(Path("never.ini"));
    Unused.UpdateFile();
    EXPECT_FALSE(QFileInfo::exists(Path("never.ini")));
}

// Two programs that read the file before either saves: the one that closes last used to write
// back every value it had read, the other's changes lost.
TEST_F(SharedFileTest, TwoProgramsClosedInTurnBothKeepTheirChanges)
{
    const QString File = Path("settings.ini");
    ASSERT_TRUE(WriteBytes(File, "[Defaults]\nMemory=5\nDecimal Places=4\n"));
    TQorMemIniFile A(File);
    TQorMemIniFile B(File);
    A.WriteString(Defaults, QStringLiteral("Memory"), QStringLiteral("6"));
    B.WriteString(Defaults, QStringLiteral("Memory"), QStringLiteral("5")); // as read
    B.WriteString(Defaults, QStringLiteral("Decimal Places"), QStringLiteral("2"));
    A.UpdateFile();
    B.UpdateFile();
    EXPECT_EQ(ReadBytes(File), "[Defaults]\nMemory=6\nDecimal Places=2\n");

    // On a key both changed, the later save wins.
    TQorMemIniFile C(File);
    TQorMemIniFile D(File);
    C.WriteString(Defaults, QStringLiteral("Memory"), QStringLiteral("7"));
    D.WriteString(Defaults, QStringLiteral("Memory"), QStringLiteral("8"));
    D.UpdateFile();
    C.UpdateFile();
    EXPECT_EQ(ReadBytes(File), "[Defaults]\nMemory=7\nDecimal Places=2\n");
}

TEST_F(SharedFileTest, BufferedSaveKeepsWhatAnotherProcessAddedMeanwhile)
{
    const QString File = Path("settings.ini");
    const QString Go = Path("go");
    ASSERT_TRUE(WriteBytes(File, "[Defaults]\nMemory=5\n"));
    // The first program reads the file and changes its keys; then the second adds a key of the
    // section and a whole section; only then does the first save.
    auto Buffered = StartWriter(
        {QStringLiteral("buffered"), File, Defaults, QStringLiteral("B"), QStringLiteral("3"), Go},
        Dir.path());
    WaitForReady(*Buffered);
    auto Direct = StartWriter(
        {QStringLiteral("direct"), File, Defaults, QStringLiteral("Hand"), QStringLiteral("1")},
        Dir.path());
    ExpectSucceeds(*Direct);
    auto Section = StartWriter({QStringLiteral("direct"), File, QStringLiteral("Added"),
                                QStringLiteral("X"), QStringLiteral("2")},
                               Dir.path());
    ExpectSucceeds(*Section);
    ASSERT_TRUE(WriteBytes(Go, "go"));
    ExpectSucceeds(*Buffered);
    EXPECT_EQ(ReadBytes(File),
              "[Defaults]\nMemory=5\nHand0=Hand\nB0=B\nB1=B\nB2=B\n\n[Added]\nX0=X\nX1=X\n");
}

// Each kind of storage, written by two processes at once, 300 keys each.
TEST_F(SharedFileTest, TwoProcessesWritingAtOnceKeepAllTheirKeys)
{
    constexpr int Keys = 300;
    const QString File = Path("shared.ini");
    const QString KeyPath = QStringLiteral("\\Software\\QorShared");
    const QString Go = Path("go");
    struct {
        const char* Mode;
        QString Target;
    } Cases[] = {{"buffered", File}, {"direct", File}, {"registry", KeyPath}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Mode);
        QFile::remove(File);
        QFile::remove(Go);
        const QString Mode = QString::fromLatin1(Case.Mode);
        std::unique_ptr<QProcess> Writers[2];
        for (int W = 0; W < 2; ++W) {
            QStringList Args{Mode, Case.Target, Defaults, QStringLiteral("W%1K").arg(W),
                             QString::number(Keys)};
            if (Mode == u"buffered")
                Args.append(Go);
            Writers[W] = StartWriter(Args, Dir.path());
        }
        // Buffered: both have read the file before either saves, the case that lost keys.
        if (Mode == u"buffered") {
            for (auto& W : Writers)
                WaitForReady(*W);
            ASSERT_TRUE(WriteBytes(Go, "go"));
        }
        for (auto& W : Writers)
            ExpectSucceeds(*W);

        std::function<bool(const QString&)> Has;
        std::unique_ptr<TQorIniFile> Ini;
        std::unique_ptr<TQorStoreCtrl> Store;
        EnvironmentScope Home("HOME", Dir.path());
        if (Mode == u"registry") {
            Store = std::make_unique<TQorStoreCtrl>(nullptr);
            Store->SetStorageType(stRegistry);
            Store->SetRegPath(KeyPath);
            Has = [&](const QString& Name) { return Store->ValueExists(Name); };
        } else {
            Ini = std::make_unique<TQorIniFile>(File);
            Has = [&](const QString& Name) { return Ini->ValueExists(Defaults, Name); };
        }
        QStringList Lost = Missing(Has, QStringLiteral("W0K"), Keys);
        Lost += Missing(Has, QStringLiteral("W1K"), Keys);
        EXPECT_TRUE(Lost.isEmpty()) << Lost.size() << " of " << 2 * Keys << " lost";
    }
}

// Sets the times of Name to Seconds ago.
void MakeOld(const QString& Name, int Seconds)
{
    timeval Times[2]{};
    gettimeofday(&Times[0], nullptr);
    Times[0].tv_sec -= Seconds;
    Times[1] = Times[0];
    ASSERT_EQ(::lutimes(QFile::encodeName(Name).constData(), Times), 0);
}

// A lock file that is no lock, or one no process holds any more: each writer reports the first
// at once, naming it, and takes the second over.
TEST_F(SharedFileTest, LockFilesLeftInTheWay)
{
    const UserPermissions AsUser; // an unreadable lock is unreadable for root too
    const QString Home = Dir.path();
    const EnvironmentScope HomeScope("HOME", Home);
    const QString KeyPath = QStringLiteral("\\Software\\QorLocks");
    const QString RegistryFile = RegistryKeyFile(KeyPath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(RegistryFile).absolutePath()));

    // Something in the lock's place, made by Make for the file Name.
    struct TCase {
        const char* Name;
        std::function<void(const QString& Lock, const QString& File)> Make;
        const char* Refusal; // empty: taken over, the write succeeds
    };
    const TCase Cases[] = {
        {"folder",
         [](const QString& Lock, const QString&) {
             QDir().mkpath(Lock + QStringLiteral("/inside"));
         },
         "is a folder"},
        {"pipe",
         [](const QString& Lock, const QString&) {
             ::mkfifo(QFile::encodeName(Lock).constData(), 0600);
         },
         "is not a regular file"},
        {"symbolic link",
         [](const QString& Lock, const QString&) {
             QFile::link(QStringLiteral("/nonexistent/target"), Lock);
         },
         "is a symbolic link"},
        {"old empty lock",
         [](const QString& Lock, const QString&) {
             WriteBytes(Lock, "");
             MakeOld(Lock, 60);
         },
         ""},
        {"old garbage lock",
         [](const QString& Lock, const QString&) {
             WriteBytes(Lock, "\x01\x02garbage\n");
             MakeOld(Lock, 10);
         },
         ""},
        {"old unreadable lock",
         [](const QString& Lock, const QString&) {
             WriteBytes(Lock, "");
             MakeOld(Lock, 60);
             QFile::setPermissions(Lock, QFileDevice::Permissions());
         },
         ""},
        {"lock of a process that is gone",
         [Home](const QString&, const QString& File) {
             auto Dead = StartWriter({QStringLiteral("lock-and-die"), File}, Home);
             ExpectSucceeds(*Dead);
         },
         ""},
    };
    struct TWriter {
        const char* Name;
        QString File;
        std::function<void()> Write;
        std::function<bool()> Written;
    };
    const QString IniFile = Path("locked.ini");
    auto Buffered = std::make_shared<std::unique_ptr<TQorMemIniFile>>();
    TQorStoreCtrl Registry(nullptr);
    Registry.SetStorageType(stRegistry);
    Registry.SetRegPath(KeyPath);
    const TWriter Writers[] = {
        {"direct", IniFile,
         [&] {
             TQorIniFile(IniFile).WriteString(Defaults, QStringLiteral("A"), QStringLiteral("1"));
         },
         [&] { return TQorIniFile(IniFile).ValueExists(Defaults, QStringLiteral("A")); }},
        {"buffered", IniFile,
         [&] {
             TQorMemIniFile Ini(IniFile);
             Ini.WriteString(Defaults, QStringLiteral("A"), QStringLiteral("1"));
             Ini.UpdateFile();
         },
         [&] { return TQorIniFile(IniFile).ValueExists(Defaults, QStringLiteral("A")); }},
        {"registry", RegistryFile,
         [&] { Registry.WriteString(QStringLiteral("A"), QStringLiteral("1")); },
         [&] { return Registry.ValueExists(QStringLiteral("A")); }},
    };
    for (const TCase& Case : Cases) {
        for (const TWriter& Writer : Writers) {
            SCOPED_TRACE(std::string(Case.Name) + ", " + Writer.Name);
            const QString Lock = TQorFileLock::LockFileName(Writer.File);
            QFile::remove(Writer.File);
            Case.Make(Lock, Writer.File);
            ASSERT_TRUE(QFileInfo::exists(Lock) || QFileInfo(Lock).isSymLink());
            QString Message;
            try {
                Writer.Write();
            } catch (const Exception& Error) {
                Message = Error.Message();
            }
            if (*Case.Refusal) {
                // Said at once rather than after waiting: no program can ever let go of it.
                EXPECT_TRUE(Message.contains(QStringLiteral("its lock file \"%1\" %2")
                                                 .arg(Lock, QLatin1String(Case.Refusal))))
                    << Message.toStdString();
                EXPECT_FALSE(Writer.Written());
                EXPECT_TRUE(QFileInfo::exists(Lock) || QFileInfo(Lock).isSymLink()) << "left alone";
            } else {
                EXPECT_EQ(Message, QString());
                EXPECT_TRUE(Writer.Written());
                EXPECT_FALSE(QFileInfo::exists(Lock)) << "taken over, then let go";
            }
            QDir(Lock).removeRecursively();
            QFile::remove(Lock);
        }
    }
}

// A lock held by a live process is waited for, never taken over, however old it is.
TEST_F(SharedFileTest, LiveHolderIsWaitedFor)
{
    const QString File = Path("held.ini");
    const QString LockName = TQorFileLock::LockFileName(File);
    for (const bool Buffered : {false, true}) {
        SCOPED_TRACE(Buffered ? "buffered" : "direct");
        QFile::remove(File);
        auto Holder = std::make_unique<QLockFile>(LockName);
        ASSERT_TRUE(Holder->tryLock(0));
        MakeOld(LockName, 60);
        std::atomic<bool> Done{false};
        std::thread Writer([&] {
            if (Buffered) {
                TQorMemIniFile Ini(File);
                Ini.WriteString(Defaults, QStringLiteral("A"), QStringLiteral("1"));
                Ini.UpdateFile();
            } else {
                TQorIniFile(File).WriteString(Defaults, QStringLiteral("A"), QStringLiteral("1"));
            }
            Done = true;
        });
        // The holder keeps it a while; the writer has not written meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_FALSE(Done);
        EXPECT_FALSE(QFileInfo::exists(File));
        Holder->unlock();
        Writer.join();
        EXPECT_TRUE(Done);
        EXPECT_EQ(ReadBytes(File), "[Defaults]\nA=1\n");
    }
}

} // namespace
