#pragma once
// The finite-element mesh that every analysis of a model shares: node
// coordinates, elements with type code, material and load id (stage), the
// outer faces, the node and element counts per stage, a thickness per node,
// the material names the mesh was made with, ten extra byte slots, the
// bounding box, and the mesher geometry and zone description the mesh was
// made from.
//
// After sortbyloadid the part present at stage L is a prefix: nodes
// 0 .. countOfNodeAtloadid(L) - 1 and elements 0 .. countOfEleAtloadid(L) - 1.
// Element nodes run anticlockwise (y up); indexes are zero-based. A
// three-node element is handed out as a four-node one whose fourth node
// repeats the first (getNEP, getEleCoor, getEleThick): callers' arrays hold
// at least four nodes.
//
// Element, node and face indexes passed in are the caller's to keep in range.
#include "gvequationpattern.h"
#include "gvfemdata_export.h"
#include "gvmeshzones.h"
#include "nggeofiledata.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <memory>

class GvContactPair;
class dssStruct;
class QDataStream;
class FemAnnIndex;
class FemEleGrid;

// An outer edge of a plane element.
struct Element2dEdge {
    int ie = 0;   // element
    int ib = 0;   // face within the element
    int n1 = 0;   // node of the face's first node
    int n2 = 0;   // node of its second node
};

class GVFEMDATA_EXPORT femdb
{
public:
    // Most node slots of an element (the stream refuses more), and the room
    // a caller's array needs for one element's nodes (a three-node element
    // repeats its first) and for their coordinates (up to three per node).
    static constexpr int maxNodeSlots = 20;
    static constexpr int eleNodeRoom = maxNodeSlots + 1;
    static constexpr int eleCoorRoom = 3 * eleNodeRoom;
    // Load ids (stages) run from 0 to this; larger ones are refused where
    // they enter (stream, AddEle, the mesher and typed values).
    static constexpr int maxLoadid = 9999;

    femdb(int nDim, int maxNodeOfEle, int maxNodeOfFace);
    femdb(const femdb& other);
    femdb& operator=(const femdb& other);
    ~femdb();

    // A new mesh (the caller's) with everything the stream carries; its
    // zone description and mesher geometry stay empty.
    femdb* clone() const;
    // Replaces the target's content by this mesh's, zone description and
    // mesher geometry included.
    void cloneTo(femdb* target) const;
    // Empties nodes, elements, faces, stages, thickness and material names;
    // keeps the three sizes, extra data, time stamp, zones and geometry.
    void clear();

    // ---- counts ----
    int getDim() const { return nDim; }   // coordinates per node
    int countOfNode() const { return int(xyz.size() / nDim); }
    int countOfEle() const { return int(eleType.size()); }
    int countOfOutface() const { return int(outFaceIe.size()); }
    int getOutFaceCount() const { return countOfOutface(); }
    int countOfLoad() const { return int(nodeCountAtLoadid.size()); }
    // L < 0: 0; beyond the last stage: the last stage's count.
    int countOfNodeAtloadid(int L) const;
    int countOfEleAtloadid(int L) const;
    int getMaxloadid() const;   // -1 without elements
    int getMaxMatid() const;    // -1 without elements
    int getMaxNumofNodeof1ele() const { return maxNodeOfEle; }
    int getMaxNumofNodeof1face() const { return maxNodeOfFace; }
    int getMaxNNodeofMesh() const;
    int getNumEleOfType(int type) const;

    // ---- elements ----
    int getEleType(int e) const { return eleType.at(e); }
    int getEleMatid(int e) const { return eleMatid.at(e); }
    int getEleLoadid(int e) const { return eleLoadid.at(e); }
    int getNNode(int e) const;
    int nNodeofEle(int e) const { return getNNode(e); }
    int nFaceofEle(int e) const;
    int nnodeofFace(int e) const;
    void getNEP(int e, int* nodes) const;
    int IeIp(int e, int k) const { return eleNodes.at(e * maxNodeOfEle + k); }
    int IeIbIp(int e, int face, int k) const;
    void getfaceNep(int e, int face, int* nodes) const;
    int getOutFaceIe(int i) const { return outFaceIe.at(i); }
    int getOutFaceIb(int i) const { return outFaceIb.at(i); }
    void getOutFaceNep(int i, int* nodes) const;
    bool is2dEle(int e) const;
    bool getEleOrder(int e) const;

    // ---- coordinates ----
    void getNodeCoor(int i, double* c) const;
    double get1x(int i) const { return xyz.at(nDim * i); }
    double get1y(int i) const { return xyz.at(nDim * i + 1); }
    double get1z(int i) const { return xyz.at(nDim * i + 2); }
    // Thickness of node i (m); 1 for a node the thickness list does not reach.
    double get1t(int i) const;
    void getEleCoor(int e, double* c) const;
    void getfaceCoor(int e, int face, double* c) const;
    void getEleCen(int e, double* c) const;
    // Element nodes as points (x, ySign * y); -1 gives scene coordinates.
    QVector<QPointF> get2dEleCoor(int e, int ySign) const;
    void get2dEleCoor(int e, QVector<QPointF>* out, int ySign) const;
    double getBoundMin(int d) const { return bound.min[d]; }
    double getBoundMax(int d) const { return bound.max[d]; }

    // ---- node thickness ----
    void getEleThick(int e, double* t) const;
    void setNodeThick(const double* t);
    void setNodeThick1p(int i, double t);
    void makeNodeThick_1();
    // Thickness by x, linear between the map's keys, constant beyond them.
    void makeNodeThick(const QMap<double, double>& thickByX);

    // ---- building: AddXYZ/AddEle, then sortbyloadid once ----
    void AddXYZ(const double* c);
    // False, and nothing added, for an unknown type, one with more nodes
    // than the element slots, or a load id above maxLoadid (a negative one
    // counts as 0 once sorted).
    bool AddEle(int type, int matid, int loadid, const int* nodes);
    // Finds or appends each node by coordinates (a linear search per node).
    bool MakeElement(int type, const double* c, int matid, int loadid);
    void AddFace(int e, int face);
    void makeFace(int n, const int* nodes);

    // ---- materials, extra data, time stamp, mesher data ----
    void saveMatNames(const QList<QString>& names) { matNames = names; }
    const QStringList& getMatNames_saved() const { return matNames; }
    // Slots 0..9; another index is ignored (set) or gives an empty array (get).
    void setXdata(int i, const QByteArray& bytes);
    QByteArray getXdata(int i);
    void SetOKTime();
    QString GetOkTime() const { return okTime; }
    const NgGeoFileData& getGeoData() const { return geoData; }
    const GvMeshZones& getMeshZones() const { return meshZones; }
    void setGeoData(const NgGeoFileData& g) { geoData = g; }
    void setMeshZones(const GvMeshZones& z) { meshZones = z; }

    // ---- streams ----
    void stream_save(QDataStream* s) const;
    // All or nothing: false, and the mesh unchanged, for a cut or damaged
    // stream (counts beyond the bytes, node, face or stage entries outside
    // the mesh, unknown element types). A stream already at its end leaves
    // an empty mesh and gives false.
    bool stream_read(QDataStream* s);
    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray& bytes);
    // The mesher geometry and the zone description as two byte arrays.
    void stream_save_7dot7(QDataStream* s) const;
    // All or nothing as stream_read; the zones keep their item types.
    bool stream_read_7dot7(QDataStream* s);

    // ---- stage order and outer faces ----
    void sortbyloadid();
    void makeDbOutFace(int L);
    void makeDbOutFace_bigMesh(int L);
    static void makeDbOutFace_bigMesh_byMatList(const femdb* db, int row,
                                                const QList<QVector<int>>& matMaps,
                                                const QList<int>& mats, QList<Element2dEdge>& out);
    static void make2dOutEdgesAllStep(femdb* db, int stageCount, QList<QList<Element2dEdge>>& out);
    QList<QVector<QPointF>> getboundPolygons() const;

    // ---- point and node search ----
    int GetNodeIndex(const double* c) const;
    int findNodeId(double x, double y, int L) const;
    QList<int> findNodeIds(const QList<QPointF>& points, int L) const;
    int findEleId2d(int matid, const double* p) const;
    int findEleId2d(const double* p) const;
    int xy2rs(const double* p, double* rs) const;
    int xy2rs(int matid, const double* p, double* rs) const;
    int neighborEleOfEdge(Element2dEdge edge, int side) const;
    // Nearest-neighbour index over the element centres; nothing reads it.
    void setupAnn();
    bool hasAnnIndex() const { return annIndex != nullptr; }
    static void ANNtest();

    // ---- sub-meshes and contact elements ----
    femdb* makeSubDb(const QList<bool>& keep, bool keepOriginal);
    femdb* makeSubDb_mat(const QList<int>& mats, bool keepOriginal);
    void AddDb_makeContact(const femdb* other, const GvContactPair* pairs);
    QList<QVector<QPointF>> getboundPolygons_subzone(int L);
    QList<QVector<QPointF>> getMatPolygons_subzone(int L, QList<int>& matIds);

    // ---- equation pattern of a stage ----
    // The one-based upper-triangle compressed rows of the part present at
    // stage L with dof equations per node. False for dof < 1 or an element
    // of the stage that refers to a node beyond the stage (mesh not sorted).
    bool makeStagePattern(int L, int dof, GvEquationPattern* out) const;
    // Fills a sparse system's storage for stage L with the dof its caller
    // has set: rowIndex, columns, values (zeroed), rhs and solution
    // (allocated, not cleared), rows and nnz.
    bool makeDssStruct(dssStruct* d, int L) const;

private:
    struct Bounds {
        int nDim = 2;
        double min[3] = {0, 0, 0};
        double max[3] = {0, 0, 0};
    };

    void create(int nDim, int maxNodeOfEle, int maxNodeOfFace);
    void copyFrom(const femdb& other);
    void resetBounds();
    void dropSearch();
    static void releaseAnn(FemAnnIndex* index);
    int InodeIdim(int i, int d) const { return nDim * i + d; }
    bool isSamePoint(const double* a, const double* b) const;
    static double triArea(double x1, double y1, double x2, double y2, double x3, double y3);
    int GetNodeIdInAllNodes(const double* c) const;
    int GetNodeIdAtoutface(const double* c) const;
    void getfaceCen(int e, int face, double* c) const;
    bool faceInElement(int e, int n, const int* nodes) const;
    static int maxInListInt(const QList<int>* list);
    bool checkLoaded(QString* why) const;
    const FemEleGrid* eleGrid() const;
    int findEleScan(bool anyMaterial, int matid, const double* p) const;
    bool insideEle(int e, const double* p, double tolerance) const;

    NgGeoFileData geoData;
    GvMeshZones meshZones;
    FemAnnIndex* annIndex = nullptr;
    QList<int> outFaceIe;
    QList<int> outFaceIb;
    int nDim = 2;
    int maxNodeOfEle = 4;
    int maxNodeOfFace = 2;
    int version = 9;
    QList<double> xyz;
    QList<int> eleNodes;
    QList<int> eleType;
    QList<int> eleMatid;
    QList<int> eleLoadid;
    QList<int> nodeCountAtLoadid;
    QList<int> eleCountAtLoadid;
    QList<QByteArray> xdata;
    Bounds bound;
    QList<double> nodeThick;
    QStringList matNames;
    QString okTime;

    // Bucket grid over the plane elements for findEleId2d: built on first
    // use, dropped by every change of nodes or elements.
    mutable std::unique_ptr<FemEleGrid> searchGrid;
    mutable QMutex searchMutex;
};

