// Shared main: an application object (offscreen in ctest), the data and
// scratch roots pointed at a fresh temporary folder, then every registered
// class. Built twice: with widgets (a QApplication) for the GUI libraries,
// without (a QGuiApplication) for kernel tests, which must not link widgets.
#include "gvtestregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#ifdef GV_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    if (!roots.isValid())
        return 2;
    qputenv("TERRAVEX_DATA_DIR", QDir(roots.path()).filePath("data").toUtf8());
    qputenv("TERRAVEX_TEMP_DIR", QDir(roots.path()).filePath("temp").toUtf8());
    QDir().mkpath(QDir(roots.path()).filePath("data"));
    QDir().mkpath(QDir(roots.path()).filePath("temp"));

    TestApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    // Optional first argument: the one class to run; the rest go to QTest.
    const char* only = nullptr;
    QList<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        bool known = false;
        for (const auto& e : gvtest::registry())
            if (!only && std::strcmp(e.name, argv[i]) == 0) { only = e.name; known = true; }
        if (!known) rest << argv[i];
    }

    // A program that registers no class would pass without testing.
    if (gvtest::registry().empty()) {
        qCritical("no test class registered");
        return 1;
    }
    int failed = 0;
    for (const auto& e : gvtest::registry()) {
        if (only && std::strcmp(e.name, only) != 0)
            continue;
        auto obj = e.make();
        failed += QTest::qExec(obj.get(), int(rest.size()), rest.data());
    }
    return failed == 0 ? 0 : 1;
}
