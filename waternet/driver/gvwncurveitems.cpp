#include "gvwncurveitems.h"

#include "gvcaditem94_graph.h"
#include "gvcaditemtree.h"
#include "gvmsg.h"
#include "gvstream.h"

#include <memory>

namespace {

constexpr int graphType = 94;   // the single-curve graph item

// The data base reads curves through the core's hook once this library is
// loaded.
const struct Registrar {
    Registrar() { GvWNCurves::setItemReader(&GvWNCurveItems::fromItemsByteArray); }
} registrar;

} // namespace

QList<GvCadItem*> GvWNCurveItems::toAbItems(const GvWNCurves& curves)
{
    // A curve made in code has no frame, and a graph of no size keeps no
    // points: such a curve gets a frame of the curve editor's cell size
    // (100 by 60), three to a row.
    QList<GvCadItem*> items;
    int unframed = 0;
    for (gv::GvGraphdata g : curves.graphs) {
        if (g.width == 0 || g.height == 0) {
            g.x = 110.0 * (unframed % 3);
            g.y = 70.0 * (unframed / 3);
            g.width = 100;
            g.height = -60;
            ++unframed;
        }
        items.append(new GvCadItem94_graph(g));
    }
    return items;
}

int GvWNCurveItems::fromItemsByteArray(GvWNCurves& curves, const QByteArray& bytes)
{
    curves.clear();
    if (bytes.isEmpty())
        return 0;
    GvByteStream s(bytes);
    QList<GvCadItem*> items;
    const bool whole = GvCadItemTree::items_streamRead(&s, items);
    int unnamed = 0;
    for (GvCadItem* item : std::as_const(items)) {
        std::unique_ptr<GvCadItem> owned(item);
        if (item->GetType() != graphType)
            continue;
        const gv::GvGraphdata g = static_cast<const GvCadItem94_graph*>(item)->getData();
        if (g.name.isEmpty()) {
            ++unnamed;
            continue;
        }
        curves.AddCurve(g);
    }
    if (unnamed > 0)
        GvMsg::msg(QStringLiteral("曲线中有%1条未命名,未使用;").arg(unnamed));
    if (!whole)
        return -1;
    return unnamed > 0 ? 1 : 0;
}
