// The application's data module: the configured components of the calculator, and where its
// settings file lives.
#pragma once

#include "Qor.Platform.Classes.h"

#include <QString>
#include <QStringList>

class TQorCalcForm;
class TQorCalculator;
class TQorFormatter;
class TQorStoreCtrl;
class TQorUICtrl;

// The settings file as the program names it: "ulvmimo.ini" in the program's folder.
inline constexpr char16_t DesignedSettingsFile[] = u"%AppDir%\\ulvmimo.ini";

// The settings file for a program in AppFolder: the designed one beside the program while that
// folder can be written. An installed program's folder cannot be, and then the file is
// "ulvmimo/ulvmimo.ini" in the user's configuration folder ConfigFolder (~/.config), so that
// settings are kept; a file beside the program is copied there once, when the user has none yet,
// so that keys set there by hand still count. The copy is the only thing this writes. When the
// user's folder cannot be written either, the file beside the program is the one read (its
// save then fails), and Problem, when given, says which folder could not be written and why.
QString SettingsFileName(const QString& AppFolder, const QString& ConfigFolder,
                         QString* Problem = nullptr);

// Holds and configures the program's components; owns them.
class TDM : public TComponent {
public:
    // Creates and configures the components and links the calculator to the other three. The
    // settings file is SettingsFileName for this program and this user.
    explicit TDM(TComponent* AOwner);
    ~TDM() override;

    // Points the storage component at SettingsFileName for a program in AppFolder and the
    // user's configuration folder ConfigFolder.
    void UseSettingsFolders(const QString& AppFolder, const QString& ConfigFolder);

    // The calculator's language (LoadLanguage with the desktop session's UI languages), its
    // eleven settings, then the three formatting keys, which only the user writes (by hand);
    // each keeps the float formatter's current value when absent or garbage.
    void LoadAppSettings();
    // The calculator's language: the one the hand-set key "Language" names (never written),
    // else the first of UILanguages the library covers, else international English. A key that
    // names no known language is reported on standard error and otherwise ignored.
    void LoadLanguage(const QStringList& UILanguages);
    // The calculator's eleven settings, into memory; SaveSettingsFile writes them out.
    void SaveAppSettings();

    // Writes the settings held in memory to the settings file. Returns the empty text when it
    // was written, otherwise why not; the previous file is then left whole, and the settings
    // are not written again when the data module goes. When neither the program's folder nor
    // the user's could take the file, both are named, each with the reason.
    QString SaveSettingsFile();

    TQorCalculator* QorCalculator1;
    TQorFormatter* QorFormatter1;
    TQorUICtrl* QorUICtrl1;
    TQorStoreCtrl* QorStoreCtrl1;

    // QorCalculator1's OnStartCalculator: in English (international or US) the window shows the
    // program's title and the exit key's hint becomes "Exit"; the cancel key is hidden (Escape
    // still cancels).
    void QorCalculator1StartCalculator(TObject* Sender, TQorCalcForm*& CalcForm);

private:
    QString FSaveError;
    QString FSettingsProblem; // why the user's settings folder could not be written
};
