#pragma once
// The contour lines of one result variable of one result state: every line
// belongs to a level, is drawn in the colour of its level between the
// minimum and the maximum colour and carries one label with the level
// value, placed on the line and turned along it. Labels can be dragged
// along their lines, positive or negative levels hidden, labels thinned
// out and the levels shown as percentages of their range.
#include "gvcad2d_export.h"
#include "gvresultitem.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class GVCAD2D_EXPORT GvCadItem31_Contour : public GvResultItem
{
    Q_OBJECT
public:
    GvCadItem31_Contour();

    // Replaces the content by the lines (model coordinates, y up), each with
    // the index of its level, the levels, the variable name, the result
    // state's index and the percent form; one label per line, placed at
    // the middle of the line. A line of fewer than two points is left out
    // with its index.
    Q_INVOKABLE void setContour(QList<QList<QPointF>> lines, QList<int> levelIndex,
                                QList<double> levels, QString varName, int loadId, bool percent);
    // Appends lines with levels of their own: the new levels follow the
    // ones held, and each line's index counts from there.
    Q_INVOKABLE void AddLines(QList<QList<QPointF>> lines, QList<int> levelIndex,
                              QList<double> levels);
    Q_INVOKABLE QString getVarName() const { return varName; }
    Q_INVOKABLE int getLoadId() const { return loadId; }

    // The level as its label shows it: `precision` significant digits,
    // plain decimals for moderate magnitudes without trailing zeros.
    static QString DoubleTrim(int precision, double x);

    // Lines (scene coordinates), their level indices, the levels and the
    // label angles (degrees), as held.
    const QList<QList<QPointF>>& getLines() const { return lines; }
    const QList<int>& getLevelIndex() const { return levelIndex; }
    const QList<double>& getLevels() const { return levels; }
    const QList<double>& getLabelAngles() const { return labelAngles; }
    // Derived by make(): the label text and the colour of each level, and
    // whether each line is drawn.
    const QStringList& getLevelStrings() const { return levelStrings; }
    const QList<QColor>& getLevelColours() const { return levelColours; }
    const QList<bool>& getLineShown() const { return lineShown; }

    // Tail first (lines, level indices, levels, label angles, variable
    // name, load id), then the base record with the label points.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void dump(QStringList& lines) override;
    void drawing(QPointF& mouse) override;
    // Label i dragged to the point: the preview runs to the nearest point
    // of its line; the drop moves the label there.
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // The lines go with their labels.
    void moveComplete(double dx, double dy, int copy) override;
    void mirroring(QPointF p1, QPointF p2) override;
    void mirroriComplete(QPointF p1, QPointF p2, bool copy) override;
    void rotating(QPointF centre, double angle) override;
    void rotateComplete(QPointF centre, double angle, bool copy) override;
    void scalling(QPointF centre, double factor) override;
    void scaleComplete(QPointF centre, double factor, bool copy) override;
    void exportWmf(GvWmf* wmf) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    using PointsTransform = std::function<void(QList<QPointF>&)>;

    // The label point and angle of a line in scene coordinates.
    void appendLine(const QList<QPointF>& modelLine, int level);
    // The level of line i, or -1 when its index is out of range.
    int levelOf(int line) const;
    void makeLevelString();
    void makeDisplayPointPairs();
    void makeContourColorList();
    QPainterPath shownLinesPath(const QList<QList<QPointF>>& from) const;
    // Transform previews and completions: the lines take the transform the
    // base gives the label points, and each label keeps its line's angle.
    void previewLines(const PointsTransform& transform);
    void linesFollow(const PointsTransform& transform);

    QList<QList<QPointF>> lines;         // scene coordinates
    QList<int> levelIndex;               // per line
    QList<double> levels;
    QStringList levelStrings;            // per level, derived
    QString varName;
    int loadId = 0;
    QList<double> labelAngles;           // per line, degrees
    QColor minColour;
    QColor maxColour;
    QList<QColor> levelColours;          // per level, derived
    QList<bool> lineShown;               // per line, derived
    QList<bool> levelLabelled;           // per level, derived
    QList<QVector<QPointF>> segmentPairs;// per line, derived
};
