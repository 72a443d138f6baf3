#pragma once
// Reads an ASCII DXF drawing into four plain lists: polylines (lines, 2-D
// and 3-D polylines, lightweight polylines), circles and arcs, texts, and
// the layers with their on/off state. Entities on layers that are off are
// left out. Values are the file's own (y up); the reader knows nothing of
// documents or items. An entity with a value that is no finite number
// ("nan", "inf", "1e400"), or no number at all ("abc", "13m", an empty
// line) where a number belongs, is left out and counted: it would
// otherwise be drawn where it is not.
#include "gvdxf_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

struct Point3d
{
    double x = 0;
    double y = 0;
    double z = 0;
};

class GVDXF_EXPORT Polyline3d
{
public:
    QString layer;
    QVector<Point3d> points;
    bool closed = false;
};

struct Circle
{
    double cx = 0, cy = 0, cz = 0;
    double radius = 0;
    double startAngle = 0;  // degrees, as in the file; 0 for a circle
    double endAngle = 0;
    int isArc = 0;
    QString layer;
};

struct cadText
{
    double x = 0, y = 0, z = 0;
    double height = 0;
    QString text;
    QString layer;
};

struct LayerInfo
{
    QString name;
    int color = 0;
    bool on = false;  // a negative (or zero) colour number: off
};

class GVDXF_EXPORT GvDxfReader : public QObject
{
    Q_OBJECT

public:
    explicit GvDxfReader(QObject* parent = nullptr);

    // Empties the four lists and fills them from the file. A file that
    // cannot be opened leaves them empty; an entity cut short by the end of
    // the file is left out. Texts are GBK, or UTF-8 from files of format
    // AC1021 on.
    void ReadCad2000DxfFormat(QString path);

    QList<Polyline3d>* getDxfLines() { return &dxfLines; }
    QList<Circle>* getDxfCircle() { return &dxfCircles; }
    QList<cadText>* getDxfText() { return &dxfTexts; }
    QList<LayerInfo>* getDxfLayers() { return &dxfLayers; }
    // The entities of the last read left out for a value that is no finite
    // number (a coordinate, angle, height, elevation, flags or count).
    int notNumbers() const { return skipped; }

    // Thinning of polyline vertices: a vertex closer than dL to the last
    // kept one is dropped unless the direction turns by more than dAngle
    // degrees. Both 0: every vertex is kept.
    void setDL(double length) { dL = length; }
    void setDAngle(double degrees) { dAngle = degrees; }

private:
    class Pairs;

    // One group pair of an entity: a value for its handler, the start of
    // the next entity (handed back to the main loop), the end of the file,
    // or a group 8 naming a layer that is off (`layer` is set by group 8).
    enum class Group { Value, EntityEnd, FileEnd, LayerOff };
    Group nextGroup(Pairs& in, QString& layer) const;

    bool layerIsOn(const QString& name) const;
    void readLayer(Pairs& in);
    void readPolyline(Pairs& in);
    void readLwPolyline(Pairs& in);
    void readLine(Pairs& in);
    void readCircle(Pairs& in, bool arc);
    void readText(Pairs& in, bool multiLine);
    // Keeps the vertex unless the thinning limits drop it.
    void offerVertex(QVector<Point3d>& points, const Point3d& p) const;
    // Appends the entity when all its values are finite; else counts it.
    void keep(const Polyline3d& line);
    void keep(const Circle& circle);
    void keep(const cadText& text);

    double dL = 0;
    double dAngle = 0;
    QList<Polyline3d> dxfLines;
    QList<Circle> dxfCircles;
    QList<cadText> dxfTexts;
    QList<LayerInfo> dxfLayers;
    int skipped = 0;
};
