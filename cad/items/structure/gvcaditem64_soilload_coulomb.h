#pragma once
// Earth pressure on the back of a retaining structure drawn as a polyline:
// the active pressure of the backfill by Coulomb's coefficient (with the
// seismic angle for the dynamic increment), the water pressure below the
// water level and, in an earthquake, the dynamic increment, each drawn as
// distributed-load arrows beside the face with the fill surface and the
// water level's mark. All loads are recomputed from the nodes and the
// sheet on every rebuild and handed to the load set by makeBcLoad. The
// combined method, Rankine's and the passive pressure derive from it.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <QHash>
#include <QVariant>

#include <memory>

class GVCAD2D_EXPORT GvCadItem64_soilLoad_Coulomb : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem64_soilLoad_Coulomb(QGraphicsView* view = nullptr);
    ~GvCadItem64_soilLoad_Coulomb() override;

    // "名称" and "水位H(m)" of the sheet.
    QString getHName() const;
    double getHw() const;
    // The friction angle equivalent to φ and cohesion c at height H.
    static double FiC2Fi(double phi, double c, double gamma, double H);

    // The loads of the last computation (model coordinates, y up), the
    // coefficient of each loaded segment and the scene point of action of
    // the earth pressure's resultant.
    const LoadOnSegs& getWaterLoad() const;
    const LoadOnSegs& getEarthLoad() const;
    const LoadOnSegs& getDynamicLoad() const;
    QList<double> getKaValues() const;
    QPointF getResultantPoint() const;
    // False when the fill is too steep for the last computation to have a
    // pressure (the second: for its seismic increment).
    bool isSolvable() const;
    bool isDynamicSolvable() const;

    // Record: the base record, then the water mark's offset.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    // Puts the water level at the middle height of the face and the mark
    // on the side away from the fill.
    bool drawComplete() override;
    // Grips: the nodes, then the water mark, which sets the water level.
    void draging(int grip, QPointF point) override;
    void dragComplete(int grip, QPointF point) override;
    QList<QPointF>* GetSnapNodes() override;
    QList<QPointF>* GetDragNodes() override;
    void exportWmf(GvWmf* wmf) override;
    QList<QString> GetAutoCadCommands() override;
    // A number no backfill can have (a negative unit weight, a friction
    // angle outside 0 to 90 degrees, no number) is refused and the one
    // before kept.
    void propertyChanged(QString name) override;
    // The earth pressure for the load set's seismic coefficient, with the
    // dynamic increment and the water pressure when the sheet includes
    // them. A sheet number no backfill can have, or a fill too steep to
    // have a pressure, gives nothing and refuses the load; a fill too steep
    // for the seismic increment alone gives the static pressures and
    // refuses the increment.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;

    // Recomputes the three loads, the coefficients, the resultant and its
    // sheet group for the face (scene points) and the seismic coefficient a.
    virtual void makeLoadsOnSeg(QList<QPointF> face, double a);
    // The earth-pressure coefficient of the item's method (degrees).
    virtual double Ka_function(double phi, double delta, double alpha, double beta, double theta);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The drawing and the water mark, which is painted over it.
    QRectF boundingRect() const override;

protected:
    // The face, its loads (computed for a seismic coefficient of 0.2), the
    // fill surface with its soil marks and the surcharge.
    QPainterPath makePath(const QList<QPointF>& face);
    // The loads by the item's own method, or by the combined method.
    void computeLoads(const QList<QPointF>& face, double a, bool combined);
    // The point a node of the face takes: on the first node's vertical for
    // a vertical wall.
    QPointF facePoint(QPointF p) const;

    int methodKind = 0;         // 0 Coulomb (with wall friction), 2 Rankine, 3 passive
    bool verticalWall = false;  // every node on the first node's vertical
    double kaCap = 1.0;         // upper limit of coefficient × cos α

    double waterLevel = 0;      // drawn level (m): the sheet's, at least just below the face
    double fillTop = 0;         // "填土高程(m)"
    double symbolOffset = 0;    // level point x - mark x, scene units
    QList<QPointF> dragNodes;   // the nodes, then the mark
    QList<QPointF> snapNodes;   // the nodes, then the level point
    QPainterPath waterSymbolPath;
    QHash<QString, QVariant> acceptedValues;   // the ruled numbers as last accepted

private:
    std::unique_ptr<LoadOnSegs> waterLoad;
    std::unique_ptr<LoadOnSegs> earthLoad;
    std::unique_ptr<LoadOnSegs> dynamicLoad;
    QList<double> kaValues;
    QPointF resultantPoint;
    bool solvable = true;
    bool dynamicSolvable = true;
};
