#pragma once
// Shared helpers of the document tests: dialogs answered through the modal
// hook, the program's identity for a scope, stand-in item classes, one
// item of every class the factory knows, and a model whose every block of
// the model file holds something.
#include "dialogslopejob.h"
#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvcontactpair.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "propertydata.h"
#include "tst_sampleitem.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QStringList>

#include <cmath>
#include <functional>

namespace doctest {

using gvtest::DialogAnswers;

// Clicks the dialog's button of that text; its result afterwards.
inline int clickButton(QDialog* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text() == text) {
            b->click();
            return dialog->result();
        }
    }
    return -1;
}

// The program's identity while alive: Terravex 7.7.
struct ProgramScope
{
    QString name = GvGlobal::AppName;
    QString version = GvGlobal::AppVersion;
    ProgramScope()
    {
        GvGlobal::AppName = QStringLiteral("Terravex");
        GvGlobal::AppVersion = QStringLiteral("7.7");
        GvGlobal::AppCurrentFileVersion = 7.7;
    }
    ~ProgramScope()
    {
        GvGlobal::AppName = name;
        GvGlobal::AppVersion = version;
    }
};

// A plain item of any type id with optional named text properties; it
// streams as the base record and notes the file version each read saw.
class StandInItem : public GvCadItem
{
    Q_OBJECT
public:
    explicit StandInItem(int type, const QMap<QString, QString>& texts = {})
    {
        itemType = type;
        itemName = QStringLiteral("stand-in %1").arg(type);
        minNodes = 2;
        for (auto it = texts.begin(); it != texts.end(); ++it)
            props->addProperty(it.key(), it.value(), PropertyData::TextProperty, true, true,
                               QString(), true);
    }
    bool stream_read(QDataStream* s) override
    {
        versionsSeen() << GvGlobal::AppCurrentFileVersion;
        return GvCadItem::stream_read(s);
    }
    void make() override { setPath(path_polyline(nodes, false)); }
    void drawing(QPointF&) override {}
    void makeProperty() override {}

    static QList<double>& versionsSeen()
    {
        static QList<double> v;
        return v;
    }
};

// Registers StandInItem for the type ids while alive, then puts back what
// was registered before.
class StandInTypes
{
public:
    explicit StandInTypes(QList<int> types)
    {
        for (int type : types)
            previous.insert(type, GvCadItemRegistry::registerType(type, [type](const QString&) -> GvCadItem* {
                return new StandInItem(type);
            }));
    }
    ~StandInTypes()
    {
        for (auto it = previous.begin(); it != previous.end(); ++it)
            GvCadItemRegistry::registerType(it.key(), it.value());
    }

private:
    QMap<int, GvCadItemRegistry::Creator> previous;
};

// A stand-in item with nodes, on a layer when `layer` is not empty.
inline StandInItem* standIn(int type, QPointF at, const QMap<QString, QString>& texts = {},
                            const QString& layer = QString())
{
    auto* item = new StandInItem(type, texts);
    if (!layer.isEmpty())
        item->GetProperty()->addProperty(QStringLiteral("层名"), layer, PropertyData::TextProperty,
                                         true, true, QString(), true);
    const QList<QPointF> points{at, at + QPointF(10, 5)};
    item->SetNodes(&points, 1);
    return item;
}

// One item of every class the factory has, nodes on a circle around a
// point of its own (scene coordinates), as a file gives it back: a class
// whose rebuild places its own nodes (the angle dimension rescales its
// arms) may move them by a rounding step the first time it is read.
inline QList<GvCadItem*> oneItemPerClass()
{
    QList<GvCadItem*> made;
    int k = 0;
    for (int type : GvCadItemRegistry::types()) {
        if (GvCadItem* item = editortest::sampleItem(type, QPointF(100.0 * (k % 5), -80.0 * (k / 5))))
            made << item;
        ++k;
    }
    QList<GvCadItem*> items;
    GvCAD2d::itemsFromByteArray(GvCAD2d::itemstoByteArray(made), items);
    qDeleteAll(made);
    return items;
}

// How many classes the factory has.
inline int classCount()
{
    const QList<GvCadItem*> items = oneItemPerClass();
    qDeleteAll(items);
    return int(items.size());
}

// A slope job of the eleven captions.
inline PropertyData* newJob(const QString& name, double acceleration, const QString& rain)
{
    auto* job = new PropertyData(QStringLiteral(""));
    const QStringList& c = DialogSlopeJob::jobCaptions();
    const auto text = PropertyData::TextProperty;
    job->addProperty(c[0], name, text, true, true, QString(), true);
    job->addProperty(c[1], QStringLiteral("正常运行期"), text, true, true, QString(), true);
    job->addProperty(c[2], QStringLiteral("有效应力法"), text, true, true, QString(), true);
    job->addProperty(c[3], QString(), text, true, true, QString(), true);
    job->addProperty(c[4], QString(), text, true, true, QString(), true);
    job->addProperty(c[5], QStringLiteral("(浸润线)L1"), text, true, true, QString(), true);
    job->addProperty(c[6], QStringLiteral("毕肖普法"), text, true, true, QString(), true);
    job->addProperty(c[7], acceleration, PropertyData::RealProperty, true, true, QString(), true);
    job->addProperty(c[8], true, PropertyData::CheckProperty, true, true, QString(), true);
    job->addProperty(c[9], false, PropertyData::CheckProperty, true, true, QString(), true);
    job->addProperty(c[10], rain, text, true, true, QString(), true);
    return job;
}

// Two quadrilaterals of stage 0 and a triangle of stage 1.
inline void fillMesh(femdb& mesh)
{
    const double xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 0.5}};
    for (const auto& p : xy)
        mesh.AddXYZ(p);
    const int q1[4] = {0, 1, 4, 3}, q2[4] = {1, 2, 5, 4}, t[4] = {2, 6, 5, 5};
    mesh.AddEle(femConst::Quad4, 0, 0, q1);
    mesh.AddEle(femConst::Quad4, 1, 0, q2);
    mesh.AddEle(femConst::Tri3, 1, 1, t);
    mesh.sortbyloadid();
    mesh.saveMatNames({QStringLiteral("粘土"), QStringLiteral("砂")});
    mesh.setXdata(0, QByteArrayLiteral("zones"));
}

// One state per load step with a node field and node loads.
inline void fillStates(femStates& set, const QString& stem)
{
    femdb* mesh = set.getDb();
    for (int step = 0; step <= mesh->getMaxloadid(); ++step) {
        set.addState(QStringLiteral("%1%2").arg(stem).arg(step), step, 4);
        femState* s = set.last();
        QList<double> fx, fy;
        for (int n = 0; n < s->getNumofNode(); ++n) {
            s->set1NodeValue(0, n, 10.0 * step + mesh->get1x(n) - 0.5 * mesh->get1y(n));
            fx << n + 0.25;
            fy << -n;
        }
        s->setNodeLoads(fx, fy);
        s->setTotalLoad(1.5 * (step + 1), -2);
    }
}

// A model whose every block holds something: one item per class, three
// materials with both shift tables, a mesh, both state sets, two jobs, a
// job tree and contact pairs.
inline void fillModel(GvCAD2dApp& doc)
{
    for (GvCadItem* item : oneItemPerClass())
        doc.addItem(item, true);
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("粘土"));
    mats->AddMat(0, QStringLiteral("砂"));
    mats->AddMat(1, QStringLiteral("混凝土"));
    mats->matChanged();   // both shift tables for these materials
    fillMesh(*doc.getMesh());
    fillStates(*doc.getSeepStates(), QStringLiteral("渗流"));
    femStates* stress = doc.getStressStates();
    stress->setNodeTableHead(femStateTableHeads::Stess2d_Node());
    stress->AddEleTableHead(femStateTableHeads::Stess2d_Ele());
    stress->setTitle(QStringLiteral("应力变形"));
    stress->setKind(2);
    fillStates(*stress, QStringLiteral("第"));
    doc.Slope_SetJobs({newJob(QStringLiteral("job1"), 0.1, QStringLiteral("无降雨")),
                       newJob(QStringLiteral("job2"), 0.2, QStringLiteral("R1"))});
    GvTreeModel* tree = doc.getJobTree();
    tree->appendRow({new GvTreeItem(QStringLiteral("任务1"), CellKind::Caption, QVariant(), false),
                     new GvTreeItem(3, CellKind::WholeNumber, QVariant(), true)});
    GvContactPair* pairs = doc.getContactPair();
    pairs->contactZoneMaterials = {QStringLiteral("混凝土")};
    pairs->firstMaterials = {QStringLiteral("粘土")};
    pairs->secondMaterials = {QStringLiteral("混凝土")};
    pairs->contactMaterials = {QStringLiteral("接触面")};
}

// The whole model stream of a document.
inline QByteArray modelBytes(GvCAD2dApp& doc)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    doc.stream_save(&s);
    return bytes;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace doctest
