#include "gvcaditem37_mnq.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"

#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(37, new GvCadItem37_MNQ(nullptr));

namespace {

constexpr double jointTolerance = 0.0001;   // beam ends closer than this meet
constexpr double jumpRatio = 0.05;          // a relative step above this is a jump
constexpr double jumpShare = 0.4;           // more jumps than this share: a stepped diagram
constexpr double smallestLabel = 0.001;     // at joints of three or more members

struct BeamEnd {
    int beam;
    int end;   // 0 its start, 1 its end
    double value;
};

struct Joint {
    QPointF at;
    QList<BeamEnd> ends;
};

// |a - b| relative to the larger magnitude; 0 between two zeros.
double relativeStep(double a, double b)
{
    const double m = std::max(std::abs(a), std::abs(b));
    return m > 0 ? std::abs(a - b) / m : 0.0;
}

} // namespace

GvCadItem37_MNQ::GvCadItem37_MNQ(QGraphicsView* view) : GvCadItem36_SectionValues(view)
{
    itemType = 37;
    setItemName(QString::fromUtf8("内力图"));
    minNodes = 2;
    maxNodes = 9999;
    edges.clear();
    nodes.clear();
    values.clear();
}

void GvCadItem37_MNQ::addBeam(QLineF beam, double start, double end)
{
    if (start == 0 && end == 0)
        return;
    nodes << beam.p1() << beam.p2();
    values << start << end;
}

void GvCadItem37_MNQ::addBeam(QList<QPointF> points, QList<double> ends)
{
    if (points.size() >= 2 && ends.size() >= 2)
        addBeam(QLineF(points[0], points[1]), ends[0], ends[1]);
}

void GvCadItem37_MNQ::addBeam1(QList<QPointF> points, QList<double> ends)
{
    if (points.size() < 2 || ends.size() < 2 || (ends[0] == 0 && ends[1] == 0))
        return;
    nodes = QList<QPointF>{points[0], points[1]} + nodes;
    values = QList<double>{ends[0], ends[1]} + values;
}

void GvCadItem37_MNQ::addBeams(QList<QLineF> beams, QList<double> starts, QList<double> ends)
{
    for (int i = 0; i < beams.size() && i < starts.size() && i < ends.size(); ++i)
        addBeam(beams[i], starts[i], ends[i]);
}

int GvCadItem37_MNQ::beamCount() const
{
    return int(std::min(nodes.size(), values.size()) / 2);
}

bool GvCadItem37_MNQ::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

void GvCadItem37_MNQ::make()
{
    // 1.-3. The ratio; nothing to draw without a value.
    const double ratio = diagramRatio();
    if (ratio == 0)
        return;
    // 4.-5. Every beam's trapezoid in one path.
    path = QPainterPath();
    for (int k = 0; k < beamCount(); ++k)
        path.addPath(path_valueDiagram(nodes.mid(2 * k, 2), values.mid(2 * k, 2), ratio));
    setPath(path);
    make_text();
}

void GvCadItem37_MNQ::make_text()
{
    // 1. No labels yet.
    clearTextItems();

    // 2. The joints, in the order the beam ends find them.
    QList<Joint> joints;
    for (int k = 0; k < beamCount(); ++k) {
        for (int e = 0; e < 2; ++e) {
            const QPointF p = nodes[2 * k + e];
            const auto it = std::find_if(joints.begin(), joints.end(), [p](const Joint& j) {
                return QLineF(j.at, p).length() < jointTolerance;
            });
            const BeamEnd end{k, e, values[2 * k + e]};
            if (it != joints.end())
                it->ends << end;
            else
                joints << Joint{p, {end}};
        }
    }

    // 3.-4. A stepped diagram: jumps at more than jumpShare of the joints
    // of two members.
    int twoMembers = 0, jumps = 0;
    for (const Joint& j : std::as_const(joints)) {
        if (j.ends.size() != 2)
            continue;
        ++twoMembers;
        if (relativeStep(j.ends[0].value, j.ends[1].value) > jumpRatio)
            ++jumps;
    }
    const bool stepped = twoMembers > 0 && double(jumps) / twoMembers > jumpShare;

    // 5.-6. Each label stands across its own beam, as long as the beam, and
    // ends at the far side; a beam end is labelled once.
    QList<QPair<int, int>> labelled;
    const auto label = [&](const BeamEnd& b, QPointF at) {
        if (labelled.contains(qMakePair(b.beam, b.end)))
            return;
        labelled << qMakePair(b.beam, b.end);
        const QPointF d = nodes[2 * b.beam + 1 - b.end] - at;
        addTextItems(1);
        placeTextAlongLine(textItems.last(), at, at + QPointF(d.y(), -d.x()),
                           QString::number(b.value, 'g', 3), textHeight / 4, 0, 2);
    };
    const auto farValue = [&](const BeamEnd& b) { return values[2 * b.beam + 1 - b.end]; };
    for (const Joint& j : std::as_const(joints)) {
        if (j.ends.size() >= 3) {
            for (const BeamEnd& b : j.ends) {
                if (std::abs(b.value) >= smallestLabel)
                    label(b, j.at);
            }
        } else if (j.ends.size() == 2) {
            const BeamEnd& A = j.ends[0];
            const BeamEnd& B = j.ends[1];
            const double a = A.value, b = B.value;
            const double wa = farValue(A), wb = farValue(B);
            const double step = relativeStep(a, b);
            const bool minimum = step < jumpRatio && wa > a && a <= wb;
            const bool maximum = wa <= a && a > wb;
            if (minimum || maximum)
                label(A, j.at);
            if (step > jumpRatio) {
                // Where most joints jump, one value per joint is enough.
                if (!stepped)
                    label(A, j.at);
                label(B, j.at);
            }
        }
    }
}
