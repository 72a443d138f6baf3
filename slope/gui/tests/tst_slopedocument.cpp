// What the slope driver reads of a document, gathered on the GUI thread:
// zones, materials, items (hidden ones too), jobs, options and the work
// folder; the driver's ground line drawn into the document; a search run on
// the gathered data leaves the document's report script alone.
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvhostpaths.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvmatparamnames.h"
#include "gvslope.h"
#include "gvslopedocument.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Outline = QList<QPointF>;

// Turns the UTF-8 literals of this file into strings for option names, sheet keys and messages.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Sets just the effective strengths, above and below water, which suffices because jobRecord()
// chooses 有效应力法. The buoyant weight is the weight less 10, so 19 gives 9.
void addSoil(GvCAD2dApp& doc, const QString& name, double gamma, double c, double phi)
{
    GvMaterials* table = doc.getMaterials();
    table->AddMat(0, name);
    GvMaterial* m = table->last();
    m->SetValue(matParamNames[MatParam::Gamma], gamma);
    m->SetValue(matParamNames[MatParam::GammaBuoyant], gamma - 10);
    for (MatParam::Index i : {MatParam::CEffective, MatParam::CEffectiveUnder})
        m->SetValue(matParamNames[i], c);
    for (MatParam::Index i : {MatParam::FiEffective, MatParam::FiEffectiveUnder})
        m->SetValue(matParamNames[i], phi);
}

// An item of a factory type through points given y up, one undo step.
GvCadItem* addItem(GvCAD2dApp& doc, int type, const Outline& points, const QString& material = QString())
{
    GvCadItem* item = GvCadItems::newItem(type, QString());
    item->SetNodes(&points, -1);
    if (!material.isEmpty())
        item->GetProperty()->updatePropertyValue(u("材料名"), material);
    doc.addItem(item, true);
    return item;
}

// Sliding to the left is off and to the right on, which fits a slope falling from x = 20 to x =
// 35. One job can thus give one answer, as the search test expects.
PropertyData* jobRecord(const QString& name)
{
    auto* p = new PropertyData(QString());
    const auto text = PropertyData::TextProperty;
    p->addProperty(u("任务名称"), name, text, true, true, QString(), true);
    p->addProperty(u("工况"), u("正常运行期"), text, true, true, QString(), true);
    p->addProperty(u("有效/总应力"), u("有效应力法"), text, true, true, QString(), true);
    p->addProperty(u("超孔隙压力"), u("根据孔压系数估算"), text, true, true, QString(), true);
    p->addProperty(u("渗流(降前)"), QString(), text, true, true, QString(), true);
    p->addProperty(u("渗流"), u("无渗流"), text, true, true, QString(), true);
    p->addProperty(u("解法"), u("毕肖普法"), text, true, true, QString(), true);
    p->addProperty(u("地震加速度(g)"), 0.0, PropertyData::RealProperty, true, true, QString(), true);
    p->addProperty(u("向左滑动"), false, PropertyData::CheckProperty, true, true, QString(), true);
    p->addProperty(u("向右滑动"), true, PropertyData::CheckProperty, true, true, QString(), true);
    p->addProperty(u("降雨浸润线"), u("无降雨"), text, true, true, QString(), true);
    return p;
}

// A 10 m slope at 1:1.5 on a base: crest y = 20 to x = 20, toe (35, 10),
// level to x = 60; a search range over the whole ground and a hidden
// no-search range.
void slopeDocument(GvCAD2dApp& doc)
{
    // The material comes before the zone that names it, and the zones are set from the items after
    // all of these have been added.
    addSoil(doc, u("粘土"), 19, 15, 20);
    addItem(doc, 10,
            {QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(35, 10), QPointF(20, 20), QPointF(0, 20)},
            u("粘土"));
    addItem(doc, 52, {QPointF(5, 20), QPointF(55, 10)});
    addItem(doc, 58, {QPointF(56, 10), QPointF(58, 10)})->setVisible(false);
    doc.Slope_SetJobs({jobRecord(u("J1"))});
    doc.Slope_setZones(doc.Slope_getZonesByteArray());
}

} // namespace

class TstSlopeDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { options::create(); }

    void gather()
    {
        GvCAD2dApp doc;
        slopeDocument(doc);
        // The result is a set of values read on this thread; the checks below compare it with what
        // slopeDocument() put in.
        const slopeCadData d = GvSlopeDocument::gather(&doc);
        QCOMPARE(d.cad, &doc);
        QCOMPARE(d.sameZoneCheck, 0);
        QCOMPARE(d.zones.count(), 1);
        QCOMPARE(d.zones.matNames, QStringList{u("粘土")});
        QCOMPARE(d.materials.size(), 1);
        QCOMPARE(d.materials.first().mat.gama, 19.0);
        QCOMPARE(d.materials.first().mat.upWater.fiEffective, 20.0);
        // every item in the document's order (topmost first), the hidden one
        // too, by type, y up, with its sheet
        QList<int> types;
        for (const slopeCadItem& it : d.items)
            types << it.type;
        QCOMPARE(types, (QList<int>{58, 52, 10}));
        QCOMPARE(d.items.at(1).coor, (Outline{QPointF(5, 20), QPointF(55, 10)}));
        QCOMPARE(d.items.at(2).value(u("材料名")).toString(), u("粘土"));
        QCOMPARE(d.jobs.size(), 1);
        QCOMPARE(d.jobs.first().value(u("任务名称")).toString(), u("J1"));
        QCOMPARE(d.jobs.first().value(u("向左滑动")).toBool(), false);
        QCOMPARE(d.workDir, doc.getWorkDir());
        QCOMPARE(d.mesh, doc.getMesh());
        QCOMPARE(d.seepStates, doc.getSeepStates());
        QVERIFY(d.noSearchInOut);

        // filled into the model on any thread afterwards
        GvSlope slope;
        slope.setCad(&doc);
        slope.setCadData(d);
        // 0 means the model was filled; with an error the result is the length of its text, as
        // modelWithoutZones() shows.
        QCOMPARE(slope.dbUpdate(), 0);
        QCOMPARE(slope.getCad(), &doc);
        QCOMPARE(slope.getSearchRanges()->size(), 1);
        // The no-search range is the hidden item of type 58, so hiding an item does not take it
        // out of the model.
        QCOMPARE(slope.getNoSearchRanges().size(), 1);
        QCOMPARE(slope.getJobs().size(), 1);
    }

    // The reason a load is refused reaches the user, not only that it was.
    void anchorSpacingZeroSaysWhy()
    {
        GvCAD2dApp doc;
        slopeDocument(doc);
        GvCadItem* anchor = addItem(doc, 24, {QPointF(30, 12), QPointF(20, 8)});
        // A zero spacing is what makes the load invalid; the anchor is otherwise an ordinary item
        // with two points.
        anchor->GetProperty()->updatePropertyValue(u("轴向间距(m)"), 0.0);
        GvSlope slope;
        slope.setCad(&doc);
        GvSlopeDocument::prepare(&slope);
        // prepare() reports nothing itself: it keeps the reason in the gathered data, and the
        // search refuses to start and sends it out.
        QCOMPARE(slope.getCadData().loadError, u("锚杆间距为0!"));
        // Created after prepare(), so the count of 1 covers the search alone.
        QSignalSpy said(&slope, &GvSlope::info);
        QVERIFY(!slope.solvMinFs(0));
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(), u("荷载错误:锚杆间距为0!"));
    }

    void modelWithoutZones()
    {
        GvCAD2dApp doc;
        GvSlope slope;
        slope.setCad(&doc);
        GvSlopeDocument::prepare(&slope);
        // The error length serves as the result: the text has four characters, so 4 is expected.
        QCOMPARE(slope.dbUpdate(), int(u("无分区!").size()));
    }

    void optionsAsTheSheetHoldsThem()
    {
        const QVariantMap values = GvSlopeDocument::options();
        QCOMPARE(values.value(u("土条数量(>10)")), options::getOption_slope(u("土条数量(>10)"), 0));
        QCOMPARE(values.value(u("搜索精度级别(1~5)")), options::getOption_slope(u("搜索精度级别(1~5)"), 0));
        QCOMPARE(values.value(u("包含计算过程")), options::getOption_slope(u("包含计算过程"), 0));
        // A name the sheet does not know is absent from the map, not present with an empty value.
        QVERIFY(!values.contains(u("无此选项")));

        GvCAD2dApp doc;
        GvSlope slope;
        GvSlopeDocument::prepare(&slope);   // nothing without a document
        QVERIFY(slope.getCadData().items.isEmpty());
        slope.setCad(&doc);
        GvSlopeDocument::prepare(&slope);
        // After prepare() the driver answers from its own copy of the options, which must agree
        // with the sheet.
        QCOMPARE(slope.slopeOption(u("土条数量(>10)"), 0), options::getOption_slope(u("土条数量(>10)"), 0));
        QCOMPARE(slope.getCadData().cad, &doc);
    }

    // A document never saved, with no default folder: "slope" in "临时文件"
    // in the scratch root, made.
    void workFolderOfAnUnsavedDocument()
    {
        const QVariant old = options::getOption_cad(u("默认工作目录"));
        // Emptied just while the document is constructed and then put back, so that the setting
        // does not leak into other tests.
        options::setOption_cad(u("默认工作目录"), QString());
        GvCAD2dApp doc;
        options::setOption_cad(u("默认工作目录"), old);
        GvSlope slope;
        slope.setCad(&doc);
        GvSlopeDocument::prepare(&slope);
        const QString expected = GvHostPaths::toHost(u("c:\\temp")) + u("/临时文件/slope");
        QCOMPARE(slope.workDir(), expected);
        QVERIFY(QDir(expected).exists());
        // Without a document the folder is the parent of the one above, with no "slope" added.
        QCOMPARE(GvSlopeDocument::workFolder(nullptr), GvHostPaths::toHost(u("c:\\temp")) + u("/临时文件"));
    }

    void groundLineDrawn()
    {
        GvCAD2dApp doc;
        slopeDocument(doc);
        GvSlope slope;
        slope.setCad(&doc);
        const int before = int(doc.GvItems().size());
        // Without a ground line there is nothing to draw, and the number of items must not change.
        slope.drawGroungLine();   // model still empty
        QCOMPARE(int(doc.GvItems().size()), before);

        GvSlopeDocument::prepare(&slope);
        QCOMPARE(slope.dbUpdate(), 0);
        slope.drawGroungLine();
        QCOMPARE(int(doc.GvItems().size()), before + 1);
        GvCadItem* line = doc.GvItems().first();   // topmost
        QCOMPARE(line->GetType(), 4);
        QCOMPARE(line->getColor(), QColor(Qt::yellow));
        // Both lists have y up, so they can be compared point by point; the line runs from the
        // crest at (0, 20) to the level ground at (60, 10).
        QCOMPARE(line->GetCoor(true), *slope.getGroundLine());
        QCOMPARE(slope.getGroundLine()->first(), QPointF(0, 20));
        QCOMPARE(slope.getGroundLine()->last(), QPointF(60, 10));
    }

    // The search on the gathered data: answers, slice files, and the
    // document's report script untouched (the GUI step hands it over).
    void searchOnTheGatheredData_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("to the end") << false;
        QTest::newRow("stopped") << true;
    }
    void searchOnTheGatheredData()
    {
        QFETCH(bool, stop);
        QTemporaryDir dir;
        GvCAD2dApp doc;
        slopeDocument(doc);
        doc.slope_SetReportScrip({u("earlier")});
        GvSlope slope;
        slope.setCad(&doc);
        GvSlopeDocument::prepare(&slope);
        slopeCadData d = slope.getCadData();
        // The gathered data are copied, changed and handed back, so the result files go to the
        // temporary folder and disappear with it.
        d.workDir = dir.path();
        slope.setCadData(d);
        // Set after prepare(), which fills the options from the sheet and would replace these
        // values.
        slope.setSlopeOptions({{u("搜索精度级别(1~5)"), 1}, {u("土条数量(>10)"), 20}});
        // The search runs on this thread and returns when it is through, so a stop has to be asked
        // for beforehand. The flag is cleared straight afterwards, before a failing check can
        // return and leave it set.
        GvSlope::giveup = stop;
        const bool completed = slope.solvMinFs(0);
        GvSlope::giveup = false;
        // Holds for both rows: the search itself does not write the document's report, whether it
        // finishes or is stopped.
        QCOMPARE(*doc.slope_getReportScrip(), QStringList{u("earlier")});
        if (stop) {
            QVERIFY(!completed);
            QVERIFY(slope.getAnswers()->isEmpty());
            return;
        }
        QVERIFY(completed);
        // One job and one permitted direction give one answer, with side 1 for sliding to the
        // right.
        QCOMPARE(slope.getAnswers()->size(), 1);
        const slopeAnswer& a = slope.getAnswers()->first();
        QCOMPARE(a.side, 1);
        // A wide range, not an exact factor, since the lowest search level and 20 slices give a
        // coarse result.
        QVERIFY(a.fs > 0.5 && a.fs < 5);
        QVERIFY(QDir(dir.path() + u("/slope/圆弧搜索结果")).exists(GvSlope::sliceFileName(a.title, 1)));
    }
};

GV_TEST_CLASS(TstSlopeDocument)
#include "tst_slopedocument.moc"
