/*
 * Resets and fills the slope model and prepares slice sets from the gathered document data. setCad
 * must run before setCadData, because it wipes what was gathered. fillModel then turns that data
 * into the model, and newSlider passes its mesh and result states to a slice set.
 */
#include "gvslope.h"

#include "gvhostpaths.h"
#include "slopeelementsolver.h"
#include "slopeslider.h"

#include <QDir>

bool GvSlope::ShowBarLine = true;
bool GvSlope::SimpleTitle = true;
std::atomic<bool> GvSlope::giveup{false};

GvSlope::GvSlope()
    : elementSolver(std::make_unique<slopeElementSolver>())
{
    GvSlopedb::clear();
}

GvSlope::~GvSlope() = default;

void GvSlope::setCad(GvCAD2dApp* doc)
{
    GvSlopedb::clear();
    bindCad(doc);
    // What was gathered belongs to the previous document.
    cadData = slopeCadData();
    // slopeOptions is not reset here, so option values carry over to the next document.
    slopeMatTable.clear();
}

void GvSlope::msg(const QString& text)
{
    emit info(text);
}

QString GvSlope::fillModel()
{
    // The model stays bound to the driver's document.
    GvCAD2dApp* const doc = getCad();
    const QString error = setdbFromCad(cadData);
    bindCad(doc);
    return error;
}

int GvSlope::dbUpdate()
{
    // The text itself is lost here; solvMinFs calls fillModel directly so that it can show it.
    return int(fillModel().size());
}

QString GvSlope::unsavedWorkFolder()
{
    return GvHostPaths::tempRoot() + QStringLiteral("/临时文件");
}

QString GvSlope::workDir() const
{
    QString folder = cadData.workDir.isEmpty() ? unsavedWorkFolder() : cadData.workDir;
    folder += QStringLiteral("/slope");
    // A folder that cannot be made shows when a file is written there.
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    return folder;
}

std::unique_ptr<slopeSlider> GvSlope::newSlider(int n)
{
    // The caller sets jobIndex before cutting, as searchJobs and reportAnswers do.
    auto s = std::make_unique<slopeSlider>(n, this);
    s->cad = getCad();
    s->mesh = cadData.mesh;
    s->seepStates = cadData.seepStates;
    s->stressStates = cadData.stressStates;
    s->seepIntegrationLevel = optionInt(QStringLiteral("渗流力积分精度(1~5)"));
    s->verticalSeismicOption = optionInt(QStringLiteral("计算垂直地震惯性力"));
    return s;
}

int GvSlope::optionInt(const QString& name) const
{
    bool ok = false;
    // Text such as "2.5" fails as an int and gives 0, while optionDouble reads 2.5.
    const int value = slopeOption(name, 0).toInt(&ok);
    return ok ? value : 0;
}

double GvSlope::optionDouble(const QString& name) const
{
    bool ok = false;
    const double value = slopeOption(name, 0).toDouble(&ok);
    return ok ? value : 0.0;
}
