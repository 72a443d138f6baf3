#pragma once
// Helpers of the tests of the seepage boundaries and the load items: a
// record set up with known fields and spelled out, and its round trip as
// the only item of a scene run of the item tree.
#include "gvcaditemtree.h"
#include "gvstream.h"
#include "tst_analysisfixture.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QtTest>

namespace boundtest {

// A qint32 as the streams write it.
inline QByteArray count(int n)
{
    return QByteArray::fromHex(QByteArray::number(quint32(n), 16).rightJustified(8, '0'));
}

// Sets the fields the spelled record expects: colours red, green and
// blue, line width 2, text height 1, transparency 3, symbol size 0.75.
inline void setRecordFields(GvCadItem& item)
{
    analysistest::setRecordColours(item);
    item.lineWidth = 2;
    item.textHeight = 1.0;
    item.transparency = 3;
    item.symbolSize = 0.75;
}

// The record of an item set up by setRecordFields with the given node
// bytes: base fields, the item's sheet, then the tail.
inline QByteArray spelledRecord(GvCadItem& item, const QByteArray& nodeBytes, const QByteArray& tail)
{
    using analysistest::hex;
    return analysistest::plainRecordStart() + nodeBytes + analysistest::red() + analysistest::green()
           + analysistest::blue()
           + hex("00000002" "3ff0000000000000" "00000003" "00" "3fe8000000000000" "00000000")
           + item.GetProperty()->toByteArray() + tail;
}

// The item (owned by the caller's scene) written as the one tree of a scene
// run gives count 1, its type, the record and no children; read back into
// another scene, the same bytes and labels come out. Returns the read item.
inline GvCadItem* treeRoundTrip(GvCadItem* item, const QByteArray& record, QGraphicsScene& scene,
                                QGraphicsScene& other)
{
    scene.addItem(item);
    const QByteArray expected = count(1) + count(item->GetType()) + record + count(0);
    const QByteArray bytes = itemtest::sceneBytes(&scene);
    if (bytes != expected) {
        QTest::qCompare(bytes, expected, "bytes", "expected", __FILE__, __LINE__);
        return nullptr;
    }
    GvByteStream s(bytes);
    QString error;
    if (!GvCadItemTree::scene_streamRead(&other, &s, &error)) {
        QTest::qVerify(false, "scene_streamRead", qPrintable(error), __FILE__, __LINE__);
        return nullptr;
    }
    const QList<GvCadItem*> back = GvCadItemTree::scene_topItems(&other);
    if (back.size() != 1 || itemtest::sceneBytes(&other) != expected
        || analysistest::labelTexts(back.first()) != analysistest::labelTexts(item)) {
        QTest::qVerify(false, "read back", "differs", __FILE__, __LINE__);
        return nullptr;
    }
    return back.first();
}

} // namespace boundtest
