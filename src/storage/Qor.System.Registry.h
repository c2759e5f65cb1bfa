// The registry of the current user, stood in for by files of our own: one INI file per key path
// under the user's configuration folder, one section per subkey, one "Name=Value" line per
// string value.
//
//   "\Software\Ulvwood", subkey "Defaults"
//     -> <config>/qorkit/registry/HKEY_CURRENT_USER/software/ulvwood.ini, section [Defaults]
//
// As in the registry, key paths and names compare without regard to case and any text can be
// stored: what an INI line cannot hold ("%", "=", "]", line breaks, outer blanks) is written as
// "%XX". A key path cannot leave the folder: its parts are file names, never "." or "..". Nor
// does a part end in ".ini" (its dot is escaped), so the folder of key "A.ini" is never the file
// of key "A".
#pragma once

#include "Qor.Export.h"
#include "Qor.System.IniFiles.h"

// Raised when a value cannot be written to the registry.
class QOR_EXPORT ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The folder that stands for HKEY_CURRENT_USER.
QOR_EXPORT QString RegistryRootFolder();
// The file that holds the values of KeyPath ("\"-separated; empty parts are ignored).
QOR_EXPORT QString RegistryKeyFile(const QString& KeyPath);

// The registry-as-INI adapter: sections are the subkeys of the key KeyPath. Every write goes to
// the file at once.
class QOR_EXPORT TQorRegistryIniFile : public TQorCustomIniFile {
public:
    // Opens the key, creating it when missing; a key that cannot be created now reports its
    // failure at the first write.
    explicit TQorRegistryIniFile(QString KeyPath);

    const QString& KeyPath() const { return FKeyPath; }

    std::optional<QString> ReadValue(const QString& Section, const QString& Ident) override;
    // Raises ERegistryException "Failed to set data for \"<Ident>\" in key \"<KeyPath>\": ...".
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override;
    // Raises ERegistryException "Failed to delete \"<Ident>\" in key \"<KeyPath>\": ...".
    void DeleteKey(const QString& Section, const QString& Ident) override;
    void UpdateFile() override {}
    // Raises ERegistryException "Failed to set data for \"<Ident>\" in key \"<KeyPath>\":
    // <Problem>".
    [[noreturn]] void RaiseCannotWrite(const QString& Section, const QString& Ident,
                                       const QString& Problem) const override;

private:
    void Rewrite(const QString& Action, const std::function<bool(TQorIniDocument&)>& Change);

    QString FKeyPath;
};
