#include "mimodm.h"

#include "Qor.Formatters.Components.h"
#include "Qor.System.IniFiles.h"
#include "Qor.System.Tools.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Standard.h"
#include "Qor.VCL.Calculators.h"
#include "Qor.VCL.StoreCtrls.h"
#include "Qor.VCL.UICtrls.h"
#include "applanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QtGlobal>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString KeyTrimTrailingZeroes = QStringLiteral("Trim Trailing Zeroes");
const QString KeyShowThousands = QStringLiteral("Show Thousands Separators");
const QString KeyLakhFormatting = QStringLiteral("Lakh Formatting");
const QString KeyLanguage = QStringLiteral("Language");

bool CanWriteFolder(const QString& Folder)
{
    // A new file is made in the folder and renamed over the old one.
    // With the effective user and capabilities: what this process may do, not its real user.
    const QByteArray Path = QFile::encodeName(Folder.isEmpty() ? QStringLiteral("/") : Folder);
    return ::faccessat(AT_FDCWD, Path.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Drops one repeated message while it lives: the settings error, once reported, is not said
// again when the storage component tries to save once more as it goes.
class TSilenceRepeat {
public:
    explicit TSilenceRepeat(const QString& Message)
    {
        Repeated() = Message;
        FPrevious = qInstallMessageHandler(&Handle);
        Previous() = FPrevious;
    }
    ~TSilenceRepeat() { qInstallMessageHandler(FPrevious); }
    TSilenceRepeat(const TSilenceRepeat&) = delete;
    TSilenceRepeat& operator=(const TSilenceRepeat&) = delete;

private:
    static QString& Repeated()
    {
        static QString Text;
        return Text;
    }
    static QtMessageHandler& Previous()
    {
        static QtMessageHandler Handler = nullptr;
        return Handler;
    }
    static void Handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
    {
        if (Message == Repeated())
            return;
        if (Previous() != nullptr)
            Previous()(Type, Context, Message);
    }
    QtMessageHandler FPrevious = nullptr;
};
} // namespace

QString SettingsFileName(const QString& AppFolder, const QString& ConfigFolder, QString* Problem)
{
    const QString Designed = QString::fromUtf16(DesignedSettingsFile);
    if (CanWriteFolder(AppFolder) || ConfigFolder.isEmpty())
        return Designed;
    const QString UserFile = ConfigFolder + QStringLiteral("/ulvmimo/ulvmimo.ini");
    const QString BesideProgram = AppFolder + QStringLiteral("/ulvmimo.ini");
    if (QFileInfo::exists(UserFile) || !QFileInfo(BesideProgram).isFile())
        return UserFile;
    const QString UserFolder = QFileInfo(UserFile).absolutePath();
    if (QDir().mkpath(UserFolder) && QFile::copy(BesideProgram, UserFile)) {
        // The copy takes the permissions of an installed file, which may be read-only.
        QFile::setPermissions(UserFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
        return UserFile;
    }
    // The user's folder cannot be written either: the keys beside the program still count.
    const QString Why = FolderWriteProblem(UserFolder);
    if (Why.isEmpty())
        return UserFile;
    if (Problem != nullptr)
        *Problem = Why;
    return BesideProgram;
}

TDM::TDM(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("DM"));
    QorCalculator1 = new TQorCalculator(this);
    QorFormatter1 = new TQorFormatter(this);
    QorUICtrl1 = new TQorUICtrl(this);
    QorStoreCtrl1 = new TQorStoreCtrl(this);

    QorCalculator1->SetName(QStringLiteral("QorCalculator1"));
    QorCalculator1->SetFormatter(QorFormatter1);
    QorCalculator1->SetUICtrl(QorUICtrl1);
    QorCalculator1->SetStoreCtrl(QorStoreCtrl1);
    QorCalculator1->SetMimo(true);
    QorCalculator1->SetDisplayFont(QStringLiteral("Arial"));
    QorCalculator1->SetTitle(QStringLiteral("UlvMimo v9.0"));
    QorCalculator1->SetOnStartCalculator([this](TObject* Sender, TQorCalcForm*& CalcForm) {
        QorCalculator1StartCalculator(Sender, CalcForm);
    });

    QorFormatter1->SetName(QStringLiteral("QorFormatter1"));
    QorFormatter1->PercentSettings()->SetDecimalPlaces(2);

    QorUICtrl1->SetName(QStringLiteral("QorUICtrl1"));
    QFont HeaderFont(QStringLiteral("Arial"));
    HeaderFont.setPixelSize(12);
    HeaderFont.setBold(true);
    QorUICtrl1->DrawSettings()->SetHeaderFont(HeaderFont);
    QFont TahomaFont(QStringLiteral("Tahoma"));
    TahomaFont.setPixelSize(11);
    QorUICtrl1->CalcDlgSettings()->SetDisplayFont(TahomaFont);
    QorUICtrl1->CalendarSettings()->SetDisplayFont(TahomaFont);

    QorStoreCtrl1->SetName(QStringLiteral("QorStoreCtrl1"));
    QorStoreCtrl1->SetStorageType(stBufferedIniFile);
    QorStoreCtrl1->SetRegPath(QStringLiteral("\\Software\\Ulvwood"));
    QorStoreCtrl1->SetRegSection(QStringLiteral("Defaults"));
    UseSettingsFolders(GetAppFolder(),
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QorStoreCtrl1->SetIniSection(QStringLiteral("Defaults"));
}

void TDM::UseSettingsFolders(const QString& AppFolder, const QString& ConfigFolder)
{
    FSettingsProblem.clear();
    QorStoreCtrl1->SetIniFile(SettingsFileName(AppFolder, ConfigFolder, &FSettingsProblem));
}

TDM::~TDM()
{
    // The storage component is the last one created, so it goes first anyway; freeing it here
    // keeps a save error already reported from being said twice as it tries again.
    if (FSaveError.isEmpty()) {
        delete QorStoreCtrl1;
    } else {
        const TSilenceRepeat Silence(FSaveError);
        delete QorStoreCtrl1;
    }
}

void TDM::QorCalculator1StartCalculator(TObject*, TQorCalcForm*& CalcForm)
{
    // The program's title and short exit hint are English; other languages keep the dialog's
    // own caption and exit hint. US English, which the dialog rewrites as a language of its
    // own, keeps them too.
    const TQorLanguage Language = QorCalculator1->Language();
    if (Language == elEnglishInt || Language == elEnglishUS) {
        CalcForm->setWindowTitle(QorCalculator1->Title());
        CalcForm->ExitBtn->SetHint(QStringLiteral("Exit"));
    }
    CalcForm->CancelBtn->setVisible(false);
}

void TDM::LoadAppSettings()
{
    LoadLanguage(QLocale::system().uiLanguages());
    QorCalculator1->LoadFromStore();
    TQorFloatFormatter* Float = QorFormatter1->FloatFormatter();
    Float->SetTrimTrailingZeroes(
        QorStoreCtrl1->ReadBoolean(KeyTrimTrailingZeroes, Float->TrimTrailingZeroes()));
    Float->SetShowThousands(QorStoreCtrl1->ReadBoolean(KeyShowThousands, Float->ShowThousands()));
    Float->SetLakhFormatting(
        QorStoreCtrl1->ReadBoolean(KeyLakhFormatting, Float->LakhFormatting()));
}

void TDM::LoadLanguage(const QStringList& UILanguages)
{
    const QString HandSet = QorStoreCtrl1->ReadString(KeyLanguage, QString());
    if (!HandSet.trimmed().isEmpty() && !LanguageForName(HandSet)) {
        std::fprintf(stderr,
                     "ulvmimo: the settings name no language the calculator knows (Language=%s); "
                     "it follows the desktop's language\n",
                     qPrintable(HandSet));
        std::fflush(stderr);
    }
    QorCalculator1->SetLanguage(ChooseLanguage(HandSet, UILanguages));
}

void TDM::SaveAppSettings()
{
    QorCalculator1->SaveToStore();
}

QString TDM::SaveSettingsFile()
{
    FSaveError.clear();
    try {
        // A settings file in the user's configuration folder may be the first one there.
        QDir().mkpath(QFileInfo(QorStoreCtrl1->ExpandIniFile()).absolutePath());
        QorStoreCtrl1->ForceCloseStorage();
    } catch (const std::exception& Error) {
        FSaveError = QString::fromUtf8(Error.what());
        // Read from beside the program: the user's folder, where it would be saved, is no
        // better.
        if (!FSettingsProblem.isEmpty())
            return FSaveError + QStringLiteral("; in the user's configuration, ") +
                   FSettingsProblem;
    }
    return FSaveError;
}
