// Path macros, special folders and the "%USER%" replacement.
#include "Qor.Platform.Exceptions.h"
#include "Qor.System.Tools.h"
#include "QorTestSupport.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <ostream>

namespace {

// A home folder, system data folder and temporary folder of the test's own, with the user's
// documents, pictures, music and videos folders and the data folder present.
class FolderScope {
public:
    // Home, SharedData and Temp read Root.path(), so they rely on Root being declared above them.
    // Members are built in declaration order: Root, the three paths, then FHome, FDataDirs and
    // FTemp.
    FolderScope()
        : Home(Root.path() + QStringLiteral("/home")),
          SharedData(Root.path() + QStringLiteral("/shared")),
          Temp(Root.path() + QStringLiteral("/tmp")), FHome("HOME", Home),
          FDataDirs("XDG_DATA_DIRS", SharedData + QStringLiteral(":/usr/share")),
          FTemp("TMPDIR", Temp)
    {
        // In test mode Qt keeps the user's data below ~/.qttest.
        for (const QString& Dir :
             {Home + QStringLiteral("/.qttest/share"), Home + QStringLiteral("/Documents"),
              Home + QStringLiteral("/Pictures"), Home + QStringLiteral("/Music"),
              Home + QStringLiteral("/Videos"), SharedData, Temp})
            QDir().mkpath(Dir);
    }

    // Root must stay declared first. Its path feeds the later initializers, and it is destroyed
    // last, after the three EnvironmentScope members.
    QTemporaryDir Root;
    QString Home;
    QString SharedData;
    QString Temp;

private:
    // These members are declared last, so they are constructed after the paths they are given and
    // destroyed before Root.
    EnvironmentScope FHome;
    EnvironmentScope FDataDirs;
    EnvironmentScope FTemp;
};

// This is the expected result for macros that have no folder in this setup, and for fallbacks when
// a folder is missing.
QString AppFolder()
{
    return QCoreApplication::applicationDirPath();
}

struct MacroCase {
    const char* Name;
    const char16_t* Macro;
    // The expected folder, from the scope's own paths.
    std::function<QString(const FolderScope&)> Folder;
};

// Each entry runs under all four spellings, so the letter case written in Macro only matters for
// the AsDocumented run. The All..., WinDir and SysDir entries all expect the program folder.
const MacroCase MacroCases[] = {
    {"AppDir", u"%APPDIR%", [](const FolderScope&) { return AppFolder(); }},
    {"AppDataDir", u"%APPDATADIR%",
     [](const FolderScope& S) { return S.Home + QStringLiteral("/.qttest/share"); }},
    {"AllAppDataDir", u"%ALLAPPDATADIR%", [](const FolderScope& S) { return S.SharedData; }},
    {"DocDir", u"%DOCDIR%",
     [](const FolderScope& S) { return S.Home + QStringLiteral("/Documents"); }},
    {"AllDocDir", u"%ALLDOCDIR%", [](const FolderScope&) { return AppFolder(); }},
    {"PictureDir", u"%PICTUREDIR%",
     [](const FolderScope& S) { return S.Home + QStringLiteral("/Pictures"); }},
    {"AllPictureDir", u"%ALLPICTUREDIR%", [](const FolderScope&) { return AppFolder(); }},
    {"MusicDir", u"%MUSICDIR%",
     [](const FolderScope& S) { return S.Home + QStringLiteral("/Music"); }},
    {"AllMusicDir", u"%ALLMUSICDIR%", [](const FolderScope&) { return AppFolder(); }},
    {"VideoDir", u"%VideoDIR%",
     [](const FolderScope& S) { return S.Home + QStringLiteral("/Videos"); }},
    {"AllVideoDir", u"%ALLVideoDIR%", [](const FolderScope&) { return AppFolder(); }},
    {"TempDir", u"%TEMPDIR%", [](const FolderScope& S) { return S.Temp; }},
    {"WinDir", u"%WINDIR%", [](const FolderScope&) { return AppFolder(); }},
    {"SysDir", u"%SYSDIR%", [](const FolderScope&) { return AppFolder(); }},
};

// PrintTo and MacroCaseName turn these values into numbers or name suffixes, so the enumerator
// order must stay fixed.
enum class Spelling { AsDocumented, Lower, Upper, Mixed };

void PrintTo(const MacroCase& Case, std::ostream* Os)
{
    *Os << Case.Name;
}

void PrintTo(Spelling How, std::ostream* Os)
{
    *Os << static_cast<int>(How);
}

// Builds the spelling variant of a macro that a test run uses.
QString Spelled(const QString& Macro, Spelling How)
{
    switch (How) {
    case Spelling::AsDocumented:
        return Macro;
    case Spelling::Lower:
        return Macro.toLower();
    case Spelling::Upper:
        return Macro.toUpper();
    // Lowers everything, then raises every even index. For example, "%DOCDIR%" becomes "%dOcDiR%",
    // so both cases appear inside the macro word.
    case Spelling::Mixed: {
        QString Result = Macro.toLower();
        for (qsizetype I = 0; I < Result.size(); I += 2)
            Result[I] = Result[I].toUpper();
        return Result;
    }
    }
    // This line is reached only for a value outside the four enumerators.
    return Macro;
}

class MacroTest : public testing::TestWithParam<std::tuple<MacroCase, Spelling>> {};

// The input uses backslashes and the expected path uses slashes, so each case also checks that the
// delimiters after the macro are converted.
TEST_P(MacroTest, ExpandsToItsFolderInAnyLetterCase)
{
    const auto& [Case, How] = GetParam();
    FolderScope Scope;
    const QString Macro = Spelled(QString::fromUtf16(Case.Macro), How);
    EXPECT_EQ(ExpandPathMacros(Macro + QStringLiteral("\\sub\\ulvmimo.ini")),
              Case.Folder(Scope) + QStringLiteral("/sub/ulvmimo.ini"));
    // The folder itself never ends with a delimiter.
    EXPECT_EQ(ExpandPathMacros(Macro), Case.Folder(Scope));
}

// Builds parameter names such as "DocDir_Mixed". Names is indexed by the enum value, so it must
// list the spellings in enum order.
std::string MacroCaseName(const testing::TestParamInfo<MacroTest::ParamType>& Info)
{
    static const char* const Names[] = {"AsDocumented", "Lower", "Upper", "Mixed"};
    return std::string(std::get<0>(Info.param).Name) + "_" +
           Names[static_cast<int>(std::get<1>(Info.param))];
}

// 14 macro cases times 4 spellings gives 56 parameterized tests.
INSTANTIATE_TEST_SUITE_P(Macros, MacroTest,
                         testing::Combine(testing::ValuesIn(MacroCases),
                                          testing::Values(Spelling::AsDocumented, Spelling::Lower,
                                                          Spelling::Upper, Spelling::Mixed)),
                         MacroCaseName);

// Removing .qttest/share as well makes %APPDATADIR% lose its folder. Every listed macro must then
// fall back to the program folder, with the delimiter still converted.
TEST(MacroFallback, MissingUserFoldersGiveTheProgramFolder)
{
    FolderScope Scope;
    for (const char* Dir : {"/Pictures", "/Music", "/Videos", "/Documents", "/.qttest/share"})
        ASSERT_TRUE(QDir(Scope.Home + QString::fromLatin1(Dir)).removeRecursively());
    for (const char* Macro :
         {"%PICTUREDIR%", "%MUSICDIR%", "%VIDEODIR%", "%DOCDIR%", "%APPDATADIR%"}) {
        EXPECT_EQ(ExpandPathMacros(QString::fromLatin1(Macro) + QStringLiteral("\\a.ini")),
                  AppFolder() + QStringLiteral("/a.ini"))
            << Macro;
    }
}

// Only a known macro at position 0 is expanded, and only then do the backslashes become slashes.
// The %USER% replacement happens anyway, in any letter case.
TEST(MacroExpansion, TextsWithoutAKnownLeadingMacroStayAsTheyAre)
{
    const QString User = GetLogonUserName();
    // The first case shows that empty input gives an empty string. The last case shows that both
    // %USER% and %User% are replaced in one pass.
    const struct {
        const char16_t* Text;
        QString Expected;
    } Cases[] = {
        {u"", QString()},
        {u"plain\\name.ini", QStringLiteral("plain\\name.ini")},
        {u"%NOSUCH%\\a.ini", QStringLiteral("%NOSUCH%\\a.ini")},
        {u"x%APPDIR%\\a.ini", QStringLiteral("x%APPDIR%\\a.ini")},
        {u"%NOSUCH%\\%user%.ini", QStringLiteral("%NOSUCH%\\") + User + QStringLiteral(".ini")},
        {u"%APPDIR%\\%USER%\\%User%.ini",
         AppFolder() + u'/' + User + u'/' + User + QStringLiteral(".ini")},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ExpandPathMacros(QString::fromUtf16(Case.Text)), Case.Expected)
            << QString::fromUtf16(Case.Text).toStdString();
}

// Backslashes are turned into slashes only in the caller's text. Backslashes that come from a
// folder path or a user name are kept.
TEST(FileNameExpansion, OnlyTheDelimitersOfTheGivenTextBecomeSlashes)
{
    FolderScope Scope;
    // A "\" in a folder or a user name is part of that name on this system.
    const QString OddTemp = Scope.Root.path() + QStringLiteral("/we\\ird");
    ASSERT_TRUE(QDir().mkpath(OddTemp));
    // TMPDIR is set again to a folder whose name contains a backslash, so %TempDir% must yield
    // OddTemp unchanged, as the second case expects.
    EnvironmentScope Temp("TMPDIR", OddTemp);
    const struct {
        const char16_t* Text;
        const char16_t* User;
        QString Expected;
    } Cases[] = {
        {u"%APPDIR%\\sub\\%USER%.ini", u"DOM\\bob",
         AppFolder() + QStringLiteral("/sub/DOM\\bob.ini")},
        {u"%TempDir%\\%user%\\a.ini", u"bob", OddTemp + QStringLiteral("/bob/a.ini")},
        {u"plain\\name.ini", u"bob", QStringLiteral("plain/name.ini")},
        {u"%NOSUCH%\\%USER%.ini", u"a\\%USER%", QStringLiteral("%NOSUCH%/a\\%USER%.ini")},
        {u"", u"bob", QString()},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ExpandFileName(QString::fromUtf16(Case.Text), QString::fromUtf16(Case.User)),
                  Case.Expected)
            << QString::fromUtf16(Case.Text).toStdString() << " with "
            << QString::fromUtf16(Case.User).toStdString();
}

// Matching ignores letter case. An unterminated "%USER" is left alone, and inserted names are not
// scanned again. That is why a user named "%USER%" or "%user%%USER%" yields its name verbatim at
// each spot.
TEST(UserMacro, ReplacesEveryOccurrenceAndTerminatesOnItsOwnName)
{
    const struct {
        const char16_t* Text;
        const char16_t* User;
        const char16_t* Expected;
    } Cases[] = {
        {u"%USER%.ini", u"bob", u"bob.ini"},
        {u"a%user%b%User%c", u"bob", u"abobbbobc"},
        {u"Defaults", u"bob", u"Defaults"},
        {u"%USER", u"bob", u"%USER"},
        {u"x%USER%y", u"%USER%", u"x%USER%y"},
        {u"%USER%-%user%", u"%user%%USER%", u"%user%%USER%-%user%%USER%"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ReplaceUserMacro(QString::fromUtf16(Case.Text), QString::fromUtf16(Case.User)),
                  QString::fromUtf16(Case.Expected))
            << QString::fromUtf16(Case.Text).toStdString() << " with "
            << QString::fromUtf16(Case.User).toStdString();
}

// The one-argument ReplaceUserMacro uses the logon name, which must be non-empty and free of
// slashes.
TEST(UserName, IsTheAccountName)
{
    const QString Name = GetLogonUserName();
    EXPECT_FALSE(Name.isEmpty());
    EXPECT_FALSE(Name.contains(u'/'));
    EXPECT_EQ(ReplaceUserMacro(QStringLiteral("[%USER%]")), u'[' + Name + u']');
}

// Checks both forms of the lookup. The throwing form raises Exception with Message, and the quiet
// form returns an empty string instead.
void ExpectSpecialFolderError(TQorShellFolder Folder, const QString& Message)
{
    EXPECT_THROW_MSG(GetSpecialFolder(Folder), Exception, Message);
    EXPECT_EQ(GetSpecialFolderQuiet(Folder), QString());
}

TEST(SpecialFolder, ExistingFolderIsFound)
{
    FolderScope Scope;
    EXPECT_EQ(GetSpecialFolder(CSIDL_MYMUSIC), Scope.Home + QStringLiteral("/Music"));
}

// CSIDL_COMMON_DOCUMENTS has no folder in this setup, so the lookup fails, while the %ALLDOCDIR%
// macro falls back to the program folder.
TEST(SpecialFolder, MissingOrUnknownFoldersRaiseFolderNotFound)
{
    FolderScope Scope;
    ASSERT_TRUE(QDir(Scope.Home + QStringLiteral("/Pictures")).removeRecursively());
    ExpectSpecialFolderError(CSIDL_MYPICTURES, QStringLiteral("Folder Not Found!"));
    ExpectSpecialFolderError(CSIDL_COMMON_DOCUMENTS, QStringLiteral("Folder Not Found!"));
    // A file in the folder's place is no folder either.
    ASSERT_TRUE(WriteBytes(Scope.Home + QStringLiteral("/Pictures"), "x"));
    // The path exists but is a plain file, and that must be reported as "Folder Not Found!" as
    // well.
    ExpectSpecialFolderError(CSIDL_MYPICTURES, QStringLiteral("Folder Not Found!"));
}

TEST(SpecialFolder, OtherFailuresRaiseUnknownErrorWithTheCode)
{
    FolderScope Scope;
    const QString Videos = Scope.Home + QStringLiteral("/Videos");
    ASSERT_TRUE(QDir(Videos).removeRecursively());
    ASSERT_TRUE(QFile::link(Videos, Videos)); // a link to itself cannot be resolved: ELOOP
    // The expected message starts with "Unknown Error ", then the errno value, then " : ",
    // followed by the system's description.
    const QString Prefix = QStringLiteral("Unknown Error %1 : ").arg(ELOOP);
    const QString Message = MessageOf<Exception>([] { GetSpecialFolder(CSIDL_MYVIDEO); });
    // The system's text depends on the language of the machine; only its presence is fixed.
    EXPECT_TRUE(Message.startsWith(Prefix)) << Message.toStdString();
    // A message longer than the prefix proves that some system text was appended.
    EXPECT_GT(Message.size(), Prefix.size());
    // The macro falls back quietly.
    EXPECT_EQ(ExpandPathMacros(QStringLiteral("%VIDEODIR%")), AppFolder());
}

} // namespace
