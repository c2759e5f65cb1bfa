// main() of every test program: a Qt application object on the offscreen platform, so that
// tests run without a display, and, for widget tests, a check that no test leaves a widget.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>

#ifdef QOR_TEST_WIDGETS
#include <QApplication>
#include <QWidget>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
#ifdef QOR_TEST_WIDGETS
// A parentless widget that is never deleted escapes LeakSanitizer (the application lists every
// widget), so each test is checked against the widget count it started with.
class WidgetLeakCheck : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { FBefore = Count(); }
    void OnTestEnd(const testing::TestInfo& Info) override
    {
        const auto After = Count();
        if (After > FBefore) {
            std::fprintf(stderr, "[  LEAKED  ] %s.%s left %lld widget(s) behind\n",
                         Info.test_suite_name(), Info.name(),
                         static_cast<long long>(After - FBefore));
            Leaked = true;
        }
    }
    bool Leaked = false;

private:
    static qsizetype Count()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QApplication::allWidgets().size();
    }
    qsizetype FBefore = 0;
};
#endif

void PrepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray Dir = QDir::tempPath().toUtf8() + "/qor-test-runtime-" +
                               QByteArray::number(static_cast<qulonglong>(getuid()));
        QDir().mkpath(QString::fromUtf8(Dir));
        QFile::setPermissions(QString::fromUtf8(Dir),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", Dir);
    }
}
} // namespace

int main(int argc, char** argv)
{
    PrepareEnvironment();
    testing::InitGoogleTest(&argc, argv);
    TestApplication App(argc, argv);
    // Tests that need files write into temporary folders, never into the user's own settings.
    QStandardPaths::setTestModeEnabled(true);

#ifdef QOR_TEST_WIDGETS
    auto* LeakCheck = new WidgetLeakCheck;
    testing::UnitTest::GetInstance()->listeners().Append(LeakCheck);
    const int Result = RUN_ALL_TESTS();
    return (Result != 0 || LeakCheck->Leaked) ? 1 : 0;
#else
    return RUN_ALL_TESTS();
#endif
}
