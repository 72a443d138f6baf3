// Nearest-neighbour index over the element centres (ANN kd-tree) and the
// library's self-test.
#include "femdb.h"
#include "femdblog.h"

#include <ANN/ANN.h>

#include <QDebug>
#include <QRandomGenerator>

#include <atomic>
#include <cmath>

namespace {

// Trees alive in the process. annClose releases a node that every tree
// shares, so it may only run while none is alive.
std::atomic<int> liveTrees{0};

} // namespace

// Owns everything one kd-tree needs. The tree keeps a pointer to dataPts instead of copying the
// coordinates, so the points must outlive it.
class FemAnnIndex
{
public:
    int k = 10;             // neighbours per query
    int dim = 2;
    int nPts = 0;
    double eps = 0.0001;    // error bound
    ANNpoint queryPt = nullptr;
    ANNpointArray dataPts = nullptr;
    ANNidxArray nnIdx = nullptr;
    ANNdistArray dists = nullptr;
    int added = 0;
    ANNkd_tree* kdTree = nullptr;

    ~FemAnnIndex()
    {
        // The tree goes before the points it refers to. The count drops only when a tree was
        // built, which matches the increment in setupAnn.
        if (kdTree) {
            delete kdTree;
            --liveTrees;
        }
        annDeallocPts(dataPts);
        annDeallocPt(queryPt);
        delete[] nnIdx;
        delete[] dists;
    }
};

// Defined where FemAnnIndex is a complete type: a delete through the header's forward declaration
// would not run the destructor.
void femdb::releaseAnn(FemAnnIndex* index)
{
    delete index;
}

void femdb::setupAnn()
{
    releaseAnn(annIndex);
    annIndex = nullptr;

    auto* a = new FemAnnIndex;
    a->dim = nDim;
    a->nPts = countOfEle();
    a->queryPt = annAllocPt(a->dim);
    // At least one point even for an empty mesh, because annDeallocPts reads the first row pointer
    // to free the coordinates.
    a->dataPts = annAllocPts(std::max(a->nPts, 1), a->dim);
    a->nnIdx = new ANNidx[a->k];
    a->dists = new ANNdist[a->k];
    double c[3];
    for (int e = 0; e < a->nPts; ++e) {
        getEleCen(e, c);
        for (int d = 0; d < a->dim; ++d)
            a->dataPts[e][d] = c[d];
        ++a->added;
    }
    // An empty mesh gets an index with a null kdTree and leaves liveTrees alone.
    if (a->nPts > 0) {
        a->kdTree = new ANNkd_tree(a->dataPts, a->nPts, a->dim, 1, ANN_KD_SUGGEST);
        ++liveTrees;
    }
    annIndex = a;
}

void femdb::ANNtest()
{
    const int k = 10;
    const int dim = 2;
    const int nPts = 12000;
    const double eps = 0;

    ANNpointArray dataPts = annAllocPts(nPts, dim);
    ANNpoint queryPt = annAllocPt(dim);
    // The fixed seed gives the same points in every run.
    QRandomGenerator rng(12000);
    for (int i = 0; i < nPts; ++i)
        for (int d = 0; d < dim; ++d)
            dataPts[i][d] = rng.generateDouble() * 2 - 1;
    queryPt[0] = 0.25;
    queryPt[1] = -0.5;

    ANNidx nnIdx[k];
    ANNdist dists[k];
    {
        // The inner block destroys this tree before its points are freed and before annClose can
        // run; liveTrees does not count it.
        ANNkd_tree tree(dataPts, nPts, dim, 1, ANN_KD_SUGGEST);
        tree.annkSearch(queryPt, k, nnIdx, dists, eps);
    }
    qCDebug(lcFemdb) << "ANN: query" << queryPt[0] << queryPt[1];
    // annkSearch returns squared distances, hence the root.
    for (int i = 0; i < k; ++i)
        qCDebug(lcFemdb) << "  " << i << "index" << nnIdx[i] << "distance" << std::sqrt(dists[i]);

    annDeallocPt(queryPt);
    annDeallocPts(dataPts);
    if (liveTrees == 0)
        annClose();
}
