#pragma once
// The user's curves of a water network (boundary hydrographs, lateral
// inflow, rating curves) as graph records, rebuilt from the curve editor's
// drawing. Times are hours.
#include "gvgraphdata.h"
#include "gvwaternetcore_export.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class GVWATERNETCORE_EXPORT GvWNCurves
{
public:
    // Curve types: what x and y hold.
    enum Type {
        LevelInTime = 1,       // hours, water level
        DischargeInTime = 2,   // hours, discharge
        InflowInTime = 3,      // hours, inflow per metre of reach
        LevelOfDischarge = 5   // discharge, water level
    };

    QList<gv::GvGraphdata> graphs;

    // First curve of that name; -1 when none.
    int indexOfName(QString name) const;
    // Indexes must be in range.
    QString nameOfIndex(int i) const { return graphs.at(i).name; }
    int type(int i) const { return graphs.at(i).type; }
    QList<QPointF>& getCurveVLine(int i) { return graphs[i].points; }
    QStringList getNames(int type) const;
    // The boundary curves: types 1, 2 and 5.
    QStringList getNames_bc() const;
    QList<int> names2Index(QList<QString> names) const;
    QList<QString> Index2names(QList<int> ids) const;
    void AddCurve(gv::GvGraphdata g) { graphs.append(std::move(g)); }
    void clear() { graphs.clear(); }

    // Rebuilds the list from the curve editor's drawing (an item tree of
    // graph items) through the reader the drawing side registers. Returns
    // 0, 1 when graphs without a name were skipped, -1 when the drawing
    // could not be read (the curves read before the damage are kept) or no
    // reader is registered.
    int fromItemsByteArray(const QByteArray& bytes);
    using ItemReader = int (*)(GvWNCurves& curves, const QByteArray& bytes);
    static void setItemReader(ItemReader reader);
};
