// Seepage front end: the visible seepage boundaries and graded regions
// handed to a seepage run, the reaction to a changed material table, the
// phreatic lines of a result and the text dump of the model.
#include "gvcad2dapp.h"

#include "dialogseepsolv.h"
#include "femdb.h"
#include "femstates.h"
#include "gvcaditem.h"
#include "gvcaditem111_valuegrids_thick.h"
#include "gvcaditem112_valuegrids_seepk.h"
#include "gvcaditem113_kxkygrids.h"
#include "gvcaditem18_boundseeph.h"
#include "gvcaditem19_boundseepht.h"
#include "gvcaditem21_loadq.h"
#include "gvcaditem30_boundseephh.h"
#include "gvdocitemmaker.h"
#include "gvmaterials.h"
#include "gvmodeldata.h"
#include "gvmsg.h"
#include "gvseepinterface.h"
#include "propertydata.h"

#include "gvtextcodec.h"

#include <QFile>

#include <memory>

namespace {

enum SeepType { HeadLine = 18, HeadTime = 19, SeepFace = 20, HeadAlong = 23, HeadConditions = 30,
                ThickRegion = 111, PermRegion = 112, KxKyRegion = 113 };

} // namespace

void GvCAD2dApp::handSeepInput(GvSeepInterface* run, bool unsteady)
{
    for (GvCadItem* item : GvItems()) {
        if (!item->isVisible())
            continue;
        const QList<QPointF> points = item->GetCoor(true);
        switch (item->GetType()) {
        case HeadLine:
            if (auto* line = dynamic_cast<GvCadItem18_BoundSeepH*>(item))
                run->AddBoundH(points, line->getHw(), line->getHName());
            break;
        case HeadTime:
            if (auto* line = dynamic_cast<GvCadItem19_BoundSeepHt*>(item))
                run->AddBoundHt(points, line->getHt());
            break;
        case HeadConditions:
            if (auto* line = dynamic_cast<GvCadItem30_BoundSeepHH*>(item)) {
                QStringList names;
                QList<double> heads;
                line->getHH(names, heads);
                run->AddBoundHH(points, names, heads);
            }
            break;
        case HeadAlong:
            // One head per node, the distributed-load item's values.
            if (auto* line = dynamic_cast<GvCadItem21_Loadq*>(item))
                run->AddBoundHxy(points, line->getValues());
            break;
        case SeepFace:
            run->AddBoundP(points);
            break;
        case ThickRegion:
            if (auto* region = dynamic_cast<GvCadItem110_ValueGrids*>(item))
                region->getValueGrids(&run->thickGrids);
            break;
        case PermRegion:
            if (unsteady)
                break;
            if (auto* region = dynamic_cast<GvCadItem110_ValueGrids*>(item)) {
                region->getValueGrids(&run->kxGrids);
                region->getValueGrids(&run->kyGrids);
            }
            break;
        case KxKyRegion:
            if (unsteady)
                break;
            if (auto* region = dynamic_cast<GvCadItem113_KxKyGrids*>(item)) {
                region->getValueGrids(&run->kxGrids, 0);
                region->getValueGrids(&run->kyGrids, 1);
            }
            break;
        default:
            break;
        }
    }
}

int GvCAD2dApp::seepSolve(bool showDialog, bool unsteady)
{
    // 1. A run still going keeps the seepage states to itself: its dialog
    // opens again, a direct run waits for nothing and is refused.
    if (seepRun && seepRun->isRunning()) {
        if (!showDialog) {
            GvMsg::msg(QStringLiteral("求解渗流:上一次求解尚未结束;"));
            return -1;
        }
        showSeepDialog();
        return 0;
    }

    // 2. The material shift of the seepage cases.
    GvMaterials* materials = data->materials.get();
    materials->matShiftmatrix_update_seep();
    if (materials->matShiftmatrixSeep().isEmpty()) {
        GvMsg::msg(QStringLiteral("没有材料置换矩阵;"));
        return -1;
    }
    // 3. The run over the model's data with the visible boundaries; the
    // last one goes, with its dialog, now that it has ended.
    delete seepDialog;
    delete seepRun;
    auto run = std::make_unique<GvSeepInterface>(data->mesh.get(), data->seepStates.get(), materials, unsteady);
    handSeepInput(run.get(), unsteady);

    // 4. Thickness: 1 unless a region covers the node, whatever an earlier
    // run left.
    femdb* mesh = data->mesh.get();
    if (mesh->countOfNode() > 0) {
        mesh->makeNodeThick_1();
        for (int i = 0; i < mesh->countOfNode(); ++i) {
            double t = 0;
            if (run->thickGrids.valueAt(mesh->get1x(i), mesh->get1y(i), t))
                mesh->setNodeThick1p(i, t);
        }
    }

    // 5. The document keeps the run of the dialog: leaving the dialog
    // neither stops it nor loses what it computes.
    if (showDialog) {
        run->setParent(this);
        seepRun = run.release();
        showSeepDialog();
        return 0;
    }
    // 6. A direct run; the run goes when it has returned.
    connect(run.get(), &GvSeepInterface::info, this, &GvCAD2dBase::slot_info);
    return run->solv();
}

void GvCAD2dApp::showSeepDialog()
{
    if (seepDialog) {
        seepDialog->showNormal();
        seepDialog->raise();
        return;
    }
    disconnect(seepRun, &GvSeepInterface::info, this, &GvCAD2dBase::slot_info);
    DialogSeepSolv* dialog = DialogSeepSolv::showFor(seepRun, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    seepDialog = dialog;
    connect(dialog, &QObject::destroyed, this, [this] {
        if (seepRun && seepRun->isRunning())
            connect(seepRun, &GvSeepInterface::info, this, &GvCAD2dBase::slot_info, Qt::UniqueConnection);
    });
}

int GvCAD2dApp::seepSolve_laplace()
{
    return 0;
}

void GvCAD2dApp::slot_MatChanged()
{
    GvMsg::msg(QStringLiteral("提示:材料表顺序、或者名称、或者颜色已经被修改"));
    GvMaterials* materials = data->materials.get();
    const QString caption = QStringLiteral("材料名");

    // 1. Every item's material choices, and names that are gone.
    QList<QVariant> beamChoices, zoneChoices;
    materials->GetNameColor_1d(&beamChoices);
    materials->GetNameColor_2d(&zoneChoices);
    for (GvCadItem* item : GvItems()) {
        PropertyData* sheet = item->GetProperty();
        if (!sheet || !sheet->hasPropertyName(caption))
            continue;
        sheet->setAttachData(caption, item->GetType() == 16 ? beamChoices : zoneChoices);
        if (materials->getMatId(sheet->GetValue(caption, QString()).toString()) < 0)
            sheet->setPropertyValue(caption, QString());
        item->propertyChanged(caption);
    }

    // 2. A mesh made with other materials no longer holds; nor do its results.
    femdb* mesh = data->mesh.get();
    const QStringList meshNames = mesh->getMatNames_saved();
    const QList<QString> names = materials->getMatNames();
    QString why;
    if (names.size() < meshNames.size()) {
        why = QStringLiteral("提示:材料表被修改,需要重新划分网格,");
    } else {
        for (qsizetype i = 0; i < meshNames.size(); ++i) {
            if (meshNames.at(i) != names.at(i)) {
                why = QStringLiteral("提示:材料表顺序或者名称已经被修改,需要重新划分网格,");
                break;
            }
        }
    }
    if (why.isEmpty())
        return;
    mesh->clear();
    data->seepStates->clear();
    data->stressStates->clear();
    info_Scroll(why);
    viewport()->update();
}

void GvCAD2dApp::AddSeepLine(int state)
{
    GvDocItemMaker* maker = getItemMaker();
    if (!maker) {
        info_Scroll(QStringLiteral("浸润线:结果图元不可用,命令不执行"));
        return;
    }
    addItems(maker->makeSeepline(this, state));
}

bool GvCAD2dApp::dump(QString fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringList lines;
    GvMaterials* materials = data->materials.get();
    for (int id = 0; id < materials->count(); ++id)
        materials->at(id)->dump(lines);
    for (GvCadItem* item : GvItems())
        item->dump(lines);
    // Eight-bit text, as every listing of the programs.
    QByteArray bytes;
    for (const QString& line : std::as_const(lines))
        bytes += GvTextCodec::toGbk(line) + '\n';
    return file.write(bytes) == bytes.size();
}
