/*
 * Builds a channel's centre line from its nodes and places names and structure symbols along it by
 * chainage. The nodes and the position tables are the source; make() derives from them the sampled
 * line, path, labels, symbols, edges and grips, so a change to either has to be followed by
 * make(). The tables exist twice, as models and as bytes in the property sheet, and edits on one
 * side are copied to the other. Grip indexes run through nodes, section rows and structure rows,
 * an order shared by make(), draging(), dragComplete() and paint().
 */
#include "gvcaditem93_streamline.h"

#include "geotools.h"
#include "gvcaditem12_spline.h"
#include "gvcaditem2_arc.h"
#include "gvcaditemregistry.h"
#include "gvcadsnap.h"
#include "gvcurves.h"
#include "gvitemtools.h"
#include "gvmodel_streamgates.h"
#include "gvmodel_streamlineetaw.h"
#include "gvmodel_streamlineq.h"
#include "gvmodel_streamsections.h"
#include "gvoutlinetools.h"
#include "gvslopelinetools.h"
#include "gvtextplacement.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>
#include <QPainter>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(93, new GvCadItem93_StreamLine());

namespace {

const QString kName = QString::fromUtf8("名称");
const QString kLength = QString::fromUtf8("河道长度(m)");
const QString kPrecision = QString::fromUtf8("曲线精度");
const QString kSections = QString::fromUtf8("断面位置");
const QString kGates = QString::fromUtf8("过流建筑物位置");
const QString kLineq = QString::fromUtf8("旁侧流量(m3/s/m)");
const QString kEtaW = QString::fromUtf8("弯道水头损失系数");

enum Table { SectionTable = 0, GateTable = 1 };

// Text direction across the line at a tangent: the tangent's angle turned
// a quarter, in placeTextItem's sense.
double acrossAngle(const QLineF& tangent)
{
    // QLineF measures angles anticlockwise, hence the change of sign: a tangent at 0 degrees gives
    // -90, one at 90 gives -180.
    return -tangent.angle() - 90.0;
}

// The arc through the first three nodes; false when they make none.
bool arcOf(const QList<QPointF>& nodes, int precision, GvArc3p& arc, QList<QPointF>& samples)
{
    // Nodes in a row have no circle through them, so they are turned away before setPoints().
    if (nodes.size() < 3 || gvitem::sameDirection(nodes[0], nodes[1], nodes[2]))
        return false;
    arc.setPoints(nodes[0], nodes[1], nodes[2]);
    arc.n = GvCadItem2_Arc::pointCount(precision);
    samples = arc.points(false);
    return !samples.isEmpty();
}

// A table read from sheet bytes into a new model; null when the bytes are
// damaged. Empty bytes give an empty table.
template <class Model>
std::unique_ptr<Model> tableFrom(const QVariant& bytes)
{
    auto model = std::make_unique<Model>();
    // Reading into a fresh model means damaged bytes cannot disturb the table in use.
    const QByteArray b = bytes.toByteArray();
    if (!b.isEmpty() && !model->fromByteArray(b))
        return nullptr;
    return model;
}

} // namespace

GvCadItem93_StreamLine::GvCadItem93_StreamLine(QGraphicsView* v)
    : GvCadItem(v),
      sections(std::make_unique<GvModel_StreamSections>()),
      gates(std::make_unique<GvModel_StreamGates>()),
      lineq(std::make_unique<GvModel_StreamLineq>()),
      etaW(std::make_unique<GvModel_StreamLineEtaW>())
{
    itemType = 93;
    itemName = QString::fromUtf8("水流中心线");
    minNodes = 2;
    maxNodes = 99999;
    hoverText = new QGraphicsTextItem(this);
    hoverText->setDefaultTextColor(QColor(255, 255, 0));
    hoverText->hide();
    // Runs last because it writes the bytes of all four tables into the sheet, so the models must
    // already exist.
    makeProperty();
}

// Defined here, where the model classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete one.
GvCadItem93_StreamLine::~GvCadItem93_StreamLine() = default;

// ---------------------------------------------------------------- tables

void GvCadItem93_StreamLine::updataModel_SctionNames(QStringList names)
{
    sections->setColumeTempData(2, names);
    // The sheet's copy is renewed at once, since stream_read() and propertyChanged() rebuild the
    // models from sheet bytes.
    props->setPropertyValue_noSignal(kSections, sections->toByteArray());
}

void GvCadItem93_StreamLine::updataModel_gateNames(QStringList names)
{
    gates->setColumeTempData(2, names);
    props->setPropertyValue_noSignal(kGates, gates->toByteArray());
}

void GvCadItem93_StreamLine::updataModel_LineqNames(QStringList names)
{
    lineq->setColumeTempData(3, names);
    props->setPropertyValue_noSignal(kLineq, lineq->toByteArray());
}

void GvCadItem93_StreamLine::savePosDataInProperty()
{
    props->setPropertyValue_noSignal(kSections, sections->toByteArray());
    props->setPropertyValue_noSignal(kGates, gates->toByteArray());
    Q_EMIT sig_itemProperty(props);
}

int GvCadItem93_StreamLine::AddSection(QPointF point, QString name, int table)
{
    if (table != SectionTable && table != GateTable)
        return 0;
    // Unlike a dropped grip, a point off the line is refused here and not moved to the nearest
    // place.
    const double L = geotools::polylineLenthAtPoint(&centreLine, point);
    if (L < 0)
        return 0;
    GvModel_StreamSections* model = table == SectionTable ? sections.get() : gates.get();
    model->addPos(L, name);
    // Rebuilding first means that whoever receives the sheet signal finds the labels, grips and
    // length up to date.
    make();
    savePosDataInProperty();
    return 1;
}

// ---------------------------------------------------------------- geometry

QPainterPath GvCadItem93_StreamLine::makeSymbolPath(QPointF p, double s, double a)
{
    // For s = 4 the corners before turning are (-2,-1), (2,-1), (2,1) and (-2,1).
    QPointF c[4] = {{-s / 2, -s / 4}, {s / 2, -s / 4}, {s / 2, s / 4}, {-s / 2, s / 4}};
    for (QPointF& corner : c) {
        QLineF arm(QPointF(0, 0), corner);
        // setAngle() keeps the arm's length, so this is a pure turn about the centre. With a = -90
        // the corner (2,-1) goes to (-1,-2).
        arm.setAngle(arm.angle() - a);
        corner = p + arm.p2();
    }
    QPainterPath path;
    path.moveTo(c[0]);
    path.lineTo(c[1]);
    path.lineTo(c[2]);
    path.lineTo(c[3]);
    path.lineTo(c[0]);
    path.moveTo(c[0]);
    path.lineTo(c[2]);
    path.moveTo(c[1]);
    path.lineTo(c[3]);
    return path;
}

double GvCadItem93_StreamLine::nearestChainage(const QList<QPointF>& line, QPointF p)
{
    // Keeps the closest foot point found so far and the length of the segments already passed. For
    // the line (0,0), (10,0), (10,10) and p = (12,4), the first segment offers chainage 10 at
    // distance 4.47, the second 10 + 4 = 14 at distance 2, so 14 is returned.
    double best = -1, bestDistance = 0, along = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], b = line[i + 1];
        const QPointF d = b - a;
        const double len2 = QPointF::dotProduct(d, d);
        const double len = std::sqrt(len2);
        // Clamping holds the foot point within the segment; a segment of zero length uses its
        // start, which avoids dividing by zero.
        const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
        const double distance = QLineF(p, a + t * d).length();
        // A negative best marks the first segment. The strict comparison lets the earlier segment
        // win a tie, for example at a shared corner.
        if (best < 0 || distance < bestDistance) {
            best = along + t * len;
            bestDistance = distance;
        }
        along += len;
    }
    return best;
}

QList<QPointF> GvCadItem93_StreamLine::GetCoor(bool yUp)
{
    QList<QPointF> points;
    if (curveKind == SmoothCurve && nodes.size() >= 3) {
        points = GvCadItem12_Spline::curvePoints(nodes, curvePrecision);
    } else if (curveKind == CircularArc) {
        GvArc3p arc;
        arcOf(nodes, curvePrecision, arc, points);
    }
    // Two nodes of a smooth curve, or arc nodes in a row, make no curve:
    // the channel then runs straight through its nodes.
    if (points.isEmpty())
        points = nodes;
    if (yUp)
        setYup(points);
    return points;
}

void GvCadItem93_StreamLine::useLabels(int n)
{
    // The pool grows but does not shrink: after 5 labels, a call for 3 hides the last two and
    // keeps them for later.
    if (textItems.size() < n)
        addTextItems0(int(n - textItems.size()));
    for (int i = 0; i < textItems.size(); ++i) {
        textItems[i]->setDefaultTextColor(textColor);
        textItems[i]->setVisible(i < n);
    }
}

void GvCadItem93_StreamLine::make()
{
    // The steps below take the first point of the centre line, so they need a line with nodes.
    if (nodes.size() < 2)
        return;
    // 1. Shape and path.
    curveKind = getXData(0).toInt();
    if (curveKind == SmoothCurve || curveKind == CircularArc)
        curvePrecision = gvitem::sheetPrecision(props, curvePrecision);
    centreLine = GetCoor(false);
    // Only a polyline can be drawn closed. The closing segment belongs to the path alone;
    // centreLine, and with it the length and the chainages, stays open.
    const bool polyline = curveKind != SmoothCurve && curveKind != CircularArc;
    path = path_polyline(polyline ? nodes : centreLine, polyline && closedLine != 0);
    setPath(path);
    // 2. Start point.
    startPoint = centreLine.first();
    // 3. Channel name, one character at a time along the line; 4. length.
    const QString name = props->GetValue(kName).toString();
    QList<double> sectionL, gateL;
    QList<QString> sectionNames, gateNames;
    sections->getdata(sectionL, sectionNames);
    gates->getdata(gateL, gateNames);
    // One pool serves three users in a fixed order. A name of 4 characters with 3 sections and 1
    // structure takes labels 0 to 3, 4 to 6 and 7, which is why n is handed on as the first
    // station label.
    useLabels(int(name.size() + sectionL.size() + gateL.size()));
    const int n = int(name.size());
    for (int i = 0; i < n; ++i) {
        QLineF tangent;
        // The fraction leaves equal margins at both ends: 4 characters stand at 0.25, 0.42, 0.58
        // and 0.75 of the length.
        const QPointF at = geotools::PointAtPline_2(&centreLine, (i + 1.5) / (n + 2), tangent);
        placeTextItem(textItems[i], at, name.mid(i, 1), textHeight, acrossAngle(tangent), 1, 0);
    }
    const double L = geotools::polylineLenth(&centreLine);
    // The length is a result, so a figure typed into the sheet lasts until the next rebuild.
    props->setPropertyValue_noSignal(kLength, QString::number(L, 'f', 2));
    // 5. Sections and structures.
    makeTextItems(sectionL, sectionNames, gateL, gateNames, n);
    // 6. Edges for snapping, unless a grip is being dragged.
    edges.clear();
    if (!previewing)
        edges = gvoutline::edgesOf(centreLine, false);
    // 7. Grips: nodes, then one per section row, one per structure row.
    dragNodes = nodes;
    // dragComplete() turns a grip index back into a table row by subtracting counts, so this order
    // must not change without changing it there. A line of zero length puts every station grip at
    // its start.
    for (const QList<double>* chainages : {&sectionL, &gateL})
        for (double c : *chainages)
            dragNodes << geotools::PointAtPline(&centreLine, L > 0 ? c / L : 0.0);
    snapNodesChanged();
}

void GvCadItem93_StreamLine::makeTextItems(const QList<double>& sectionL, const QList<QString>& sectionNames,
                                           const QList<double>& gateL, const QList<QString>& gateNames,
                                           int firstLabel)
{
    structureSymbols.clear();
    const double L = geotools::polylineLenth(&centreLine);
    int label = firstLabel;
    auto place = [&](double chainage, const QString& text, bool structure) {
        // On a line of 200 a station at 50 gives t = 0.25. One at 0 is drawn at 0.05, thus at 10,
        // while its row and its grip remain at 0.
        const double t = L > 0 ? chainage / L : 0.0;
        // A station at chainage 0 is drawn a little way in, not over the start.
        const double drawnAt = chainage == 0 ? 0.05 : t;
        QLineF tangent;
        QPointF p = geotools::PointAtPline_2(&centreLine, drawnAt, tangent);
        const double angle = acrossAngle(tangent);
        if (structure) {
            // The symbol is built before p is shifted, so it stays centred on the station and only
            // the text moves aside. With a text height of 10 the symbol is 4.2 by 2.1 and the text
            // moves 3.5.
            structureSymbols << makeSymbolPath(p, 0.42 * textHeight, angle);
            const QLineF normal = tangent.normalVector().unitVector();
            p -= 0.35 * textHeight * QPointF(normal.dx(), normal.dy());
        }
        // Decided on t and not on drawnAt, so a station at chainage 0 still gets the code for the
        // start although it is drawn further in.
        const int vcode = t == 1 ? 0 : (t == 0 ? 2 : 1);
        if (label < textItems.size())
            placeTextItem(textItems[label++], p, text, 0.7 * textHeight, angle, vcode, 2);
    };
    for (int i = 0; i < sectionL.size(); ++i)
        place(sectionL[i], sectionNames.value(i), false);
    // Structures carry on with the labels left after the sections; value(i) gives an empty text if
    // a name is lacking.
    for (int i = 0; i < gateL.size(); ++i)
        place(gateL[i], gateNames.value(i), true);
}

// ---------------------------------------------------------------- drawing

void GvCadItem93_StreamLine::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem93_StreamLine::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem93_StreamLine::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

QList<QPointF>* GvCadItem93_StreamLine::GetDragNodes()
{
    // Handing out dragNodes instead of nodes is what lets the station grips be dragged too. The
    // list is as old as the last make().
    return &dragNodes;
}

void GvCadItem93_StreamLine::draging(int index, QPointF point)
{
    if (index < 0 || index >= dragNodes.size())
        return;
    // A curve is also previewed as an open polyline; its proper shape is sampled again in
    // dragComplete().
    if (index < nodes.size()) {
        gvitem::dragPreview(*this, index, point,
                            [](QList<QPointF>& p) { return path_polyline(p, false); });
        return;
    }
    // For a station grip the preview is a line from the cursor back to the old position; the table
    // row does not change until the drop.
    QPainterPath preview;
    preview.moveTo(point);
    preview.lineTo(dragNodes[index]);
    previewPath = preview;
    previewing = true;
    update();
}

void GvCadItem93_StreamLine::moveRow(int table, int row, QPointF point)
{
    // A grip dropped beside the line goes to the nearest point of the line:
    // dropping it a little off must not delete the section or structure.
    const double L = nearestChainage(centreLine, point);
    // Negative only when the line has no segment; the row then keeps its chainage.
    if (L < 0)
        return;
    (table == SectionTable ? static_cast<GvModel_StreamSections*>(sections.get()) : gates.get())
        ->move(row, L);
}

void GvCadItem93_StreamLine::dragComplete(int index, QPointF point)
{
    // Cleared before make(), which leaves the snapping edges empty while a preview is running.
    previewing = false;
    const int nodeCount = int(nodes.size());
    const int sectionRows = sections->rowCount();
    const int gateRows = gates->rowCount();
    // With 3 nodes, 2 sections and 1 structure, indexes 0 to 2 are nodes, 3 and 4 sections, and 5
    // the structure. Anything else, such as -1, abandons the drag: the item is redrawn from
    // unchanged data and the sheet is not announced.
    if (index < 0 || index >= nodeCount + sectionRows + gateRows) {
        make();
        update();
        return;
    }
    if (index < nodeCount) {
        // A shorter line pulls the stations beyond its end back to it.
        nodes[index] = point;
        centreLine = GetCoor(false);
        // Measured on the line just resampled, since make() has not run yet. If the line shrinks
        // from 100 to 80, a station at 90 moves to 80 and one at 50 stays.
        const double L = geotools::polylineLenth(&centreLine);
        for (GvModel_StreamSections* model : {static_cast<GvModel_StreamSections*>(sections.get()),
                                              static_cast<GvModel_StreamSections*>(gates.get())})
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->L(r) > L)
                    model->move(r, L);
    } else if (index < nodeCount + sectionRows) {
        moveRow(SectionTable, index - nodeCount, point);
    } else {
        moveRow(GateTable, index - nodeCount - sectionRows, point);
    }
    make();
    // Stored after every completed drag, because moving a node can change station rows as well.
    savePosDataInProperty();
    update();
}

// ---------------------------------------------------------------- output

void GvCadItem93_StreamLine::exportWmf(GvWmf* wmf)
{
    // The symbols are kept apart from the item's path, so they have to be written separately, as
    // paint() also does.
    for (const QPainterPath& symbol : std::as_const(structureSymbols))
        wmf->AddPath(symbol, Qt::white, double(lineWidth), 3);
    GvCadItem::exportWmf(wmf);
}

QList<QString> GvCadItem93_StreamLine::GetAutoCadCommands()
{
    QList<QString> lines;
    GvArc3p arc;
    QList<QPointF> samples;
    // A valid arc goes out as a real arc command; everything else is written as the sampled
    // polyline. The samples serve here only to test that the arc exists.
    if (curveKind == CircularArc && arcOf(nodes, curvePrecision, arc, samples))
        lines << gvitem::arcCommandLine(arc, color, lineWidth);
    else
        lines << autoCadCommand_pline2d(color, lineWidth, centreLine);
    for (const QPainterPath& symbol : std::as_const(structureSymbols))
        lines << autoCadCommand_path(Qt::white, lineWidth, symbol);
    // Hidden labels are spare ones from the pool and may still hold text of an earlier rebuild.
    for (QGraphicsTextItem* label : std::as_const(textItems))
        if (label->isVisible())
            lines << autoCadCommand_text(textColor, label);
    return lines;
}

// ---------------------------------------------------------------- sheet

bool GvCadItem93_StreamLine::stream_read(QDataStream* s)
{
    // Taken before the base class reads, because that replaces the sheet and the old one is needed
    // if a table turns out damaged.
    const QByteArray sheet = props->toByteArray();
    if (!GvCadItem::stream_read(s))
        return false;
    // The tables live in the sheet: all four are read, or none.
    auto sec = tableFrom<GvModel_StreamSections>(props->GetValue(kSections));
    auto gat = tableFrom<GvModel_StreamGates>(props->GetValue(kGates));
    auto inflow = tableFrom<GvModel_StreamLineq>(props->GetValue(kLineq));
    auto loss = tableFrom<GvModel_StreamLineEtaW>(props->GetValue(kEtaW));
    if (!sec || !gat || !inflow || !loss) {
        props->fromByteArray(sheet);   // the sheet keeps showing the tables
        setReadFault(QStringLiteral("a position table of its sheet is damaged"));
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // The swap happens after all four tables have passed, so a failure leaves the old models in
    // place. Raw pointers obtained from them earlier are invalid from here on, and this method
    // does not call make() after the swap.
    sections = std::move(sec);
    gates = std::move(gat);
    lineq = std::move(inflow);
    etaW = std::move(loss);
    return true;
}

void GvCadItem93_StreamLine::propertyChanged(QString name)
{
    // A table's bytes that do not read leave the table as it was and the
    // sheet showing it.
    auto reread = [&](GvTreeModel* model) {
        if (!model->fromByteArray(props->GetValue(name).toByteArray()))
            props->setPropertyValue_noSignal(name, model->toByteArray());
    };
    if (name == kSections) {
        reread(sections.get());
    } else if (name == kGates) {
        reread(gates.get());
    } else if (name == kLineq) {
        // Lateral inflow and bend loss are not drawn, so these two tables are reread without a
        // rebuild.
        reread(lineq.get());
        return;
    } else if (name == kEtaW) {
        reread(etaW.get());
        return;
    } else if (name != kName) {
        GvCadItem::propertyChanged(name);
        // The curve precision changes the sampled line and needs the rebuild below; other general
        // entries end with the base class.
        if (name != kPrecision)
            return;
    }
    make();
    update();
}

void GvCadItem93_StreamLine::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    // The captions below must match the constants at the top letter for letter, since values are
    // looked up by caption.
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("曲线精度", curvePrecision, PropertyData::IntProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("名称", QString::fromUtf8("XX河道"), PropertyData::TextProperty);
    add("河道长度(m)", 0.0, PropertyData::RealProperty);
    add("流速不均匀系数", 1.0, PropertyData::RealProperty);
    add("旁侧流量(m3/s/m)", lineq->toByteArray(), PropertyData::TableProperty);
    add("弯道水头损失系数", etaW->toByteArray(), PropertyData::TableProperty);
    props->addGroup(QString::fromUtf8("定位"));
    add("断面位置", sections->toByteArray(), PropertyData::TableProperty);
    add("过流建筑物位置", gates->toByteArray(), PropertyData::TableProperty);
    props->addGroup(QString::fromUtf8("结果输出"));
    add("输出", true, PropertyData::CheckProperty);
}

// ---------------------------------------------------------------- cursor, paint

void GvCadItem93_StreamLine::mouseNowAt(GvCadSnap* snap)
{
    if (!snap)
        return;
    // Hidden first, so that each early return below leaves no outdated chainage on screen.
    hoverText->hide();
    if (nodes.size() >= 2)
        hoverText->setPos((nodes[0] + nodes[1]) / 2);
    const bool picking = snap->commandState == 9 || snap->snapped;
    if (!isSelected() || !picking || snap->snapItem != this || centreLine.size() < 2)
        return;
    const double L = nearestChainage(centreLine, snap->snapPoint);
    // Offset and height are multiples of pixelSize, 12 and 25 device pixels at the last painted
    // scale, so the label does not grow with the zoom. The 'g' format keeps six significant
    // digits: 1234.567 reads L=1234.57.
    placeTextItem(hoverText, snap->snapPoint - QPointF(0, 1.2 * pixelSize),
                  QStringLiteral("L=%1 ").arg(L, 0, 'g'), 2.5 * pixelSize, 0.0, 1, 2);
    hoverText->show();
}

void GvCadItem93_StreamLine::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // At 2 device pixels per scene unit, pixelSize becomes 5 units. A zero or infinite scale keeps
    // the previous value.
    const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    if (scale > 0 && std::isfinite(scale))
        pixelSize = 10.0 / scale;
    const double k = pixelSize;
    if (isSelected()) {
        painter->setPen(gripPen);
        for (int i = 0; i < dragNodes.size(); ++i) {
            // The position in dragNodes tells the two sorts of grip apart: nodes are green,
            // stations red and slightly smaller.
            const bool node = i < nodes.size();
            const double side = node ? k : 0.85 * k;
            painter->setBrush(node ? QColor(0, 255, 0, 125) : QColor(255, 0, 0, 200));
            painter->drawRect(QRectF(dragNodes[i] - QPointF(side / 2, side / 2), QSizeF(side, side)));
        }
    }
    QPen rim(QColor(240, 240, 240));
    // A cosmetic pen keeps its width on screen at any zoom.
    rim.setCosmetic(true);
    painter->setPen(rim);
    painter->setBrush(Qt::green);
    // Drawn whether or not the item is selected; it marks the end from which chainage is counted.
    painter->drawEllipse(startPoint, k / 2, k / 2);
    QPen white(Qt::white);
    white.setCosmetic(true);
    painter->setPen(white);
    painter->setBrush(Qt::NoBrush);
    for (const QPainterPath& symbol : std::as_const(structureSymbols))
        painter->drawPath(symbol);
}
