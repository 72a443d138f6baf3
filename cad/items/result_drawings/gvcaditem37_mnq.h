#pragma once
// An internal-force diagram (bending moment, normal or shear force) over a
// set of beams: over each beam the trapezoid of the values at its two ends,
// and value labels at the beam joints where they tell most: at local
// extremes, at jumps and where three or more members meet.
#include "gvcad2d_export.h"
#include "gvcaditem36_sectionvalues.h"

#include <QLineF>
#include <QList>
#include <QPointF>

class GVCAD2D_EXPORT GvCadItem37_MNQ : public GvCadItem36_SectionValues
{
    Q_OBJECT
public:
    explicit GvCadItem37_MNQ(QGraphicsView* view = nullptr);

    // Appends a beam (scene coordinates) with the values at its ends; a
    // beam whose two values are 0 is not added.
    void addBeam(QLineF beam, double start, double end);
    // The same with the first two points and values of the lists.
    void addBeam(QList<QPointF> points, QList<double> values);
    // The same, the beam put before all others.
    void addBeam1(QList<QPointF> points, QList<double> values);
    void addBeams(QList<QLineF> beams, QList<double> starts, QList<double> ends);
    int beamCount() const;

    void make() override;
    // Plain polyline input: no value entries.
    bool Drawing_AddNode(double x, double y) override;

private:
    // The labels at the joints.
    void make_text();
};
