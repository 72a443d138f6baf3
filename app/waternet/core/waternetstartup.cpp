/*
 * Fills the program-wide identity, settings and document suffix in a fixed order: the identity
 * comes first because the settings step hands its version on to Qt.
 */
#include "waternetstartup.h"

#include "gvcad2d.h"
#include "gvglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString WaterNetStartup::name = QStringLiteral("Terravex_WaterNet");
const QString WaterNetStartup::version = QStringLiteral("1.0");
const char* const WaterNetStartup::documentSuffix = ".wnet";

void WaterNetStartup::start(const QString& programFile)
{
    setIdentity(programFile);
    prepareSettings();
    setDocumentSuffix();
}

void WaterNetStartup::setIdentity(const QString& programFile)
{
    GvGlobal::AppName = name;
    GvGlobal::AppVersion = version;
    GvGlobal::AppFeatures = QStringLiteral("河网恒定流与非恒定流计算");
    // Keeps only the folder: "/opt/net/prog" gives "/opt/net"; a relative path is resolved against
    // the directory current at this call.
    GvGlobal::AppPath = QDir::toNativeSeparators(QFileInfo(programFile).absolutePath());
}

void WaterNetStartup::prepareSettings()
{
    GvGlobal::copyInstalledInifile();
    QCoreApplication::setApplicationName(GvGlobal::AppNameVersion());
    QCoreApplication::setApplicationVersion(GvGlobal::AppVersion);
}

void WaterNetStartup::setDocumentSuffix()
{
    GvCAD2d::fileSufix = documentSuffix;
}
