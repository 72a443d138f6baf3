#pragma once
// What the result drawings (contours, arrow fields, text and number
// groups, section values, internal forces, principal stresses) share: a
// record read whole or not at all with its tail checked, the colour ramp
// between a minimum and a maximum colour, pens of a fixed pixel width, the
// grips and the preview, and the texts of their labels in the exports.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <QColor>
#include <QDataStream>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

// Reads the fields of an item's record tail. Counts are checked against the
// bytes that remain and every number must be finite and within the editor's
// coordinate range; the first failure sets the stream's status and says
// what was wrong in fault().
class GVCAD2D_EXPORT GvTailReader
{
public:
    explicit GvTailReader(QDataStream& s) : s(s) {}

    bool real(double& v, const char* what);
    // A finite number of any size: the extremes kept beside a list start
    // from +-1e30 while the list is empty.
    bool finite(double& v, const char* what);
    bool integer(int& v);
    bool flag(bool& v);
    bool text(QString& v);
    bool reals(QList<double>& out, const char* what);
    bool integers(QList<int>& out);
    bool texts(QStringList& out);
    // A count of lists, then per list a count of points (x, y).
    bool pointLists(QList<QList<QPointF>>& out, const char* what);

    // Refuses the record with the reason (the stream's status is set).
    bool refuse(const QString& why);
    QString fault() const { return why; }

private:
    bool ok() const;

    QDataStream& s;
    QString why;
};

// The writers matching GvTailReader.
namespace gvtail {
void reals(QDataStream& s, const QList<double>& v);
void integers(QDataStream& s, const QList<int>& v);
void texts(QDataStream& s, const QStringList& v);
void pointLists(QDataStream& s, const QList<QList<QPointF>>& v);
} // namespace gvtail

class GVCAD2D_EXPORT GvResultItem : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvResultItem(QGraphicsView* view = nullptr) : GvCadItem(view) {}

    // The colour at fraction t of the way from lo to hi, channel by
    // channel, truncated toward zero, opaque.
    static QColor rampColour(const QColor& lo, const QColor& hi, double t);
    // Pixels per scene unit of the painter (1 when it has none).
    static double pixelScale(const QPainter* painter);

protected:
    enum class TailOrder { BeforeBase, AfterBase };

    // Reads the record: the base record and the class's tail in the order
    // given, `readTail(GvTailReader&)` reading the tail into the caller's
    // locals. False when either part is cut short or refused: the base
    // record is then put back as it was and readFault() says why; the
    // caller takes its locals only on true. Lists of the tail need not be
    // as long as the nodes (the base's node edits do not follow them):
    // make() draws what the shorter ones allow.
    template <class ReadTail>
    bool readRecord(QDataStream* s, TailOrder order, ReadTail readTail)
    {
        setReadFault(QString());
        const QByteArray before = baseRecord();
        GvTailReader tail(*s);
        bool read = true;
        if (order == TailOrder::BeforeBase)
            read = readTail(tail) && GvCadItem::stream_read(s);
        else
            read = GvCadItem::stream_read(s) && readTail(tail);
        if (!read)
            restoreBaseRecord(before, tail.fault());
        return read;
    }

    // A pen of the line width in pixels at the painter's scale; dashed
    // while the item is selected.
    QPen linePen(const QColor& colour, double scale) const;
    // The dashed move, mirror, rotate or scale preview in the item colour.
    void paintPreview(QPainter* painter) const;
    // Grips on the points while the item is selected.
    void paintGripsWhenSelected(QPainter* painter, const QList<QPointF>& points);

    // The visible, non-blank labels: into the metafile with the text colour
    // and the alignment code, or as drawing command lines.
    void exportLabels(GvWmf* wmf, int alignment);
    QList<QString> labelCommands();

private:
    QByteArray baseRecord() const;
    void restoreBaseRecord(const QByteArray& bytes, const QString& tailFault);
};
