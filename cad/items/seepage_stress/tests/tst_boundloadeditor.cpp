// The seepage boundaries and the distributed loads drawn in the editor by
// its drawing commands: clicks, then undo, redo, save and read back. The
// editor is shown at 400 x 400 pixels with one scene unit per pixel.
#include "../../../core/tests/tst_editorfixture.h"
#include "gvcaditem21_loadq.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"

#include <QGraphicsTextItem>
#include <QtTest>

using namespace editortest;

class TstBoundLoadEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void draw_data();
    void draw();
};

void TstBoundLoadEditor::initTestCase()
{
    options::create();
}

void TstBoundLoadEditor::draw_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("18 fixed head") << 18 << "-150";
    QTest::newRow("19 time-varying head") << 19 << "0,-150,24,-120";
    QTest::newRow("20 seepage face") << 20 << "";
    QTest::newRow("21 distributed load") << 21 << "";
    QTest::newRow("23 line head") << 23 << "";
    QTest::newRow("25 vertical load") << 25 << "";
    QTest::newRow("26 liquid pressure") << 26 << "";
    QTest::newRow("30 multi-condition head") << 30 << QString::fromUtf8("设计,-150");
}

// Three clicks and a right click: one item of the type and one undo step;
// undo takes it out, redo puts it back, the saved drawing reads back the
// same record and labels.
void TstBoundLoadEditor::draw()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    GvCAD2d e;
    QVERIFY(showEditor(e));
    const auto before = journal(e);
    switch (type) {
    case 18: e.drawSeepH(text.toDouble()); break;
    case 19: e.drawSeepHt(text); break;
    case 20: e.drawSeepP(); break;
    case 21: e.drawLoadq(); break;
    case 23: e.drawSeepHxy(); break;
    case 25: e.drawLoadY(); break;
    case 26: e.drawLoadWaterPresure(); break;
    case 30: e.drawSeepHH(text); break;
    default: QFAIL("no command");
    }
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    QVERIFY(e.drawItem);
    QCOMPARE(e.drawItem->GetType(), type);
    const QList<QPointF> clicks{{60, 120}, {160, 190}, {300, 170}};
    for (const QPointF& p : clicks)
        clickAt(e, p);
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);

    const QList<GvCadItem*> items = e.GvItems(type);
    QCOMPARE(items.size(), 1);
    GvCadItem* item = items.first();
    QCOMPARE(item->nodes, clicks);
    QCOMPARE(item->getUndo(), e.getUndo());
    QCOMPARE(journal(e), qMakePair(before.first + 1, before.second + 1));
    if (auto* q = dynamic_cast<GvCadItem21_Loadq*>(item))
        QCOMPARE(q->getValues(), QList<double>({100, 100, 100}));
    if (type == 26)   // clicks below 0 leave the new item's level at 0
        QCOMPARE(item->GetProperty()->GetValue(QString::fromUtf8("水位H(m)")).toDouble(), 0.0);
    QVERIFY(!item->path.isEmpty());
    const QByteArray record = item->toByteArray();

    e.undo();
    QVERIFY(e.GvItems(type).isEmpty());
    e.redo();
    QCOMPARE(e.GvItems(type), items);
    QCOMPARE(item->toByteArray(), record);

    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        e.stream_save(&s);
    }
    GvCAD2d other;
    GvByteStream s(bytes);
    other.stream_read(&s);
    const QList<GvCadItem*> read = other.GvItems(type);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->toByteArray(), record);
    QCOMPARE(read.first()->textItems.size(), item->textItems.size());
    for (int k = 0; k < item->textItems.size(); ++k) {
        QCOMPARE(read.first()->textItems[k]->isVisible(), item->textItems[k]->isVisible());
        QCOMPARE(read.first()->textItems[k]->toPlainText(), item->textItems[k]->toPlainText());
    }
}

GV_TEST_CLASS(TstBoundLoadEditor)

#include "tst_boundloadeditor.moc"
