#pragma once
// What the tests of the programs built on the shared document window have
// in common: the start-up's changes put back, menu entries clicked by their
// text, and a window closed with every document unsaved.
#include "gvcad2d.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "options.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace gvwindowtest {

// Puts back what a program's start-up changes (identity, Qt's application
// name and version, the analysis switches, the document suffix), for the
// other tests of the test program.
struct StartupScope {
    QString name = GvGlobal::AppName, version = GvGlobal::AppVersion, path = GvGlobal::AppPath,
            features = GvGlobal::AppFeatures;
    QString qtName = QCoreApplication::applicationName(), qtVersion = QCoreApplication::applicationVersion();
    bool seep = options::enable_seep, slope = options::enable_slope, stress = options::enable_stress;
    const char* suffix = GvCAD2d::fileSufix;
    ~StartupScope()
    {
        GvGlobal::AppName = name;
        GvGlobal::AppVersion = version;
        GvGlobal::AppPath = path;
        GvGlobal::AppFeatures = features;
        QCoreApplication::setApplicationName(qtName);
        QCoreApplication::setApplicationVersion(qtVersion);
        options::enable_seep = seep;
        options::enable_slope = slope;
        options::enable_stress = stress;
        GvCAD2d::fileSufix = suffix;
    }
};

// The window's first action with that text triggered, as a click on its
// menu entry; false when there is none.
inline bool trigger(QWidget* window, const QString& text)
{
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == text) {
            a->trigger();
            return true;
        }
    return false;
}

// Closes the window, answering every save question with "不保存".
inline void closeUnsaved(QWidget* window)
{
    gvtest::DialogAnswers answers([](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d))
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("不保存"))
                    b->click();
        return 0;
    });
    window->close();
}

} // namespace gvwindowtest
