#pragma once
// A seepage boundary polyline that carries several water levels, each shown
// with a water-level mark and a label as on the fixed-head boundary: the
// time-varying head and the multi-condition head items are built on it.
// A level's mark sits at its offset from the level point; dragging the
// mark's handle moves the mark, not the level.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvSeepLevelsLine : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvSeepLevelsLine(QGraphicsView* view = nullptr);

    // Path: the open polyline, then per level a leader and mark; labels
    // beside the marks.
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    // Grips: the nodes, then one handle per drawn level.
    void draging(int grip, QPointF point) override;
    void dragComplete(int grip, QPointF point) override;
    QList<QPointF>* GetSnapNodes() override;
    QList<QPointF>* GetDragNodes() override;
    void exportWmf(GvWmf* wmf) override;
    QList<QString> GetAutoCadCommands() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QList<QPointF> dragNodes;     // the nodes, then the handles of the marks
    QList<QPointF> snapNodes;     // the nodes, then the level points
    QPainterPath symbolPath;      // leaders and marks
    QList<double> symbolOffsets;  // per level: level point x - mark x

protected:
    struct Level {
        int index;      // into symbolOffsets
        double head;    // m
        QString label;
    };
    // The levels to draw, heads refreshed from the sheet.
    virtual QList<Level> levels() = 0;

private:
    QList<int> handleLevels;      // per handle, its level index
};
