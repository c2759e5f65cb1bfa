// A calculator dialog of either kind under test, with invariant separators and the default
// language, and helpers that click its keys and read what it shows.
#pragma once

#include "Qor.Calculator.Engine.h"
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Calculators.Scientific.h"
#include "Qor.VCL.Calculators.Standard.h"
#include "Qor.VCL.SpinEdits.h"
#include "QorTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QStringList>
#include <QTest>

#include <memory>

enum TDialogKind { dkStandard, dkScientific };

inline const char* DialogName(TDialogKind Kind)
{
    return Kind == dkStandard ? "Standard" : "Scientific";
}

inline std::unique_ptr<TQorCustomCalcForm> MakeForm(TDialogKind Kind)
{
    if (Kind == dkStandard)
        return std::make_unique<TQorCalcForm>();
    return std::make_unique<TQorSciCalcForm>();
}

inline QAbstractButton* KeyOf(const QWidget& Form, const QString& Name)
{
    auto* Key = Form.findChild<QAbstractButton*>(Name);
    if (!Key)
        ADD_FAILURE() << "no key " << Name.toStdString();
    return Key;
}

// Clicks the keys named in Names (separated by blanks) with the mouse.
inline void ClickKeys(QWidget& Form, const QString& Names)
{
    for (const QString& Name : Names.split(u' ', Qt::SkipEmptyParts)) {
        if (QAbstractButton* Key = KeyOf(Form, Name))
            QTest::mouseClick(Key, Qt::LeftButton);
    }
}

class CalcFormTest : public testing::Test {
protected:
    void Open(TDialogKind Kind)
    {
        Form = MakeForm(Kind);
        Form->show();
    }
    QString Shown() const { return Form->ValueDisplay->text(); }
    QString MemoryShown() const { return Form->MemoryDisplay->text(); }
    QWidget* Panel() const { return Form->CalcPanel; }

    // Separators "." and ",": no test depends on the machine's locale.
    RegionalSettingsScope Regional{SeparatorSettings(u'.', u',')};
    std::unique_ptr<TQorCustomCalcForm> Form;
};
