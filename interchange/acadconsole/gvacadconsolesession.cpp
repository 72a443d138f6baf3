/*
 * Answers text commands by reading one drawing and building up another. Queries read the source
 * drawing afresh into a local object on each command, so changes to that file show up at once.
 * Drawing commands collect layers and entities in the output member, which is filled from the
 * existing output file before its first use and saved as a whole on update, on exit or at the end
 * of input. The layer set by one command stays in force for the entities drawn after it.
 */
#include "gvacadconsolesession.h"

#include "acipalette.h"
#include "gvacadwire.h"
#include "gvsetting.h"
#include "gvtextcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QRectF>
#include <QSaveFile>

#include <cmath>

namespace {

// A non-empty environment variable wins over the stored setting; one that is set but empty counts
// as absent.
QString setting(const char* env, const QString& key)
{
    const QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return GvSetting::get1(QStringLiteral("acadConsole"), 0, key, QString()).toString();
}

// 17 significant digits let a double survive the way through text unchanged.
QString num(double v)
{
    return QString::number(v, 'g', 17);
}

// A record line: one line, never blank (a blank line ends a record).
QString field(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.trimmed().isEmpty() ? QStringLiteral("-") : s;
}

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// Numbers of a draw line; false when one does not parse or is not finite.
bool numbers(const QStringList& fields, int from, int count, QList<double>& out)
{
    out.clear();
    if (fields.size() < from + count)
        return false;
    for (int i = from; i < from + count; ++i) {
        bool ok = false;
        const double v = fields[i].toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        out << v;
    }
    return true;
}

// Missing or unreadable components become 0 and the rest are clamped, so "300,-5,abc" gives 255,
// 0, 0 and a bad colour does not reject the draw line.
QColor rgb(const QStringList& fields)
{
    return QColor(std::clamp(fields.value(2).toInt(), 0, 255), std::clamp(fields.value(3).toInt(), 0, 255),
                  std::clamp(fields.value(4).toInt(), 0, 255));
}

} // namespace

GvAcadConsoleSession::GvAcadConsoleSession()
{
    drawingPath = setting("TERRAVEX_ACAD_DRAWING", QStringLiteral("drawing"));
    outputPath = setting("TERRAVEX_ACAD_OUTPUT", QStringLiteral("output"));
    // With no output named, the name is derived from the drawing: "/a/site.v2.dxf" gives
    // "/a/site.v2_terravex.dxf", as completeBaseName cuts only the last suffix. Without a drawing
    // too, the path stays empty and writeOutput fails.
    if (outputPath.isEmpty() && !drawingPath.isEmpty()) {
        const QFileInfo info(drawingPath);
        outputPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1String("_terravex.dxf");
    }
    selectionLayer = GvSetting::get1(QStringLiteral("acadConsole"), 0, QStringLiteral("selectionLayer"), QString())
                         .toString();
}

QString GvAcadConsoleSession::handle(const QString& line)
{
    // Splitting gives at least one field even for an empty line, so first() has an element to
    // return.
    const QStringList fields = line.split(QLatin1Char(','));
    const QString word = fields.first().trimmed();
    GvAcadDrawing drawing;
    if (word == QLatin1String("getCad"))
        return drawing.read(drawingPath) ? QStringLiteral("getCad,OK") : QStringLiteral("getCad,NOCAD");
    if (word == QLatin1String("getLayerNames")) {
        if (!drawing.read(drawingPath))
            return QStringLiteral("getLayerNames,NOCAD");
        QString answer = QStringLiteral("getLayerNames,OK");
        for (const GvAcadLayer& l : std::as_const(drawing.layers))
            answer += QLatin1Char(',') + gvacadwire::layerName(field(l.name));
        return answer;
    }
    if (word == QLatin1String("getEntities"))
        return getEntities(fields);
    if (word == QLatin1String("zoom2p")) {
        QList<double> v;
        if (!numbers(fields, 1, 4, v))
            return QStringLiteral("zoom2p,ERROR");
        // The existing output is loaded before the extents are set, so the new value is applied on
        // top of what the file holds. normalized() accepts the corners in either order. The drawn
        // flag stays as it is, so extents alone do not cause a write on exit.
        loadOutput();
        output.extents = QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])).normalized();
        return QStringLiteral("zoom2p,OK");
    }
    if (word == QLatin1String("draw"))
        return draw(fields);
    if (word == QLatin1String("addLayer")) {
        // Taken from the whole line, not from the split fields, so a name may hold commas:
        // "addLayer,A,B" makes the layer "A,B".
        const QString name = line.section(QLatin1Char(','), 1).trimmed();
        if (name.isEmpty())
            return QStringLiteral("addLayer,ERROR");
        loadOutput();
        output.addLayer(name);
        currentLayer = name;
        drawnSinceUpdate = true;
        return QStringLiteral("addLayer,OK");
    }
    if (word == QLatin1String("update"))
        return writeOutput() ? QStringLiteral("update,OK") : QStringLiteral("update,ERROR");
    if (word == QLatin1String("exit")) {
        endOfInput();
        finished = true;
        return QString();
    }
    return word + QLatin1String(",ERROR");
}

void GvAcadConsoleSession::endOfInput()
{
    // A bridge that ends without "update" still gets its drawing.
    if (drawnSinceUpdate)
        writeOutput();
}

// The flag is cleared only after a successful write, so after a failed update the end of input
// tries again. Loading first means that an update with nothing drawn still keeps the earlier
// content.
bool GvAcadConsoleSession::writeOutput()
{
    loadOutput();
    if (outputPath.isEmpty() || !output.writeR12(outputPath))
        return false;
    drawnSinceUpdate = false;
    return true;
}

// Runs its body once per session; a second reading would meet entities already collected in
// output.
void GvAcadConsoleSession::loadOutput()
{
    if (outputLoaded)
        return;
    outputLoaded = true;
    if (!outputPath.isEmpty() && QFileInfo::exists(outputPath))
        output.read(outputPath);
}

QString GvAcadConsoleSession::getEntities(const QStringList& fields)
{
    // getEntities,<file>,<selection>,<texts>,<layers>: the file may hold ",".
    if (fields.size() < 5)
        return QStringLiteral("getEntities,ERROR");
    // The last three fields are counted from the end, and what lies between them and the command
    // word is the path. "getEntities,a,b.txt,1,0,X::Y" has n = 6, so mid(1, 2) is joined again to
    // "a,b.txt".
    const int n = int(fields.size());
    const QString file = QStringList(fields.mid(1, n - 4)).join(QLatin1Char(','));
    // Only the exchange's import file is written.
    if (QDir::cleanPath(QFileInfo(file).absoluteFilePath()) != QDir::cleanPath(gvacadwire::importFile()))
        return QStringLiteral("getEntities,ERROR");
    GvAcadDrawing drawing;
    if (!drawing.read(drawingPath))
        return QStringLiteral("getEntities,NOCAD");
    QStringList layers = fields[n - 1].split(QStringLiteral("::"));
    layers.removeAll(QString());
    if (!writeImportFile(drawing, file, fields[n - 3].trimmed() == QLatin1String("1"),
                         fields[n - 2].trimmed() == QLatin1String("1"), layers))
        return QStringLiteral("getEntities,ERROR");
    return QStringLiteral("getEntities,OK");
}

// An entity must pass each filter: its layer is in the list, it lies on the selection layer if
// only the selection is asked for, and texts are wanted and not blank. An empty layer list
// therefore yields a file with just the end line.
bool GvAcadConsoleSession::writeImportFile(const GvAcadDrawing& drawing, const QString& path, bool selectionOnly,
                                           bool texts, const QStringList& layers) const
{
    QStringList out;
    for (const GvAcadEntity& e : drawing.entities) {
        // Names are compared in the form layerName gives, the same one getLayerNames sends out.
        const QString layer = gvacadwire::layerName(e.layer);
        if (!layers.contains(layer))
            continue;
        if (selectionOnly && layer != gvacadwire::layerName(selectionLayer))
            continue;
        const bool isText = e.kind == GvAcadEntity::Text || e.kind == GvAcadEntity::MText;
        if (isText && (!texts || e.text.trimmed().isEmpty()))
            continue;
        if ((e.kind == GvAcadEntity::Polyline || e.kind == GvAcadEntity::Polyline3d) && e.points.size() < 2)
            continue;
        const QPointF p = e.points.value(0);
        QStringList r;
        // Starts a record with its class, layer and colour. The fields are told apart by position,
        // so this must run before the geometry is added.
        auto head = [&](const char* cls) {
            r << QString::fromLatin1(cls) << field(e.layer) << QString::number(e.color.red())
              << QString::number(e.color.green()) << QString::number(e.color.blue());
        };
        switch (e.kind) {
        case GvAcadEntity::Line:
            head("AcDbLine");
            r << num(p.x()) << num(p.y()) << QStringLiteral("0") << num(e.points.value(1).x())
              << num(e.points.value(1).y());
            break;
        case GvAcadEntity::Circle:
            head("AcDbCircle");
            r << num(p.x()) << num(p.y()) << QStringLiteral("0") << num(e.radius);
            break;
        case GvAcadEntity::Arc: {
            head("AcDbArc");
            // The sweep is brought into the range above 0 up to 360. From 350 to 10, fmod gives
            // -340 and the sweep becomes 20, so the end is written as 370 degrees in radians,
            // keeping it above the start. Equal angles give a full circle.
            double included = std::fmod(e.endAngle - e.startAngle, 360.0);
            if (included <= 0)
                included += 360.0;
            r << num(p.x()) << num(p.y()) << QStringLiteral("0") << num(e.radius) << num(radians(e.startAngle))
              << num(radians(e.startAngle + included)) << num(radians(included));
            break;
        }
        case GvAcadEntity::Polyline:
        case GvAcadEntity::Polyline3d: {
            const bool solid = e.kind == GvAcadEntity::Polyline3d;
            head(solid ? "AcDb3dPolyline" : "AcDbPolyline");
            // The point count comes before the coordinates, which take two lines per vertex here
            // and three for the 3D kind.
            r << QString::fromLatin1(e.closed ? "True" : "False") << QString::number(e.points.size())
              << QStringLiteral("0");
            for (int i = 0; i < e.points.size(); ++i) {
                r << num(e.points[i].x()) << num(e.points[i].y());
                if (solid)
                    r << num(e.z.value(i));
            }
            break;
        }
        case GvAcadEntity::Text:
        case GvAcadEntity::MText:
            head(e.kind == GvAcadEntity::Text ? "AcDbText" : "AcDbMText");
            r << num(p.x()) << num(p.y()) << QStringLiteral("0") << num(e.height) << field(e.text);
            break;
        }
        // The empty string becomes a blank line when the list is joined, and that ends the record.
        out << r.join(QLatin1Char('\n')) << QString();
    }
    out << QStringLiteral("Autocad Eof");

    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous file in
    // place and is reported through the return value.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(GvTextCodec::toGbk(out.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    return file.commit();
}

// The entity is built and checked completely before output is touched, so a rejected line changes
// nothing. Fields 2 to 4 hold the colour; the width in field 5 is not used.
QString GvAcadConsoleSession::draw(const QStringList& fields)
{
    // draw,<kind>,<r>,<g>,<b>,...
    const QString kind = fields.value(1).trimmed();
    const QString error = QStringLiteral("draw,ERROR");
    if (fields.size() < 6)
        return error;
    GvAcadEntity e;
    e.layer = currentLayer;
    e.color = rgb(fields);
    QList<double> v;
    if (kind == QLatin1String("pline2d")) {
        // ...,<width>,x1,y1,x2,y2,...
        const int count = int(fields.size() - 6) / 2;
        // Integer division drops an unpaired last value: 11 fields give (11 - 6) / 2 = 2 points,
        // the minimum for a line.
        if (count < 2 || !numbers(fields, 6, 2 * count, v))
            return error;
        e.kind = GvAcadEntity::Polyline;
        for (int i = 0; i < count; ++i)
            e.points << QPointF(v[2 * i], v[2 * i + 1]);
    } else if (kind == QLatin1String("circle")) {
        // ...,<width>,cx,cy,r
        if (!numbers(fields, 6, 3, v))
            return error;
        e.kind = GvAcadEntity::Circle;
        e.points << QPointF(v[0], v[1]);
        e.radius = v[2];
    } else if (kind == QLatin1String("arc")) {
        // ...,<width>,cx,cy,r,start,end (degrees)
        if (!numbers(fields, 6, 5, v))
            return error;
        e.kind = GvAcadEntity::Arc;
        e.points << QPointF(v[0], v[1]);
        e.radius = v[2];
        // fmod keeps the sign: 370 becomes 10, 360 becomes 0 and -30 stays -30.
        e.startAngle = std::fmod(v[3], 360.0);
        e.endAngle = std::fmod(v[4], 360.0);
    } else if (kind == QLatin1String("text")) {
        // ...,<text>,x,y,height,angle; "/@" in the text is a ","
        const int n = int(fields.size());
        // Text may contain commas, so the four numbers are read from the end. With n = 11, mid(5,
        // 2) rejoins two pieces such as "a" and "b" to "a,b"; n = 10 is text without a comma.
        if (n < 10 || !numbers(fields, n - 4, 4, v))
            return error;
        e.kind = GvAcadEntity::Text;
        e.text = QStringList(fields.mid(5, n - 9)).join(QLatin1Char(',')).replace(QStringLiteral("/@"),
                                                                                  QStringLiteral(","));
        e.points << QPointF(v[0], v[1]);
        e.height = v[2];
        e.rotation = v[3];
    } else {
        return error;
    }
    loadOutput();
    // Entered here as well, since the initial layer "0" has no addLayer command before it.
    output.addLayer(currentLayer);
    output.entities << e;
    drawnSinceUpdate = true;
    return QStringLiteral("draw,OK");
}
