#pragma once
// The drawn block of the stability tests: a 4 × 5 m weight block of
// γ = 25 kN/m³ on the base (0,0)-(4,0), width 1 (W = 500 kN), pushed by a
// horizontal point load of 125 kN at y = 5/3 on its left face; with an
// optional seismic distribution line, an uplift of 20 kPa, a backfill and
// water against its right face. Items are given in model points (y up).
#include "gvcad2dapp.h"
#include "gvcaditem60_valuesegments.h"
#include "gvcaditem80_ailine.h"
#include "gvcaditems.h"
#include "propertydata.h"

#include <QList>
#include <QPair>
#include <QPointF>
#include <QVariant>

namespace stabletest {

inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// An item of the type through model points, its sheet edited by name,
// added to the document.
inline GvCadItem* addItem(GvCAD2dApp& doc, int type, const QList<QPointF>& model,
                          const QList<QPair<const char*, QVariant>>& edits = {})
{
    GvCadItem* item = GvCadItems::newItem(type, QString());
    item->SetNodes(&model, -1);
    for (const auto& e : edits)
        item->GetProperty()->setPropertyValue_noSignal(u(e.first), e.second);
    item->make();
    doc.addItem(item, true);
    return item;
}

// A seismic distribution line through model points with ai 1, 1, 2, 4.
inline GvCadItem* addAiLine(GvCAD2dApp& doc, const QList<QPointF>& model)
{
    auto* item = static_cast<GvCadItem80_aiLine*>(GvCadItems::newItem(80, QString()));
    QList<double> ai;
    for (int i = 0; i < model.size(); ++i)
        ai << GvCadItem80_aiLine::defaultValue(i + 1);
    item->set(model, ai, -1);
    doc.addItem(item, true);
    return item;
}

struct Block {
    GvCAD2dApp doc;
    GvCadItem* base = nullptr;
    GvCadItem* push = nullptr;
    explicit Block(bool leftToRight = true)
    {
        const QList<QPointF> ends{QPointF(0, 0), QPointF(4, 0)};
        base = addItem(doc, 48, leftToRight ? ends : QList<QPointF>{ends[1], ends[0]});
        addItem(doc, 70, {QPointF(0, 0), QPointF(4, 0), QPointF(4, 5), QPointF(0, 5)},
                {{"容重(KN/m3)", 25.0}, {"宽度(m)", 1.0}, {"名称", u("闸室")}});
        push = addItem(doc, 29, {QPointF(0, 5.0 / 3)}, {{"Fx(KN)", 125.0}, {"Fy(KN)", 0.0}, {"名称", u("推力")}});
    }
    // A seismic distribution line from 0 to 20 m with ai 1, 1, 2, 4.
    void addAiLine() { stabletest::addAiLine(doc, {QPointF(-3, 0), QPointF(-3, 5), QPointF(-3, 10), QPointF(-3, 20)}); }
    // Earth pressure (Coulomb) of a backfill against the right face, drawn
    // upward so that the fill lies right of it, its sheet edited by name.
    GvCadItem* addBackfill(const QList<QPair<const char*, QVariant>>& edits)
    {
        return addItem(doc, 64, {QPointF(4, 0), QPointF(4, 5)}, edits);
    }
    // Water against the right face, named "水", drawn upward so that it
    // presses to the left, its sheet edited by name ("水位H(m)" 3: 45 kN).
    GvCadItem* addWater(const QList<QPair<const char*, QVariant>>& edits)
    {
        QList<QPair<const char*, QVariant>> all{{"名称", u("水")}, {"水位H(m)", 3.0}};
        return addItem(doc, 26, {QPointF(4, 0), QPointF(4, 5)}, all + edits);
    }
    // Uplift of 20 kPa along the base.
    void addUplift()
    {
        auto* item = static_cast<GvCadItem60_valueSegments*>(GvCadItems::newItem(61, QString()));
        item->addSeg(QLineF(0, 0, 4, 0), 20, 20, -1);
        item->make();
        doc.addItem(item, true);
    }
};

} // namespace stabletest
