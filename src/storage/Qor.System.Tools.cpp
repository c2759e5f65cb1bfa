#include "Qor.System.Tools.h"

#include "Qor.Platform.Exceptions.h"
#include "Qor.Resources.Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char16_t UserMacro[] = u"%USER%";
// The user name is asked for with room for 260 characters including the terminator.
constexpr qsizetype MaxUserNameLength = 259;

QString WithoutTrailingDelimiter(QString Folder)
{
    if (Folder.endsWith(u'/'))
        Folder.chop(1);
    return Folder;
}

// The folder a shell folder identifier stands for on Linux; empty when Linux has none.
QString LinuxFolder(TQorShellFolder Folder)
{
    switch (Folder) {
    case CSIDL_APPDATA:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA: {
        const QString User = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        for (const QString& Dir :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            if (Dir != User)
                return Dir;
        return {};
    }
    case CSIDL_PERSONAL:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_MYPICTURES:
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    case CSIDL_MYMUSIC:
        return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    case CSIDL_MYVIDEO:
        return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    case CSIDL_COMMON_DOCUMENTS:
    case CSIDL_COMMON_PICTURES:
    case CSIDL_COMMON_MUSIC:
    case CSIDL_COMMON_VIDEO:
        break;
    }
    return {};
}

// The folder, or the errno that explains why there is none (ENOENT when it does not exist).
QString LookUpFolder(TQorShellFolder Folder, int& Error)
{
    Error = 0;
    const QString Path = LinuxFolder(Folder);
    if (Path.isEmpty()) {
        Error = ENOENT;
        return {};
    }
    struct stat Info {};
    if (::stat(QFile::encodeName(Path).constData(), &Info) != 0) {
        Error = errno;
        return {};
    }
    if (!S_ISDIR(Info.st_mode)) {
        Error = ENOTDIR;
        return {};
    }
    return Path;
}

struct TMacro {
    const char16_t* Name;
    QString (*Folder)();
};

QString NoFolder()
{
    return {};
}

template <TQorShellFolder F> QString Shell()
{
    return GetSpecialFolderQuiet(F);
}

// In this order on purpose; none is a prefix of a later one.
const std::array<TMacro, 14> Macros = {{
    {u"%APPDIR%", GetAppFolder},
    {u"%APPDATADIR%", Shell<CSIDL_APPDATA>},
    {u"%ALLAPPDATADIR%", Shell<CSIDL_COMMON_APPDATA>},
    {u"%DOCDIR%", Shell<CSIDL_PERSONAL>},
    {u"%ALLDOCDIR%", Shell<CSIDL_COMMON_DOCUMENTS>},
    {u"%PICTUREDIR%", Shell<CSIDL_MYPICTURES>},
    {u"%ALLPICTUREDIR%", Shell<CSIDL_COMMON_PICTURES>},
    {u"%MUSICDIR%", Shell<CSIDL_MYMUSIC>},
    {u"%ALLMUSICDIR%", Shell<CSIDL_COMMON_MUSIC>},
    {u"%VideoDIR%", Shell<CSIDL_MYVIDEO>},
    {u"%ALLVideoDIR%", Shell<CSIDL_COMMON_VIDEO>},
    {u"%TEMPDIR%", GetTempFolder},
    // Linux has no Windows and no system folder: both fall back to the program's folder.
    {u"%WINDIR%", NoFolder},
    {u"%SYSDIR%", NoFolder},
}};

} // namespace

QString GetAppFolder()
{
    QString File;
    if (QCoreApplication::instance())
        File = QCoreApplication::applicationFilePath();
    else
        File = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return WithoutTrailingDelimiter(QFileInfo(File).absolutePath());
}

QString GetTempFolder()
{
    return QDir::tempPath();
}

QString GetSpecialFolder(TQorShellFolder Folder)
{
    int Error = 0;
    QString Path = LookUpFolder(Folder, Error);
    if (Error == 0)
        return Path;
    if (Error == ENOENT || Error == ENOTDIR)
        throw Exception(GetGlobalText(egtFolderNotFound));
    throw Exception(GetGlobalText(egtUnknownError) + u' ' + QString::number(Error) +
                    QStringLiteral(" : ") + qt_error_string(Error));
}

QString GetSpecialFolderQuiet(TQorShellFolder Folder)
{
    int Error = 0;
    return LookUpFolder(Folder, Error);
}

QString GetLogonUserName()
{
    long Size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (Size <= 0)
        Size = 16384;
    std::vector<char> Buffer(static_cast<size_t>(Size));
    struct passwd Entry {};
    struct passwd* Found = nullptr;
    while (::getpwuid_r(::geteuid(), &Entry, Buffer.data(), Buffer.size(), &Found) == ERANGE &&
           Buffer.size() < (1u << 20))
        Buffer.resize(Buffer.size() * 2);
    if (!Found || !Found->pw_name)
        return QStringLiteral("ulv");
    const QString Name = QFile::decodeName(Found->pw_name);
    if (Name.isEmpty() || Name.size() > MaxUserNameLength)
        return QStringLiteral("ulv");
    return Name;
}

QString ReplaceUserMacro(const QString& Text, const QString& UserName)
{
    const QString Macro = QString::fromUtf16(UserMacro);
    QString Result = Text;
    qsizetype From = 0;
    for (;;) {
        const qsizetype At = Result.indexOf(Macro, From, Qt::CaseInsensitive);
        if (At < 0)
            break;
        Result.replace(At, Macro.size(), UserName);
        From = At + UserName.size();
    }
    return Result;
}

QString ReplaceUserMacro(const QString& Text)
{
    if (!Text.contains(QString::fromUtf16(UserMacro), Qt::CaseInsensitive))
        return Text;
    return ReplaceUserMacro(Text, GetLogonUserName());
}

namespace {

// The folder macro at the beginning of Text replaced by its folder; "\" after it becomes "/".
QString ExpandFolderMacro(const QString& Text)
{
    if (!Text.startsWith(u'%'))
        return Text;
    for (const TMacro& Macro : Macros) {
        const QString Name = QString::fromUtf16(Macro.Name);
        // Compared without regard to case and independently of the locale: a Turkish locale
        // must not turn the "i" of a macro into a dotted capital.
        if (!Text.startsWith(Name, Qt::CaseInsensitive))
            continue;
        QString Folder = Macro.Folder();
        if (Folder.isEmpty())
            Folder = GetAppFolder();
        QString Rest = Text.mid(Name.size());
        Rest.replace(u'\\', u'/');
        return WithoutTrailingDelimiter(Folder) + Rest;
    }
    return Text;
}

} // namespace

QString ExpandPathMacros(const QString& Text)
{
    return ReplaceUserMacro(ExpandFolderMacro(Text));
}

QString ExpandFileName(const QString& Text, const QString& UserName)
{
    return ReplaceUserMacro(ExpandFolderMacro(QString(Text).replace(u'\\', u'/')), UserName);
}

QString ExpandFileName(const QString& Text)
{
    // The delimiters of Text only: a folder or user name may hold a "\" of its own.
    return ReplaceUserMacro(ExpandFolderMacro(QString(Text).replace(u'\\', u'/')));
}
