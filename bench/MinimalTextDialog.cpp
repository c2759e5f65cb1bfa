// The minimal dialog with one line edit: the least a dialog pays once it holds a text field, since
// making a line edit lays out its text and so starts the font machinery before the window shows.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);
    QDialog Dialog;
    Dialog.setWindowTitle(QStringLiteral("Minimal"));
    Dialog.resize(190, 203);
    QLineEdit Edit(QStringLiteral("0"), &Dialog);
    Edit.setGeometry(5, 5, 60, 21);
    Dialog.exec();
    return 0;
}
