// System folders, the user name and the path macros of settings file names.
//
// A file name may begin with a folder macro ("%APPDIR%\ulvmimo.ini") and hold "%USER%" anywhere;
// ExpandPathMacros turns it into a path of this machine. The Windows places of the macros map to
// their Linux counterparts:
//   %APPDIR%                    the folder of the running program
//   %APPDATADIR%                the user's data folder (XDG data home, ~/.local/share)
//   %ALLAPPDATADIR%             the first system data folder (XDG data dirs, /usr/local/share)
//   %DOCDIR% %PICTUREDIR% %MUSICDIR% %VideoDIR%
//                               the user's documents, pictures, music and videos folders
//   %ALLDOCDIR% %ALLPICTUREDIR% %ALLMUSICDIR% %ALLVideoDIR% %WINDIR% %SYSDIR%
//                               none on Linux
//   %TEMPDIR%                   the temporary folder
// A folder that is missing on this machine falls back to the program's folder; nothing is raised.
#pragma once

#include "Qor.Export.h"

#include <QString>

#include <cstdint>

// The shell folders that the macros name. The Linux folder of each is listed above.
enum TQorShellFolder : std::uint8_t {
    CSIDL_APPDATA,
    CSIDL_COMMON_APPDATA,
    CSIDL_PERSONAL,
    CSIDL_COMMON_DOCUMENTS,
    CSIDL_MYPICTURES,
    CSIDL_COMMON_PICTURES,
    CSIDL_MYMUSIC,
    CSIDL_COMMON_MUSIC,
    CSIDL_MYVIDEO,
    CSIDL_COMMON_VIDEO,
};

// The folder of the running program, without a trailing delimiter (empty for a program in "/").
QOR_EXPORT QString GetAppFolder();

// The temporary-files folder.
QOR_EXPORT QString GetTempFolder();

// The folder of a shell folder identifier when it exists on this machine.
// Raises Exception "Folder Not Found!" (egtFolderNotFound) when the folder does not exist or the
// machine has none of that kind, and "Unknown Error <errno> : <system message>" (egtUnknownError)
// when it cannot be examined.
QOR_EXPORT QString GetSpecialFolder(TQorShellFolder Folder);
// The same, giving an empty text instead of raising.
QOR_EXPORT QString GetSpecialFolderQuiet(TQorShellFolder Folder);

// The login name of the current user from the account database; "ulv" when there is none or it
// is longer than 259 characters.
QOR_EXPORT QString GetLogonUserName();

// Replaces each "%USER%" (any letter case) by UserName. Text put in is never scanned again, so
// a user name that itself holds "%USER%" cannot make it loop: "a%user%b" with "x%USER%" gives
// "ax%USER%b".
QOR_EXPORT QString ReplaceUserMacro(const QString& Text, const QString& UserName);
// The same with GetLogonUserName().
QOR_EXPORT QString ReplaceUserMacro(const QString& Text);

// The full expansion: a folder macro at the very beginning (any letter case) is replaced by its
// folder, "\" after it becoming "/"; then "%USER%" is replaced. A text without a known macro at
// its beginning keeps everything but "%USER%":
//   "%AppDir%\ulvmimo.ini"  gives  "<program folder>/ulvmimo.ini"
//   "%NOSUCH%\a.ini"        stays  "%NOSUCH%\a.ini"
QOR_EXPORT QString ExpandPathMacros(const QString& Text);

// The full expansion of a file name of this machine: every "\" of Text is a "/", while the
// folder and the user name that are put in stay as they are. With the user "DOM\bob",
// "%APPDIR%\%USER%.ini" gives "<program folder>/DOM\bob.ini", not a file in a folder "DOM".
QOR_EXPORT QString ExpandFileName(const QString& Text, const QString& UserName);
// The same with GetLogonUserName().
QOR_EXPORT QString ExpandFileName(const QString& Text);
