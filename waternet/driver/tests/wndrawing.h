#pragma once
// Channel items put into a water-network document by code, as the editor
// leaves them after drawing.
#include "gvcaditem93_streamline.h"
#include "gvcaditems.h"
#include "gvmodel_streamsections.h"
#include "gvwncad.h"
#include "propertydata.h"

namespace wndraw {

// A centre line from scene points, with sections named at chainages.
inline GvCadItem93_StreamLine* addChannel(GvWNCad& doc, const QString& name, QList<QPointF> nodes,
                                          QList<double> at, QList<QString> sections)
{
    auto* line = static_cast<GvCadItem93_StreamLine*>(GvCadItems::newItem(93, QString()));
    line->GetProperty()->setPropertyValue_noSignal(QStringLiteral("名称"), name);
    line->SetNodes(&nodes, 1);
    line->sections->setdata(at, sections);
    line->savePosDataInProperty();
    line->make();
    doc.addItem(line, true);
    return line;
}

// A channel point (level 90, discharge 91, curve 92, measuring point 95)
// marking the scene point `at`.
inline GvCadItem* addPoint(GvWNCad& doc, int type, const QString& value, QPointF at)
{
    GvCadItem* item = GvCadItems::newItem(type, value);
    item->Drawing_AddNode(at.x(), at.y());
    item->Drawing_AddNode(at.x() + 2, at.y() - 2);
    item->drawComplete();
    doc.addItem(item, true);
    return item;
}

} // namespace wndraw
