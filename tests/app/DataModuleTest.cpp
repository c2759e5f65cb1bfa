// The application's data module: its configured components, the start handler, the settings
// read at start, where the settings file lives, and a save that fails.
#include "Qor.Formatters.Components.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Standard.h"
#include "Qor.VCL.Calculators.h"
#include "Qor.VCL.StoreCtrls.h"
#include "Qor.VCL.UICtrls.h"
#include "QorTestSupport.h"
#include "mimodm.h"

#include <gtest/gtest.h>
#include <linux/capability.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cerrno>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Gives an empty array when the file cannot be opened, so a file that does not exist compares
// equal to empty contents.
QByteArray ReadFile(const QString& Name)
{
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Opening with WriteOnly truncates an existing file, which is how the tests replace a file's text;
// a failed open ends only this helper, not the calling test, though GoogleTest still records the
// failure.
void WriteFile(const QString& Name, const QByteArray& Text)
{
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text);
}

// Folder and file permissions hold for this process while it lives, also when it runs as root:
// the capabilities that override them are dropped from its effective set and put back after.
class UserPermissions {
public:
    // Reads the thread's capability sets into FSaved; when that fails nothing is lowered and the
    // destructor does nothing.
    UserPermissions()
    {
        if (syscall(SYS_capget, &FHeader, FSaved) != 0)
            return;
        __user_cap_data_struct Lowered[2] = {FSaved[0], FSaved[1]};
        // The three capabilities are numbered below 32, so all their bits lie in the first data
        // word; only the effective set is lowered and the permitted set keeps them, which lets the
        // destructor raise them again.
        Lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        // FLowered is true only after the kernel accepted the lowered sets, so the destructor
        // restores nothing it did not change.
        FLowered = syscall(SYS_capset, &FHeader, Lowered) == 0;
    }
    ~UserPermissions()
    {
        if (FLowered)
            syscall(SYS_capset, &FHeader, FSaved);
    }
    // A copy would restore the saved sets a second time when it is destroyed.
    UserPermissions(const UserPermissions&) = delete;
    UserPermissions& operator=(const UserPermissions&) = delete;

private:
    // A version 3 header goes with two data words, hence the arrays of two; pid 0 names the
    // calling thread.
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
    bool FLowered = false;
};

TEST(DataModule, ComponentsAreConfiguredAndLinked)
{
    TDM DM(nullptr);
    TQorCalculator& Calc = *DM.QorCalculator1;
    EXPECT_EQ(Calc.Formatter(), DM.QorFormatter1);
    EXPECT_EQ(Calc.UICtrl(), DM.QorUICtrl1);
    EXPECT_EQ(Calc.StoreCtrl(), DM.QorStoreCtrl1);
    EXPECT_TRUE(Calc.Mimo());
    EXPECT_EQ(Calc.DisplayFont(), QStringLiteral("Arial"));
    EXPECT_EQ(Calc.Title(), QStringLiteral("UlvMimo v9.0"));
    EXPECT_EQ(Calc.CalculatorType(), ctStandard);
    // Only whether a start handler is set is checked here; what it does is tested below.
    EXPECT_TRUE(static_cast<bool>(Calc.OnStartCalculator()));
    EXPECT_EQ(Calc.CalcEngine()->Formatter(), DM.QorFormatter1->FloatFormatter());

    EXPECT_EQ(DM.QorFormatter1->PercentSettings()->DecimalPlaces(), 2);

    const TQorUICtrl& UI = *DM.QorUICtrl1;
    EXPECT_EQ(UI.DrawSettings()->HeaderFont()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(UI.DrawSettings()->HeaderFont()->Height(), -12);
    EXPECT_TRUE(UI.DrawSettings()->HeaderFont()->Bold());
    EXPECT_EQ(UI.CalcDlgSettings()->DisplayFont()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(UI.CalcDlgSettings()->DisplayFont()->Height(), -11);
    EXPECT_EQ(UI.CalendarSettings()->DisplayFont()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(UI.CalendarSettings()->DisplayFont()->Height(), -11);
    EXPECT_TRUE(UI.CalcDlgSettings()->Active());

    // The store control is buffered, so values read at start stay in memory until
    // ForceCloseStorage writes the changed ones to disk.
    const TQorStoreCtrl& Store = *DM.QorStoreCtrl1;
    EXPECT_EQ(Store.StorageType(), stBufferedIniFile);
    EXPECT_EQ(Store.RegPath(), QStringLiteral("\\Software\\Ulvwood"));
    EXPECT_EQ(Store.RegSection(), QStringLiteral("Defaults"));
    EXPECT_EQ(Store.IniSection(), QStringLiteral("Defaults"));
}

TEST(DataModule, StartHandlerShowsExitHintAndHidesCancel)
{
    TDM DM(nullptr);
    TQorCalcForm Form(nullptr);
    // Dialog is a variable of its own so that a handler taking the dialog pointer by reference
    // could change it; the check below shows it still names Form.
    TQorCalcForm* Dialog = &Form;
    DM.QorCalculator1->OnStartCalculator()(DM.QorCalculator1, Dialog);
    EXPECT_EQ(Dialog, &Form);
    EXPECT_EQ(Form.ExitBtn->toolTip(), QStringLiteral("Exit"));
    EXPECT_TRUE(Form.CancelBtn->isHidden());
}

// A program folder and a user's configuration folder of their own.
class SettingsFileTest : public testing::Test {
protected:
    // Each test gets a fresh temporary root holding an empty "app" folder and an empty "config"
    // folder.
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir().mkpath(AppFolder()));
        ASSERT_TRUE(QDir().mkpath(ConfigFolder()));
    }
    void TearDown() override
    {
        // Gives the owner write access back, which removing the temporary root needs after
        // MakeAppFolderReadOnly.
        QFile::setPermissions(AppFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString AppFolder() const { return Root.filePath(QStringLiteral("app")); }
    QString ConfigFolder() const { return Root.filePath(QStringLiteral("config")); }
    // The user's file lies in a folder of its own, "ulvmimo", inside the configuration folder.
    QString UserFile() const { return ConfigFolder() + QStringLiteral("/ulvmimo/ulvmimo.ini"); }
    QString BesideProgram() const { return AppFolder() + QStringLiteral("/ulvmimo.ini"); }
    void MakeAppFolderReadOnly()
    {
        // Read and execute stay, so files in the folder can still be reached and read.
        QFile::setPermissions(AppFolder(), QFile::ReadOwner | QFile::ExeOwner);
    }

    QTemporaryDir Root;
};

TEST_F(SettingsFileTest, BesideTheProgramWhileItsFolderCanBeWritten)
{
    WriteFile(BesideProgram(), "[Defaults]\nMemory=1\n");
    // A writable program folder with a file in it gives the macro form of the name, with a
    // backslash, not the plain path.
    EXPECT_EQ(SettingsFileName(AppFolder(), ConfigFolder()),
              QStringLiteral("%AppDir%\\ulvmimo.ini"));
    EXPECT_FALSE(QFileInfo::exists(UserFile())) << "nothing is written";
}

TEST_F(SettingsFileTest, UserConfigurationWhenTheProgramFolderIsReadOnly)
{
    // Without this, a run as root could still write into the read-only folder, and the user's file
    // would not be chosen.
    const UserPermissions AsUser;
    MakeAppFolderReadOnly();
    EXPECT_EQ(SettingsFileName(AppFolder(), ConfigFolder()), UserFile());
    EXPECT_FALSE(QFileInfo::exists(UserFile())) << "no file beside the program: nothing copied";
}

TEST_F(SettingsFileTest, FileBesideAReadOnlyProgramIsCopiedOnceForTheUser)
{
    const UserPermissions AsUser;
    WriteFile(BesideProgram(), "[Defaults]\nShow Thousands Separators=1\n");
    // The source file is read-only; the isWritable check below shows the user's copy does not keep
    // these permissions.
    QFile::setPermissions(BesideProgram(), QFile::ReadOwner | QFile::ReadGroup);
    MakeAppFolderReadOnly();
    EXPECT_EQ(SettingsFileName(AppFolder(), ConfigFolder()), UserFile());
    EXPECT_EQ(ReadFile(UserFile()), QByteArray("[Defaults]\nShow Thousands Separators=1\n"));
    EXPECT_TRUE(QFileInfo(UserFile()).isWritable()) << "the user's copy can be saved over";

    // The user's own file is never replaced.
    WriteFile(UserFile(), "[Defaults]\nMemory=5\n");
    // A second call with the user's file present leaves that file as it is.
    EXPECT_EQ(SettingsFileName(AppFolder(), ConfigFolder()), UserFile());
    EXPECT_EQ(ReadFile(UserFile()), QByteArray("[Defaults]\nMemory=5\n"));
}

TEST_F(SettingsFileTest, MissingProgramFolderCountsAsReadOnly)
{
    // Root holds no "gone" folder.
    EXPECT_EQ(SettingsFileName(Root.filePath(QStringLiteral("gone")), ConfigFolder()), UserFile());
}

// The data module on a settings file of the test's own.
class DataModuleFileTest : public SettingsFileTest {
protected:
    // Setting IniFile before LoadAppSettings points every read and write of the store control at
    // the test's file.
    void UseFile(TDM& DM, const QString& Name) { DM.QorStoreCtrl1->SetIniFile(Name); }
};

TEST_F(DataModuleFileTest, ReadsTheThreeFormattingKeysAndNeverWritesThem)
{
    const QString Name = BesideProgram();
    WriteFile(Name, "[Defaults]\nTrim Trailing Zeroes=1\nShow Thousands Separators=1\n"
                    "Lakh Formatting=0\nMemory=1234\n");
    {
        TDM DM(nullptr);
        UseFile(DM, Name);
        DM.LoadAppSettings();
        const TQorFloatFormatter& Float = *DM.QorFormatter1->FloatFormatter();
        EXPECT_TRUE(Float.TrimTrailingZeroes());
        EXPECT_TRUE(Float.ShowThousands());
        EXPECT_FALSE(Float.LakhFormatting());
        EXPECT_EQ(DM.QorCalculator1->Memory(), 1234);
        // SaveAppSettings only fills the buffer; SaveSettingsFile writes it to disk and gives an
        // empty text on success.
        DM.SaveAppSettings();
        EXPECT_EQ(DM.SaveSettingsFile(), QString());
    }
    // Read once DM is destroyed, as its store control force-closes on destruction.
    const QByteArray Saved = ReadFile(Name);
    // The formatting keys are still there though the module never writes them: a buffered save
    // merges only the changed values into the file as it stands, keeping the rest.
    EXPECT_TRUE(Saved.contains("Show Thousands Separators=1\n")) << Saved.constData();
    EXPECT_TRUE(Saved.contains("Trim Trailing Zeroes=1\n"));
    EXPECT_TRUE(Saved.contains("Lakh Formatting=0\n"));
    EXPECT_TRUE(Saved.contains("Memory=1234\n"));
    // "Display Font" was not in the file, so its write counts as a change and is added.
    EXPECT_TRUE(Saved.contains("Display Font=Arial\n"));
}

TEST_F(DataModuleFileTest, FormattingKeysMissingOrGarbageKeepTheFormatter)
{
    const QString Name = BesideProgram();
    // "maybe" and an empty value are no Booleans and Trim Trailing Zeroes is absent, so each read
    // gives its default and all three flags stay false.
    WriteFile(Name, "[Defaults]\nShow Thousands Separators=maybe\nLakh Formatting=\n");
    TDM DM(nullptr);
    UseFile(DM, Name);
    DM.LoadAppSettings();
    const TQorFloatFormatter& Float = *DM.QorFormatter1->FloatFormatter();
    EXPECT_FALSE(Float.TrimTrailingZeroes());
    EXPECT_FALSE(Float.ShowThousands());
    EXPECT_FALSE(Float.LakhFormatting());
}

TEST_F(DataModuleFileTest, FailedSaveIsReportedOnceAndLeavesThePreviousFileWhole)
{
    const UserPermissions AsUser;
    const QString Name = BesideProgram();
    const QByteArray Previous = "[Defaults]\nMemory=5\n";
    WriteFile(Name, Previous);
    {
        TDM DM(nullptr);
        UseFile(DM, Name);
        DM.LoadAppSettings();
        DM.QorCalculator1->SetMemory(6);
        DM.SaveAppSettings();
        // Made read-only only after loading; the file itself stays writable, so the failure below
        // comes from the folder alone.
        MakeAppFolderReadOnly();
        const QString Error = DM.SaveSettingsFile();
        EXPECT_TRUE(Error.contains(Name)) << Error.toStdString();
    }
    // DM's destructor tried the save once more into the still read-only folder and cannot report;
    // the file still holds Memory=5, not 6.
    EXPECT_EQ(ReadFile(Name), Previous);
}

TEST_F(DataModuleFileTest, SaveIntoAFolderThatCannotExistIsReported)
{
    // A file stands where the folder would have to be: no one can save there, root included.
    const QString Blocker = Root.filePath(QStringLiteral("blocker"));
    WriteFile(Blocker, "x");
    // The folder part of this name is a regular file, so no folder can be made there.
    const QString Name = Blocker + QStringLiteral("/ulvmimo.ini");
    TDM DM(nullptr);
    UseFile(DM, Name);
    DM.LoadAppSettings();
    DM.SaveAppSettings();
    const QString Error = DM.SaveSettingsFile();
    EXPECT_TRUE(Error.contains(Name)) << Error.toStdString();
    // The blocking file keeps its one byte.
    EXPECT_EQ(ReadFile(Blocker), QByteArray("x"));
}

// Read-only folders: the keys set by hand are read wherever they are, and a save that cannot be
// made names each folder in its way, with the reason.
TEST_F(DataModuleFileTest, ReadOnlyProgramAndUserFolders)
{
    // In every row the program folder is read-only; the rows differ in whether a file lies beside
    // the program and whether the user's folder can be written.
    const struct {
        const char* Name;
        bool FileBesideProgram;
        bool UserFolderWritable;
        int Memory; // as read at start
    } Cases[] = {
        {"program folder read-only", true, true, 3},
        {"both read-only, settings beside the program", true, false, 3},
        {"both read-only, no settings anywhere", false, false, 0},
    };
    const UserPermissions AsUser;
    // Qt's wording of the system's text for EACCES, which the error is expected to quote as the
    // reason.
    const QString Denied = qt_error_string(EACCES);
    int Index = 0;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each row gets folders of its own, "app0" with "config0" and so on, so no file or
        // permission of an earlier row carries over.
        const QString App = Root.filePath(QStringLiteral("app%1").arg(Index));
        const QString Config = Root.filePath(QStringLiteral("config%1").arg(Index++));
        ASSERT_TRUE(QDir().mkpath(App));
        ASSERT_TRUE(QDir().mkpath(Config));
        const QString Beside = App + QStringLiteral("/ulvmimo.ini");
        const QByteArray HandSet = "[Defaults]\nMemory=3\n";
        if (Case.FileBesideProgram)
            WriteFile(Beside, HandSet);
        // Execute stays so the file beside the program can still be reached and read.
        const auto ReadOnly = QFile::ReadOwner | QFile::ExeOwner;
        QFile::setPermissions(App, ReadOnly);
        if (!Case.UserFolderWritable)
            QFile::setPermissions(Config, ReadOnly);

        // Held by pointer so the data module can be destroyed at the end of each row, before the
        // folders are made writable again.
        auto DM = std::make_unique<TDM>(nullptr);
        // No file is named here: the data module picks it from these two folders, as at start.
        DM->UseSettingsFolders(App, Config);
        DM->LoadAppSettings();
        // Memory is 3 wherever the hand-set file is read from, also when no copy for the user can
        // be made; with no file it is 0.
        EXPECT_EQ(DM->QorCalculator1->Memory(), Case.Memory);
        DM->QorCalculator1->SetMemory(7);
        DM->SaveAppSettings();
        const QString Error = DM->SaveSettingsFile();
        const QString UserFile = Config + QStringLiteral("/ulvmimo/ulvmimo.ini");
        // With the user's folder writable the save goes to the user's file, not beside the
        // program.
        if (Case.UserFolderWritable) {
            EXPECT_EQ(Error, QString());
            EXPECT_TRUE(ReadFile(UserFile).contains("Memory=7\n"));
        } else {
            // The folder the file would go to, and why it cannot: for the user's settings the
            // configuration folder, in which its own folder cannot be made.
            const QString Blocked = QStringLiteral("the folder \"%1\" cannot be written (%2)");
            EXPECT_TRUE(Error.contains(Blocked.arg(Config, Denied))) << Error.toStdString();
            if (Case.FileBesideProgram) {
                EXPECT_TRUE(Error.contains(Blocked.arg(App, Denied))) << Error.toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(UserFile));
        }
        DM.reset(); // tries the save once more, with the folders as they were
        if (Case.FileBesideProgram) {
            // The destructor's retry leaves the hand-set file beside the program unchanged.
            EXPECT_EQ(ReadFile(Beside), HandSet);
        }
        // Write access comes back so the temporary root can be removed; TearDown restores only the
        // "app" folder.
        QFile::setPermissions(Config, ReadOnly | QFile::WriteOwner);
        QFile::setPermissions(App, ReadOnly | QFile::WriteOwner);
    }
}

} // namespace
