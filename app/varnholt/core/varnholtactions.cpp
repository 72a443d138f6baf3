/*
 * Creates the menu groups and dock pages anew on each call and keeps no reference to them. Groups
 * come without a parent, while pages receive theirs here.
 */
#include "varnholtactions.h"

#include "dockwidgetmesh2d.h"
#include "dockwidgetseeph.h"
#include "dockwidgetseephh.h"
#include "gvactiongroup.h"
#include "gvcommonaction.h"

QList<GvActionGroup*> VarnholtActions::groups()
{
    using A = GvCommonAction;
    // Number 11 is left out, so a group's number is not its list position: help is 13 but sits
    // twelfth.
    return {A::Actions_file(1),   A::Actions_cadDraw(2), A::Actions_cadModify(3), A::Actions_cadView(4),
            A::Actions_snap(5),   A::Actions_textHeight(6), A::Actions_Model(7), A::stable_seep(8),
            A::stable_load(9),    A::stable(10),         A::Actions_Tools(12),    A::Actions_help(13)};
}

QList<GvDockWidget*> VarnholtActions::dockPages(QWidget* parent)
{
    return {new DockWidgetMesh2d(QStringLiteral("网格划分"), parent),
            new DockWidgetSeepH(QStringLiteral("稳定渗流边界条件"), parent),
            new DockWidgetSeepHH(QStringLiteral("稳定渗流边界条件(多工况)"), parent)};
}
