#pragma once
// The element library: the catalogue of element types by code (nodes,
// faces, face nodes, order, display name), the shape functions of the one-
// and two-dimensional isoparametric elements, their Jacobians, Gauss-Legendre
// rules and the inverse mapping of a point into a quadrilateral.
//
// Coordinate arrays hold (x, y) pairs node after node. Local coordinates of
// the quadrilateral: corners 1 (-1,-1), 2 (1,-1), 3 (1,1), 4 (-1,1); mid-side
// nodes 5 (s = -1), 6 (r = 1), 7 (s = 1), 8 (r = -1). Line: 1 (r = -1),
// 2 (r = 1), 3 (r = 0).
#include "gvfemdata_export.h"

#include <QString>

class GVFEMDATA_EXPORT femConst
{
public:
    // Element type codes; stored per element in meshes and files, never renumber.
    enum EleType {
        Tri3 = 0, Tri6 = 1, Quad4 = 2, Quad8 = 3, Contact4 = 4, Contact6 = 5,
        Beam2 = 6, BeamHinge = 7, Beam3 = 8, Tet4 = 9, Tet10 = 10, Hex8 = 11,
        Hex20 = 12, Contact3d8 = 13, Contact3d16 = 14, ShellTri3 = 15,
        ShellTri6 = 16, ShellQuad4 = 17, ShellQuad8 = 18
    };
    static constexpr int typeCount = 19;
    static constexpr int maxFaces = 6;
    static constexpr int maxFaceNodes = 8;

    femConst() {}
    femConst& operator=(const femConst&) { return *this; }

    // Catalogue; a code outside 0..18 gives 0 (false, an empty name).
    static int NNodeofEle(int type);
    static int NFaceofEle(int type);
    static int NNodeofFace(int type);
    static bool IsSecendOrder(int type);
    static QString EleName(int type);
    // Zero-based local node of the k-th node of a face; -1 beyond the face's nodes.
    static int FaceNodeId(int type, int face, int k);

    // Quadrilateral, 4 or 8 nodes. dN is 2 x n row-major: dN/dr, then dN/ds.
    static void shapefun2d(double r, double s, double* N, bool second);
    static void shapedfun2d(double r, double s, double* dN, bool second);
    // Line, 2 or 3 nodes.
    static void shapefun1d(double r, double* N, bool second);
    static void shapedfun1d(double r, double* dN, bool second);

    // J = (dx/dr, dy/dr) of a line.
    static void jcb1d(double r, const double* xy, double* J, bool second);
    // |J| of a line, the sum of squares and the root rounded to single precision.
    static double det1d(double r, const double* xy, bool second);
    // J = [[dx/dr, dy/dr], [dx/ds, dy/ds]] (row-major) of a quadrilateral.
    static void jcb2d(double r, double s, const double* xy, double* J, bool second);
    static double det2d(double r, double s, const double* xy, bool second);

    // Sum of N_i v_i over the nodes.
    static double interpolation2d(double r, double s, const double* v, bool second);
    // m components per node, node after node: out[c] = sum N_i v[i*m + c].
    static void interpolation2d(double r, double s, int m, const double* v, double* out, bool second);

    // Gauss-Legendre rules on [-1, 1].
    static double Gauss2(int i);          // i = 0, 1
    static void Gauss3(double* p);
    static void Gauss3H(double* w);
    // n = 2, 3, 5 or 7; points ascending.
    static void Gauss(int n, double* p);
    static void GaussH(int n, double* w);

    // Local coordinates (r, s) of the point p in the four-node quadrilateral
    // with corners xy (n = 4). 0 and rs written, or -1 with rs untouched
    // when the Newton iteration does not converge.
    static int xy2rs(int n, const double* xy, const double* p, double* rs);
};
