// popup-calculator: asks for an amount. The button beside the field (or Alt+Down) pops the Qor
// calculator up under the field, as a date field pops up a calendar. The calculator starts from
// the field's number; its exit key (F10, Ctrl+X) puts the result into the field, and cancel
// (Escape) leaves the field as it was. OK prints the amount on standard output, so that a
// script can ask for one:
//
//   AMOUNT=$(popup-calculator) || exit   # exit code 1: cancelled
//
// The window comes from popup-calculator.ui, a form with a Qor edit that Qt Designer edits with
// the qorwidgets plugin; uic turns it into code at build time. The non-visual components, the
// calculator and the UI settings that colour the field, are linked here in code.
#include "ui_popup-calculator.h"
#include <Qor.VCL.Calculators.h>
#include <Qor.VCL.UICtrls.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);

    QDialog Form;
    Ui::AmountForm Ui;
    Ui.setupUi(&Form);
    TQorBaseEdit* Field = Ui.Field;
    QToolButton* Button = Ui.CalculatorButton;

    // The field takes the library's state colours (a light tint while it has the focus).
    TQorUICtrl UISettings(nullptr);
    Field->SetUICtrl(&UISettings);

    // The component keeps value, memory and decimal places from one pop-up to the next.
    TQorCalculator Calculator(nullptr);

    QObject::connect(Button, &QToolButton::clicked, &Form, [&] {
        // Read with the regional separators, as the calculator writes numbers; 0 if no number.
        Calculator.CalcEngine()->InputString(Field->Text());

        // Under the field, or above it where the screen ends; never off the screen's sides.
        const QRect Screen = Field->screen()->availableGeometry();
        const QPoint FieldTop = Field->mapToGlobal(QPoint(0, 0));
        int X = std::min(FieldTop.x(), Screen.right() + 1 - Calculator.GetPopupWidth());
        int Y = FieldTop.y() + Field->height();
        if (Y + Calculator.GetPopupHeight() > Screen.bottom() + 1)
            Y = FieldTop.y() - Calculator.GetPopupHeight();
        X = std::max(X, Screen.left());
        Y = std::max(Y, Screen.top());

        if (Calculator.ExecutePos(X, Y)) // true: left with exit-and-transfer
            Field->SetText(Calculator.ValueDisplayed());
        Field->setFocus();
    });

    if (Form.exec() != QDialog::Accepted)
        return 1;
    std::printf("%s\n", qPrintable(Field->text()));
    return 0;
}
