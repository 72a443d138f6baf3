// Contact pairs from the mesher geometry, the dialog's buttons and the mesh
// rebuilt with contact elements around a structure.
#include "dialogcontactdefine.h"

#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvcontactpair.h"
#include "gvdialoganswers.h"
#include "gvmaterials.h"
#include "gvmesherserversafe.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "options.h"
#include "propertydata.h"

#include <QListWidget>
#include <QPushButton>
#include <QStandardItem>
#include <QtTest>

#include <cmath>

namespace {

void addZone(GvCAD2dApp& doc, double x0, double y0, double x1, double y1, const QString& material)
{
    const QList<QPointF> outline{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    GvCadItem* item = GvCadItems::newItem(10, QString());
    item->SetNodes(&outline, -1);
    item->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), material);
    doc.addItem(item, true);
}

// A structure "墙" (2..4 x 0..2) between two zones of "土" under a layer of
// "土" (0..6 x 2..3): the structure meets the soil along 6 m; the contact
// material is "接触".
void wallInSoil(GvCAD2dApp& doc)
{
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("土"));
    mats->AddMat(0, QStringLiteral("墙"));
    mats->AddMat(4, QStringLiteral("接触"));
    mats->matChanged();
    addZone(doc, 0, 0, 2, 2, QStringLiteral("土"));
    addZone(doc, 2, 0, 4, 2, QStringLiteral("墙"));
    addZone(doc, 4, 0, 6, 2, QStringLiteral("土"));
    addZone(doc, 0, 2, 6, 3, QStringLiteral("土"));
    QByteArray zones, geometry;
    QVERIFY(doc.mesh_getZoneData(0.5, 0, zones));
    QVERIFY(GvMesherServerSafe::zones2geoData(zones, geometry) > 0);
    QVERIFY(doc.mesh_dataFromServer(zones, geometry));
    doc.getMaterials()->getMatInformation(doc.getContactPair()->matInfo);
}

QPushButton* button(QDialog* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

void check(QDialog* dialog, const QString& material)
{
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == material)
            list->item(i)->setCheckState(Qt::Checked);
}

} // namespace

class TstContactDefine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void pairs_data();
    void pairs();
    void contactElementsOnSharedEdges();
    void buttons();
    void documentCommand();
};

// A boundary seen from both sides gives one pair; zones of one material
// give none; without a surrounded material there is no pair.
void TstContactDefine::pairs_data()
{
    QTest::addColumn<QStringList>("surrounded");
    QTest::addColumn<int>("count");
    QTest::newRow("the wall surrounded") << QStringList{QStringLiteral("墙")} << 1;
    QTest::newRow("the soil surrounded") << QStringList{QStringLiteral("土")} << 1;
    QTest::newRow("nothing surrounded") << QStringList{} << 0;
    QTest::newRow("an unknown name") << QStringList{QStringLiteral("砂")} << 0;
}

void TstContactDefine::pairs()
{
    QFETCH(QStringList, surrounded);
    QFETCH(int, count);
    GvCAD2dApp doc;
    wallInSoil(doc);
    GvContactPair* pairs = doc.getContactPair();
    pairs->contactZoneMaterials = surrounded;
    GvTreeModel model(QStringLiteral("pairs"));
    DialogContactDefine::IniContactPair(doc.getMesh(), pairs, &model);
    QCOMPARE(pairs->firstMaterials.size(), count);
    QCOMPARE(model.rowCount(), count);
    if (count == 1) {
        const QStringList both{pairs->firstMaterials.first(), pairs->secondMaterials.first()};
        QVERIFY(both.contains(QStringLiteral("土")) && both.contains(QStringLiteral("墙")));
        QCOMPARE(pairs->contactMaterials, QStringList{QString()});
        QCOMPARE(model.item(0, 0)->text(), pairs->firstMaterials.first());
        // The contact materials are the choices of the third column.
        GvTreeItem::cast_from(model.item(0, 2))->setValue(QStringLiteral("接触"));
        DialogContactDefine::pairFromModel(pairs, &model);
        QCOMPARE(pairs->contactMaterials, QStringList{QStringLiteral("接触")});
    }
}

// Contact elements of the contact material lie along the 6 m where the wall
// meets the soil and nowhere else; the mesh keeps its zones and geometry.
void TstContactDefine::contactElementsOnSharedEdges()
{
    GvCAD2dApp doc;
    wallInSoil(doc);
    femdb* mesh = doc.getMesh();
    const int before = mesh->countOfEle();
    const int segments = mesh->getGeoData().records5.size();
    GvContactPair* pairs = doc.getContactPair();
    pairs->contactZoneMaterials = {QStringLiteral("墙")};
    DialogContactDefine::makeContactPair(mesh, pairs);
    pairs->contactMaterials = {QStringLiteral("接触")};
    DialogContactDefine::makeDb_WithContact(doc.getMaterials(), mesh, pairs);

    double length = 0;
    int contacts = 0;
    for (int e = 0; e < mesh->countOfEle(); ++e) {
        if (mesh->getEleType(e) != femConst::Contact4)
            continue;
        ++contacts;
        QCOMPARE(mesh->getEleMatid(e), 2);
        double c[8];
        mesh->getEleCoor(e, c);
        // Both sides on one line: node 1 at node 4, node 2 at node 3.
        QVERIFY(std::hypot(c[0] - c[6], c[1] - c[7]) < 1e-9);
        QVERIFY(std::hypot(c[2] - c[4], c[3] - c[5]) < 1e-9);
        const bool side = (std::fabs(c[0] - 2) < 1e-9 && std::fabs(c[2] - 2) < 1e-9)
                          || (std::fabs(c[0] - 4) < 1e-9 && std::fabs(c[2] - 4) < 1e-9);
        const bool top = std::fabs(c[1] - 2) < 1e-9 && std::fabs(c[3] - 2) < 1e-9 && c[0] >= 2 - 1e-9
                         && c[0] <= 4 + 1e-9;
        QVERIFY2(side || top, qPrintable(QStringLiteral("%1,%2 %3,%4").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3])));
        length += std::hypot(c[2] - c[0], c[3] - c[1]);
    }
    QVERIFY(contacts >= 6);
    QCOMPARE(mesh->countOfEle(), before + contacts);
    QVERIFY(std::fabs(length - 6) < 1e-9);
    QCOMPARE(mesh->getGeoData().records5.size(), segments);
    QCOMPARE(mesh->getMeshZones().matNames.size(), 4);
}

// The buttons: no mesh, pairs made from the checked materials, a pair
// without its contact material keeps the dialog open, a complete table
// closes it, and a mesh with contact elements refuses both buttons.
void TstContactDefine::buttons()
{
    using gvtest::DialogAnswers;
    {
        GvCAD2dApp empty;
        DialogAnswers answers;
        DialogContactDefine dialog(empty.getMesh(), empty.getContactPair());
        button(&dialog, "pushButton_3")->click();
        QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("尚未划分网格，不能定义接触面;")});
        button(&dialog, "pushButton_2")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    GvCAD2dApp doc;
    wallInSoil(doc);
    DialogAnswers answers;
    DialogContactDefine dialog(doc.getMesh(), doc.getContactPair());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("定义接触面"));
    // The contact material is no soil: not offered for surrounding.
    QCOMPARE(dialog.findChild<QListWidget*>(QStringLiteral("listWidget"))->count(), 2);
    check(&dialog, QStringLiteral("墙"));
    button(&dialog, "pushButton_3")->click();
    QCOMPARE(doc.getContactPair()->contactZoneMaterials, QStringList{QStringLiteral("墙")});
    QCOMPARE(dialog.pairModel()->rowCount(), 1);

    dialog.setResult(-1);
    button(&dialog, "pushButton_2")->click();
    QCOMPARE(dialog.result(), -1);   // still open
    QCOMPARE(DialogAnswers::texts().size(), 1);
    QVERIFY(DialogAnswers::texts().first().contains(QStringLiteral("之间没有定义接触面材料")));

    GvTreeItem::cast_from(dialog.pairModel()->item(0, 2))->setValue(QStringLiteral("接触"));
    button(&dialog, "pushButton_2")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(doc.getContactPair()->contactMaterials, QStringList{QStringLiteral("接触")});

    DialogContactDefine::makeDb_WithContact(doc.getMaterials(), doc.getMesh(), doc.getContactPair());
    DialogAnswers::texts().clear();
    DialogContactDefine again(doc.getMesh(), doc.getContactPair());
    button(&again, "pushButton_3")->click();
    button(&again, "pushButton_2")->click();
    QCOMPARE(DialogAnswers::texts(),
             (QStringList{QStringLiteral("已经定义过接触面,修改接触面需要重新划分网格;"),
                          QStringLiteral("错误:已经定义过接触面,必须重新划分网格后再修改接触面定义;")}));
    QCOMPARE(again.result(), int(QDialog::Rejected));
}

// The menu's command: leaving with "退出" keeps mesh and results; an
// accepted dialog builds the elements and only then empties the results.
void TstContactDefine::documentCommand()
{
    using gvtest::DialogAnswers;
    GvCAD2dApp doc;
    wallInSoil(doc);
    doc.getSeepStates()->addState(QStringLiteral("步1"), 0, 5);
    const int before = doc.getMesh()->countOfEle();

    DialogAnswers leave([](QDialog* d) {
        if (auto* dialog = qobject_cast<DialogContactDefine*>(d)) {
            check(dialog, QStringLiteral("墙"));
            button(dialog, "pushButton_3")->click();
            button(dialog, "pushButton")->click();
        }
        return d->result();
    });
    QVERIFY(!DialogContactDefine::defineForDocument(&doc));
    QCOMPARE(doc.getMesh()->countOfEle(), before);
    QCOMPARE(doc.getSeepStates()->count(), 1);

    leave.setAnswer([](QDialog* d) {
        if (auto* dialog = qobject_cast<DialogContactDefine*>(d)) {
            GvTreeItem::cast_from(dialog->pairModel()->item(0, 2))->setValue(QStringLiteral("接触"));
            button(dialog, "pushButton_2")->click();
        }
        return d->result();
    });
    QVERIFY(DialogContactDefine::defineForDocument(&doc));
    QVERIFY(doc.getMesh()->countOfEle() > before);
    QCOMPARE(doc.getSeepStates()->count(), 0);
}

GV_TEST_CLASS(TstContactDefine)
#include "tst_contactdefine.moc"
