// A window built from a form (.ui) with Qor controls, as Qt Designer writes it, compiled by uic
// against the installed package: the properties the form sets arrive and its connection fires.
#include "ui_form.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    QWidget Window;
    Ui::ConsumerForm Form;
    Form.setupUi(&Window);
    const bool Loaded = Form.Decimals->MaxValue() == 20 && Form.Decimals->Value() == 12 &&
                        Form.Count->AsInteger() == -7 &&
                        Form.Display->Caption() == QStringLiteral("12.5");
    // The form connects the spin edit's UpClicked() to the display's clear().
    Form.Decimals->StepUp();
    const bool Connected = Form.Decimals->Value() == 13 && Form.Display->Caption().isEmpty();
    if (!Loaded || !Connected) {
        std::fprintf(stderr, "form consumer: %s\n", Loaded ? "no connection" : "wrong values");
        return 1;
    }
    std::printf("form consumer: the form's controls and connection work\n");
    return 0;
}
