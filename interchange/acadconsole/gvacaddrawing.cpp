/*
 * Reads a DXF file into the drawing's lists and writes those lists out as an R12 file. On reading,
 * DxfBytes feeds the file's bytes to dxflib, which calls the Collector with what it finds; the
 * Collector appends straight to the drawing, so a failed read has to empty it again. Layers must
 * come before the entities that take their colour from them. On writing, R12Writer gathers all
 * pairs in memory before the output file is opened.
 */
#include "gvacaddrawing.h"

#include "acipalette.h"
#include "gvtextcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRectF>
#include <QSaveFile>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cmath>
#include <istream>
#include <streambuf>

namespace {

// A file's bytes for dxflib. Its reader takes line after line into a
// buffer of DL_DXF_MAXLINE bytes until the stream ends, and never ends on
// a longer line or a read error (the stream fails without reaching its
// end). Here the bytes end inside the first longer line, and at a read
// error; `damaged` then says the file was not read whole.
class DxfBytes : public std::streambuf
{
public:
    explicit DxfBytes(QFile& file) : file(file) {}
    bool damaged = false;

protected:
    // Serves unread bytes, else loads the next block and scans it before the reader sees any of
    // it. At the line limit the block is cut just before the first byte too many, and the next
    // load reports the end.
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (ended)
            return traits_type::eof();
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            damaged = damaged || n < 0;
            return traits_type::eof();
        }
        qint64 usable = n;
        // lineBytes carries over from block to block, so a line that spans two blocks is counted
        // whole. A CR counts as part of the line.
        for (qint64 i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                lineBytes = 0;
            } else if (++lineBytes > maxLineBytes) {
                usable = i;
                ended = true;
                damaged = true;
                break;
            }
        }
        setg(buffer, buffer, buffer + usable);
        return usable > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
    }

    // The reader goes back to the start once before it reads; nothing
    // else moves in the stream.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        if (dir == std::ios_base::beg && off == 0 && file.seek(0)) {
            // An empty get area makes underflow() load again from the file's start; the line count
            // and both flags start over with it.
            setg(buffer, buffer, buffer);
            lineBytes = 0;
            ended = false;
            damaged = false;
            return pos_type(0);
        }
        if (dir == std::ios_base::cur && off == 0)
            return pos_type(off_type(file.pos() - (egptr() - gptr())));
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override
    {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }

private:
    // The longest line the reader's buffer takes whole, its end excluded.
    static constexpr qint64 maxLineBytes = DL_DXF_MAXLINE - 1;
    QFile& file;
    char buffer[64 * 1024];
    qint64 lineBytes = 0;
    bool ended = false;
};

// Files of format AC1021 and later hold UTF-8 texts, the older ones the
// 8-bit code page (GBK).
bool utf8Texts(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(64 * 1024);
    const qsizetype at = head.indexOf("$ACADVER");
    if (at < 0)
        return false;
    // The search starts behind the 8 characters of "$ACADVER", which itself contains "AC". The six
    // bytes found compare as text: "AC1015" sorts before "AC1021" and gives false, "AC1032" gives
    // true.
    const qsizetype version = head.indexOf("AC", at + 8);
    return version > 0 && head.mid(version, 6) >= QByteArray("AC1021");
}

// Turns dxflib's callbacks into layers and entities. Each entity starts in entity(), which also
// ends an open polyline, so a stray vertex is dropped and not added to another entity.
class Collector : public DL_CreationAdapter
{
public:
    Collector(GvAcadDrawing& d, bool utf8) : drawing(d), utf8(utf8) {}

    void addLayer(const DL_LayerData& data) override
    {
        // A negative colour marks a layer that is off: -3 is stored as colour 3 with off set, so
        // by-layer entities still get a usable index.
        const int color = attributes.getColor();
        drawing.layers << GvAcadLayer{text(data.name), std::abs(color), data.off || color < 0};
    }
    void addLine(const DL_LineData& d) override
    {
        GvAcadEntity e = entity(GvAcadEntity::Line);
        e.points = {QPointF(d.x1, d.y1), QPointF(d.x2, d.y2)};
        drawing.entities << e;
    }
    void addCircle(const DL_CircleData& d) override
    {
        GvAcadEntity e = entity(GvAcadEntity::Circle);
        e.points = {QPointF(d.cx, d.cy)};
        e.radius = d.radius;
        drawing.entities << e;
    }
    void addArc(const DL_ArcData& d) override
    {
        GvAcadEntity e = entity(GvAcadEntity::Arc);
        e.points = {QPointF(d.cx, d.cy)};
        e.radius = d.radius;
        e.startAngle = d.angle1;
        e.endAngle = d.angle2;
        drawing.entities << e;
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        // Flag bit 8 marks a 3-D polyline, bit 1 a closed one: flags 9 give a closed Polyline3d.
        GvAcadEntity e = entity(d.flags & 8 ? GvAcadEntity::Polyline3d : GvAcadEntity::Polyline);
        e.closed = d.flags & 1;
        drawing.entities << e;
        open = true;
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!open || drawing.entities.isEmpty())
            return;
        // Points and z values grow together, so writeR12() can look up a vertex's z by the index
        // of its point.
        drawing.entities.last().points << QPointF(d.x, d.y);
        drawing.entities.last().z << d.z;
    }
    void endSequence() override { open = false; }
    void addText(const DL_TextData& d) override
    {
        addTextEntity(GvAcadEntity::Text, QPointF(d.ipx, d.ipy), d.height, d.angle, d.text);
    }
    void addMText(const DL_MTextData& d) override
    {
        addTextEntity(GvAcadEntity::MText, QPointF(d.ipx, d.ipy), d.height, d.angle, d.text);
    }

private:
    // dxflib hands text angles over in radians.
    void addTextEntity(GvAcadEntity::Kind kind, QPointF at, double height, double angle, const std::string& value)
    {
        GvAcadEntity e = entity(kind);
        e.points = {at};
        e.height = height;
        e.rotation = angle * 180.0 / M_PI;
        e.text = text(value);
        drawing.entities << e;
    }
    QString text(const std::string& s) const
    {
        const QByteArray bytes(s.data(), qsizetype(s.size()));
        return utf8 ? QString::fromUtf8(bytes) : GvTextCodec::fromGbk(bytes);
    }
    GvAcadEntity entity(GvAcadEntity::Kind kind)
    {
        open = false;
        GvAcadEntity e;
        e.kind = kind;
        e.layer = text(attributes.getLayer());
        const int color24 = attributes.getColor24();
        int index = attributes.getColor();
        if (color24 >= 0) {
            e.color = QColor((color24 >> 16) & 255, (color24 >> 8) & 255, color24 & 255);
            return e;
        }
        if (index == 256) {   // by layer
            // 7 stays when no layer of that name has been collected yet; among equal names the
            // last one decides.
            index = 7;
            for (const GvAcadLayer& l : std::as_const(drawing.layers)) {
                if (l.name == e.layer)
                    index = l.color;
            }
        }
        e.color = acipalette::color(index);
        return e;
    }

    GvAcadDrawing& drawing;
    bool utf8;
    bool open = false;   // vertices go to the last polyline
};

// Group pairs of the file being written.
class R12Writer
{
public:
    // Writes one group: the code padded to three places, then the value, each on its own line.
    // Every value must therefore be a single line.
    void pair(int code, const QByteArray& value)
    {
        out += QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
    }
    void pair(int code, const QString& value) { pair(code, GvTextCodec::toGbk(value)); }
    void pair(int code, double value) { pair(code, QByteArray::number(value, 'g', 15)); }
    void pair(int code, int value) { pair(code, QByteArray::number(value)); }
    // Coordinates go under codes ten apart: code 11 writes x as 11, y as 21 and z as 31.
    void point(int code, const QPointF& p, double z = 0)
    {
        pair(code, p.x());
        pair(code + 10, p.y());
        pair(code + 20, z);
    }
    QByteArray out;
};

// A text in a DXF value line: one line, never a blank one.
QString oneLine(QString s)
{
    // A break inside a value would start a new line and shift all codes and values after it. CR
    // and LF each become a space, so "a\r\nb" gets two.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

bool GvAcadDrawing::read(const QString& path)
{
    // Emptied before any check, so a missing file leaves an empty drawing and not the previous
    // one.
    layers.clear();
    entities.clear();
    // Only a regular file that opens for reading: a folder opens as a
    // stream too, and fails every read.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    DxfBytes bytes(file);
    std::istream stream(&bytes);
    Collector collector(*this, utf8Texts(path));
    DL_Dxf dxf;
    // A stream that was cut short looks to dxflib like a normal end, so its success alone is not
    // enough.
    if (!dxf.in(stream, &collector) || bytes.damaged) {
        layers.clear();
        entities.clear();
        return false;
    }
    return true;
}

void GvAcadDrawing::addLayer(const QString& name)
{
    for (const GvAcadLayer& l : std::as_const(layers)) {
        if (l.name == name)
            return;
    }
    layers << GvAcadLayer{name, 7, false};
}

bool GvAcadDrawing::writeR12(const QString& path) const
{
    R12Writer w;
    // 1. Head: format, code page and the extents.
    w.pair(0, QByteArray("SECTION"));
    w.pair(2, QByteArray("HEADER"));
    w.pair(9, QByteArray("$ACADVER"));
    w.pair(1, QByteArray("AC1009"));
    w.pair(9, QByteArray("$DWGCODEPAGE"));
    w.pair(3, QByteArray("ANSI_936"));
    // A QRectF with no width or height counts as empty, so the corners used here are in order: a
    // window from (0, 0) to (10, 5) gives these two as minimum and maximum.
    if (!extents.isEmpty()) {
        w.pair(9, QByteArray("$EXTMIN"));
        w.point(10, extents.topLeft());
        w.pair(9, QByteArray("$EXTMAX"));
        w.point(10, extents.bottomRight());
    }
    w.pair(0, QByteArray("ENDSEC"));

    // 2. The layer table; layer "0" is always there.
    QList<GvAcadLayer> table = layers;
    bool zero = false;
    for (const GvAcadLayer& l : std::as_const(table))
        zero = zero || l.name == QLatin1String("0");
    // Goes into the copy, as the drawing itself must not change, and before the table's size is
    // written.
    if (!zero)
        table.prepend(GvAcadLayer{QStringLiteral("0"), 7, false});
    w.pair(0, QByteArray("SECTION"));
    w.pair(2, QByteArray("TABLES"));
    w.pair(0, QByteArray("TABLE"));
    w.pair(2, QByteArray("LAYER"));
    w.pair(70, int(table.size()));
    for (const GvAcadLayer& l : std::as_const(table)) {
        w.pair(0, QByteArray("LAYER"));
        w.pair(2, oneLine(l.name));
        w.pair(70, 0);
        // The sign carries the off state, which 0 cannot, hence at least 1: colour 3 gives 3 or
        // -3, colour 0 gives 1 or -1.
        w.pair(62, l.off ? -std::max(1, l.color) : std::max(1, l.color));
        w.pair(6, QByteArray("CONTINUOUS"));
    }
    w.pair(0, QByteArray("ENDTAB"));
    w.pair(0, QByteArray("ENDSEC"));

    // 3. The entities.
    w.pair(0, QByteArray("SECTION"));
    w.pair(2, QByteArray("ENTITIES"));
    for (const GvAcadEntity& e : entities) {
        // Starts an entity with its type, layer and colour. The colour is written as an index, so
        // an own 24-bit colour is reduced to the palette's nearest.
        auto head = [&](const char* type) {
            w.pair(0, QByteArray(type));
            w.pair(8, oneLine(e.layer.isEmpty() ? QStringLiteral("0") : e.layer));
            w.pair(62, acipalette::nearest(e.color));
        };
        const QPointF p0 = e.points.value(0);
        switch (e.kind) {
        case GvAcadEntity::Line:
            head("LINE");
            w.point(10, p0);
            w.point(11, e.points.value(1));
            break;
        case GvAcadEntity::Circle:
            head("CIRCLE");
            w.point(10, p0);
            w.pair(40, e.radius);
            break;
        case GvAcadEntity::Arc:
            head("ARC");
            w.point(10, p0);
            w.pair(40, e.radius);
            w.pair(50, e.startAngle);
            w.pair(51, e.endAngle);
            break;
        case GvAcadEntity::Polyline:
        case GvAcadEntity::Polyline3d:
            head("POLYLINE");
            // 66 announces the VERTEX entities that follow up to the SEQEND. The point in the head
            // is a dummy of zeros; the positions stand in the vertices.
            w.pair(66, 1);
            w.point(10, QPointF());
            // Closed adds 1 and 3-D adds 8, so a closed 3-D polyline gets 9. The 32 on each vertex
            // below has to agree with the 8.
            w.pair(70, (e.closed ? 1 : 0) | (e.kind == GvAcadEntity::Polyline3d ? 8 : 0));
            for (int i = 0; i < e.points.size(); ++i) {
                w.pair(0, QByteArray("VERTEX"));
                w.pair(8, oneLine(e.layer.isEmpty() ? QStringLiteral("0") : e.layer));
                // z may hold fewer values than there are points; a missing one becomes 0.
                w.point(10, e.points[i], e.z.value(i));
                w.pair(70, e.kind == GvAcadEntity::Polyline3d ? 32 : 0);
            }
            w.pair(0, QByteArray("SEQEND"));
            w.pair(8, oneLine(e.layer.isEmpty() ? QStringLiteral("0") : e.layer));
            break;
        case GvAcadEntity::Text:
        case GvAcadEntity::MText:
            // R12 has no MTEXT, so both kinds become a TEXT, with line breaks turned into spaces.
            head("TEXT");
            w.point(10, p0);
            w.pair(40, e.height);
            w.pair(1, oneLine(e.text));
            if (e.rotation != 0)
                w.pair(50, e.rotation);
            break;
        }
    }
    w.pair(0, QByteArray("ENDSEC"));
    w.pair(0, QByteArray("EOF"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(w.out);
    // commit() also fails when the write before it failed, so its result covers both.
    return file.commit();
}
