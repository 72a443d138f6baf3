#pragma once
// The start-up steps of the main program that come before its window:
// identity, settings file, splash. main() reads as these steps.
#include "gvterravexapp_export.h"

#include <QString>

class QSplashScreen;

namespace terravexstart {

// The program's absolute folder from the program file as started, with
// this platform's separators.
GVTERRAVEXAPP_EXPORT QString appPath(const QString& programFile);

// Name, version, features and program folder of GvGlobal; then the
// settings file is made from the installed template when missing.
GVTERRAVEXAPP_EXPORT void setIdentity(const QString& programFile);

// Shows the splash picture (empty when it is missing) and processes events
// for at least `ms` milliseconds; the caller owns the screen.
GVTERRAVEXAPP_EXPORT QSplashScreen* showSplash(int ms = 1000);

} // namespace terravexstart
