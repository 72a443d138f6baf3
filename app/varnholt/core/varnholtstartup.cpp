/*
 * Fills the shared statics in GvGlobal, options and GvCAD2d with this program's own values, so
 * that the code run afterwards finds them there. The steps go in a fixed order, because the
 * settings step works from the name and version that the identity step has stored. The argument
 * clean-up stands apart: it works on its own copy of the text.
 */
#include "varnholtstartup.h"

#include "gvcad2d.h"
#include "gvglobal.h"
#include "options.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString VarnholtStartup::version = QStringLiteral("1.22");
const QString VarnholtStartup::features = QStringLiteral("水工建筑物整体稳定分析");
const char* const VarnholtStartup::documentSuffix = ".vhdoc";

void VarnholtStartup::start(const QString& programFile)
{
    setIdentity(programFile);
    prepareSettings();
    setAnalysisOptions();
    setDocumentSuffix();
}

void VarnholtStartup::setIdentity(const QString& programFile)
{
    GvGlobal::AppName = ProductVarnholt;
    GvGlobal::AppVersion = version;
    GvGlobal::AppFeatures = features;
    GvGlobal::AppPath = QDir::toNativeSeparators(QFileInfo(programFile).absolutePath());
}

void VarnholtStartup::prepareSettings()
{
    GvGlobal::copyInstalledInifile();
    QCoreApplication::setApplicationName(GvGlobal::AppNameVersion());
    QCoreApplication::setApplicationVersion(GvGlobal::AppVersion);
}

void VarnholtStartup::setAnalysisOptions()
{
    options::enable_slope = false;
    options::enable_stress = false;
    options::enable_seep = true;
}

void VarnholtStartup::setDocumentSuffix()
{
    GvCAD2d::fileSufix = documentSuffix;
}

QString VarnholtStartup::cleanArgument(QString argument)
{
    // A pass takes one blank from each separator: three blanks need all three passes, and of four
    // one stays.
    for (int i = 0; i < 3; ++i)
        argument.replace(QStringLiteral(" \\"), QStringLiteral("\\"));
    for (int i = 0; i < 3; ++i)
        argument.replace(QStringLiteral(" /"), QStringLiteral("/"));
    return argument;
}
