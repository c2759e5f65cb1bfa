// UlvMimo: loads its settings, shows the calculator once, saves and ends.
#include "Qor.VCL.Calculators.h"
#include "appicon.h"
#include "mimodm.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <cstdio>
#include <exception>
#include <memory>

namespace {
// One message, on standard error and in a message box.
void ReportError(const QString& Text, const QString& Detail)
{
    std::fprintf(stderr, "ulvmimo: %s %s\n", qPrintable(Text), qPrintable(Detail));
    std::fflush(stderr);
    QMessageBox Box(QMessageBox::Critical, QStringLiteral("UlvMimo"), Text, QMessageBox::Ok);
    Box.setInformativeText(Detail);
    Box.exec();
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);
    // The title desktops show for the program; window titles are the windows' own.
    QApplication::setApplicationName(QStringLiteral("UlvMimo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ulvmimo"));
    // The icon is painted in several sizes; that waits until the window is up, so that it does
    // not hold the window back.
    QMetaObject::invokeMethod(
        &App, [] { QApplication::setWindowIcon(UlvMimoIcon()); }, Qt::QueuedConnection);
    // A parentless dialog has a task-bar entry of its own and is the parent of its pop-ups.

    std::unique_ptr<TDM> DM;
    try {
        DM = std::make_unique<TDM>(nullptr);
        DM->LoadAppSettings();
        DM->QorCalculator1->Execute();
        DM->SaveAppSettings();
    } catch (const std::exception& Error) {
        ReportError(QStringLiteral("The calculator stopped on an error."),
                    QString::fromUtf8(Error.what()));
    }

    // The calculator was the only window and is gone: the loop ends at once.
    QMetaObject::invokeMethod(&App, &QCoreApplication::quit, Qt::QueuedConnection);
    QApplication::exec();

    if (DM) {
        const QString SaveError = DM->SaveSettingsFile();
        if (!SaveError.isEmpty())
            ReportError(QStringLiteral("The settings were not saved; the previous settings file "
                                       "is unchanged."),
                        SaveError);
    }
    DM.reset();
    return 0;
}
