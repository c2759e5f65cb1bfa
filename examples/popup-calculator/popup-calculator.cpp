// popup-calculator: asks for an amount. The button beside the field (or Alt+Down) pops the Qor
// calculator up under the field, as a date field pops up a calendar. The calculator starts from
// the field's number; its exit key (F10, Ctrl+X) puts the result into the field, and cancel
// (Escape) leaves the field as it was. OK prints the amount on standard output, so that a
// script can ask for one:
//
//   AMOUNT=$(popup-calculator) || exit   # exit code 1: cancelled
#include <Qor.VCL.Calculators.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication App(argc, argv);

    QDialog Form;
    Form.setWindowTitle(QStringLiteral("Amount"));
    auto* Label = new QLabel(QStringLiteral("&Amount:"));
    auto* Field = new QLineEdit;
    Label->setBuddy(Field);
    auto* Button = new QToolButton;
    Button->setArrowType(Qt::DownArrow);
    Button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down)); // as a drop-down list opens
    Button->setToolTip(QStringLiteral("Calculator (Alt+Down)"));
    Button->setAccessibleName(QStringLiteral("Calculator"));
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Form, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Form, &QDialog::reject);
    auto* Grid = new QGridLayout(&Form);
    Grid->addWidget(Label, 0, 0);
    Grid->addWidget(Field, 0, 1);
    Grid->addWidget(Button, 0, 2);
    Grid->addWidget(Buttons, 1, 0, 1, 3);
    Grid->setHorizontalSpacing(2);
    Grid->setColumnMinimumWidth(1, 160);

    // The component keeps value, memory and decimal places from one pop-up to the next.
    TQorCalculator Calculator(nullptr);

    QObject::connect(Button, &QToolButton::clicked, &Form, [&] {
        // Read with the regional separators, as the calculator writes numbers; 0 if no number.
        Calculator.CalcEngine()->InputString(Field->text());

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
            Field->setText(Calculator.ValueDisplayed());
        Field->setFocus();
    });

    if (Form.exec() != QDialog::Accepted)
        return 1;
    std::printf("%s\n", qPrintable(Field->text()));
    return 0;
}
