#pragma once
// One drawing item holding any number of primitives (polylines, arcs
// through three points, smooth curves through three or four points), each
// with its own colour and width, plus texts at their own anchors. Code
// fills it with the Add functions and then calls make(); the anchors are
// the item's nodes, so the texts can be dragged.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <QStringList>

class GVCAD2D_EXPORT GvCadItem33_Compound : public GvCadItem
{
    Q_OBJECT
public:
    // Primitive kinds.
    enum { KindPolyline = 0, KindArc = 1, KindCurve = 2 };

    GvCadItem33_Compound();

    // Building: points in model coordinates (y up); none calls make().
    void AddQLine(QLineF line, QColor colour, int width);
    void AddPolyline(QList<QPointF> points, QColor colour, int width);
    void AddArc(double x1, double y1, double x2, double y2, double x3, double y3, QColor colour,
                int width);
    void AddSPLine4p(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, QColor colour, int width);
    // The position is a scene point (y down), appended to the nodes.
    void AddTextString(QString text, QPointF position);
    // 0 begins, 1 centred, 2 ends at the anchor; rebuilds.
    void setHAlign(int align);
    void setVPosition(double v);

    // The path of one primitive; empty for an unknown kind.
    static QPainterPath makePath(QList<QPointF> points, int kind);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void dump(QStringList& lines) override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    // The sampled points of the first primitive; empty without primitives
    // or for a curve of other than three or four points.
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Primitives that are whole in all four lists (a record may disagree).
    int primitiveCount() const;
    // Texts that have an anchor.
    int textCount() const;

    double vPosition = 0.0;             // kept in the record; placement ignores it
    int hAlign = 0;                     // not in the record
    bool underline = true;              // "下划线"
    QList<QPainterPath> linePaths;      // built by make(), not saved
    QList<QList<QPointF>> linePoints;   // scene coordinates, y down
    QList<QColor> lineColors;
    QList<int> lineWidths;              // pixels
    QList<int> lineKinds;
    QStringList texts;                  // text j stands at node j

private:
    void AddLine(QList<QPointF> points, QColor colour, int width, int kind);
};
