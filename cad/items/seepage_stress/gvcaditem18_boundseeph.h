#pragma once
// A fixed-head boundary of the seepage analysis: a polyline with one head,
// shown with a water-level mark on a leader from the point where the level
// meets the line. The head in the sheet ("水位H(m)") is the one that
// counts. The liquid-pressure load is built on it and draws its pressure
// diagram as the line (makePath).
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem18_BoundSeepH : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem18_BoundSeepH(double H = 0, QGraphicsView* view = nullptr);

    // A leader from p to d and a water-level mark of size s at d: a
    // downward triangle above d and two short strokes below it.
    static QPainterPath makePath_symbol(QPointF p, QPointF d, double s);

    // The head of the sheet (also kept in H).
    double getHw();
    // The boundary's name, "名称".
    QString getHName() const;

    // Record: the base record, then symbolOffset.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    // Grips: the nodes, then the mark's handle; dropping the handle sets the
    // head to its elevation.
    void draging(int grip, QPointF point) override;
    void dragComplete(int grip, QPointF point) override;
    QList<QPointF>* GetSnapNodes() override;
    QList<QPointF>* GetDragNodes() override;
    void exportWmf(GvWmf* wmf) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;
    // The line drawn through the nodes: the open polyline here.
    virtual QPainterPath makePath(const QList<QPointF>& points);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    double H = 0;                // head (m), refreshed from the sheet
    double symbolOffset = 0;     // level point x - mark x, scene units
    QList<QPointF> dragNodes;    // the nodes, then the mark's handle
    QList<QPointF> snapNodes;    // the nodes, then the level point
    QPainterPath symbolPath;     // leader and mark
};
