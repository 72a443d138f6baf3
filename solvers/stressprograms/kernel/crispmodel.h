#pragma once
// The contents of the stress programs' two data files: the geometry file
// (nodes and elements) and the analysis file (materials, construction list,
// material-shift matrix and one block per analysis step). Numbers are kept
// one-based as the files give them.
#include "gvcrispprograms_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace crisp {

// Element codes of the files.
enum EleCode { Tri = 2, TriConsolidation = 3, Quad = 4, QuadConsolidation = 5, Beam = 12, Slip = 13 };
// Material models the cards begin with.
enum Model { Elastic = 1, BeamOrContact = 8, DuncanEu = 9, DuncanEb = 10 };
// Degrees of freedom of the fixity lines.
enum Dof { DofX = 1, DofY = 2, DofPore = 3, DofRotation = 5 };

struct Node
{
    double x = 0, y = 0;
};

struct Element
{
    int code = 0;
    int material = 0;      // one-based
    int nodes[4] = {};     // one-based; a triangle repeats its first node
    int nodeCount = 0;     // node numbers on the line: 4, or 2 for a beam
    int step = 0;          // the step that builds it (0: the first)
    int removedIn = -1;    // the step that removes it (-1: never)
    // True when the element stands in step `s`.
    bool standsIn(int s) const { return step <= s && (removedIn < 0 || removedIn > s); }
    bool isPlane() const { return code >= Tri && code <= QuadConsolidation; }
    bool isTriangle() const { return code == Tri || code == TriConsolidation; }
};

struct Material
{
    int model = 0;
    QVector<double> values;   // the card's values after the model number
};

// A nodal force of an element load: local node 1-8 (quadrilateral: corners,
// then mid-sides 1-2, 2-3, 3-4, 4-1), 1-6 (triangle: corners, then mid-sides
// 1-2, 2-3, 3-1) or 1-3 (beam: ends, middle).
struct EleLoad
{
    int element = 0;
    int local = 0;
    double fx = 0, fy = 0;
};

// A fixity along an element edge (the two corners and the mid-side node
// between them), or a drainage line (dof 3).
struct EdgeFix
{
    int element = 0, node1 = 0, node2 = 0, dof = 0, flag = 0;
    double values[3] = {};
};

struct NodeFix
{
    int node = 0, dof = 0, flag = 0;
    double value = 0;
};

struct Step
{
    int number = 0;
    int firstIncrement = 0, lastIncrement = 0;
    double time = 0;           // seconds
    QList<int> added;          // element numbers built in the step
    QList<int> removed;        // element numbers removed in the step
    QList<EleLoad> loads;
    QList<double> fractions;   // one per increment
    QStringList outputFlags;   // one per increment
    QList<EdgeFix> edges;
    QList<NodeFix> nodeFixes;
    int increments() const { return lastIncrement - firstIncrement + 1; }
};

struct Data
{
    QList<Node> nodes;
    QList<Element> elements;
    QList<Material> materials;
    QList<int> constructionList;
    QList<QVector<int>> shift;   // row = step, entry = material number standing in (0: itself)
    QList<Step> steps;
    double pa = 100, gammaW = 10;   // atmospheric pressure, unit weight of water (head of the analysis file)

    // The material number element `e` (zero-based) uses in step `s`.
    int materialAt(int e, int s) const;
};

class GVCRISPPROGRAMS_EXPORT Reader
{
public:
    // Each reads its file completely and checks every count, number and
    // reference; false with `error` naming the file, the line and what is
    // missing or wrong. The analysis file needs the geometry read first.
    static bool readGeometry(const QString& path, Data& data, QString& error);
    static bool readAnalysis(const QString& path, Data& data, QString& error);
    // Empty when the analysis can compute everything the files ask for;
    // otherwise the first thing it cannot compute.
    static QString unsupported(const Data& data);
};

} // namespace crisp
