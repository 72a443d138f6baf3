#include "gvdxfreader.h"

#include <QFile>
#include <QTextCodec>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

// A value line longer than this keeps only its first part: a damaged file
// cannot make one line take all memory.
constexpr std::size_t maxLineBytes = 1 << 20;
constexpr qint64 chunkBytes = 1 << 20;

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The value trimmed and without a leading "+", which the parsers refuse.
std::string_view withoutPlus(std::string_view s)
{
    s = trimmed(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    return s;
}

// A number of the file, NaN for anything else: "nan", "inf", a number
// beyond a double ("1e400"), text that is no number ("abc", "13m") or no
// text at all. The entity that holds one is left out and counted, never
// moved to 0.
double number(std::string_view s)
{
    s = withoutPlus(s);
    double v = 0;
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

// A whole number of the file; false for anything else.
bool integer(std::string_view s, int& v)
{
    s = withoutPlus(s);
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end;
}

// A group code or a table's number: 0 when it is no whole number.
int integer(std::string_view s)
{
    int v = 0;
    return integer(s, v) ? v : 0;
}

// Planar direction of a -> b in degrees, 0 to 360 counter-clockwise from x.
double direction(const Point3d& a, const Point3d& b)
{
    double d = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI;
    return d < 0 ? d + 360.0 : d;
}

} // namespace

// The group pairs of the file, two lines each, with one pair of look-back:
// an entity ended by the next entity's group 0 hands that pair back.
class GvDxfReader::Pairs
{
public:
    explicit Pairs(QFile& f) : file(f) {}

    // False at the end of the file, also between a code and its value.
    bool next()
    {
        if (pushedBack) {
            pushedBack = false;
            return true;
        }
        if (!readLine(codeLine) || !readLine(value))
            return false;
        code = integer(codeLine);
        return true;
    }
    void pushBack() { pushedBack = true; }

    bool is(const char* word) const { return trimmedValue() == word; }
    std::string_view trimmedValue() const { return trimmed(value); }
    double num() const { return number(value); }
    int toInt() const { return integer(value); }
    // An entity's whole number (flags, counts): false when the value is
    // none, the entity then being left out and counted.
    bool wholeNumber(int& v) const { return integer(value, v); }
    // The value as text: GBK, UTF-8 from AC1021 on.
    QString text() const
    {
        std::string_view v = value;
        if (!v.empty() && v.back() == '\r')
            v.remove_suffix(1);
        if (utf8)
            return QString::fromUtf8(v.data(), qsizetype(v.size()));
        static QTextCodec* gbk = QTextCodec::codecForName("GBK");
        return gbk ? gbk->toUnicode(v.data(), int(v.size()))
                   : QString::fromLatin1(v.data(), qsizetype(v.size()));
    }

    int code = 0;
    std::string value;
    bool utf8 = false;

private:
    // One line without its LF (a CR before it is left to the trims).
    bool readLine(std::string& out)
    {
        out.clear();
        for (;;) {
            if (at == buffer.size()) {
                buffer.resize(std::size_t(chunkBytes));
                const qint64 n = file.read(buffer.data(), chunkBytes);
                buffer.resize(n > 0 ? std::size_t(n) : 0);
                at = 0;
                if (buffer.empty()) {
                    // A last line without its LF counts; then nothing more.
                    const bool last = partial;
                    partial = false;
                    return last;
                }
            }
            const char* start = buffer.data() + at;
            const std::size_t left = buffer.size() - at;
            const void* lf = std::memchr(start, '\n', left);
            const std::size_t take = lf ? std::size_t(static_cast<const char*>(lf) - start) : left;
            if (out.size() < maxLineBytes)
                out.append(start, std::min(take, maxLineBytes - out.size()));
            at += take;
            if (lf) {
                ++at;
                partial = false;
                return true;
            }
            partial = true;
        }
    }

    QFile& file;
    std::string codeLine;
    std::string buffer;
    std::size_t at = 0;
    bool partial = false;
    bool pushedBack = false;
};

GvDxfReader::GvDxfReader(QObject* parent) : QObject(parent) {}

bool GvDxfReader::layerIsOn(const QString& name) const
{
    for (const LayerInfo& layer : dxfLayers) {
        if (layer.name == name)
            return layer.on;
    }
    return true;
}

void GvDxfReader::ReadCad2000DxfFormat(QString path)
{
    // 1. Empty the lists and open the file.
    dxfLines.clear();
    dxfCircles.clear();
    dxfTexts.clear();
    dxfLayers.clear();
    skipped = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    Pairs in(file);

    // 2. Main loop: a group 0 names the entity, its handler reads the rest.
    while (in.next()) {
        if (in.code == 9 && in.is("$ACADVER")) {
            // Files of format AC1021 and later hold UTF-8 texts.
            if (in.next() && in.code == 1)
                in.utf8 = in.trimmedValue() >= std::string_view("AC1021");
            continue;
        }
        if (in.code != 0)
            continue;
        const std::string_view type = in.trimmedValue();
        if (type == "LAYER")
            readLayer(in);
        else if (type == "POLYLINE")
            readPolyline(in);
        else if (type == "LWPOLYLINE")
            readLwPolyline(in);
        else if (type.size() == 4 && QByteArray(type.data(), 4).toUpper() == "LINE")
            readLine(in);
        else if (type == "CIRCLE")
            readCircle(in, false);
        else if (type == "ARC")
            readCircle(in, true);
        else if (type == "TEXT")
            readText(in, false);
        else if (type == "MTEXT")
            readText(in, true);
    }
}

GvDxfReader::Group GvDxfReader::nextGroup(Pairs& in, QString& layer) const
{
    if (!in.next())
        return Group::FileEnd;
    if (in.code == 0) {
        // The next entity begins: it is read by the main loop.
        in.pushBack();
        return Group::EntityEnd;
    }
    if (in.code == 8) {
        layer = in.text();
        if (!layerIsOn(layer))
            return Group::LayerOff;
    }
    return Group::Value;
}

void GvDxfReader::readLayer(Pairs& in)
{
    LayerInfo layer;
    while (in.next()) {
        if (in.code == 0) {
            in.pushBack();
            return;
        }
        if (in.code == 2) {
            layer.name = in.text();
        } else if (in.code == 62) {
            layer.color = in.toInt();
            layer.on = layer.color > 0;
            dxfLayers << layer;
            return;
        }
    }
}

namespace {

bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

void GvDxfReader::keep(const Polyline3d& line)
{
    for (const Point3d& p : line.points) {
        if (!finite({p.x, p.y, p.z})) {
            ++skipped;
            return;
        }
    }
    dxfLines << line;
}

void GvDxfReader::keep(const Circle& c)
{
    if (finite({c.cx, c.cy, c.cz, c.radius, c.startAngle, c.endAngle}))
        dxfCircles << c;
    else
        ++skipped;
}

void GvDxfReader::keep(const cadText& t)
{
    if (finite({t.x, t.y, t.z, t.height}))
        dxfTexts << t;
    else
        ++skipped;
}

void GvDxfReader::offerVertex(QVector<Point3d>& points, const Point3d& p) const
{
    if (points.size() < 3) {
        points << p;
        return;
    }
    const Point3d& last = points.last();
    const Point3d& before = points[points.size() - 2];
    if (!finite({p.x, p.y, last.x, last.y, before.x, before.y})) {
        points << p;   // no direction to thin by; the line is left out whole
        return;
    }
    const double a = direction(before, last);
    const double b = direction(last, p);
    const int d = int(std::fabs(a - b));
    const double length = std::hypot(p.x - last.x, p.y - last.y);
    if (length >= dL || dAngle < d)
        points << p;
}

void GvDxfReader::readPolyline(Pairs& in)
{
    Polyline3d line;
    bool vertices = false;
    bool inVertex = false;   // past the polyline's own head
    Point3d p;
    bool pending = false;   // a vertex whose z has not come (a plane file)
    bool flagsRead = true;
    while (in.next()) {
        if (in.code == 0) {
            if (pending) {
                offerVertex(line.points, p);
                p = Point3d();
                pending = false;
            }
            if (in.is("SEQEND")) {
                // The SEQEND's own layer is tested as well.
                while (in.next()) {
                    if (in.code == 0) {
                        in.pushBack();
                        break;
                    }
                    if (in.code == 8 && !layerIsOn(in.text()))
                        return;
                }
                if (!flagsRead)
                    ++skipped;
                else if (line.points.size() > 1)
                    keep(line);
                return;
            }
            if (!in.is("VERTEX")) {
                // Another entity before the SEQEND: the polyline is
                // incomplete; that entity is read next.
                in.pushBack();
                return;
            }
            vertices = true;
            inVertex = true;
            continue;
        }
        if (in.code == 8) {
            line.layer = in.text();
            if (!layerIsOn(line.layer))
                return;
        } else if (in.code == 70 && !inVertex) {
            // Bit 1 of the polyline's flags; vertex flags say nothing of it.
            int flags = 0;
            flagsRead = in.wholeNumber(flags);
            line.closed = (flags & 1) != 0;
        } else if (in.is("AcDb2dVertex") || in.is("AcDbVertex")) {
            vertices = true;
        } else if (vertices && in.code == 10) {
            p.x = in.num();
            pending = true;
        } else if (vertices && in.code == 20) {
            p.y = in.num();
        } else if (vertices && in.code == 30) {
            p.z = in.num();
            offerVertex(line.points, p);
            p = Point3d();
            pending = false;
        }
    }
}

void GvDxfReader::readLwPolyline(Pairs& in)
{
    Polyline3d line;
    double elevation = 0;
    int count = 0;
    int seen = 0;
    bool readable = true;   // flags and count are whole numbers
    Point3d p;
    for (;;) {
        const Group g = nextGroup(in, line.layer);
        if (g == Group::EntityEnd && !readable)
            ++skipped;
        else if (g == Group::EntityEnd && line.points.size() > 1)
            keep(line);   // fewer vertices than the count: keep those read
        if (g != Group::Value)
            return;
        int whole = 0;
        switch (in.code) {
        case 38: elevation = in.num(); break;
        case 70:
            readable = in.wholeNumber(whole) && readable;
            line.closed = (whole & 1) != 0;
            break;
        case 90:
            // With no count the vertices run to the next entity.
            if (in.wholeNumber(whole)) {
                count = whole;
            } else {
                readable = false;
                count = std::numeric_limits<int>::max();
            }
            break;
        case 10: p.x = in.num(); break;
        case 20:
            p.y = in.num();
            p.z = elevation;
            ++seen;
            if (seen == count)
                line.points << p;   // the last vertex is always kept
            else
                offerVertex(line.points, p);
            if (seen >= count) {
                if (!readable)
                    ++skipped;
                else if (count > 1)
                    keep(line);
                return;
            }
            break;
        default: break;
        }
    }
}

void GvDxfReader::readLine(Pairs& in)
{
    Polyline3d line;
    Point3d a, b;
    bool hasEnd = false;
    for (;;) {
        const Group g = nextGroup(in, line.layer);
        if (g == Group::EntityEnd && hasEnd)
            keep(Polyline3d{line.layer, {a, b}, false});   // no group 31 (a plane file)
        if (g != Group::Value)
            return;
        switch (in.code) {
        case 10: a.x = in.num(); break;
        case 20: a.y = in.num(); break;
        case 30: a.z = in.num(); break;
        case 11: b.x = in.num(); hasEnd = true; break;
        case 21: b.y = in.num(); hasEnd = true; break;
        case 31:
            b.z = in.num();
            keep(Polyline3d{line.layer, {a, b}, false});
            return;
        default: break;
        }
    }
}

void GvDxfReader::readCircle(Pairs& in, bool arc)
{
    Circle c;
    c.isArc = arc ? 1 : 0;
    // An entity that ends without its radius or end angle is left out.
    while (nextGroup(in, c.layer) == Group::Value) {
        switch (in.code) {
        case 10: c.cx = in.num(); break;
        case 20: c.cy = in.num(); break;
        case 30: c.cz = in.num(); break;
        case 40:
            c.radius = in.num();
            if (!arc) {
                keep(c);
                return;
            }
            break;
        case 50: c.startAngle = in.num(); break;
        case 51:
            c.endAngle = in.num();
            keep(c);
            return;
        default: break;
        }
    }
}

void GvDxfReader::readText(Pairs& in, bool multiLine)
{
    cadText t;
    while (nextGroup(in, t.layer) == Group::Value) {
        switch (in.code) {
        case 10: t.x = in.num(); break;
        case 20: t.y = in.num(); break;
        case 30: t.z = in.num(); break;
        case 40: t.height = in.num(); break;
        case 1: {
            QString text = in.text();
            if (multiLine) {
                // "{\fFont|b0;text}": the text after the formatting part,
                // without the closing brace. A plain value is the text.
                const QStringList parts = text.split(QLatin1Char(';'));
                if (parts.size() >= 2) {
                    text = parts[1];
                    if (text.endsWith(QLatin1Char('}')))
                        text.chop(1);
                }
                text = text.trimmed();
            }
            if (!text.isEmpty()) {
                t.text = text;
                keep(t);
            }
            return;
        }
        default: break;
        }
    }
}
