#pragma once
// The main program's top window: shows itself with a first empty
// document fitted to the start rectangle and opens the model file named
// by the first argument.
#include "gvterravexapp_export.h"
#include "gvterravex.h"

class GVTERRAVEXAPP_EXPORT TerravexApp : public GvTerravex
{
    Q_OBJECT

public:
    TerravexApp(int argc, char** argv);

    // An argument with up to three spaces before each separator cleaned
    // of them ("a \b" and "a /b" become "a\b" and "a/b").
    static QString cleanArgument(QString path);

public Q_SLOTS:
    void slot_commandfromMenu(QAction* action) override;
    void slot_commandfromDockPage(QString command) override;
};
