#pragma once
// What the document asks of the library that builds result items: the
// internal-force drawing across a section, the phreatic lines of a seepage
// state and the seepage pressure on a structure's faces. The program
// installs the maker (GvCAD2dApp::setItemMaker); without one these
// commands say so and do nothing.
#include "gvcad2d_export.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

class GvCAD2dApp;
class GvCadItem;

class GVCAD2D_EXPORT GvDocItemMaker
{
public:
    virtual ~GvDocItemMaker() = default;
    // Draws the internal forces across the section between the two lines.
    virtual void drawMNQ2d(GvCAD2dApp* document, int a, QString text, QList<QPointF> line1,
                           QList<QPointF> line2, int b) = 0;
    // The phreatic lines of seepage state `state`, not yet in the drawing;
    // the caller owns them.
    virtual QList<GvCadItem*> makeSeepline(GvCAD2dApp* document, int state) = 0;
    // The seepage pressure along the faces of the outline (model
    // coordinates) in seepage state `state`; no segment where none acts.
    virtual void makeSeepPressOnStructureFace(GvCAD2dApp* document, int state, QList<QPointF> outline,
                                              QList<QLineF>& segments, QList<double>& startValues,
                                              QList<double>& endValues) = 0;
};
