/*
 * Turns a text file of records into drafting items of a document. readImportFile collects the
 * lines of one record and picks a converter by the first line; the converter makes scene points,
 * checks their range and adds an item to the undo step that readImportFile opened. Refused records
 * are counted in a variable shared by the whole file, reset when a run starts and reported when it
 * ends. A converter called on its own opens no undo step.
 */
#include "gvacadimport.h"

#include "gvcad2dapp.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvacadwire.h"
#include "gvmsg.h"
#include "gvtextcodec.h"

#include <QFile>

#include <cmath>

namespace {

// A field as a number; what does not parse, or is not finite, is 0.
double field(const QStringList& record, int i)
{
    // value(i) gives an empty string past the end of the record, so a missing field also reads as
    // 0.
    bool ok = false;
    const double v = record.value(i).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Scene point of a CAD point: the scene has y pointing down.
QPointF scenePoint(double x, double y)
{
    return QPointF(x, -y);
}

// Records left out of the current import because a value lies beyond the
// drawing's range (a model file holding it could not be opened again).
int outsideRecords = 0;

bool withinDrawing(const QList<QPointF>& nodes, double height = 0)
{
    // A refused record counts once, however many of its points are outside.
    if (GvCadItem::inRange(nodes) && GvCadItem::inRange(height))
        return true;
    ++outsideRecords;
    return false;
}

void addGeometry(GvCAD2dApp* doc, int type, const QList<QPointF>& nodes, const QStringList& record)
{
    if (!withinDrawing(nodes))
        return;
    GvCadItem* item = GvCadItems::newItem(type, QString());
    if (!item)
        return;
    item->SetNodes(&nodes, 1);
    item->SetColor(GvAcadImport::recordColor(record));
    doc->addItem(item, false);
}

} // namespace

// The order must match the Command enum, whose values index this array.
const char* const GvAcadImport::commandWords[] = {"getCad", "getLayerNames", "getEntities"};

QString GvAcadImport::exchangeFolder()
{
    return gvacadwire::exchangeFolder();
}

QString GvAcadImport::importFile()
{
    return gvacadwire::importFile();
}

QString GvAcadImport::wireLayerName(const QString& name)
{
    return gvacadwire::layerName(name);
}

QColor GvAcadImport::recordColor(const QStringList& record)
{
    // 300 becomes 255 and -5 becomes 0; a missing or unreadable channel is 0, so a record without
    // any usable colour comes out white.
    auto channel = [&](int i) { return std::clamp(record.value(i).trimmed().toInt(), 0, 255); };
    const int r = channel(2), g = channel(3), b = channel(4);
    if (r == 0 && g == 0 && b == 0)
        return QColor(Qt::white);
    return QColor(r, g, b);
}

QString GvAcadImport::cleanText(const QString& text)
{
    // "{\fArial|b0;Hall;2}" splits into "{\fArial|b0", "Hall" and "2}"; the first part goes and
    // the result is "Hall,2". A text with "|" but no ";" is a single part and ends up empty.
    QStringList parts = text.split(QLatin1Char(';'));
    if (parts.first().contains(QLatin1Char('|')))
        parts.removeFirst();
    QString s = parts.join(QLatin1Char(','));
    s.remove(QLatin1Char('}'));
    return s;
}

void GvAcadImport::drawLine(GvCAD2dApp* doc, const QStringList& record)
{
    addGeometry(doc, 1, {scenePoint(field(record, 5), field(record, 6)), scenePoint(field(record, 8), field(record, 9))},
                record);
}

void GvAcadImport::drawCircle(GvCAD2dApp* doc, const QStringList& record)
{
    // A circle is given by its centre and a point on it: centre (10, 20) with radius 5 gives the
    // nodes (10, -20) and (15, -20).
    const double cx = field(record, 5), cy = field(record, 6), r = field(record, 8);
    addGeometry(doc, 3, {scenePoint(cx, cy), scenePoint(cx + r, cy)}, record);
}

void GvAcadImport::drawArc(GvCAD2dApp* doc, const QStringList& record)
{
    const double cx = field(record, 5), cy = field(record, 6), r = field(record, 8);
    const double start = field(record, 9), end = field(record, 10), included = field(record, 11);
    // The middle point is reached from the start by half the included angle, not by averaging
    // start and end. From 270 to 90 degrees with 180 included it lies at 360, on the right; the
    // average, 180, would be on the wrong side.
    auto at = [&](double a) { return QPointF(cx + r * std::cos(a), -cy - r * std::sin(a)); };
    addGeometry(doc, 2, {at(start), at(start + included / 2), at(end)}, record);
}

void GvAcadImport::drawPolyLine(GvCAD2dApp* doc, const QStringList& record, int stride)
{
    QList<QPointF> points;
    // Stride 2 reads fields 8 and 9, then 10 and 11; stride 3 reads 8 and 9, then 11 and 12,
    // passing over z. An x without a y after it is dropped.
    for (int k = 8; k + 1 < record.size(); k += stride)
        points << scenePoint(field(record, k), field(record, k + 1));
    if (record.value(5) == QLatin1String("True") && !points.isEmpty()) {
        // The first point is repeated only when the last one differs from it, so an outline that
        // already ends where it began gets no zero-length closing segment.
        const QPointF d = points.last() - points.first();
        if (std::fabs(d.x()) > 1e-12 || std::fabs(d.y()) > 1e-12)
            points << points.first();
    }
    addGeometry(doc, 4, points, record);
}

void GvAcadImport::drawText(GvCAD2dApp* doc, const QStringList& record)
{
    // As the document's one-point text builder makes it (left aligned, one
    // text height down), but joining the import's undo step.
    const QPointF at = scenePoint(field(record, 5), field(record, 6));
    // Texts do not pass through addGeometry, so the range check is made here, with the height
    // included.
    if (!withinDrawing({at}, field(record, 8)))
        return;
    auto* item = new GvCadItem22_Text1p(cleanText(record.value(9)), at);
    item->setHAlign(0);
    item->setTextHeight(field(record, 8));
    item->moveDown(1);
    item->make();
    doc->addItem(item, false);
}

bool GvAcadImport::readImportFile(GvCAD2dApp* doc, const QString& path)
{
    // 1. Open the file.
    QFile file(path);
    if (!doc || !file.open(QIODevice::ReadOnly))
        return false;

    outsideRecords = 0;
    bool stepOpen = false;
    bool last = false;
    while (!last && !file.atEnd()) {
        // 2. One record: lines up to a blank line or the end of the file.
        QStringList record;
        while (!file.atEnd()) {
            QString line = GvTextCodec::fromGbk(file.readLine());
            line.remove(QLatin1Char('\n'));
            line.remove(QLatin1Char('\r'));
            if (line.trimmed().isEmpty())
                break;
            record << line;
            // The marker stays in its record and reading goes on to the next blank line, so a
            // record directly followed by it is still converted.
            if (line == QLatin1String("Autocad Eof"))
                last = true;
        }
        // 3. Short records are skipped; the first kept one opens the step.
        if (record.size() <= 5)
            continue;
        // Opening the step this late means that a file with only short records leaves no empty
        // undo step.
        if (!stepOpen) {
            doc->undoAddStep();
            stepOpen = true;
        }
        // 4. By class name.
        const QString& kind = record[0];
        if (kind == QLatin1String("AcDbPolyline") || kind == QLatin1String("acDbPolylineLight"))
            drawPolyLine(doc, record, 2);
        else if (kind == QLatin1String("AcDb3dPolyline") || kind == QLatin1String("AcDb2dPolyline"))
            drawPolyLine(doc, record, 3);
        else if (kind == QLatin1String("AcDbArc"))
            drawArc(doc, record);
        else if (kind == QLatin1String("AcDbCircle"))
            drawCircle(doc, record);
        else if (kind == QLatin1String("AcDbLine"))
            drawLine(doc, record);
        else if (kind == QLatin1String("AcDbText") || kind == QLatin1String("AcDbMText"))
            drawText(doc, record);
    }
    // 5. Say what stayed out; show everything.
    if (outsideRecords > 0)
        GvMsg::msg(QStringLiteral("%1个图形的坐标或字高超出图形范围,未导入").arg(outsideRecords));
    doc->view_zoomAll();
    doc->view_zoomAll();
    return true;
}
