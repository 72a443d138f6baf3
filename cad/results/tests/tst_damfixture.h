#pragma once
// A dam section solved for seepage in a document, and pictures of a
// document's drawing, for the tests that go from a section to a figure.
#include "gvcaditems.h"
#include "gvtestpictures.h"
#include "propertydata.h"
#include "tst_makerfixture.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace makertest {

constexpr double reservoir = 8;   // m above the base of the dam

inline GvCadItem* addBoundary(GvCAD2dApp& doc, int type, const QList<QPointF>& model)
{
    GvCadItem* item = GvCadItems::newItem(type, QStringLiteral("工况1"));
    item->SetNodes(&model, -1);
    doc.addItem(item, true);
    return item;
}

// A zone item through the outline (mesh coordinates), material and stage
// as given, added to the drawing.
inline GvCadItem* addZone(GvCAD2dApp& doc, const QList<QPointF>& outline, const QString& material, int stage)
{
    GvCadItem* item = GvCadItems::newItem(10, QString());
    item->SetNodes(&outline, -1);
    if (!material.isEmpty())
        item->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), material);
    item->GetProperty()->updatePropertyValue(QStringLiteral("加载步"), stage);
    doc.addItem(item, true);
    return item;
}

// The dam of damMesh (40 m base, 10 m high, slopes 1 : 1.5) meshed in the
// document with the reservoir at 8 m and a seepage face on the whole
// downstream slope, solved for steady seepage.
inline bool solvedDam(GvCAD2dApp& doc)
{
    sandMaterial(doc);
    damMesh(*doc.getMesh(), 40, 10);
    doc.getMesh()->saveMatNames(doc.getMaterials()->getMatNames());
    GvCadItem* up = addBoundary(doc, 18, {QPointF(0, 0), QPointF(1.5 * reservoir, reservoir)});
    up->GetProperty()->setPropertyValue(QStringLiteral("水位H(m)"), reservoir);
    addBoundary(doc, 20, {QPointF(40, 0), QPointF(25, 10)});
    return doc.seepSolve(false, false) >= 0 && doc.getSeepStates()->count() >= 1;
}

// The drawing rendered at 40 pixels a metre, white ground; false when nothing
// was drawn.
inline bool savePicture(GvCAD2dApp& doc, const QString& name)
{
    const QRectF region = doc.getScene()->itemsBoundingRect().adjusted(-2, -2, 2, 2);
    QImage image((region.size() * 40).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        doc.getScene()->render(&p, QRectF(image.rect()), region);
    }
    return !gvtest::drawnExtent(image, Qt::white).isEmpty() && image.save(gvtest::picturePath(name));
}

} // namespace makertest
