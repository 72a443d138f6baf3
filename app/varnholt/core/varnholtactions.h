#pragma once
// The menus and tool bars of the stability program, and its dock pages:
// mesh, and the seepage boundaries of one and of several head conditions.
#include "gvvarnholt_export.h"

#include <QList>

class GvActionGroup;
class GvDockWidget;
class QWidget;

class GVVARNHOLT_EXPORT VarnholtActions
{
public:
    // The twelve groups in menu order, each with its number: file 1, draw
    // 2, modify 3, view 4, snap 5, text height 6, model 7, seepage 8,
    // structure loads 9, stability 10, tools 12, help 13. The caller owns
    // them.
    static QList<GvActionGroup*> groups();
    // "网格划分", "稳定渗流边界条件", "稳定渗流边界条件(多工况)", for the
    // left dock area of `parent`.
    static QList<GvDockWidget*> dockPages(QWidget* parent);
};
