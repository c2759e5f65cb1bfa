// The baseline of the start-up measurement: the smallest Qt Widgets program that shows a dialog.
#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);
    QDialog Dialog;
    Dialog.setWindowTitle(QStringLiteral("Minimal"));
    Dialog.resize(190, 203);
    Dialog.exec();
    return 0;
}
