#include "mimodm.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("UlvMimo"));
    QApplication::setApplicationDisplayName(QStringLiteral("UlvMimo"));

    CreateMainDialog()->exec();
    return 0;
}
