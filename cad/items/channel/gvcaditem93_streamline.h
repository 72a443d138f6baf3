#pragma once
// The centre line of one river channel (reach) of a water network, in
// plan: the line, the channel name written along it, the names of its
// cross-sections across it and a symbol for each flow structure, placed by
// chainage (metres along the line from its first point). Sections and
// structures move along the line by their grips. The water-network
// document reads the four position tables and the sheet's captions and
// pushes the known names back into the tables' choices: never rename them.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <memory>

class GvModel_StreamSections;
class GvModel_StreamGates;
class GvModel_StreamLineq;
class GvModel_StreamLineEtaW;

class GVCAD2D_EXPORT GvCadItem93_StreamLine : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem93_StreamLine(QGraphicsView* view = nullptr);
    ~GvCadItem93_StreamLine() override;

    // Line shapes taken from extra-data slot 0 (the type of the line the
    // channel was made from); any other value is a polyline.
    enum CurveKind { SmoothCurve = 12, CircularArc = 2 };

    // The choices of the name columns; the rows stay.
    void updataModel_SctionNames(QStringList names);
    void updataModel_gateNames(QStringList names);
    void updataModel_LineqNames(QStringList names);
    // Stores the section and structure tables in the sheet (no change
    // signal) and announces the sheet.
    void savePosDataInProperty();
    // Adds a row at the chainage of a point on the centre line to the
    // sections (table 0) or the structures (table 1); 0 when the point is
    // not on the line or the table is unknown, else 1.
    int AddSection(QPointF point, QString name, int table);

    // The structure symbol: a rectangle s by s/2 with both diagonals,
    // turned by -angle degrees, centred on p.
    static QPainterPath makeSymbolPath(QPointF p, double size, double angle);
    // Chainage of the point of the line nearest to p; -1 for a line
    // without a segment.
    static double nearestChainage(const QList<QPointF>& line, QPointF p);

    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    QList<QPointF>* GetDragNodes() override;
    void exportWmf(GvWmf* wmf) override;
    // The sampled centre line; a smooth curve or an arc that its nodes do
    // not make is the polyline of the nodes.
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void mouseNowAt(GvCadSnap* snap) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The position tables, kept equal to their sheet entries.
    std::unique_ptr<GvModel_StreamSections> sections;
    std::unique_ptr<GvModel_StreamGates> gates;
    std::unique_ptr<GvModel_StreamLineq> lineq;
    std::unique_ptr<GvModel_StreamLineEtaW> etaW;

    int curveKind = 0;
    int curvePrecision = 24;          // "曲线精度"
    int closedLine = 0;
    QPointF startPoint;
    double pixelSize = 1.0;           // 10 device pixels, from the last paint
    QList<QPointF> dragNodes;         // nodes, then section grips, then structure grips
    QList<QPainterPath> structureSymbols;
    QList<QPointF> centreLine;        // scene coordinates

private:
    // Section names and structure symbols with their names at their
    // chainages, in labels from `firstLabel` on.
    void makeTextItems(const QList<double>& sectionL, const QList<QString>& sectionNames,
                       const QList<double>& gateL, const QList<QString>& gateNames, int firstLabel);
    // Shows the first n labels of the pool (made when missing), hides the rest.
    void useLabels(int n);
    // Moves one row of a position table to the chainage nearest the point.
    void moveRow(int table, int row, QPointF point);

    QGraphicsTextItem* hoverText = nullptr;   // child: the chainage under the cursor
};
