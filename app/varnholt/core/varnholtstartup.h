#pragma once
// The start-up steps of the stability program before its window exists:
// its identity, the settings file made from the installed template before
// anything reads settings, its analysis switches and its document suffix.
#include "gvvarnholt_export.h"

#include <QString>

class GVVARNHOLT_EXPORT VarnholtStartup
{
public:
    static const QString version;    // "1.22"
    static const QString features;   // what the about box names
    static const char* const documentSuffix;   // ".vhdoc"

    // Every step below, in order, for the program file `programFile`
    // (argv[0]). Call before the application object and the window.
    static void start(const QString& programFile);

    // 1. Identity: name, version, features and the program's absolute
    // folder (host separators).
    static void setIdentity(const QString& programFile);
    // 2. The settings file from the installed template when it does not
    // exist yet; then the name and version Qt reports.
    static void prepareSettings();
    // 3. Seepage on; slope and stress analysis off.
    static void setAnalysisOptions();
    // 4. Documents are saved as ".vhdoc" model files.
    static void setDocumentSuffix();

    // A document path from the command line with the blanks that a
    // starting shell left before separators taken out (" \" and " /",
    // three passes each).
    static QString cleanArgument(QString argument);
};
