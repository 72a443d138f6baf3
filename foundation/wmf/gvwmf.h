#pragma once
// Writes a drawing as an enhanced metafile and, on request, puts a copy of
// it on the clipboard.
//
// Callers collect paths, polylines, polygons, lines and texts in scene
// coordinates; draw() breaks paths and polylines into lines and fill
// polygons, fits the drawing into a square of 5000 metafile units and plays
// corner marks, fills (largest first), lines and texts in that order.
#include "gvwmf_export.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QVector>

class GVWMF_EXPORT GvWmf
{
public:
    struct PathEntry {
        QPainterPath path;
        QColor color;
        double width;
        int fillMode;
    };
    struct PolylineEntry {
        QVector<QPointF> points;
        QColor color;
        double width;
    };
    struct PolygonEntry {
        QVector<QPointF> points;
        QColor color;
        double width;
        double area;      // absolute area, filled in by draw()
        int fillMode;
    };
    struct TextEntry {
        QString text;
        QPolygonF box;    // top-left, top-right, bottom-right, bottom-left
        QColor color;
        int shift;        // lowers the text by this many half text heights
    };
    struct LineEntry {
        QLineF line;
        QColor color;
        double width;
    };

    GvWmf();

    // Every primitive drawn black.
    void setWhiteBlack(bool on);
    // Paths give their lines only, no fill polygons.
    void setNotFill(bool on);

    // Output rectangle of the last draw() in metafile units; null before.
    QRect gerRect() const;

    // Widths are in scene units. A fill mode of 8 fills with hatch style 8;
    // any other mode m fills with a dot pattern of density m (clamped to
    // 0..7, 0 solid).
    void AddLine(const QLineF& line, const QColor& color, double width);
    void AddPath(const QPainterPath& path, const QColor& color, double width, int fillMode);
    void AddPolyline(const QVector<QPointF>& points, const QColor& color, double width);
    void AddPolygon(const QVector<QPointF>& points, const QColor& color, double width, int fillMode);
    // A text that is blank after trimming is not added.
    void AddText(const QString& text, const QPolygonF& box, const QColor& color, int shift);

    // Writes the metafile to fileName (a path in the programs' fixed form is
    // mapped to the host), creating missing folders, and with toClipboard puts the
    // same bytes on the clipboard as "image/x-emf". Breaks down and scales
    // the collected entries, so a writer is drawn once. Returns false when
    // the file could not be written, or when a coordinate is no number or
    // lands beyond the format's 32-bit coordinates (said in the message
    // pane, nothing written); nothing goes to the clipboard then.
    bool draw(const QString& fileName, bool toClipboard);

private:
    // A text as written: font cell height and angle (degrees), start, and
    // the advance of each UTF-16 unit (empty: left to the reader).
    struct TextRun {
        QString text;
        QColor color;
        QPoint at;
        int height;
        int angle;
        QVector<qint32> advances;
    };

    void BreakPath();
    void BreakPolyline();
    // Maps the entries into the picture square and returns the output
    // rectangle; clears inFormat when a mapped point leaves the format's
    // coordinates (the rectangle is then null).
    QRect scale(int size);
    // The texts to write, their advances measured in `face`.
    QList<TextRun> layOutTexts(const QString& face);
    static double PolygonArea(const QVector<QPointF>* points);

    QRect rect;
    QList<PathEntry> paths;
    QList<PolylineEntry> polylines;
    QList<PolygonEntry> polygons;
    QList<TextEntry> texts;
    QList<LineEntry> lines;
    bool whiteBlack = false;
    bool notFill = false;
    bool inFormat = true;   // every mapped coordinate fits the metafile's
};
