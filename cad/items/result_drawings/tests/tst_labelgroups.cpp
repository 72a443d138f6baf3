// Text and number groups: their sheets, groups found by name through the
// editor, the number format over texts kept as given, texts dragged one
// by one, and the picking path over the labels.
#include "gvcad2d.h"
#include "gvcaditem34_textgroup.h"
#include "gvcaditem35_numgroup.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"
#include "tst_resultfixture.h"

#include <QGraphicsTextItem>
#include <QtTest>

using namespace itemtest;
using namespace resulttest;

class TstLabelGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void groupsByName();
    void numbers_data();
    void numbers();
    void modelPoints();
    void dragOneText();
    void pickedByTheLabels();
};

void TstLabelGroups::initTestCase()
{
    options::create();
}

void TstLabelGroups::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    const QStringList text{u("显示"), u("层名"), u("文字颜色"), u("字高"), u("名称")};
    QTest::newRow("34 text group") << 34 << u("文字组") << text;
    QTest::newRow("35 number group") << 35 << u("数字组") << (QStringList(text) << u("数值精度"));
}

void TstLabelGroups::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    auto group = made(type, u("分区"));
    QCOMPARE(group->GetType(), type);
    QCOMPARE(group->GetTypeName(), caption);
    QCOMPARE(group->minNodes, 1);
    QCOMPARE(group->maxNodes, 1000000);
    QVERIFY(!group->textFollowsColor);
    QCOMPARE(sheetNames(group->GetProperty()), names);
    QCOMPARE(static_cast<GvCadItem34_TextGroup*>(group.get())->getName(), u("分区"));
    if (type == 35)
        QCOMPARE(group->GetProperty()->GetValue(u("数值精度")).toInt(), 3);
}

// Texts go to the group of their name and class; a new name makes a group.
void TstLabelGroups::groupsByName()
{
    GvCAD2d e;
    e.AddtoNumGroup("h", QPointF(1, 2), "1.5");
    e.AddtoNumGroup("h", QPointF(3, 4), "2.5");
    e.AddtoNumGroup("q", QPointF(5, 6), "7");
    e.AddtoTextGroup("h", QPointF(7, 8), u("粘土"));
    QCOMPARE(e.GvItems(35).size(), 2);
    QCOMPARE(e.GvItems(34).size(), 1);
    GvCadItem34_TextGroup* h = nullptr;
    for (GvCadItem* item : e.GvItems(35)) {
        auto* group = static_cast<GvCadItem34_TextGroup*>(item);
        if (group->getName() == "h")
            h = group;
    }
    QVERIFY(h);
    QCOMPARE(h->getTexts(), (QStringList{"1.5", "2.5"}));
    QCOMPARE(*h->GetNodes(), (QList<QPointF>{QPointF(1, 2), QPointF(3, 4)}));
    QCOMPARE(shownLabels(*h), (QStringList{"1.5", "2.5"}));

    // A text group made from model points turns them.
    QList<QPointF> points{QPointF(1, 2)};
    QList<QString> texts{u("砂")};
    e.AddTextGroup(u("区"), points, texts);
    QCOMPARE(e.GvItems(34).size(), 2);
}

void TstLabelGroups::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3 digits") << "12.34567" << 3 << "12.3";
    QTest::newRow("5 digits") << "12.34567" << 5 << "12.346";
    QTest::newRow("no number shows 0") << "abc" << 3 << "0";
    QTest::newRow("small: exponent") << "-0.0000123456" << 2 << "-1.2e-05";
}

// The number shows in the general format; the text stays as given, and a
// text just added shows as given until the group is rebuilt.
void TstLabelGroups::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, precision);
    QFETCH(QString, shown);
    GvCadItem35_NumGroup group(QStringLiteral("n"));
    group.addText(QPointF(0, 0), text);
    QCOMPARE(shownLabels(group), QStringList{text});
    group.GetProperty()->setPropertyValue(u("数值精度"), precision);
    QCOMPARE(shownLabels(group), QStringList{shown});
    QCOMPARE(group.getTexts(), QStringList{text});

    // A text group shows the text itself.
    GvCadItem34_TextGroup plain(QStringLiteral("t"));
    plain.set({QPointF(0, 0)}, {text});
    QCOMPARE(shownLabels(plain), QStringList{text});
}

void TstLabelGroups::modelPoints()
{
    GvCadItem34_TextGroup group(QStringLiteral("t"));
    group.set_1({QPointF(1, 2), QPointF(3, -4)}, {"a", "b"});
    QCOMPARE(*group.GetNodes(), (QList<QPointF>{QPointF(1, -2), QPointF(3, 4)}));
    QCOMPARE(shownLabels(group), (QStringList{"a", "b"}));
}

void TstLabelGroups::dragOneText()
{
    GvCadItem34_TextGroup group(QStringLiteral("t"));
    group.setTextHeight(1.0);
    group.set({QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)}, {"a", "b", "c"});
    const QList<QPointF> before = *group.GetNodes();

    // The preview: the move and the underline of the text at its new place.
    group.draging(1, QPointF(12, -5));
    QVERIFY(group.previewing);
    const QList<QLineF> preview = segments(group.previewPath);
    QCOMPARE(preview.size(), 2);
    QVERIFY(nearPt(preview[0].p1(), QPointF(10, 0)) && nearPt(preview[0].p2(), QPointF(12, -5)));
    QVERIFY(near(preview[1].p1().y(), preview[1].p2().y()));
    QVERIFY(preview[1].p1().y() < -5 + 1e-9 && preview[1].p1().y() > -6);   // just under the text
    QVERIFY(near(preview[1].p1().x(), 12, 0.01));

    group.dragComplete(-1, QPointF(12, -5));
    QVERIFY(!group.previewing);
    QCOMPARE(*group.GetNodes(), before);

    group.dragComplete(1, QPointF(12, -5));
    QCOMPARE(*group.GetNodes(), (QList<QPointF>{QPointF(0, 0), QPointF(12, -5), QPointF(20, 0)}));
    // Each text begins at its point: only the second one moved.
    const auto left = [&](int i) {
        QGraphicsTextItem* t = group.textItems[i];
        return t->mapToScene(t->boundingRect()).boundingRect().topLeft();
    };
    QVERIFY(near(left(1).x(), 12, 0.01) && near(left(0).x(), 0, 0.01) && near(left(2).x(), 20, 0.01));
    QVERIFY(near(left(1).y() - left(0).y(), -5, 1e-6));
}

// The labels' boxes are what is picked; nothing is drawn of them.
void TstLabelGroups::pickedByTheLabels()
{
    auto group = textSample();
    QVERIFY(group->path.isEmpty());
    const QPainterPath picked = group->QGraphicsPathItem::path();
    for (QGraphicsTextItem* label : group->textItems)
        QVERIFY(picked.contains(labelCentre(label)));
    QVERIFY(!picked.contains(QPointF(100, 100)));
}

GV_TEST_CLASS(TstLabelGroups)
#include "tst_labelgroups.moc"
