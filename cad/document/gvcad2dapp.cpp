// The document's views: first and second view, shared data, state,
// work folder, closing, painting and the selection.
#include "gvcad2dapp.h"

#include "femdb.h"
#include "femstates.h"
#include "gvcadcommand.h"
#include "gvcaditem.h"
#include "gvfileversionscope.h"
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvmaterials.h"
#include "gvmodeldata.h"
#include "gvmsg.h"
#include "gvseepinterface.h"
#include "options.h"
#include "propertydata.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

GvCAD2dApp::ZoneMatNameMaker zoneMatNameMaker = nullptr;

// The CAD option "字高" as a number (0 when it is none), at least `least`.
double textHeightOption(double least)
{
    bool ok = false;
    double h = options::getOption_cad(QStringLiteral("字高")).toDouble(&ok);
    if (!ok || !std::isfinite(h))
        h = 0;
    return std::max(h, least);
}

} // namespace

GvCAD2dApp::GvCAD2dApp(QWidget* parent)
    : GvCAD2d(parent),
      data(std::make_shared<GvModelData>()),
      command(std::make_unique<GvCadCommand>(this))
{
    // Item readers outside a model read (undo, clipboard, second views)
    // see the program's own layout.
    GvFileVersionScope::settle();
    connect(data->materials.get(), &GvMaterials::sig_matChanged, this, &GvCAD2dApp::slot_MatChanged);
    meshVisible = true;
    deformedMeshVisible = false;
    name_makeWorkDir();
    labelPointSize = textHeightOption(10);
    sessionName = QStringLiteral("建模");
}

GvCAD2dApp::GvCAD2dApp(GvCAD2dApp* source, QList<int>& types, QWidget* parent)
    : GvCAD2d(parent),
      data(source->data),
      command(std::make_unique<GvCadCommand>(this))
{
    GvFileVersionScope::settle();
    deformedMeshVisible = false;
    {
        // Copies carry the program's layout, whatever file the source came from.
        const GvFileVersionScope version(GvFileVersionScope::programVersion());
        fromByteArray(source->toByteArray(types));
    }
    workDir = source->workDir;
    view_zoomAll();
    meshVisible = source->meshVisible;
    labelPointSize = textHeightOption(4);
    sessionName.clear();
    deformedState = -1;
}

GvCAD2dApp::~GvCAD2dApp()
{
    // A seepage run still going stops before the model's data goes.
    delete seepDialog;
    delete seepRun;
    qDeleteAll(slopeJobs);
    slopeJobs.clear();
}

GvCAD2dApp* GvCAD2dApp::clone()
{
    QList<int> all;
    return new GvCAD2dApp(this, all, nullptr);
}

// --- state ------------------------------------------------------------------

void GvCAD2dApp::setSessionName(QString name)
{
    sessionName = name;
}

QString GvCAD2dApp::getSessionName() const
{
    return sessionName;
}

void GvCAD2dApp::setMeshVisible(bool visible)
{
    meshVisible = visible;
}

bool GvCAD2dApp::MeshIsVisible() const
{
    return meshVisible;
}

bool GvCAD2dApp::isSeepElement(int step, int element)
{
    const femdb* mesh = data->mesh.get();
    if (element < 0 || element >= mesh->countOfEle())
        return false;
    if (mesh->nNodeofEle(element) <= 2)
        return false;
    const int type = mesh->getEleType(element);
    if (type != 0 && type != 2)
        return false;
    // A material the table does not hold (-1 for a zone without one) has
    // no permeability to look up.
    const int material = mesh->getEleMatid(element);
    if (material < 0 || material >= data->materials->count())
        return false;
    double kx = 0, ky = 0, kz = 0, mu = 0;
    data->materials->getSeepkxkykzmu(step, material, kx, ky, kz, mu);
    return kx != 0 && ky != 0;
}

GvMaterials* GvCAD2dApp::getMaterials() const
{
    return data->materials.get();
}

femdb* GvCAD2dApp::getMesh() const
{
    return data->mesh.get();
}

femStates* GvCAD2dApp::getSeepStates() const
{
    return data->seepStates.get();
}

femStates* GvCAD2dApp::getStressStates() const
{
    return data->stressStates.get();
}

GvTreeModel* GvCAD2dApp::getJobTree() const
{
    return data->jobTree.get();
}

GvContactPair* GvCAD2dApp::getContactPair() const
{
    return data->contactPairs.get();
}

// --- mesh and items made elsewhere --------------------------------------------

void GvCAD2dApp::meshByNG(double, int) {}

void GvCAD2dApp::meshClear()
{
    data->mesh->clear();
    data->seepStates->clear();
    data->stressStates->clear();
    viewport()->repaint();
}

GvCAD2dApp::ZoneMatNameMaker GvCAD2dApp::setZoneMatNameMaker(ZoneMatNameMaker maker)
{
    const ZoneMatNameMaker old = zoneMatNameMaker;
    zoneMatNameMaker = maker;
    return old;
}

void GvCAD2dApp::drawZoneMatName()
{
    if (!zoneMatNameMaker) {
        info_Scroll(QStringLiteral("标注材料名:结果图元不可用,命令不执行"));
        return;
    }
    if (GvCadItem* item = zoneMatNameMaker(this))
        addItem(item, true);
}

// --- work folder ----------------------------------------------------------------

void GvCAD2dApp::setFileIdentity(const QString& path)
{
    const QFileInfo info(path);
    filePath = path;
    fileFolder = info.path();
    fileName = info.fileName();
    baseName = fileName.split(QLatin1Char('.')).first();
}

void GvCAD2dApp::name_makeWorkDir()
{
    // The file's folder, else the default work folder, else the scratch root.
    QString folder = fileFolder;
    if (folder.isEmpty())
        folder = options::workDir();
    if (folder.isEmpty())
        folder = GvHostPaths::tempRoot();
    // The base name, or 临时文件 for a model without a file.
    const QString name = baseName.isEmpty() ? QStringLiteral("临时文件") : baseName;
    workDir = folder + QLatin1Char('/') + name;
    // A folder that cannot be made shows when something is written there.
    if (!QDir(workDir).exists())
        QDir().mkpath(workDir);
}

// --- closing ----------------------------------------------------------------------

int GvCAD2dApp::MaybeSave()
{
    QMessageBox box;
    QPushButton* saveButton = box.addButton(QStringLiteral("保存"), QMessageBox::ActionRole);
    QPushButton* discardButton = box.addButton(QStringLiteral("不保存"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("不退出"), QMessageBox::ActionRole);
    const QString who = baseName.isEmpty() ? QStringLiteral("当前无名文档")
                                           : QStringLiteral("文档:") + baseName;
    box.setText(who + QStringLiteral(",保存、不保存、或者不退出?"));
    box.setWindowTitle(GvGlobal::AppName);
    GvMsg::execModal(&box);
    if (box.clickedButton() == saveButton)
        return 0;
    if (box.clickedButton() == discardButton)
        return 1;
    return 2;
}

bool GvCAD2dApp::hasWorkToSave()
{
    return !GvItems().isEmpty();
}

bool GvCAD2dApp::closeW(bool ask)
{
    if (ask && hasWorkToSave()) {
        const int answer = MaybeSave();
        if (answer == 2)
            return false;
        // A save that was cancelled or failed keeps the drawing open.
        if (answer == 0 && !save())
            return false;
    }
    close();
    deleteLater();
    return true;
}

// --- painting and selection -----------------------------------------------------

void GvCAD2dApp::paintEvent(QPaintEvent* event)
{
    GvCAD2d::paintEvent(event);
    if (deformedMeshVisible) {
        QPainter painter(viewport());
        paintMesh_deform(&painter);
    }
    if (meshVisible) {
        QPainter painter(viewport());
        paintMesh(&painter);
    }
}

void GvCAD2dApp::slot_selectionChanged()
{
    GvCAD2d::slot_selectionChanged();
    if (selectedItems.size() != 1) {
        Q_EMIT sig_itemProperty(nullptr);
        return;
    }
    GvCadItem* item = selectedItems.first();
    PropertyData* sheet = item->GetProperty();
    if (sheet && sheet->hasPropertyName(QStringLiteral("层名"))) {
        QList<QVariant> layers;
        layerTable.toVariantList(layers);
        sheet->setAttachData(QStringLiteral("层名"), layers);
    }
    if (sheet && sheet->hasPropertyName(QStringLiteral("材料名"))) {
        QList<QVariant> choices;
        if (item->GetType() == 16)   // beam line
            data->materials->GetNameColor_1d(&choices);
        else
            data->materials->GetNameColor_2d(&choices);
        sheet->setAttachData(QStringLiteral("材料名"), choices);
    }
    Q_EMIT sig_itemProperty(sheet);
}

