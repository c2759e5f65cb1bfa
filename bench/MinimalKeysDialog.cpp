// The minimal dialog with a line edit and sixteen push buttons, laid out by hand: the floor a Qt
// program pays that shows a keypad with a text field.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);
    QDialog Dialog;
    Dialog.setWindowTitle(QStringLiteral("Minimal"));
    Dialog.resize(190, 203);
    QLineEdit Edit(QStringLiteral("0"), &Dialog);
    Edit.setGeometry(5, 5, 180, 21);
    static const char16_t* const Captions[] = {u"7", u"8", u"9", u"/", u"4", u"5", u"6", u"*",
                                               u"1", u"2", u"3", u"-", u"0", u".", u"=", u"+"};
    for (int I = 0; I < 16; ++I) {
        auto* Key = new QPushButton(QString::fromUtf16(Captions[I]), &Dialog);
        Key->setGeometry(5 + (I % 4) * 45, 35 + (I / 4) * 40, 40, 35);
    }
    Dialog.exec();
    return 0;
}
