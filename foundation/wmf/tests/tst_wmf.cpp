// The metafile writer, checked by reading its files back with a small,
// independent record reader and player.
#include "gvhostpaths.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "gvwmf.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainterPath>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <limits>
#include <map>

namespace {

// Record types of the public format.
enum : quint32 {
    Header = 1, Polygon = 3, Eof = 14, SetMapMode = 17, SetTextColor = 24, MoveToEx = 27,
    SelectObject = 37, CreatePen = 38, CreateBrushIndirect = 39, DeleteObject = 40,
    LineTo = 54, ExtCreateFontIndirectW = 82, ExtTextOutW = 84, Polygon16 = 86,
    CreateDibPatternBrushPt = 94,
};

struct Record {
    quint32 type = 0;
    QByteArray data;   // the whole record
    quint32 u32(int off) const { return qFromLittleEndian<quint32>(data.constData() + off); }
    qint32 i32(int off) const { return qFromLittleEndian<qint32>(data.constData() + off); }
    qint16 i16(int off) const { return qFromLittleEndian<qint16>(data.constData() + off); }
    quint8 u8(int off) const { return quint8(data.at(off)); }
    QRect rect(int off) const { return QRect(QPoint(i32(off), i32(off + 4)), QPoint(i32(off + 8), i32(off + 12))); }
};

// A graphics object as the reader sees it.
struct Object {
    quint32 type = 0;        // the creating record
    QRgb color = 0;          // pen, brush or pattern colour
    int width = 0;           // pen
    quint32 style = 0;       // brush style, or hatch for hatch brushes
    quint32 hatch = 0;
    quint8 rows[8] = {};     // pattern, row 0 on top, bit 7 leftmost: colour
    int height = 0, escapement = 0, orientation = 0, weight = 0, charSet = 0, outPrecision = 0;
    QString face;
};

// One drawn primitive with the objects in force.
struct Drawn {
    enum Kind { Line, Fill, Text } kind;
    QVector<QPoint> points;  // line ends, polygon vertices, text reference point
    Object pen, brush, font;
    bool nullBrush = false;
    QRgb textColor = 0;
    QString text;
    QVector<qint32> dx;
    bool wide = false;       // a 32-bit polygon record
};

QRgb fromRef(quint32 ref)
{
    return qRgb(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

struct Emf {
    QString error;
    QList<Record> records;
    QRect bounds, frame;
    quint32 bytes = 0, recordCount = 0, handles = 0;
    QSize device, millimetres;
    QList<Drawn> drawn;
    int leftOver = 0;        // objects still alive at the end record

    QList<quint32> types() const
    {
        QList<quint32> t;
        for (const Record& r : records) t << r.type;
        return t;
    }
    int count(quint32 type) const { return int(types().count(type)); }
    QList<Drawn> of(Drawn::Kind k) const
    {
        QList<Drawn> out;
        for (const Drawn& d : drawn) if (d.kind == k) out << d;
        return out;
    }
};

// Splits the bytes into records and replays them; any breach of the format
// or of the object rules lands in `error`.
Emf readEmf(const QByteArray& bytes)
{
    Emf emf;
    auto fail = [&](const QString& why) { if (emf.error.isEmpty()) emf.error = why; };
    int pos = 0;
    while (pos + 8 <= bytes.size()) {
        Record r;
        r.type = qFromLittleEndian<quint32>(bytes.constData() + pos);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        if (size < 8 || size % 4 || pos + qint64(size) > bytes.size()) {
            fail(QString("bad record size %1 at %2").arg(size).arg(pos));
            return emf;
        }
        r.data = bytes.mid(pos, int(size));
        emf.records << r;
        pos += int(size);
        if (r.type == Eof)
            break;
    }
    if (pos != bytes.size()) fail("bytes after the end record");
    if (emf.records.isEmpty() || emf.records.first().type != Header) { fail("no header"); return emf; }
    if (emf.records.last().type != Eof) fail("no end record");

    const Record& h = emf.records.first();
    if (h.u32(40) != 0x464D4520) fail("signature");
    if (h.u32(44) != 0x00010000) fail("version");
    emf.bounds = h.rect(8);
    emf.frame = h.rect(24);
    emf.bytes = h.u32(48);
    emf.recordCount = h.u32(52);
    emf.handles = qFromLittleEndian<quint16>(h.data.constData() + 56);
    emf.device = QSize(h.i32(72), h.i32(76));
    emf.millimetres = QSize(h.i32(80), h.i32(84));
    if (emf.bytes != quint32(bytes.size())) fail("byte count");
    if (emf.recordCount != quint32(emf.records.size())) fail("record count");

    std::map<quint32, Object> table;
    Object pen, brush, font;
    bool nullBrush = false, havePen = false, haveFont = false;
    QRgb textColor = 0;
    QPoint current;
    auto create = [&](quint32 ih, const Object& o) {
        if (ih == 0 || ih >= emf.handles) fail(QString("handle %1 out of table").arg(ih));
        if (table.count(ih)) fail(QString("handle %1 in use").arg(ih));
        table[ih] = o;
    };
    for (const Record& r : emf.records) {
        Object o;
        o.type = r.type;
        switch (r.type) {
        case CreatePen:
            o.style = r.u32(12);
            o.width = r.i32(16);
            o.color = fromRef(r.u32(24));
            create(r.u32(8), o);
            break;
        case CreateBrushIndirect:
            o.style = r.u32(12);
            o.color = fromRef(r.u32(16));
            o.hatch = r.u32(20);
            create(r.u32(8), o);
            break;
        case CreateDibPatternBrushPt: {
            const int offBmi = int(r.u32(16)), offBits = int(r.u32(24));
            if (r.u32(12) != 0 || r.i32(offBmi + 4) != 8 || r.i32(offBmi + 8) != 8
                || r.i16(offBmi + 14) != 1 || r.u32(offBmi + 32) != 2) {
                fail("pattern brush is not an 8x8 two-colour DIB");
                break;
            }
            if (r.u32(offBmi + 40) != 0x00FFFFFF) fail("pattern background is not white");
            const quint32 q = r.u32(offBmi + 44);   // B G R 0
            o.color = qRgb(int((q >> 16) & 0xFF), int((q >> 8) & 0xFF), int(q & 0xFF));
            for (int i = 0; i < 8; ++i)              // bottom-up rows of 4 bytes
                o.rows[7 - i] = r.u8(offBits + 4 * i);
            create(r.u32(8), o);
            break;
        }
        case ExtCreateFontIndirectW:
            o.height = r.i32(12);
            o.escapement = r.i32(20);
            o.orientation = r.i32(24);
            o.weight = r.i32(28);
            o.charSet = r.u8(35);
            o.outPrecision = r.u8(36);
            for (int i = 0; i < 32 && r.u8(40 + 2 * i) + r.u8(41 + 2 * i) != 0; ++i)
                o.face += QChar(qFromLittleEndian<quint16>(r.data.constData() + 40 + 2 * i));
            create(r.u32(8), o);
            break;
        case SelectObject: {
            const quint32 ih = r.u32(8);
            if (ih == 0x80000005) { nullBrush = true; break; }
            if (ih & 0x80000000) break;   // other stock objects
            if (!table.count(ih)) { fail(QString("select of unknown handle %1").arg(ih)); break; }
            const Object& s = table[ih];
            if (s.type == CreatePen) { pen = s; havePen = true; }
            else if (s.type == ExtCreateFontIndirectW) { font = s; haveFont = true; }
            else { brush = s; nullBrush = false; }
            break;
        }
        case DeleteObject:
            if (!table.erase(r.u32(8))) fail("delete of unknown handle");
            break;
        case SetTextColor:
            textColor = fromRef(r.u32(8));
            break;
        case MoveToEx:
            current = QPoint(r.i32(8), r.i32(12));
            break;
        case LineTo: {
            const QPoint p(r.i32(8), r.i32(12));
            if (!havePen) fail("line without a pen");
            emf.drawn << Drawn{Drawn::Line, {current, p}, pen, brush, font, nullBrush, textColor, {}, {}, false};
            current = p;
            break;
        }
        case Polygon16:
        case Polygon: {
            const bool wide = r.type == Polygon;
            const int n = int(r.u32(24));
            QVector<QPoint> pts;
            for (int i = 0; i < n; ++i)
                pts << (wide ? QPoint(r.i32(28 + 8 * i), r.i32(32 + 8 * i))
                             : QPoint(r.i16(28 + 4 * i), r.i16(30 + 4 * i)));
            emf.drawn << Drawn{Drawn::Fill, pts, pen, brush, font, nullBrush, textColor, {}, {}, wide};
            break;
        }
        case ExtTextOutW: {
            if (!haveFont) fail("text without a font");
            const int chars = int(r.u32(44));
            const int offString = int(r.u32(48));
            const int offDx = int(r.u32(72));   // 0: no advances
            if (offString + 2 * chars > r.data.size() || offDx + 4 * chars > r.data.size() || offDx % 4
                || (offDx != 0 && offDx < offString + 2 * chars))
                fail("text offsets");
            Drawn d{Drawn::Text, {QPoint(r.i32(36), r.i32(40))}, pen, brush, font, nullBrush, textColor, {}, {}, false};
            for (int i = 0; i < chars; ++i) {
                d.text += QChar(qFromLittleEndian<quint16>(r.data.constData() + offString + 2 * i));
                if (offDx != 0)
                    d.dx << r.i32(offDx + 4 * i);
            }
            emf.drawn << d;
            break;
        }
        case Header: case Eof: case SetMapMode:
            break;
        default:
            fail(QString("unexpected record %1").arg(r.type));
        }
    }
    emf.leftOver = int(table.size());
    return emf;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString scratch(const QString& name)
{
    return QDir(GvHostPaths::tempRoot()).filePath("wmf/" + name);
}

// Draws the writer to a scratch file and reads the file back.
Emf drawAndRead(GvWmf& w, const QString& name)
{
    const QString path = scratch(name);
    if (!w.draw(path, false)) {
        Emf e;
        e.error = "draw failed";
        return e;
    }
    return readEmf(fileBytes(path));
}

QPainterPath rectPath(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r);
    return p;
}

QPolygonF box(double x0, double y0, double x1, double y1)
{
    return QPolygonF({QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)});
}

QVector<QPoint> ring(std::initializer_list<QPoint> pts) { return QVector<QPoint>(pts); }

} // namespace

class TstWmf : public QObject
{
    Q_OBJECT
private slots:
    void smallDrawing();
    void penWidths_data();
    void penWidths();
    void colourRule_data();
    void colourRule();
    void fillsLargestFirst();
    void fillPatterns_data();
    void fillPatterns();
    void pathBreakDown();
    void texts();
    void textAdvances();
    void emptyWriter();
    void farCoordinates();
    void beyondTheFormat_data();
    void beyondTheFormat();
    void clipboardHoldsTheFile();
    void unwritableFile();
    void fixedPathAndFolders();
};

// A polygon, a line, a hatched and a dotted fill and a Chinese text in a
// drawing 100 wide and 60 high: scale 5000 / 101, centre (50, 30).
void TstWmf::smallDrawing()
{
    GvWmf w;
    QCOMPARE(w.gerRect(), QRect(0, 0, -1, -1));
    w.AddPolygon({QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)}, Qt::red, 1.0, 3);
    w.AddPath(rectPath(QRectF(10, 10, 30, 20)), Qt::blue, 0.5, 8);
    w.AddLine(QLineF(0, 60, 100, 60), Qt::white, 1.9);
    const QString label = QString::fromUtf8("浸润线 A");
    w.AddText(label, box(20, 30, 60, 40), Qt::darkGreen, 0);

    const Emf emf = drawAndRead(w, "small.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));

    // Output rectangle: T(0,0) = (50,30), size 100 x 60 times 5000/101.
    QCOMPARE(w.gerRect(), QRect(50, 30, 4950, 2970));

    // Record order: marks, fills largest first, lines, text, clean-up.
    const QList<quint32> expected{
        Header, SetMapMode,
        CreatePen, SelectObject,
        MoveToEx, LineTo, MoveToEx, LineTo, MoveToEx, LineTo, MoveToEx, LineTo,
        CreatePen, SelectObject, DeleteObject, CreateDibPatternBrushPt, SelectObject, Polygon16,
        CreatePen, SelectObject, DeleteObject, CreateBrushIndirect, SelectObject, DeleteObject, Polygon16,
        SelectObject, DeleteObject,
        CreatePen, SelectObject, DeleteObject, MoveToEx, LineTo,
        CreatePen, SelectObject, DeleteObject,
        MoveToEx, LineTo, MoveToEx, LineTo, MoveToEx, LineTo, MoveToEx, LineTo,
        ExtCreateFontIndirectW, SelectObject, SetTextColor, ExtTextOutW,
        SelectObject, DeleteObject, SelectObject, DeleteObject,
        Eof};
    QCOMPARE(emf.types(), expected);
    QCOMPARE(emf.records.at(1).u32(8), 8u);   // MM_ANISOTROPIC
    QCOMPARE(emf.leftOver, 0);

    // Corner marks: l = 4950 / 60 = 82, grey, width 0.
    const QList<Drawn> lines = emf.of(Drawn::Line);
    QCOMPARE(lines.size(), 4 + 1 + 4);
    const QVector<QVector<QPoint>> marks{
        {QPoint(-32, -52), QPoint(50, -52)}, {QPoint(-32, -52), QPoint(-32, 30)},
        {QPoint(5081, 3081), QPoint(4999, 3081)}, {QPoint(5081, 3081), QPoint(5081, 2999)}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(lines[i].points, marks[i]);
        QCOMPARE(lines[i].pen.color, QColor(Qt::gray).rgb());
        QCOMPARE(lines[i].pen.width, 0);
        QCOMPARE(lines[i].pen.style, 0u);   // solid
    }
    // Bounds are the marks; the frame is the same in 0.01 mm.
    QCOMPARE(emf.bounds, QRect(QPoint(-32, -52), QPoint(5081, 3081)));
    const double mmX = 100.0 * emf.millimetres.width() / emf.device.width();
    const double mmY = 100.0 * emf.millimetres.height() / emf.device.height();
    QVERIFY(qAbs(emf.frame.left() - (-32) * mmX) <= 1 && qAbs(emf.frame.bottom() - 3081 * mmY) <= 1);
    QVERIFY(emf.handles >= 2);

    // Fills: the red square with a dotted pattern, then the blue hatch.
    const QList<Drawn> fills = emf.of(Drawn::Fill);
    QCOMPARE(fills.size(), 2);
    QCOMPARE(fills[0].points, ring({QPoint(50, 30), QPoint(5000, 30), QPoint(5000, 2505), QPoint(50, 2505)}));
    QCOMPARE(fills[0].pen.color, qRgb(255, 0, 0));
    QCOMPARE(fills[0].pen.width, 4);
    QCOMPARE(fills[0].brush.type, quint32(CreateDibPatternBrushPt));
    QCOMPARE(fills[0].brush.color, qRgb(255, 0, 0));
    QCOMPARE(fills[0].brush.rows[0], quint8(0x88));
    QCOMPARE(fills[1].points.first(), QPoint(545, 525));
    QVERIFY(fills[1].points.contains(QPoint(2030, 1515)));
    QCOMPARE(fills[1].pen.width, 2);
    QCOMPARE(fills[1].brush.type, quint32(CreateBrushIndirect));
    QCOMPARE(fills[1].brush.style, 2u);   // hatched
    QCOMPARE(fills[1].brush.hatch, 8u);
    QCOMPARE(fills[1].brush.color, qRgb(0, 0, 255));

    // Lines: the white line drawn black, 1.9 * 4 truncated; then the
    // outline of the hatched path, all without a brush.
    QCOMPARE(lines[4].points, ring({QPoint(50, 3000), QPoint(5000, 3000)}));
    QCOMPARE(lines[4].pen.color, qRgb(0, 0, 0));
    QCOMPARE(lines[4].pen.width, 7);
    for (int i = 4; i < lines.size(); ++i)
        QVERIFY(lines[i].nullBrush);
    QCOMPARE(lines[5].pen.color, qRgb(0, 0, 255));

    // Text: h = 10 * 5000/101 / 1.53 = 323.56; start p0 + (p3 - p0)/6.5 + u h/3.
    const QList<Drawn> text = emf.of(Drawn::Text);
    QCOMPARE(text.size(), 1);
    QCOMPARE(text[0].text, label);
    QCOMPARE(text[0].points.first(), QPoint(1147, 1591));
    QCOMPARE(text[0].font.height, 323);
    QCOMPARE(text[0].font.escapement, 0);
    QCOMPARE(text[0].font.weight, 400);
    QCOMPARE(text[0].font.charSet, 1);
    QCOMPARE(text[0].font.outPrecision, 7);
    QCOMPARE(text[0].textColor, QColor(Qt::darkGreen).rgb());
    QCOMPARE(text[0].dx.size(), label.size());
    QVERIFY(text[0].dx[0] > text[0].dx[3]);   // a wide character advances more than a space
}

void TstWmf::penWidths_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("pen");
    QTest::newRow("hairline") << 0.0 << 0;
    QTest::newRow("one unit is four") << 1.0 << 4;
    QTest::newRow("truncated, not rounded") << 1.9 << 7;
    QTest::newRow("quarter") << 0.25 << 1;
}

// Widths follow the integer factor 5000 / 1024 = 4, whatever the scale.
void TstWmf::penWidths()
{
    QFETCH(double, width);
    QFETCH(int, pen);
    GvWmf w;
    w.AddLine(QLineF(0, 0, 1000, 500), Qt::red, width);
    const Emf emf = drawAndRead(w, "widths.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
    QCOMPARE(emf.of(Drawn::Line).last().pen.width, pen);
}

void TstWmf::colourRule_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("whiteBlack");
    QTest::addColumn<QColor>("drawn");
    QTest::newRow("red stays") << QColor(Qt::red) << false << QColor(Qt::red);
    QTest::newRow("white drawn black") << QColor(Qt::white) << false << QColor(Qt::black);
    QTest::newRow("white given as numbers") << QColor(255, 255, 255) << false << QColor(Qt::black);
    QTest::newRow("red with whiteBlack") << QColor(Qt::red) << true << QColor(Qt::black);
    QTest::newRow("near white stays") << QColor(255, 255, 254) << false << QColor(255, 255, 254);
}

// The rule holds for fills (pen and brush), lines and texts alike.
void TstWmf::colourRule()
{
    QFETCH(QColor, colour);
    QFETCH(bool, whiteBlack);
    QFETCH(QColor, drawn);
    GvWmf w;
    w.setWhiteBlack(whiteBlack);
    w.AddPolygon({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}, colour, 1, 0);
    w.AddLine(QLineF(0, 0, 10, 10), colour, 1);
    w.AddText("T", box(0, 0, 5, 2), colour, 0);
    const Emf emf = drawAndRead(w, "colours.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
    const Drawn fill = emf.of(Drawn::Fill).value(0);
    QCOMPARE(fill.pen.color, drawn.rgb());
    QCOMPARE(fill.brush.color, drawn.rgb());
    QCOMPARE(emf.of(Drawn::Line).last().pen.color, drawn.rgb());
    QCOMPARE(emf.of(Drawn::Text).value(0).textColor, drawn.rgb());
    // The corner marks stay grey.
    QCOMPARE(emf.of(Drawn::Line).first().pen.color, QColor(Qt::gray).rgb());
}

// Three overlapping rectangles added smallest first are filled largest
// first, so the smallest stays visible; equal runs reuse pen and brush.
void TstWmf::fillsLargestFirst()
{
    GvWmf w;
    w.AddPath(rectPath(QRectF(0, 0, 10, 10)), Qt::red, 1, 0);
    w.AddPath(rectPath(QRectF(0, 0, 100, 100)), Qt::green, 1, 0);
    w.AddPath(rectPath(QRectF(0, 0, 50, 50)), Qt::blue, 1, 0);
    w.AddPolygon({QPointF(0, 0), QPointF(1e-5, 0), QPointF(0, 1e-5)}, Qt::black, 1, 0);   // area 1.2e-7 once scaled
    w.AddLine(QLineF(0, 0, 0, 5), Qt::cyan, 1);
    w.AddLine(QLineF(0, 5, 0, 9), Qt::cyan, 1);
    const Emf emf = drawAndRead(w, "order.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
    const QList<Drawn> fills = emf.of(Drawn::Fill);
    QCOMPARE(fills.size(), 3);   // the tiny polygon is skipped
    QCOMPARE(fills[0].brush.color, qRgb(0, 255, 0));
    QCOMPARE(fills[1].brush.color, qRgb(0, 0, 255));
    QCOMPARE(fills[2].brush.color, qRgb(255, 0, 0));
    // Pens: marks, three fills, the cyan lines share one, then the path
    // outlines change colour per path.
    const QList<Drawn> lines = emf.of(Drawn::Line);
    QCOMPARE(lines[4].pen.color, qRgb(0, 255, 255));
    QCOMPARE(lines[5].pen.color, qRgb(0, 255, 255));
    QCOMPARE(emf.count(CreatePen), 1 + 3 + 1 + 3);
    QCOMPARE(emf.count(CreateDibPatternBrushPt), 3);
}

void TstWmf::fillPatterns_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("rows");   // top to bottom, bit 7 leftmost
    QTest::newRow("-1 counts as 0: solid") << -1 << QByteArray::fromHex("ffffffffffffffff");
    QTest::newRow("0 solid") << 0 << QByteArray::fromHex("ffffffffffffffff");
    QTest::newRow("1 every other") << 1 << QByteArray::fromHex("aa00aa00aa00aa00");
    QTest::newRow("3 one in 4x4") << 3 << QByteArray::fromHex("8800000088000000");
    QTest::newRow("7 one in 8x8") << 7 << QByteArray::fromHex("8000000000000000");
    QTest::newRow("12 counts as 7") << 12 << QByteArray::fromHex("8000000000000000");
    QTest::newRow("8 is the hatch") << 8 << QByteArray();
}

void TstWmf::fillPatterns()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, rows);
    GvWmf w;
    w.AddPolygon({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)}, Qt::magenta, 1, mode);
    const Emf emf = drawAndRead(w, "pattern.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
    const Drawn fill = emf.of(Drawn::Fill).value(0);
    QCOMPARE(fill.brush.color, qRgb(255, 0, 255));
    if (rows.isEmpty()) {
        QCOMPARE(fill.brush.type, quint32(CreateBrushIndirect));
        QCOMPARE(fill.brush.style, 2u);
        QCOMPARE(fill.brush.hatch, 8u);
        return;
    }
    QCOMPARE(fill.brush.type, quint32(CreateDibPatternBrushPt));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(fill.brush.rows), 8), rows);
}

// Paths give their straight segments as lines and their enclosed areas as
// fills; with notFill only the lines.
void TstWmf::pathBreakDown()
{
    QPainterPath open;   // an open L that encloses area when closed
    open.moveTo(0, 0);
    open.lineTo(100, 0);
    open.lineTo(100, 100);
    QPainterPath curved; // a curve, then a straight segment from its end
    curved.moveTo(0, 200);
    curved.cubicTo(30, 180, 70, 180, 100, 200);
    curved.lineTo(100, 250);

    for (bool notFill : {false, true}) {
        GvWmf w;
        w.setNotFill(notFill);
        w.AddPath(open, Qt::red, 1, 3);
        w.AddPath(curved, Qt::blue, 1, 3);
        w.AddPolyline({QPointF(0, 300), QPointF(50, 300), QPointF(50, 320)}, Qt::green, 1);
        const Emf emf = drawAndRead(w, "paths.emf");
        QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
        QCOMPARE(emf.of(Drawn::Fill).size(), notFill ? 0 : 2);
        const QList<Drawn> lines = emf.of(Drawn::Line).mid(4);
        QCOMPARE(lines.size(), 2 + 1 + 2);
        // The segment after the curve starts where the curve ends:
        // T(100, 200) and T(100, 250) share their x.
        const Drawn after = lines[2];
        QCOMPARE(after.pen.color, qRgb(0, 0, 255));
        QCOMPARE(after.points[0].x(), after.points[1].x());
        QCOMPARE(lines[3].pen.color, qRgb(0, 255, 0));
    }
}

// Text placement: shift, angle, blank texts.
void TstWmf::texts()
{
    GvWmf w;
    w.AddText("A", box(0, 0, 40, 10), Qt::black, 0);
    w.AddText("B", box(0, 0, 40, 10), Qt::black, 1);
    // Turned a quarter anticlockwise on screen: p0 bottom-left, p1 above it.
    w.AddText("C", QPolygonF({QPointF(0, 100), QPointF(0, 60), QPointF(10, 60), QPointF(10, 100)}), Qt::black, 0);
    w.AddText("  \t ", box(1000, 1000, 2000, 2000), Qt::black, 0);   // dropped
    GvWmf copy(w);
    const Emf emf = drawAndRead(w, "texts.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));

    // The blank text adds nothing and does not widen the picture:
    // bounds 40 x 100 give a scale of 5000/101 and a 1980 x 4950 rectangle.
    QCOMPARE(w.gerRect().size(), QSize(1980, 4950));
    const QList<Drawn> t = emf.of(Drawn::Text);
    QCOMPARE(t.size(), 3);
    // h = 10 * 5000/101 / 1.53 = 323.56: shift 1 is h/2 = 161.8 lower.
    QCOMPARE(t[0].font.height, 323);
    QCOMPARE(t[1].points[0].x(), t[0].points[0].x());
    QVERIFY(qAbs(t[1].points[0].y() - t[0].points[0].y() - 161.8) <= 1.0);
    QCOMPARE(t[2].font.escapement, 900);
    QCOMPARE(t[2].font.orientation, 900);
    // Each text gets its own font; every font is released by the end.
    QCOMPARE(emf.count(ExtCreateFontIndirectW), 3);
    QCOMPARE(emf.leftOver, 0);

    // A copy holds the same entries and flags.
    const Emf again = drawAndRead(copy, "texts-copy.emf");
    QCOMPARE(fileBytes(scratch("texts-copy.emf")), fileBytes(scratch("texts.emf")));
    QCOMPARE(again.of(Drawn::Text).size(), 3);
}

// Each character advances as far as the font the record names says, so
// that a reader lays "17.00" out as one number: a mixed string of digits,
// Latin and Chinese, measured here with the font's own metrics.
void TstWmf::textAdvances()
{
    const QString text = QString::fromUtf8("H=17.00,渗流量0.000344(m3/s)");
    GvWmf w;
    w.AddLine(QLineF(0, 0, 100, 50), Qt::black, 1);
    w.AddText(text, box(10, 10, 90, 16), Qt::black, 0);
    const Emf emf = drawAndRead(w, "advances.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
    const Drawn t = emf.of(Drawn::Text).value(0);
    QCOMPARE(t.text, text);
    QVERIFY2(!t.font.face.isEmpty(), "the font names no face");
    QCOMPARE(t.dx.size(), text.size());

    // The face as a reader finds it, scaled to the record's cell height
    // (a positive height is ascent + descent).
    QFont font(t.font.face);
    QCOMPARE(QFontInfo(font).family(), t.font.face);
    font.setPixelSize(2000);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF m(font);
    const double k = t.font.height / (m.ascent() + m.descent());
    qint64 origin = 0;
    for (int i = 0; i < text.size(); ++i) {
        origin += t.dx[i];
        const double expected = m.horizontalAdvance(text.left(i + 1)) * k;
        QVERIFY2(qAbs(origin - expected) <= 1.0,
                 qPrintable(QString("after %1: %2, the font %3").arg(text.left(i + 1)).arg(origin).arg(expected)));
    }
    // Proportional: the point is narrower than a digit, a Chinese
    // character wider than one.
    const int one = int(text.indexOf('1')), point = int(text.indexOf('.')), han = int(text.indexOf(QChar(0x6E17)));
    QVERIFY(t.dx[point] < t.dx[one]);
    QVERIFY(t.dx[han] > t.dx[one]);
}

// Nothing collected: the empty bounds map to (-2500, -2500) .. (2499, 2499)
// and only the four corner marks are drawn.
void TstWmf::emptyWriter()
{
    GvWmf w;
    const Emf emf = drawAndRead(w, "empty.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
    QCOMPARE(w.gerRect(), QRect(-2500, -2500, 5000, 5000));
    QCOMPARE(emf.drawn.size(), 4);
    QCOMPARE(emf.of(Drawn::Line).size(), 4);
    QCOMPARE(emf.bounds, QRect(QPoint(-2583, -2583), QPoint(2582, 2582)));
}

// The picture keeps the centre offset, so a drawing far from the origin
// needs the 32-bit polygon record.
void TstWmf::farCoordinates()
{
    GvWmf w;
    w.AddPolygon({QPointF(100000, 100000), QPointF(100100, 100000), QPointF(100100, 100050)}, Qt::red, 1, 0);
    const Emf emf = drawAndRead(w, "far.emf");
    QVERIFY2(emf.error.isEmpty(), qPrintable(emf.error));
    QCOMPARE(emf.count(Polygon), 1);
    QCOMPARE(emf.count(Polygon16), 0);
    // T(100000, 100000) = 100000 * 5000/101 + (100050, 100025).
    const Drawn fill = emf.of(Drawn::Fill).value(0);
    QVERIFY(fill.wide);
    QCOMPARE(fill.points.first(), QPoint(5050545, 5050520));
}

// Coordinates the metafile's 32-bit fields cannot hold, or that are no
// numbers, are refused with a message: no file, no wrapped picture.
void TstWmf::beyondTheFormat_data()
{
    QTest::addColumn<int>("kind");   // 0 line, 1 polygon, 2 text
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<double>("width");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("polygon out to 1e308")
        << 1 << QVector<QPointF>{{0, 0}, {1e308, 0}, {0, 1e308}} << 1.0;
    QTest::newRow("both signs of 1e308") << 0 << QVector<QPointF>{{-1e308, 0}, {1e308, 1}} << 1.0;
    QTest::newRow("line to an undefined point") << 0 << QVector<QPointF>{{20, 6}, {nan, nan}} << 1.0;
    QTest::newRow("polygon through an undefined point")
        << 1 << QVector<QPointF>{{20, 6}, {0, 6}, {nan, nan}} << 1.0;
    QTest::newRow("infinite point") << 0 << QVector<QPointF>{{0, 0}, {inf, 1}} << 1.0;
    QTest::newRow("small drawing far from the origin")
        << 0 << QVector<QPointF>{{1e9, 1e9}, {1e9 + 10, 1e9 + 5}} << 1.0;
    QTest::newRow("infinite pen") << 0 << QVector<QPointF>{{0, 0}, {10, 5}} << inf;
    QTest::newRow("pen wider than the format") << 0 << QVector<QPointF>{{0, 0}, {10, 5}} << 1e12;
    QTest::newRow("text box out to 1e308")
        << 2 << QVector<QPointF>{{0, 0}, {1e308, 0}, {1e308, 1e307}, {0, 1e307}} << 0.0;
    QTest::newRow("text box with an undefined corner")
        << 2 << QVector<QPointF>{{0, 0}, {40, 0}, {40, nan}, {0, 10}} << 0.0;
}

void TstWmf::beyondTheFormat()
{
    QFETCH(int, kind);
    QFETCH(QVector<QPointF>, points);
    QFETCH(double, width);
    static QStringList said;
    said.clear();
    const GvMsg::Sink old = GvMsg::setSink({[](const QString& line) { said << line; }, nullptr});

    GvWmf w;
    if (kind == 2)
        w.AddLine(QLineF(0, 0, 10, 5), Qt::black, 1);
    if (kind == 0)
        w.AddLine(QLineF(points[0], points[1]), Qt::red, width);
    else if (kind == 1)
        w.AddPolygon(points, Qt::red, width, 0);
    else
        w.AddText(QString::fromUtf8("流量=9e-06"), QPolygonF(points), Qt::black, 0);
    const QString path = scratch("beyond.emf");
    QFile::remove(path);
    const bool written = w.draw(path, false);
    GvMsg::setSink(old);

    QVERIFY(!written);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(QString::fromUtf8("超出图元文件的坐标范围")), qPrintable(said.first()));
    QVERIFY2(said.first().endsWith(QDir::toNativeSeparators(path)), qPrintable(said.first()));
}

void TstWmf::clipboardHoldsTheFile()
{
    QClipboard* cb = QGuiApplication::clipboard();
    auto* before = new QMimeData;
    before->setText("before");
    cb->setMimeData(before);

    GvWmf w;
    w.AddLine(QLineF(0, 0, 10, 10), Qt::red, 1);
    GvWmf noCopy(w);
    QVERIFY(noCopy.draw(scratch("noclip.emf"), false));
    QCOMPARE(cb->mimeData()->text(), QString("before"));

    const QString path = scratch("clip.emf");
    QVERIFY(w.draw(path, true));
    const QByteArray onDisk = fileBytes(path);
    QVERIFY(!onDisk.isEmpty());
    QVERIFY(cb->mimeData()->hasFormat("image/x-emf"));
    QCOMPARE(cb->mimeData()->data("image/x-emf"), onDisk);
}

// A file that cannot be written is reported, and nothing reaches the
// clipboard.
void TstWmf::unwritableFile()
{
    QClipboard* cb = QGuiApplication::clipboard();
    auto* before = new QMimeData;
    before->setText("untouched");
    cb->setMimeData(before);

    const QString blocker = scratch("blocker");
    QDir().mkpath(QFileInfo(blocker).absolutePath());
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    GvWmf w;
    w.AddLine(QLineF(0, 0, 10, 10), Qt::red, 1);
    QVERIFY(!w.draw(blocker + "/sub/x.emf", true));   // a file stands where the folder should be
    QCOMPARE(cb->mimeData()->text(), QString("untouched"));
    QVERIFY(!QFile::exists(blocker + "/sub/x.emf"));
}

// Missing folders are made; the fixed scratch root is the host's.
void TstWmf::fixedPathAndFolders()
{
    GvWmf w;
    w.AddLine(QLineF(0, 0, 10, 10), Qt::red, 1);
    QVERIFY(w.draw("c:\\temp\\wmf-fixed\\a\\b\\fig.emf", false));
    const QString host = QDir(GvHostPaths::tempRoot()).filePath("wmf-fixed/a/b/fig.emf");
    QVERIFY(QFile::exists(host));
    QVERIFY(readEmf(fileBytes(host)).error.isEmpty());
}

GV_TEST_CLASS(TstWmf)
#include "tst_wmf.moc"
