#pragma once
// The results of one step of one analysis on the mesh: one value per node
// for every node variable, values at a fixed number of points of every
// element for every element variable, and which node and element carries a
// value of which variable.
//
// A state covers nodes 0 .. getNumofNode() - 1 and elements
// 0 .. getNumofEle() - 1 of its mesh, the part present at its load id. Node
// variable iv is the iv-th name of the owning set's node list; element
// variable iv the iv-th name of the table the element follows. Point p of
// element e is, for every producer, the value at the element's node p; the
// points behind the nodes are free slots.
//
// Node, element and point indexes passed in are the caller's to keep in
// range. A variable index beyond the state's variables reads as a variable
// the node or element lacks.
#include "gvfemdata_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QDataStream;
class femdb;
class femStates;

class GVFEMDATA_EXPORT femState
{
public:
    // An empty state over the mesh and the owning set's name lists (none
    // owned; they outlive the state).
    femState(femdb* db, QStringList* nodeVNames, QList<QStringList>* eleTableHeads);

    // ---- filling ----
    // Sizes and zeroes the state for a step of load id `loadId`, with at
    // least `numofPoint` points per element.
    void create(QString name, int loadId, int numofPoint);
    // Empties values, have-lists, notes and node loads; name, load id and
    // points per element stay.
    void clear();
    void set1NodeValue(int iv, int node, double value);
    // Node n of 0 .. getNumofNode() - 1 takes values[n].
    void setNodesValue(int iv, const double* values);
    // Points 0 .. n - 1 of the element; n < 0 means its node count, and n is
    // cut to the points per element.
    void set1EleValue(int iv, int ele, const double* values, int n);
    void setEleTableIndex(int ele, int table);
    void addNoteText(QString line);
    // Load of the step on each node of its stage and in total (kN).
    void setNodeLoads(const QList<double>& fx, const QList<double>& fy);
    void setTotalLoad(double fx, double fy);

    // ---- simple queries ----
    QString getName() const { return name; }
    QString getStateName() const { return name; }
    int getLoadId() const { return loadId; }
    int getNumofNode() const { return numofNode; }
    int getNumofEle() const { return numofEle; }
    int getNumofPointofEle() const { return numofPointofEle; }
    int getNumofNodeVar() const { return numofNodeVar; }
    int getNumofEleVar() const { return numofEleVar; }
    int getEleTableIndex(int ele) const { return eleTableIndex.at(ele); }
    int getEleNumofPoint(int ele) const { return eleNumofPoint.at(ele); }
    QStringList* getNotesText() { return &notes; }
    const QList<double>& getNodeFx() const { return nodeFx; }
    const QList<double>& getNodeFy() const { return nodeFy; }
    double getTotalFx() const { return totalFx; }
    double getTotalFy() const { return totalFy; }
    femdb* getDb() const { return db; }

    // ---- have-queries ----
    bool nodehaveNodeIv(int iv, int node) const;
    // Set at every node of the element (true for an element without nodes).
    bool elehaveNodeIv(int iv, int ele) const;
    bool elehaveEleIv(int iv, int ele) const;

    // ---- values ----
    // Node first, variable second; 0 for a negative node.
    double get1NodeValue(int node, int iv) const;
    void getNodeValues(const QList<int>& nodes, int iv, QVector<double>& out) const;
    // The values at the element's nodes in node order (a three-node element
    // repeats the first as a fourth); false at the first node that lacks the
    // variable, the earlier entries already written.
    bool get1NodeValueInEle(int ele, int iv, double* out) const;
    // Points 0 .. node count - 1 (a three-node element repeats the first as
    // a fourth); false when the element lacks the variable.
    bool get1EleValue(int ele, int iv, double* out) const;
    double get1EleValueByIeIpIv(int ie, int ip, int iv) const;
    void get1EleValuesByIeIpIv(int ie, int ip, const QList<int>& ivs, double* out) const;
    // Bilinear value at the element centre from the first four nodes' values.
    double get1NodeValueAtEleCen(int ele, int iv) const;
    double get1EleValueAtEleCen(int ele, int iv) const;

    // ---- values at a point (x, y) of the mesh ----
    // The element holding the point is found by the mesh's search; values
    // come from the bilinear form over its first four nodes or points.
    // status 0 and the value, or -1 and 0 (no element of the state holds
    // the point, or a node of it lacks the variable).
    double getPointValue_nodev(const double* xy, int iv, int& status) const;
    // status 0 and the value (0 when the element lacks the variable), or -1
    // and 0 when no element of the state holds the point.
    double getPointValue_elev(const double* xy, int iv, int& status) const;
    // Entry k for the k-th element variable; 0 for a variable the element
    // lacks. 0, or -1 when no element holds the point (out all 0).
    int getPointValues_elev(const double* xy, const QList<int>& ivs, double* out) const;
    // Elements of material `matid` only: the listed node variables, then the
    // listed element variables. 0, or -1 when no element holds the point.
    int getPointValues_elev(int matid, const double* xy, const QList<int>& nodeIvs,
                            const QList<int>& eleIvs, double* out) const;
    // Runs of consecutive node and element variables, elements of material
    // `matid` only.
    void getPointValues_elev(int matid, const double* xy, int nodeIvFrom, int nodeIvCount,
                             int eleIvFrom, int eleIvCount, double* out) const;
    // The same over the elements of every material; 0, or -1.
    int getPointValues_elev(const double* xy, int nodeIvFrom, int nodeIvCount, int eleIvFrom,
                            int eleIvCount, double* out) const;

    // ---- extremes: min 1e30 and max -1e30 when nothing qualifies ----
    void getMinMax_nodev(int iv, double& min, double& max) const;
    // Nodes whose flag is true (a node behind the list does not count).
    void getMinMax_nodev(int iv, double& min, double& max, const QList<bool>& nodeFlags) const;
    // Nodes of the flagged plane elements, once per element.
    void getMinMax_nodev1(int iv, double& min, double& max, const QList<bool>& eleFlags) const;
    // Points 0 .. node count - 1 of the elements of table `table`.
    void getMinMax_elev(int iv, double& min, double& max, int table) const;
    void getMinMax_elev(int iv, double& min, double& max, const QList<bool>& eleFlags, int table) const;
    void getMinMax_elev_byMat(int iv, double& min, double& max, const QList<bool>& matFlags,
                              int table) const;

    // ---- smoothing ----
    // Element variables of table `table` averaged at the nodes, per material
    // (byMat) or across materials; contact elements, beams and hinges take
    // no part.
    void smoothAll(int table, bool byMat);
    // Beam forces of table 1 averaged where exactly two beam elements meet.
    void smoothMNQ(int iv, int mat);

    // ---- time in the name, after "Time=" ----
    double getTime() const;
    QString getTime_unit() const;

    // ---- stream ----
    void stream_save(QDataStream* s) const;
    // All or nothing: false, the state unchanged and the stream's status set,
    // for a cut or damaged record, counts that do not agree with each other,
    // counts beyond the mesh (no mesh counts as an empty one), and elements
    // whose nodes or node count the record cannot hold.
    bool stream_read(QDataStream* s);

    void print_node(int iv) const;

private:
    friend class femStates;

    int IeIp(int ie, int ip) const { return ie * numofPointofEle + ip; }
    bool nodeIvValid(int iv) const { return iv >= 0 && iv < nodeValues.size(); }
    bool eleIvValid(int iv) const { return iv >= 0 && iv < eleValues.size(); }
    // The element's first four values of a node or element variable, for
    // the bilinear form; false when the element lacks it.
    bool fourNodeValues(int ele, int iv, double* v) const;
    bool fourEleValues(int ele, int iv, double* v) const;
    // Element holding the point among the state's elements (any material
    // when matid < 0 and `anyMaterial`), with its local coordinates; -1.
    int findEle(bool anyMaterial, int matid, const double* xy, double* rs) const;
    void fillPointValues(int ele, const double* rs, const QList<int>& nodeIvs,
                         const QList<int>& eleIvs, double* out) const;
    void smooth(int table, int ivFrom, int ivTo, bool byMat);
    void smooth1v1mat(int table, int iv, int mat);
    bool smoothTakes(int ele, int table, int iv, int mat) const;
    QString timeText() const;
    QString checkRecord() const;
    static void setVectorSize(QVector<double>& v, int n);
    static void setVectorSize_int(QVector<int>& v, int n);

    int numofNode = 0;
    int numofEle = 0;
    QList<double> nodeFx;
    QList<double> nodeFy;
    double totalFx = 0;
    double totalFy = 0;
    femdb* db = nullptr;
    QList<QStringList>* eleTableHeads = nullptr;
    QStringList* nodeVNames = nullptr;
    int loadId = 0;
    QString name;
    QStringList notes;
    int numofNodeVar = 0;
    int numofEleVar = 0;
    int numofPointofEle = 0;
    QList<QVector<double>> nodeValues;
    QList<QVector<double>> eleValues;
    QList<QVector<int>> nodeHaveIv;
    QList<QVector<int>> eleHaveIv;
    QVector<int> eleTableIndex;
    QVector<int> eleNumofPoint;
};
