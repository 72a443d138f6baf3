// The DXF reader: layers that are off, the entity kinds and their edge
// cases, vertex thinning, cut and damaged files, and drawings written by
// another DXF library in the older (R12) and newer (R2010) format.
#include "dxffixture.h"
#include "gvdxfreader.h"
#include "gvtestregistry.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace dxffixture;

namespace {

// One reader over a fixture written from its compact form.
struct Read
{
    // Writes the compact form to a file of its own temporary directory and reads it at once, so a
    // test can inspect the lists as soon as the object exists. The form goes in as given, without
    // section or EOF, which lets callers hand over cut files or bare entities.
    explicit Read(const QString& compact, double dL = 0, double dAngle = 0)
    {
        const QString path = dir.filePath(QStringLiteral("t.dxf"));
        write(path, pairs(compact));
        // The limits have to be set before the read: the setters only store a number and do not
        // touch lists that are already filled.
        reader.setDL(dL);
        reader.setDAngle(dAngle);
        reader.ReadCad2000DxfFormat(path);
    }
    // Kept as a member so that the directory lives as long as the reader; valuesNoNumber() writes
    // a second file into it. It is deleted with the object.
    QTemporaryDir dir;
    GvDxfReader reader;
    // These three hand out references into the reader's own lists, so another read through the
    // same reader changes what they show.
    const QList<Polyline3d>& lines() { return *reader.getDxfLines(); }
    const QList<Circle>& circles() { return *reader.getDxfCircle(); }
    const QList<cadText>& texts() { return *reader.getDxfText(); }
};

// Ends with the separator after the value of group 31, so that the next entity's "0|" can follow
// directly. The entity helpers here all keep to this form, which is what allows a body to be built
// by plain concatenation.
QString lineEntity(const QString& layer, double x1, double y1, double x2, double y2)
{
    return QStringLiteral("0|LINE|8|%1|10|%2|20|%3|30|0|11|%4|21|%5|31|0|")
        .arg(layer).arg(x1).arg(y1).arg(x2).arg(y2);
}

// A negative count writes the true number of points. Any other value is written as it stands, so a
// test can announce more vertices than follow: two points with count 1000000 give "90|1000000" and
// just two 10/20 pairs.
QString lwPolyline(const QString& layer, const QList<QPointF>& points, int flags = 0, int count = -1)
{
    QString s = QStringLiteral("0|LWPOLYLINE|8|%1|90|%2|70|%3|")
                    .arg(layer).arg(count < 0 ? points.size() : count).arg(flags);
    for (const QPointF& p : points)
        s += QStringLiteral("10|%1|20|%2|").arg(p.x()).arg(p.y());
    return s;
}

// Unlike the lightweight form, each vertex is an entity of its own and SEQEND closes the row; no
// count is written. The flags go into group 70 of the POLYLINE, while the group 70 of each VERTEX
// stays 0, which closedFlags() relies on.
QString oldPolyline(const QString& layer, const QList<QPointF>& points, int flags = 0)
{
    QString s = QStringLiteral("0|POLYLINE|8|%1|66|1|10|0|20|0|30|0|70|%2|").arg(layer).arg(flags);
    for (const QPointF& p : points)
        s += QStringLiteral("0|VERTEX|8|%1|10|%2|20|%3|30|0|70|0|").arg(layer).arg(p.x()).arg(p.y());
    return s + QStringLiteral("0|SEQEND|8|%1|").arg(layer);
}

// Drops z and turns the vertices into points that can be compared as one list. QPointF compares
// with a small tolerance, so decimal coordinates such as 0.1 do not have to match to the last bit.
QList<QPointF> xy(const Polyline3d& line)
{
    QList<QPointF> out;
    for (const Point3d& p : line.points)
        out << QPointF(p.x, p.y);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot of
// the same name, which then runs once per row and fetches its columns by name, so column names and
// QFETCH variables must agree.
class TstDxfReader : public QObject
{
    Q_OBJECT

private slots:
    void layersOff();
    void entityKinds_data();
    void entityKinds();
    void multiLineText_data();
    void multiLineText();
    void polylineCounts_data();
    void polylineCounts();
    void closedFlags_data();
    void closedFlags();
    void thinning_data();
    void thinning();
    void cutFiles_data();
    void cutFiles();
    void secondReadReplaces();
    void valuesNoNumber_data();
    void valuesNoNumber();
    void numberForms_data();
    void numberForms();
    void otherLibraryDrawings_data();
    void otherLibraryDrawings();
    void damagedFilesSeededPass();
};

void TstDxfReader::layersOff()
{
    // A negative colour number switches the layer off: none of its
    // entities is read, while a layer missing from the table counts as on.
    const QString off = QStringLiteral("关");
    // Six entities lie on the layer that is off, and two lines on other layers follow them, which
    // shows that reading resumes after skipped ones. The old-style polyline is the widest case:
    // its VERTEX and SEQEND entities have to be passed over as well. The entry "关:-7" is split at
    // the colon, giving name and group 62.
    Read r(layerTable({off + ":-7", "on:3"})
           + entities(lineEntity(off, 0, 0, 1, 1) + lwPolyline(off, {{0, 0}, {1, 0}})
                      + oldPolyline(off, {{0, 0}, {1, 0}})
                      + QStringLiteral("0|CIRCLE|8|%1|10|0|20|0|30|0|40|1|").arg(off)
                      + QStringLiteral("0|ARC|8|%1|10|0|20|0|30|0|40|1|50|0|51|90|").arg(off)
                      + QStringLiteral("0|TEXT|8|%1|10|0|20|0|30|0|40|1|1|隐|").arg(off)
                      + lineEntity("on", 2, 2, 3, 3) + lineEntity("notInTable", 4, 4, 5, 5)));
    const QList<LayerInfo>& layers = *r.reader.getDxfLayers();
    QCOMPARE(layers.size(), 2);
    QCOMPARE(layers[0].name, off);
    // The colour keeps its sign, so the number in the file can still be told from the on/off state
    // derived from it.
    QCOMPARE(layers[0].color, -7);
    QVERIFY(!layers[0].on);
    QVERIFY(layers[1].on);
    QCOMPARE(r.lines().size(), 2);
    QCOMPARE(r.lines()[0].layer, QStringLiteral("on"));
    QCOMPARE(r.lines()[1].layer, QStringLiteral("notInTable"));
    QVERIFY(r.circles().isEmpty());
    QVERIFY(r.texts().isEmpty());
}

void TstDxfReader::entityKinds_data()
{
    // The three numbers are the sizes expected of the lists after the read, so a row also fails
    // when an entity lands in the wrong list.
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("texts");
    QTest::newRow("line") << lineEntity("0", 1, 2, 3, 4) << 1 << 0 << 0;
    // This row and the next fix a difference in how entity names are matched: LINE is accepted in
    // lower case, CIRCLE is not. A change to one common comparison would break one of them.
    QTest::newRow("lower-case line is read") << QStringLiteral("0|line|8|0|10|1|20|2|30|0|11|3|21|4|31|0|") << 1 << 0 << 0;
    QTest::newRow("lower-case circle is not") << QStringLiteral("0|circle|8|0|10|1|20|2|30|0|40|3|") << 0 << 0 << 0;
    QTest::newRow("circle") << QStringLiteral("0|CIRCLE|8|0|10|1|20|2|30|0|40|3|") << 0 << 1 << 0;
    QTest::newRow("arc") << QStringLiteral("0|ARC|8|0|10|1|20|2|30|0|40|3|50|10|51|200|") << 0 << 1 << 0;
    QTest::newRow("text") << QStringLiteral("0|TEXT|8|0|10|1|20|2|30|0|40|0.5|1|坝顶|") << 0 << 0 << 1;
    // The two separators in a row give an empty part, which is written as an empty line: group 1
    // is present, with no text in it.
    QTest::newRow("empty text is left out") << QStringLiteral("0|TEXT|8|0|10|1|20|2|30|0|40|0.5|1||") << 0 << 0 << 0;
    QTest::newRow("unknown entities skipped") << QStringLiteral("0|POINT|8|0|10|1|20|2|30|0|0|SOLID|8|0|10|5|") << 0 << 0 << 0;
    // A plane file without group 31: the line ends at the next entity,
    // which is read as well.
    QTest::newRow("line without 31 swallows nothing")
        << QStringLiteral("0|LINE|8|0|10|1|20|2|11|3|21|4|0|CIRCLE|8|0|10|0|20|0|40|1|") + lineEntity("0", 5, 6, 7, 8)
        << 2 << 1 << 0;
    // The circle has no group 40 and is not stored, yet the start of the next entity that ends it
    // must not be lost: the line after it still counts.
    QTest::newRow("circle without radius swallows nothing")
        << QStringLiteral("0|CIRCLE|8|0|10|1|20|2|") + lineEntity("0", 5, 6, 7, 8) << 1 << 0 << 0;
}

void TstDxfReader::entityKinds()
{
    QFETCH(QString, body);
    QFETCH(int, lines);
    QFETCH(int, circles);
    QFETCH(int, texts);
    Read r(entities(body));
    QCOMPARE(r.lines().size(), lines);
    QCOMPARE(r.circles().size(), circles);
    QCOMPARE(r.texts().size(), texts);
    // The tag is a plain char pointer; wrapping it in QByteArray makes == compare the characters
    // and not the addresses. Rows without a branch here are checked by their counts alone.
    if (QByteArray(QTest::currentDataTag()) == "line") {
        // The parentheses around the list are needed, because the preprocessor would otherwise
        // split the macro's arguments at the commas inside the braces.
        QCOMPARE(xy(r.lines()[0]), (QList<QPointF>{{1, 2}, {3, 4}}));
        QVERIFY(!r.lines()[0].closed);
    } else if (QByteArray(QTest::currentDataTag()) == "arc") {
        const Circle& c = r.circles()[0];
        QCOMPARE(c.isArc, 1);
        QCOMPARE(c.radius, 3.0);
        QCOMPARE(c.startAngle, 10.0);
        QCOMPARE(c.endAngle, 200.0);
    } else if (QByteArray(QTest::currentDataTag()) == "circle") {
        QCOMPARE(r.circles()[0].isArc, 0);
        QCOMPARE(r.circles()[0].cy, 2.0);
    } else if (QByteArray(QTest::currentDataTag()) == "text") {
        QCOMPARE(r.texts()[0].text, QStringLiteral("坝顶"));
        QCOMPARE(r.texts()[0].height, 0.5);
    }
}

void TstDxfReader::multiLineText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // The "¦" stands for "|" inside the value. A real "|" would be taken as the separator between
    // pairs and cut the text apart. Expected is what remains once the format codes up to the
    // semicolon and the braces are gone.
    QTest::newRow("font part and brace") << QStringLiteral("{\\fSimSun¦b0¦i0¦c134;黏土心墙}") << QStringLiteral("黏土心墙");
    QTest::newRow("paragraph code, no brace") << QStringLiteral("\\A1;底板") << QStringLiteral("底板");
    QTest::newRow("plain value is the text") << QStringLiteral("排水棱体") << QStringLiteral("排水棱体");
    // An empty expected text means that no text entity may come out at all, not one with an empty
    // string.
    QTest::newRow("format only") << QStringLiteral("{\\fSimSun¦b0;}") << QString();
}

void TstDxfReader::multiLineText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    // The value is put in before the compact form is split, so its "¦" signs pass the split
    // unharmed and become "|" only when the file is written.
    Read r(entities(QStringLiteral("0|MTEXT|8|0|10|4|20|5|30|0|40|2.5|1|%1|").arg(value)));
    if (text.isEmpty()) {
        QVERIFY(r.texts().isEmpty());
        return;
    }
    QCOMPARE(r.texts().size(), 1);
    QCOMPARE(r.texts()[0].text, text);
    QCOMPARE(r.texts()[0].x, 4.0);
    QCOMPARE(r.texts()[0].y, 5.0);
    QCOMPARE(r.texts()[0].height, 2.5);
}

void TstDxfReader::polylineCounts_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("vertices");   // -1: no polyline
    // One vertex makes no line, so nothing is stored, even though the count of 1 agrees with the
    // vertices present.
    QTest::newRow("lightweight, count 1") << lwPolyline("0", {{1, 1}}) << -1;
    QTest::newRow("lightweight, count 2") << lwPolyline("0", {{1, 1}, {2, 3}}) << 2;
    QTest::newRow("old-style, one vertex") << oldPolyline("0", {{1, 1}}) << -1;
    QTest::newRow("old-style, two vertices") << oldPolyline("0", {{1, 1}, {2, 3}}) << 2;
    // A count above the vertices present: the polyline ends at the next
    // entity with what it has, and that entity is read.
    QTest::newRow("lightweight, count too high")
        << lwPolyline("0", {{1, 1}, {2, 3}}, 0, 1000000) + lineEntity("0", 5, 6, 7, 8) << 2;
    // No SEQEND: the next entity is not taken for vertices.
    QTest::newRow("old-style without SEQEND")
        << QStringLiteral("0|POLYLINE|8|0|66|1|70|0|0|VERTEX|8|0|10|1|20|1|30|0|0|VERTEX|8|0|10|2|20|3|30|0|")
               + lineEntity("0", 5, 6, 7, 8) << -1;
    // Plane vertices without group 30 (older files).
    QTest::newRow("old-style, vertices without z")
        << QStringLiteral("0|POLYLINE|8|0|66|1|70|0|0|VERTEX|8|0|10|1|20|1|0|VERTEX|8|0|10|2|20|3|0|SEQEND|8|0|") << 2;
}

void TstDxfReader::polylineCounts()
{
    QFETCH(QString, body);
    QFETCH(int, vertices);
    Read r(entities(body));
    QList<Polyline3d> polylines;
    for (const Polyline3d& l : r.lines()) {
        // The rows add their line at x = 5 and start their polylines at x = 1, so the first x
        // tells the two apart. A new row has to keep to this, or its polyline is taken for the
        // trailing line.
        if (l.points.size() != 2 || l.points[0].x != 5)   // the trailing line
            polylines << l;
    }
    if (vertices < 0) {
        QVERIFY(polylines.isEmpty());
    } else {
        QCOMPARE(polylines.size(), 1);
        // mid() cuts the expected list to the row's number of vertices; with 2 it is the whole
        // list.
        QCOMPARE(xy(polylines[0]), (QList<QPointF>{{1, 1}, {2, 3}}).mid(0, vertices));
    }
    // Rows whose body holds the trailing line also check its last coordinate, to show that it was
    // read to its end and not joined with the polyline before it.
    if (body.contains(QLatin1String("|10|5|")))
        QCOMPARE(r.lines().last().points[1].y, 8.0);
}

void TstDxfReader::closedFlags_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("closed");
    const QList<QPointF> tri{{0, 0}, {4, 0}, {0, 3}};
    QTest::newRow("lightweight open") << lwPolyline("0", tri, 0) << false;
    QTest::newRow("lightweight closed") << lwPolyline("0", tri, 1) << true;
    // The flags are bits, and bit 1 means closed: 129 is 128 + 1, and the 9 used below is 8 + 1. A
    // comparison of the whole number with 1 would take both for open.
    QTest::newRow("lightweight closed, with line-type pattern flag") << lwPolyline("0", tri, 129) << true;
    // The vertices carry a group 70 of 0 after the polyline's 1; they must not overwrite the flag
    // of the polyline.
    QTest::newRow("old-style closed, vertices flagged 0") << oldPolyline("0", tri, 1) << true;
    QTest::newRow("3-D closed (flags 9)") << oldPolyline("0", tri, 9) << true;
    QTest::newRow("old-style open") << oldPolyline("0", tri, 0) << false;
}

void TstDxfReader::closedFlags()
{
    QFETCH(QString, body);
    Read r(entities(body));
    // QCOMPARE leaves the test function when it fails, so the accesses to element 0 below are
    // reached only when there is one.
    QCOMPARE(r.lines().size(), 1);
    QFETCH(bool, closed);
    QCOMPARE(r.lines()[0].closed, closed);
    QCOMPARE(r.lines()[0].points.size(), 3);   // a closed polyline repeats no vertex
}

void TstDxfReader::thinning_data()
{
    QTest::addColumn<bool>("lightweight");
    QTest::addColumn<double>("dL");
    QTest::addColumn<double>("dAngle");
    QTest::addColumn<QList<QPointF>>("kept");
    // Hand-checked with dL 1, dAngle 10: (20.5, 0) is 0.5 long and straight
    // on: dropped; (21, 0.1) is 1.005 long: kept; (21.2, 0.6) is short but
    // turns 62 degrees: kept; (21.4, 1) is short and turns 4: dropped.
    const QList<QPointF> all{{0, 0}, {10, 0}, {20, 0}, {20.5, 0}, {21, 0.1}, {21.2, 0.6}, {21.4, 1}, {30, 10}};
    // The last point, (30, 10), is measured from the last kept vertex (21.2, 0.6), not from the
    // dropped (21.4, 1). It is about 12.9 away and stays by its length alone.
    const QList<QPointF> thinned{{0, 0}, {10, 0}, {20, 0}, {21, 0.1}, {21.2, 0.6}, {30, 10}};
    QTest::newRow("limits 0 keep every vertex") << false << 0.0 << 0.0 << all;
    QTest::newRow("old-style") << false << 1.0 << 10.0 << thinned;
    QTest::newRow("lightweight") << true << 1.0 << 10.0 << thinned;
    // The last vertex of a lightweight polyline stays, however close.
    QTest::newRow("lightweight keeps its last vertex") << true << 1.0 << 10.0
        << QList<QPointF>{{0, 0}, {10, 0}, {20, 0}, {20.6, 0}};
    // Against the kept (20, 0), the points at 20.5 and 20.6 are 0.5 and 0.6 away and straight on,
    // so both fall below dL 1. The old-style form makes no exception for its last vertex, unlike
    // the lightweight row above.
    QTest::newRow("old-style drops a close last vertex") << false << 1.0 << 10.0
        << QList<QPointF>{{0, 0}, {10, 0}, {20, 0}};
}

void TstDxfReader::thinning()
{
    QFETCH(bool, lightweight);
    QFETCH(double, dL);
    QFETCH(double, dAngle);
    QFETCH(QList<QPointF>, kept);
    QList<QPointF> input{{0, 0}, {10, 0}, {20, 0}, {20.5, 0}, {21, 0.1}, {21.2, 0.6}, {21.4, 1}, {30, 10}};
    // The two rows about the end of a polyline need another input, chosen by their tags: both
    // contain "last vertex", and the other tags do not. Renaming a row can therefore change what
    // it tests.
    if (QByteArray(QTest::currentDataTag()).contains("last vertex"))
        input = {{0, 0}, {10, 0}, {20, 0}, {20.5, 0}, {20.6, 0}};
    Read r(entities(lightweight ? lwPolyline("0", input) : oldPolyline("0", input)), dL, dAngle);
    QCOMPARE(r.lines().size(), 1);
    QCOMPARE(xy(r.lines()[0]), kept);
}

void TstDxfReader::cutFiles_data()
{
    QTest::addColumn<QString>("compact");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("circles");
    // Two complete entities stand before each cut in the entity section. They must survive, so the
    // expected 1 and 1 also say that the cut entity adds nothing.
    const QString two = lineEntity("0", 0, 0, 1, 1) + QStringLiteral("0|CIRCLE|8|0|10|0|20|0|30|0|40|2|");
    // The text stops after the code 11, so the code has a line but its value has none.
    QTest::newRow("ends inside a line") << QStringLiteral("0|SECTION|2|ENTITIES|") + two + QStringLiteral("0|LINE|8|0|10|5|20|5|11") << 1 << 1;
    QTest::newRow("ends between code and value") << QStringLiteral("0|SECTION|2|ENTITIES|") + two + QStringLiteral("0|ARC|8|0|10") << 1 << 1;
    // Three vertices are announced, one is complete and the second has only its x. The whole
    // polyline is left out; it is not kept in a shortened form.
    QTest::newRow("ends inside a polyline") << QStringLiteral("0|SECTION|2|ENTITIES|") + two + QStringLiteral("0|LWPOLYLINE|8|0|90|3|10|1|20|1|10|2|20") << 1 << 1;
    QTest::newRow("ends inside a layer table") << QStringLiteral("0|SECTION|2|TABLES|0|TABLE|2|LAYER|0|LAYER|2|a") << 0 << 0;
}

void TstDxfReader::cutFiles()
{
    QFETCH(QString, compact);
    QFETCH(int, lines);
    QFETCH(int, circles);
    // The form is passed without entities(), which would append ENDSEC and EOF and turn the cut
    // into an ordinary end of the file.
    Read r(compact);
    QCOMPARE(r.lines().size(), lines);
    QCOMPARE(r.circles().size(), circles);
}

void TstDxfReader::secondReadReplaces()
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.dxf");
    write(a, pairs(layerTable({"x:-1"}) + entities(lineEntity("y", 0, 0, 1, 1))));
    GvDxfReader reader;
    reader.ReadCad2000DxfFormat(a);
    // Reading the same file twice would give two lines and two layers if the lists were appended
    // to. The layer x is off but holds nothing, so it does not affect the count of lines.
    reader.ReadCad2000DxfFormat(a);
    QCOMPARE(reader.getDxfLines()->size(), 1);
    QCOMPARE(reader.getDxfLayers()->size(), 1);
    // No file of this name was written. The lists are full from the read before, so empty ones
    // show that they are cleared even when the file cannot be opened.
    reader.ReadCad2000DxfFormat(dir.filePath("missing.dxf"));
    QVERIFY(reader.getDxfLines()->isEmpty());
    QVERIFY(reader.getDxfLayers()->isEmpty());
}

void TstDxfReader::valuesNoNumber_data()
{
    QTest::addColumn<QString>("entity");
    // A 5 m line whose end was read as 0 (moved to the origin) for these.
    QTest::newRow("line end x nan") << QStringLiteral("0|LINE|8|0|10|5|20|0|30|0|11|nan|21|0|31|0|");
    QTest::newRow("line end x NaN, no 31") << QStringLiteral("0|LINE|8|0|10|5|20|0|30|0|11|NaN|21|0|");
    QTest::newRow("line start y inf") << QStringLiteral("0|LINE|8|0|10|5|20|inf|30|0|11|10|21|0|31|0|");
    // 1e400 is written like a number but exceeds the range of a double, which ends near 1.8e308.
    QTest::newRow("line start x 1e400") << QStringLiteral("0|LINE|8|0|10|1e400|20|0|30|0|11|10|21|0|31|0|");
    QTest::newRow("line z -1e400") << QStringLiteral("0|LINE|8|0|10|5|20|0|30|-1e400|11|10|21|0|31|0|");
    // Only the middle one of three vertices is bad, yet the whole polyline goes: joining its
    // neighbours would draw a segment that is not in the file.
    QTest::newRow("lightweight vertex -inf") << QStringLiteral("0|LWPOLYLINE|8|0|90|3|70|0|10|0|20|0|10|-inf|20|1|10|2|20|2|");
    QTest::newRow("lightweight elevation nan") << QStringLiteral("0|LWPOLYLINE|8|0|38|nan|90|2|70|0|10|0|20|0|10|1|20|1|");
    // The helper writes only numbers, so the bad value is put in afterwards. "|20|3|" occurs once,
    // in the second vertex.
    QTest::newRow("old-style vertex nan") << oldPolyline("0", {{1, 1}, {2, 3}}).replace(QStringLiteral("|20|3|"), QStringLiteral("|20|nan|"));
    QTest::newRow("circle radius 1e400") << QStringLiteral("0|CIRCLE|8|0|10|1|20|2|30|0|40|1e400|");
    QTest::newRow("arc end angle nan") << QStringLiteral("0|ARC|8|0|10|1|20|2|30|0|40|3|50|10|51|nan|");
    QTest::newRow("text height inf") << QStringLiteral("0|TEXT|8|0|10|1|20|2|30|0|40|inf|1|坝顶|");
    QTest::newRow("multi-line text x nan") << QStringLiteral("0|MTEXT|8|0|10|nan|20|2|30|0|40|1|1|\\A1;底板|");
    // Text that is no number where a number belongs: read as 0 as well.
    QTest::newRow("line end y abc") << QStringLiteral("0|LINE|8|0|10|5|20|0|30|0|11|10|21|abc|31|0|");
    QTest::newRow("line start x 13m") << QStringLiteral("0|LINE|8|0|10|13m|20|0|30|0|11|10|21|0|31|0|");
    // The two separators write an empty line as the value of group 11. The pair is there, so this
    // differs from an entity that lacks the group.
    QTest::newRow("line end x empty") << QStringLiteral("0|LINE|8|0|10|5|20|0|30|0|11||21|0|31|0|");
    QTest::newRow("line z blanks") << QStringLiteral("0|LINE|8|0|10|5|20|0|30|  |11|10|21|0|31|0|");
    // A decimal comma is no part of a number here; reading just the leading 13 would hide the
    // damage.
    QTest::newRow("lightweight vertex 13,0") << QStringLiteral("0|LWPOLYLINE|8|0|90|2|70|0|10|0|20|0|10|13,0|20|1|");
    QTest::newRow("lightweight elevation abc") << QStringLiteral("0|LWPOLYLINE|8|0|38|abc|90|2|70|0|10|0|20|0|10|1|20|1|");
    // A count that is none: the vertices run to the next entity.
    QTest::newRow("lightweight count abc") << QStringLiteral("0|LWPOLYLINE|8|0|90|abc|70|0|10|0|20|0|10|1|20|1|");
    QTest::newRow("lightweight flags x") << QStringLiteral("0|LWPOLYLINE|8|0|90|2|70|x|10|0|20|0|10|1|20|1|");
    // The searched text matches twice, at the flags of the polyline and at those of its first
    // vertex, since a VERTEX follows both. The entity still has to be counted once, not per bad
    // value.
    QTest::newRow("old-style flags 1.5") << oldPolyline("0", {{1, 1}, {2, 3}}).replace(QStringLiteral("|70|0|0|VERTEX"), QStringLiteral("|70|1.5|0|VERTEX"));
    QTest::newRow("old-style vertex x 2m") << oldPolyline("0", {{1, 1}, {2, 3}}).replace(QStringLiteral("|10|2|"), QStringLiteral("|10|2m|"));
    // The second character is the letter O, not a zero.
    QTest::newRow("circle centre y 1O") << QStringLiteral("0|CIRCLE|8|0|10|1|20|1O|30|0|40|3|");
    QTest::newRow("arc start angle abc") << QStringLiteral("0|ARC|8|0|10|1|20|2|30|0|40|3|50|abc|51|200|");
    QTest::newRow("text height 2.5m") << QStringLiteral("0|TEXT|8|0|10|1|20|2|30|0|40|2.5m|1|坝顶|");
    QTest::newRow("multi-line text y empty") << QStringLiteral("0|MTEXT|8|0|10|1|20||30|0|40|1|1|\\A1;底板|");
}

// An entity with a value that is no finite number is left out and counted;
// the lines beside it come in as they are.
void TstDxfReader::valuesNoNumber()
{
    QFETCH(QString, entity);
    // The bad entity stands between two good lines, so the test sees both a reader that stops at
    // it and one that loses its place behind it. No section header or EOF is written: the entities
    // have to be found in the bare pairs.
    Read r(lineEntity("0", 0, 0, 5, 0) + entity + lineEntity("0", 0, 1, 5, 1));
    QCOMPARE(r.reader.notNumbers(), 1);
    QCOMPARE(r.lines().size(), 2);
    QCOMPARE(xy(r.lines().first()), (QList<QPointF>{QPointF(0, 0), QPointF(5, 0)}));
    QCOMPARE(xy(r.lines().last()), (QList<QPointF>{QPointF(0, 1), QPointF(5, 1)}));
    QVERIFY(r.circles().isEmpty());
    QVERIFY(r.texts().isEmpty());
    // A second read starts counting again.
    const QString path = r.dir.filePath(QStringLiteral("plain.dxf"));
    // The second file has no bad value, so a count left over from the first read would show up as
    // 1.
    write(path, pairs(lineEntity("0", 0, 0, 5, 0)));
    r.reader.ReadCad2000DxfFormat(path);
    QCOMPARE(r.reader.notNumbers(), 0);
}

void TstDxfReader::numberForms_data()
{
    QTest::addColumn<QString>("x");
    QTest::newRow("plain") << QStringLiteral("5");
    QTest::newRow("leading plus") << QStringLiteral("+5");
    // The line feed is added when the pairs are written, so the value ends in CR LF, as in files
    // from Windows, with blanks and a tab around the digit.
    QTest::newRow("padded, CR before the LF") << QStringLiteral("  5\t\r");
    QTest::newRow("trailing point") << QStringLiteral("5.");
    // 0.5 times 10 is 5, and so is the .5e1 below; one expected point therefore serves all rows.
    QTest::newRow("exponent") << QStringLiteral("0.5E+01");
    QTest::newRow("fraction without a leading 0") << QStringLiteral(".5e1");
}

// The forms writers use for a number are numbers: the line ends at x = 5.
void TstDxfReader::numberForms()
{
    QFETCH(QString, x);
    // The count "+2" and the flags " 1" test the same freedom for whole numbers. If the flags were
    // misread, the check for a closed polyline at the end would fail.
    Read r(entities(QStringLiteral("0|LWPOLYLINE|8|0|90|+2|70| 1|10|0|20|0|10|%1|20|0|").arg(x)));
    QCOMPARE(r.reader.notNumbers(), 0);
    QCOMPARE(r.lines().size(), 1);
    QCOMPARE(xy(r.lines().first()), (QList<QPointF>{QPointF(0, 0), QPointF(5, 0)}));
    QVERIFY(r.lines().first().closed);
}

void TstDxfReader::otherLibraryDrawings_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("R12, GBK texts") << QStringLiteral("section_r12");
    QTest::newRow("R2010, UTF-8 texts") << QStringLiteral("section_r2010");
}

// The drawings and their listing come from data/make_sections.py: every
// entity listed comes back once with its layer and values, nothing else
// (in particular nothing of the layer that is off).
void TstDxfReader::otherLibraryDrawings()
{
    QFETCH(QString, name);
    GvDxfReader reader;
    reader.ReadCad2000DxfFormat(gvtest::dataPath(name + ".dxf"));
    QFile listing(gvtest::dataPath(name + ".expected"));
    QVERIFY(listing.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(listing.readAll()).split('\n', Qt::SkipEmptyParts);

    // Working copies: each match is taken out, so an entity read once cannot satisfy two entries
    // of the listing, and whatever is left at the end was read without being listed.
    QList<Polyline3d> lines = *reader.getDxfLines();
    QList<Circle> circles = *reader.getDxfCircle();
    QList<cadText> texts = *reader.getDxfText();
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    for (const QString& e : expected) {
        const QStringList f = e.split(' ');
        // Reads a field of the current entry as a number. It refers to f, so it is valid within
        // this pass of the loop only.
        auto v = [&](int i) { return f[i].toDouble(); };
        bool found = false;
        if (f[0] == "line" || f[0] == "pline") {
            // Coordinates start at field 2 for a line and at field 3 for a polyline, which has
            // "closed" or another word before them. For example, "pline A closed 0 0 4 0 0 3" has
            // 9 fields, and (9 - 3) / 2 gives 3 points.
            const int first = f[0] == "line" ? 2 : 3;
            for (int i = 0; i < lines.size() && !found; ++i) {
                const Polyline3d& l = lines[i];
                // Equal numbers of points also keep the field indexes of the comparison below
                // within the entry, so this test has to come first.
                if (l.layer != f[1] || l.points.size() != (f.size() - first) / 2)
                    continue;
                if (f[0] == "pline" && l.closed != (f[2] == "closed"))
                    continue;
                bool same = true;
                for (int k = 0; k < l.points.size(); ++k)
                    same = same && near(l.points[k].x, v(first + 2 * k)) && near(l.points[k].y, v(first + 2 * k + 1));
                if (same) {
                    // The reference l is not to be used after the removal; setting found ends the
                    // search before the list is indexed again.
                    lines.removeAt(i);
                    found = true;
                }
            }
        } else if (f[0] == "circle" || f[0] == "arc") {
            for (int i = 0; i < circles.size() && !found; ++i) {
                const Circle& c = circles[i];
                // The angles are compared for arcs alone. The order of the condition matters, as
                // an entry for a circle may end at the radius and then has no fields 5 and 6.
                if (c.layer == f[1] && c.isArc == (f[0] == "arc") && near(c.cx, v(2)) && near(c.cy, v(3))
                    && near(c.radius, v(4)) && (f[0] == "circle" || (near(c.startAngle, v(5)) && near(c.endAngle, v(6))))) {
                    circles.removeAt(i);
                    found = true;
                }
            }
        } else if (f[0] == "text") {
            for (int i = 0; i < texts.size() && !found; ++i) {
                const cadText& t = texts[i];
                // The entries are split at blanks, so a blank inside a text is written as "_" in
                // the listing and turned back here. A text with a real underscore cannot be listed
                // this way.
                if (t.layer == f[1] && near(t.x, v(2)) && near(t.y, v(3)) && near(t.height, v(4))
                    && t.text == QString(f[5]).replace('_', ' ')) {
                    texts.removeAt(i);
                    found = true;
                }
            }
        }
        // Shows the entry that found no partner. An entry of an unknown kind ends here too,
        // because no branch sets found for it.
        QVERIFY2(found, qPrintable(e));
    }
    QVERIFY(lines.isEmpty());
    QVERIFY(circles.isEmpty());
    QVERIFY(texts.isEmpty());
    QVERIFY(reader.getDxfLayers()->size() >= 4);
}

// Damaged copies of the fixtures (cut anywhere, counts made huge, numbers
// made NaN or infinite, lines dropped or repeated), from a fixed seed:
// every read ends, every value read is finite, and the lists stay within
// what the file's size allows.
void TstDxfReader::damagedFilesSeededPass()
{
    QTemporaryDir dir;
    // The fixed seed repeats the same damage on every run, so a failing round can be reproduced.
    // All choices come from one sequence: an added or removed draw changes every round after it.
    QRandomGenerator random(58);
    const QStringList sources{gvtest::dataPath("section_r12.dxf"), gvtest::dataPath("section_r2010.dxf")};
    for (int round = 0; round < 300; ++round) {
        // Even rounds take the R12 drawing and odd ones the R2010 drawing, 150 each.
        QFile src(sources[round % 2]);
        QVERIFY(src.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = src.readAll().split('\n');
        const int edits = 1 + int(random.bounded(6));
        // A cut at index 0 leaves no lines, and the next edit would have none to choose from; the
        // test for empty ends the edits there.
        for (int k = 0; k < edits && !lines.isEmpty(); ++k) {
            const int at = int(random.bounded(int(lines.size())));
            switch (random.bounded(6)) {
            case 0: lines = lines.mid(0, at); break;                   // cut
            case 1: lines[at] = "2147483647"; break;                  // huge count or code
            case 2: lines[at] = "nan"; break;
            case 3: lines[at] = "-inf"; break;
            case 4: lines.removeAt(at); break;                        // codes and values swap roles
            // A repeated line shifts the codes and values after it against each other, just as a
            // removed one does.
            case 5: lines.insert(at, lines[at]); break;
            }
        }
        const QByteArray bytes = lines.join('\n');
        const QString path = dir.filePath(QStringLiteral("m%1.dxf").arg(round));
        QVERIFY(write(path, bytes));
        GvDxfReader reader;
        reader.ReadCad2000DxfFormat(path);
        // An upper bound for the pairs in the file, rounded up for an odd last line: 9 line feeds
        // separate 10 lines, and 9 / 2 + 1 gives 5 pairs.
        const qsizetype pairs = bytes.count('\n') / 2 + 1;
        qsizetype points = 0;
        for (const Polyline3d& l : *reader.getDxfLines()) {
            points += l.points.size();
            for (const Point3d& p : l.points)
                QVERIFY(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
        // A vertex needs at least one pair of its own, so the sum over all polylines cannot exceed
        // the pairs. A reader that believed a count of 2147483647 and filled up the vertices would
        // fail here.
        QVERIFY(points <= pairs);
        // Circles and texts take at least one pair each as well, so together they stay under the
        // same bound.
        QVERIFY(reader.getDxfCircle()->size() + reader.getDxfText()->size() <= pairs);
        for (const Circle& c : *reader.getDxfCircle())
            QVERIFY(std::isfinite(c.cx) && std::isfinite(c.radius) && std::isfinite(c.endAngle));
        for (const cadText& t : *reader.getDxfText())
            QVERIFY(std::isfinite(t.x) && std::isfinite(t.height));
    }
}

GV_TEST_CLASS(TstDxfReader)
#include "tst_dxfreader.moc"
