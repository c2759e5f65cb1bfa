// A .ui form that holds every Qor control with properties other than their defaults and one
// signal/slot connection, built twice: by uic's code at build time and by QUiLoader at run time
// through the built plugin. The properties arrive, and the connection fires.
#include "QorTestSupport.h"
#include "ui_AllControls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>

#include <memory>

namespace {

struct FormValue {
    const char* Object;
    const char* Class;
    const char* Property;
    QVariant Value;
};

// What the form sets, as the controls read it back.
const FormValue Values[] = {
    {"SpeedButton", "TQorSpeedButton", "Interval", 250u},
    {"SpeedButton", "TQorSpeedButton", "Repeatable", true},
    {"SpeedButton", "TQorSpeedButton", "Caption", QStringLiteral("Go")},
    {"SpeedButton", "TQorSpeedButton", "Hint", QStringLiteral("Clears the display")},
    {"SpinButton", "TQorSpinButton", "Interval", 300u},
    {"SpinButton", "TQorSpinButton", "TabStop", true},
    {"BaseEdit", "TQorBaseEdit", "Text", QStringLiteral("hello")},
    {"BaseEdit", "TQorBaseEdit", "ReadOnly", true},
    {"BaseEdit", "TQorBaseEdit", "Color", 15794175u},
    {"BaseEdit", "TQorBaseEdit", "Hint", QStringLiteral("A greeting")},
    {"IntEdit", "TQorIntEdit", "AsInteger", -42},
    {"IntEdit", "TQorIntEdit", "Alignment",
     QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))},
    {"SpinEdit", "TQorSpinEdit", "MinValue", 5},
    {"SpinEdit", "TQorSpinEdit", "MaxValue", 200},
    {"SpinEdit", "TQorSpinEdit", "Step", 5},
    {"SpinEdit", "TQorSpinEdit", "Wrap", true},
    // After its range: not clamped to the default one.
    {"SpinEdit", "TQorSpinEdit", "Value", 150},
    {"CalcDisplay", "TQorCalcDisplay", "Caption", QStringLiteral("3.14159")},
    {"CalcDisplay", "TQorCalcDisplay", "Hint", QStringLiteral("Value")},
};

void ExpectFormValues(const QWidget& Form)
{
    for (const FormValue& Each : Values) {
        SCOPED_TRACE(std::string(Each.Object) + "." + Each.Property);
        const auto* W = Form.findChild<QWidget*>(QLatin1String(Each.Object));
        ASSERT_NE(W, nullptr);
        EXPECT_STREQ(W->metaObject()->className(), Each.Class);
        const QVariant Read = W->property(Each.Property);
        EXPECT_EQ(Read, Each.Value) << Read.toString().toStdString();
    }
}

// The connection: the speed button clears the display.
void ExpectConnection(const QWidget& Form)
{
    auto* Button = Form.findChild<QAbstractButton*>(QStringLiteral("SpeedButton"));
    const auto* Display = Form.findChild<QWidget*>(QStringLiteral("CalcDisplay"));
    ASSERT_NE(Button, nullptr);
    ASSERT_NE(Display, nullptr);
    Button->click();
    EXPECT_EQ(Display->property("Caption").toString(), QString());
}

TEST(Forms, UicBuildsEveryControlWithItsProperties)
{
    QWidget Form;
    Ui::AllControls Ui;
    Ui.setupUi(&Form);
    ExpectFormValues(Form);
    // uic's members are the controls' own classes.
    EXPECT_EQ(Ui.SpinEdit->Value(), 150);
    EXPECT_EQ(Ui.IntEdit->text(), QStringLiteral("-42"));
    ExpectConnection(Form);
}

TEST(Forms, QUiLoaderBuildsEveryControlThroughThePlugin)
{
    QUiLoader Loader;
    Loader.clearPluginPaths();
    Loader.addPluginPath(QFileInfo(QStringLiteral(QOR_DESIGNER_PLUGIN)).absolutePath());
    EXPECT_TRUE(Loader.availableWidgets().contains(QStringLiteral("TQorSpinEdit")));
    QFile File(QStringLiteral(QOR_FORM_FILE));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const std::unique_ptr<QWidget> Form(Loader.load(&File));
    ASSERT_NE(Form, nullptr) << Loader.errorString().toStdString();
    ExpectFormValues(*Form);
    ExpectConnection(*Form);
}

} // namespace
