/*
 * Keeps a finite element mesh in flat lists: coordinates node after node, a fixed number of node
 * slots per element, and type, material and load id per element. create sets the dimension and the
 * slot counts, which are the strides of these lists, and empties the mesh, so it has to run before
 * nodes and elements are added. AddXYZ and AddEle append to the lists, and MakeElement builds on
 * both while sharing existing nodes. Queries turn an element or face into node numbers through the
 * femConst catalogue and then into coordinates, centres or thicknesses.
 */
#include "femdb.h"

#include "femconst.h"
#include "femdblog.h"
#include "femdbsearchgrid.h"

#include <QDateTime>

#include <cmath>

// Debug lines off unless asked for; warnings on.
Q_LOGGING_CATEGORY(lcFemdb, "gv.femdb", QtInfoMsg)

femdb::femdb(int nDim, int maxNodeOfEle, int maxNodeOfFace)
{
    create(nDim, maxNodeOfEle, maxNodeOfFace);
    okTime = QStringLiteral("00000000");
    meshZones.Clear();
    geoData.clear();
}

femdb::femdb(const femdb& other)
{
    copyFrom(other);
}

femdb& femdb::operator=(const femdb& other)
{
    // Without this test a self-assignment would release the index first and then find none to
    // rebuild.
    if (this != &other)
        copyFrom(other);
    return *this;
}

femdb::~femdb()
{
    releaseAnn(annIndex);
}

void femdb::copyFrom(const femdb& other)
{
    dropSearch();
    releaseAnn(annIndex);
    // Reset at once, so that the released index is not released again by a later clear or the
    // destructor.
    annIndex = nullptr;
    geoData = other.geoData;
    meshZones = other.meshZones;
    outFaceIe = other.outFaceIe;
    outFaceIb = other.outFaceIb;
    nDim = other.nDim;
    maxNodeOfEle = other.maxNodeOfEle;
    maxNodeOfFace = other.maxNodeOfFace;
    version = other.version;
    xyz = other.xyz;
    eleNodes = other.eleNodes;
    eleType = other.eleType;
    eleMatid = other.eleMatid;
    eleLoadid = other.eleLoadid;
    nodeCountAtLoadid = other.nodeCountAtLoadid;
    eleCountAtLoadid = other.eleCountAtLoadid;
    xdata = other.xdata;
    bound = other.bound;
    nodeThick = other.nodeThick;
    matNames = other.matNames;
    okTime = other.okTime;
    // A copy has its own search index.
    if (other.annIndex)
        setupAnn();
}

void femdb::create(int dim, int nodesPerEle, int nodesPerFace)
{
    // At least the two plane coordinates and one node slot: every reader of
    // the lists divides by or steps with these.
    nDim = std::clamp(dim, 2, 3);
    // maxNodeSlots is also the size of the local array in MakeElement, so this limit keeps its
    // nodes within bounds.
    maxNodeOfEle = std::clamp(nodesPerEle, 1, maxNodeSlots);
    maxNodeOfFace = std::clamp(nodesPerFace, 0, 20);
    // Has to follow the assignments above, because clear resets the bounds according to nDim. It
    // leaves xdata alone, which is why that list is emptied separately.
    clear();
    version = 9;
    xdata.clear();
}

femdb* femdb::clone() const
{
    auto* copy = new femdb(nDim, maxNodeOfEle, maxNodeOfFace);
    // The copy carries what the byte stream holds. The caller owns the returned object.
    copy->fromByteArray(toByteArray());
    return copy;
}

void femdb::cloneTo(femdb* target) const
{
    if (!target || target == this)
        return;
    target->clear();
    target->fromByteArray(toByteArray());
    // Geometry and zones travel in streams of their own, after the mesh has been loaded.
    target->geoData.fromByteArray(geoData.toByteArray());
    target->meshZones.fromByteArray(meshZones.toByteArray());
}

void femdb::clear()
{
    dropSearch();
    releaseAnn(annIndex);
    annIndex = nullptr;
    outFaceIe.clear();
    outFaceIb.clear();
    xyz.clear();
    eleNodes.clear();
    eleType.clear();
    eleMatid.clear();
    eleLoadid.clear();
    nodeCountAtLoadid.clear();
    eleCountAtLoadid.clear();
    nodeThick.clear();
    matNames.clear();
    // The dimension and slot counts survive, so the emptied mesh can be filled again without
    // calling create.
    resetBounds();
}

void femdb::resetBounds()
{
    bound = Bounds();
    bound.nDim = nDim;
    for (int d = 0; d < 3; ++d) {
        // Used axes start inverted, so that the first point compared replaces both limits. In a
        // plane mesh z stays at 0 .. 0.
        bound.min[d] = d < nDim ? 1e30 : 0;
        bound.max[d] = d < nDim ? -1e30 : 0;
    }
}

// ---- counts --------------------------------------------------------------

int femdb::countOfNodeAtloadid(int L) const
{
    const int n = int(nodeCountAtLoadid.size());
    if (L < 0 || n == 0)
        return 0;
    // A load id past the end takes the last entry: with three entries, L = 7 reads entry 2.
    return nodeCountAtLoadid.at(std::min(L, n - 1));
}

int femdb::countOfEleAtloadid(int L) const
{
    const int n = int(nodeCountAtLoadid.size());
    if (L < 0 || n == 0)
        return 0;
    return eleCountAtLoadid.at(std::min(L, n - 1));
}

int femdb::maxInListInt(const QList<int>* list)
{
    // The list must not be empty, since the end iterator would be dereferenced; both callers below
    // test for that and answer -1 instead.
    return *std::max_element(list->cbegin(), list->cend());
}

int femdb::getMaxloadid() const
{
    return eleLoadid.isEmpty() ? -1 : maxInListInt(&eleLoadid);
}

int femdb::getMaxMatid() const
{
    return eleMatid.isEmpty() ? -1 : maxInListInt(&eleMatid);
}

int femdb::getMaxNNodeofMesh() const
{
    int m = 0;
    for (int t : eleType)
        m = std::max(m, femConst::NNodeofEle(t));
    return m;
}

int femdb::getNumEleOfType(int type) const
{
    return int(std::count(eleType.cbegin(), eleType.cend(), type));
}

// ---- elements ------------------------------------------------------------

int femdb::getNNode(int e) const { return femConst::NNodeofEle(eleType.at(e)); }
int femdb::nFaceofEle(int e) const { return femConst::NFaceofEle(eleType.at(e)); }
int femdb::nnodeofFace(int e) const { return femConst::NNodeofFace(eleType.at(e)); }

void femdb::getNEP(int e, int* nodes) const
{
    // The slots beyond n hold -1 and are not copied.
    const int n = getNNode(e);
    const int* nodeSlots = eleNodes.constData() + e * maxNodeOfEle;
    for (int k = 0; k < n; ++k)
        nodes[k] = nodeSlots[k];
    // In a plane mesh a three-node element also gets its first node as a fourth entry, so the
    // buffer needs room for four. This goes by the node count and so includes the three-node beam.
    if (n == 3 && nDim == 2)
        nodes[3] = nodes[0];
}

int femdb::IeIbIp(int e, int face, int k) const
{
    // Goes from face position to local node to mesh node. k has to stay below nnodeofFace, because
    // past it the catalogue answers -1.
    return IeIp(e, femConst::FaceNodeId(eleType.at(e), face, k));
}

void femdb::getfaceNep(int e, int face, int* nodes) const
{
    const int type = eleType.at(e);
    const int n = femConst::NNodeofFace(type);
    for (int k = 0; k < n; ++k)
        nodes[k] = IeIp(e, femConst::FaceNodeId(type, face, k));
}

void femdb::getOutFaceNep(int i, int* nodes) const
{
    // outFaceIe and outFaceIb run in parallel: element and its local face at the same index.
    getfaceNep(outFaceIe.at(i), outFaceIb.at(i), nodes);
}

bool femdb::is2dEle(int e) const
{
    const int t = eleType.at(e);
    // Relies on the plane solid types having the consecutive codes 0 to 3.
    return t >= femConst::Tri3 && t <= femConst::Quad8;
}

bool femdb::getEleOrder(int e) const { return femConst::IsSecendOrder(eleType.at(e)); }

// ---- coordinates ---------------------------------------------------------

void femdb::getNodeCoor(int i, double* c) const
{
    for (int d = 0; d < nDim; ++d)
        c[d] = xyz.at(InodeIdim(i, d));
}

double femdb::get1t(int i) const
{
    // Nodes without a stored thickness count as 1, so a mesh that never had any set behaves as one
    // of unit thickness.
    return i >= 0 && i < nodeThick.size() ? nodeThick.at(i) : 1.0;
}

void femdb::getEleCoor(int e, double* c) const
{
    const int n = getNNode(e);
    for (int k = 0; k < n; ++k)
        getNodeCoor(IeIp(e, k), c + k * nDim);
    // Three-node elements are closed with their first node in both dimensions, so c needs 4 * nDim
    // values for them.
    if (n == 3)
        getNodeCoor(IeIp(e, 0), c + 3 * nDim);
}

void femdb::getfaceCoor(int e, int face, double* c) const
{
    const int n = nnodeofFace(e);
    for (int k = 0; k < n; ++k)
        getNodeCoor(IeIbIp(e, face, k), c + k * nDim);
}

void femdb::getfaceCen(int e, int face, double* c) const
{
    const int n = nnodeofFace(e);
    double p[3];
    // All three values are cleared whatever the dimension, so c must hold three doubles even for a
    // plane mesh; z is then 0.
    for (int d = 0; d < 3; ++d)
        c[d] = 0;
    for (int k = 0; k < n; ++k) {
        getNodeCoor(IeIbIp(e, face, k), p);
        for (int d = 0; d < nDim; ++d)
            c[d] += p[d];
    }
    for (int d = 0; d < nDim && n > 0; ++d)
        c[d] /= n;
}

void femdb::getEleCen(int e, double* c) const
{
    const int n = getNNode(e);
    double p[3];
    for (int d = 0; d < nDim; ++d)
        c[d] = 0;
    for (int k = 0; k < n; ++k) {
        getNodeCoor(IeIp(e, k), p);
        for (int d = 0; d < nDim; ++d)
            c[d] += p[d];
    }
    // This is the mean of the nodes, mid-side ones included, and not the centroid of the area. An
    // element type without nodes leaves zeros.
    for (int d = 0; d < nDim && n > 0; ++d)
        c[d] /= n;
}

QVector<QPointF> femdb::get2dEleCoor(int e, int ySign) const
{
    QVector<QPointF> points;
    get2dEleCoor(e, &points, ySign);
    return points;
}

void femdb::get2dEleCoor(int e, QVector<QPointF>* out, int ySign) const
{
    out->clear();
    const int n = getNNode(e);
    // Points come in stored node order, with ySign = -1 mirroring y. For an eight-node
    // quadrilateral the four corners precede the mid-side nodes, so the list is not an outline in
    // order.
    for (int k = 0; k < n; ++k) {
        const int i = IeIp(e, k);
        out->append(QPointF(get1x(i), ySign * get1y(i)));
    }
}

bool femdb::isSamePoint(const double* a, const double* b) const
{
    for (int d = 0; d < nDim; ++d)
        if (std::fabs(a[d] - b[d]) > 1e-5)
            return false;
    return true;
}

double femdb::triArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // The sign gives the orientation: (0, 0), (2, 0), (0, 1) yields 1, and swapping two corners
    // yields -1.
    return (x1 * y2 + x2 * y3 + x3 * y1 - x2 * y1 - x3 * y2 - x1 * y3) / 2;
}

// ---- node thickness --------------------------------------------------------

void femdb::getEleThick(int e, double* t) const
{
    const int n = getNNode(e);
    for (int k = 0; k < n; ++k)
        t[k] = get1t(IeIp(e, k));
    if (n == 3)
        t[3] = t[0];
}

void femdb::setNodeThick(const double* t)
{
    // t has to hold one value for each node of the mesh, in node order.
    const int n = countOfNode();
    nodeThick.resize(n);
    for (int i = 0; i < n; ++i)
        nodeThick[i] = t[i];
}

void femdb::setNodeThick1p(int i, double t)
{
    // If nodes were added since the last change, the new ones get thickness 1 and existing values
    // are kept. An index outside the mesh is ignored.
    if (nodeThick.size() != countOfNode())
        nodeThick.resize(countOfNode(), 1.0);
    if (i >= 0 && i < nodeThick.size())
        nodeThick[i] = t;
}

void femdb::makeNodeThick_1()
{
    nodeThick.fill(1.0, countOfNode());
}

void femdb::makeNodeThick(const QMap<double, double>& thickByX)
{
    const int n = countOfNode();
    // The map sorts its keys, so keys and values come out in ascending x and correspond by index.
    const QList<double> keys = thickByX.keys();
    const QList<double> values = thickByX.values();
    nodeThick.resize(n);
    for (int i = 0; i < n; ++i) {
        const double x = get1x(i);
        double t = 1.0;
        if (keys.size() == 1) {
            t = values.first();
        } else if (keys.size() > 1) {
            // Beyond the given range the end value is held, not extrapolated. An empty map leaves
            // 1.0, and a single entry applies to every node.
            if (x <= keys.first()) {
                t = values.first();
            } else if (x >= keys.last()) {
                t = values.last();
            } else {
                for (int j = 0; j + 1 < keys.size(); ++j) {
                    if (keys[j] <= x && x <= keys[j + 1]) {
                        // With thickness 1 at x = 0 and 3 at x = 10, a node at x = 2.5 gets 1 +
                        // 2.5 * 2 / 10 = 1.5. Map keys are distinct, so the divisor is not zero.
                        t = values[j] + (x - keys[j]) * (values[j + 1] - values[j]) / (keys[j + 1] - keys[j]);
                        break;
                    }
                }
            }
        }
        nodeThick[i] = t;
    }
}

// ---- building --------------------------------------------------------------

void femdb::AddXYZ(const double* c)
{
    dropSearch();
    for (int d = 0; d < nDim; ++d)
        xyz.append(c[d]);
}

bool femdb::AddEle(int type, int matid, int loadid, const int* nodes)
{
    const int n = femConst::NNodeofEle(type);
    // Refuses a type without nodes, one with more nodes than there are slots, and a load id above
    // the limit, before any list is touched.
    if (n == 0 || n > maxNodeOfEle || loadid > maxLoadid)
        return false;
    dropSearch();
    // Every element takes exactly maxNodeOfEle slots, filled up with -1, because getNEP finds them
    // at e * maxNodeOfEle. A triangle in a four-slot mesh is stored as a, b, c, -1.
    for (int k = 0; k < maxNodeOfEle; ++k)
        eleNodes.append(k < n ? nodes[k] : -1);
    eleType.append(type);
    eleMatid.append(matid);
    eleLoadid.append(loadid);
    return true;
}

bool femdb::MakeElement(int type, const double* c, int matid, int loadid)
{
    const int n = femConst::NNodeofEle(type);
    // Repeats the tests of AddEle up front; otherwise a refused element would leave its new nodes
    // behind in the mesh.
    if (n == 0 || n > maxNodeOfEle || loadid > maxLoadid)
        return false;
    int nodes[maxNodeSlots];
    for (int k = 0; k < n; ++k) {
        const double* p = c + k * nDim;
        // A corner that coincides with an existing node reuses it, which is how neighbouring
        // elements become connected. A negative index means no such node yet.
        int i = GetNodeIndex(p);
        if (i < 0) {
            AddXYZ(p);
            i = countOfNode() - 1;
        }
        nodes[k] = i;
    }
    return AddEle(type, matid, loadid, nodes);
}

void femdb::AddFace(int e, int face)
{
    // A face already listed is not added twice. The scan covers the whole list, so the cost grows
    // with each face added.
    for (int i = 0; i < outFaceIe.size(); ++i)
        if (outFaceIe.at(i) == e && outFaceIb.at(i) == face)
            return;
    outFaceIe.append(e);
    outFaceIb.append(face);
}

void femdb::makeFace(int n, const int* nodes)
{
    double cen[3] = {0, 0, 0};
    double p[3];
    for (int k = 0; k < n; ++k) {
        getNodeCoor(nodes[k], p);
        for (int d = 0; d < nDim; ++d)
            cen[d] += p[d];
    }
    for (int d = 0; d < nDim && n > 0; ++d)
        cen[d] /= n;
    const int E = countOfEle();
    // The face is recognised by its centre alone. The first match wins, so a face shared by two
    // elements goes to the one with the lower number. It is appended without a test for
    // duplicates, and without a match nothing is added.
    for (int e = 0; e < E; ++e) {
        for (int f = 0; f < nFaceofEle(e); ++f) {
            double c[3];
            getfaceCen(e, f, c);
            if (isSamePoint(c, cen)) {
                outFaceIe.append(e);
                outFaceIb.append(f);
                return;
            }
        }
    }
}

// ---- extra data and time stamp ---------------------------------------------

void femdb::setXdata(int i, const QByteArray& bytes)
{
    // The ten slots are created on first use. An index outside 0 .. 9 is ignored here and reads as
    // an empty array in getXdata.
    if (xdata.isEmpty())
        xdata.resize(10);
    if (i >= 0 && i < 10)
        xdata[i] = bytes;
}

QByteArray femdb::getXdata(int i)
{
    // Reading may create the slots as well, so this method cannot be const.
    if (xdata.isEmpty())
        xdata.resize(10);
    return i >= 0 && i < xdata.size() ? xdata.at(i) : QByteArray();
}

void femdb::SetOKTime()
{
    okTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
}
