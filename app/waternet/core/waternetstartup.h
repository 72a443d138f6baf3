#pragma once
// The start-up steps of the water-network program before its window
// exists: its identity, the settings file, and its document suffix.
#include "gvwaternetapp_export.h"

#include <QString>

class GVWATERNETAPP_EXPORT WaterNetStartup
{
public:
    static const QString name;                 // "Terravex_WaterNet"
    static const QString version;              // "1.0"
    static const char* const documentSuffix;   // ".wnet"

    // Every step below, in order, for the program file; call before the
    // application object's window.
    static void start(const QString& programFile);
    // Name, version, features and the program's absolute folder.
    static void setIdentity(const QString& programFile);
    // The settings file from an installed template when there is one.
    static void prepareSettings();
    // Documents are saved as ".wnet" files.
    static void setDocumentSuffix();
};
