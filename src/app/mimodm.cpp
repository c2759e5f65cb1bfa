#include "mimodm.h"

#include <QDialog>

std::unique_ptr<QDialog> CreateMainDialog()
{
    auto Dialog = std::make_unique<QDialog>();
    Dialog->setWindowTitle(QStringLiteral("UlvMimo"));
    return Dialog;
}
