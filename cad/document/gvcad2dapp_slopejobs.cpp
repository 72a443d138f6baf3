// The document's slope jobs and their dialog.
#include "gvcad2dapp.h"

#include "dialogslopejob.h"
#include "femstates.h"
#include "gvcaditem.h"
#include "gvglobal.h"
#include "gvmodeldata.h"
#include "gvmsg.h"
#include "propertydata.h"

#include <QMessageBox>

namespace {

// The names under `caption` of the items of `type`, in the scene's order;
// -1 as soon as one repeats (appended once more).
int collectNames(const QList<GvCadItem*>& items, const QString& caption, QList<QString>* names)
{
    for (GvCadItem* item : items) {
        const PropertyData* sheet = item->GetProperty();
        const QString name = sheet ? sheet->GetValue(caption, QString()).toString() : QString();
        const bool repeated = names->contains(name);
        names->append(name);
        if (repeated)
            return -1;
    }
    return 0;
}

void tellRepeated(const QString& text)
{
    QMessageBox box(QMessageBox::Information, ProductTerravex, text, QMessageBox::Ok);
    GvMsg::execModal(&box);
}

} // namespace

int GvCAD2dApp::Slope_getWaterLineNames(QList<QString>* names)
{
    return collectNames(GvItems(53), QStringLiteral("浸润线名称"), names);
}

int GvCAD2dApp::Slope_getRainLineNames(QList<QString>* names)
{
    return collectNames(GvItems(531), QStringLiteral("降雨名称"), names);
}

QList<PropertyData*> GvCAD2dApp::Slope_GetJobs()
{
    return slopeJobs;
}

void GvCAD2dApp::Slope_SetJobs(QList<PropertyData*> jobs)
{
    for (PropertyData* old : std::as_const(slopeJobs)) {
        if (!jobs.contains(old))
            delete old;
    }
    slopeJobs = jobs;
    // The records are the document's now, whoever held them before.
    for (PropertyData* job : std::as_const(slopeJobs))
        job->setParent(nullptr);
}

void GvCAD2dApp::Slope_jobs()
{
    // Lines are chosen by name: names must be unique.
    QList<QString> waterLines;
    if (Slope_getWaterLineNames(&waterLines) < 0) {
        tellRepeated(QStringLiteral("错误,浸润线重名:") + waterLines.last());
        return;
    }
    QList<QString> rainLines;
    if (Slope_getRainLineNames(&rainLines) < 0) {
        tellRepeated(QStringLiteral("错误,降雨浸润线重名:") + rainLines.last());
        return;
    }
    // The dialog works on copies; they become the jobs when accepted.
    DialogSlopeJob dialog(nullptr);
    dialog.setWindowTitle(QStringLiteral("稳定计算任务列表"));
    dialog.setJobItems(waterLines, data->seepStates->getSteteNames(), rainLines,
                       data->stressStates->getSteteNames());
    dialog.SetJobs(Slope_GetJobs());
    if (GvMsg::execModal(&dialog) == QDialog::Accepted)
        Slope_SetJobs(dialog.getJobs());
}
