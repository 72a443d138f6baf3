#pragma once
// A drawing as the CAD console program holds it: layers and the entities
// the exchange knows (lines, circles, arcs, polylines, texts), y up,
// angles in degrees. Read from any DXF through dxflib; written as a DXF of
// the older format (R12) with GBK texts.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

struct GvAcadLayer
{
    QString name;
    int color = 7;   // colour index
    bool off = false;
};

struct GvAcadEntity
{
    enum Kind { Line, Circle, Arc, Polyline, Polyline3d, Text, MText };
    Kind kind = Line;
    QString layer;
    QColor color;             // resolved: by layer, by block (white) or own
    QList<QPointF> points;    // line ends, polyline vertices, text or centre point
    QList<double> z;          // vertex z of a 3-D polyline
    bool closed = false;
    double radius = 0;
    double startAngle = 0;    // degrees, counter-clockwise
    double endAngle = 0;
    double height = 0;        // text height
    double rotation = 0;      // text, degrees
    QString text;
};

class GvAcadDrawing
{
public:
    QList<GvAcadLayer> layers;
    QList<GvAcadEntity> entities;
    // The window last asked for (zoom2p), empty when none.
    QRectF extents;

    // Replaces the content by the file's; false when it cannot be read.
    bool read(const QString& path);
    // Writes the whole drawing (through a temporary file, so a failed
    // write leaves the old file); false on failure.
    bool writeR12(const QString& path) const;

    // The layer of that name, added (colour 7) when missing.
    void addLayer(const QString& name);
};
