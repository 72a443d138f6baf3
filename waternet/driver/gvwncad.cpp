/*
 * Translates between the drawing and the network data base in both directions. Item properties and
 * points become reaches, node conditions and measuring points, while the names in the data base go
 * back to the centre lines as choice lists. A solve first calls makeDb_streamlines, then divides
 * the reaches into elements, and only then calls makeDb_Bc, which looks for nodes. Loading also
 * has two stages: readAppended fills spare objects and takeAppended moves them into the document.
 * A digest of the saved bytes tells whether data changed.
 */
#include "gvwncad.h"

#include "gvcaditem93_streamline.h"
#include "gvgraphitem.h"
#include "gvmodel_streamgates.h"
#include "gvmodel_streamlineetaw.h"
#include "gvmodel_streamlineq.h"
#include "gvmodel_streamsections.h"
#include "gvstream.h"
#include "gvwnsection.h"
#include "propertydata.h"
#include "wnnames.h"

#include <QCryptographicHash>

namespace {

const int streamLineType = 93;
const int levelPointType = 90;
const int dischargePointType = 91;
const int curvePointType = 92;
const int positionType = 95;

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Item properties read as the number 0, or the text "0", when missing.
QVariant value(GvCadItem* item, const char* caption)
{
    return item->GetProperty()->GetValue(u(caption), QVariant(0));
}

} // namespace

GvWNCad::GvWNCad()
    : GvCAD2dApp(nullptr)
{
    m_states.setDb(&m_db);
    // The new document's own state is the first baseline, so untouched data does not count as work
    // to save.
    savedDigest = dataDigest();
}

// Hashes the data base and results in the order stream_save writes them; the drawing is not part
// of it. Each call serialises both in memory, so its cost grows with the stored results.
QByteArray GvWNCad::dataDigest() const
{
    QByteArray bytes;
    {
        // The inner block ends the writer before the bytes are hashed.
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        m_db.stream_save(&s);
        m_states.stream_save(&s);
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

bool GvWNCad::hasWorkToSave()
{
    // The digest is computed only when the base class finds nothing to save.
    return GvCAD2dApp::hasWorkToSave() || dataDigest() != savedDigest;
}

void GvWNCad::fileTaken()
{
    savedDigest = dataDigest();
}

GvWNCad::~GvWNCad() = default;

void GvWNCad::stream_save(QDataStream* s)
{
    GvCAD2dApp::stream_save(s);
    // readAppended reads in this same order, so the two must change together.
    m_db.stream_save(s);
    m_states.stream_save(s);
}

bool GvWNCad::readAppended(QDataStream* s)
{
    // The data base and the results into objects of their own: the
    // document changes only once the whole file was read.
    readStates.reset();
    // The old spare results were dropped first because they refer to the spare data base replaced
    // here.
    readDb = std::make_unique<GvWNDb>();
    readStates = std::make_unique<GvWNStates>();
    readStates->setDb(readDb.get());
    // If the data base fails, the results are not read at all.
    if (!readDb->stream_read(s) || !readStates->stream_read(s)) {
        // A reader can return false while the stream still reports no error; setting the status
        // lets a caller that checks only the stream see the failure.
        if (GvStream::ok(*s))
            s->setStatus(QDataStream::ReadCorruptData);
        readStates.reset();
        readDb.reset();
        return false;
    }
    return true;
}

void GvWNCad::takeAppended()
{
    // Both objects exist only after a complete readAppended; otherwise the document stays as it
    // is.
    if (!readDb || !readStates)
        return;
    // The data base has no copy: it reads its own bytes again, which it
    // read whole a moment ago.
    QByteArray bytes;
    {
        GvByteStream w(&bytes, QIODevice::WriteOnly);
        readDb->stream_save(&w);
    }
    GvByteStream r(bytes);
    m_db.stream_read(&r);
    // Only the lists move. m_states itself stays, and with it the link to m_db set in the
    // constructor; the spare results are linked to readDb, which is deleted below.
    m_states.statesH = std::move(readStates->statesH);
    m_states.statesQ = std::move(readStates->statesQ);
    m_states.statesA = std::move(readStates->statesA);
    m_states.times = std::move(readStates->times);
    readStates.reset();
    readDb.reset();
}

void GvWNCad::itemAdded(GvCadItem* item)
{
    // A null item or one of another type gives a null line and is left alone.
    auto* line = item && item->GetType() == streamLineType ? dynamic_cast<GvCadItem93_StreamLine*>(item)
                                                           : nullptr;
    if (line)
        fillChoices(line, getSectionNames(), getCurveNames(GvWNCurves::InflowInTime), getGateNames());
}

void GvWNCad::updateStreamModelTempData()
{
    // The names are gathered once and shared by all lines.
    const QStringList sections = getSectionNames();
    const QStringList curves = getCurveNames(GvWNCurves::InflowInTime);
    const QStringList gates = getGateNames();
    for (GvCadItem* item : GvItems(streamLineType))
        if (auto* line = dynamic_cast<GvCadItem93_StreamLine*>(item))
            fillChoices(line, sections, curves, gates);
}

void GvWNCad::fillChoices(GvCadItem93_StreamLine* line, const QStringList& sectionNames,
                          const QStringList& curveNames, const QStringList& gateNames)
{
    line->updataModel_SctionNames(sectionNames);
    line->updataModel_LineqNames(curveNames);
    line->gates->xdata2[0] = QVariant(m_db.gates.getNames());
    line->gates->xdata2[1] = QVariant(m_db.gates.getTypeNames());
    line->updataModel_gateNames(gateNames);
    // Sent last, so listeners are told after the new lists are in place.
    Q_EMIT line->sig_itemProperty(line->GetProperty());
}

int GvWNCad::makeDb_streamlines()
{
    // The earlier reaches are lost here, so a caller that may have to go back must copy them
    // first, as the job dialog does.
    m_db.reaches.clear();
    for (GvCadItem* item : GvItems(streamLineType)) {
        auto* line = dynamic_cast<GvCadItem93_StreamLine*>(item);
        if (!line)
            continue;
        GvStreamLine reach;
        reach.centreLine = line->GetCoor(true);
        reach.name = value(line, "名称").toString();
        // A line without the coefficient has uniform velocity (1), not 0.
        const QVariant alpha = line->GetProperty()->GetValue(u("流速不均匀系数"));
        reach.alpha = alpha.isValid() ? alpha.toDouble() : 1.0;
        QList<QString> names;
        // The names list is a shared buffer: each getdata call is followed by its names2Index
        // before the next one reuses it. The reach keeps indices, not names, so it must be rebuilt
        // when the sections, structures or curves change order.
        line->sections->getdata(reach.sectionPos, names);
        reach.sectionIds = m_db.sections.names2Index(names);
        line->gates->getdata(reach.structPos, names);
        reach.structIds = m_db.gates.names2Index(names);
        line->lineq->getdata(reach.inflowL1, reach.inflowL2, names);
        reach.inflowCurves = m_db.curves.names2Index(names);
        line->etaW->getdata(reach.lossL1, reach.lossL2, reach.lossCoef);
        m_db.reaches.append(reach);
    }
    return 0;
}

// Goes through all the points instead of stopping at the first bad one, so one message can list
// every fault. The result is the number of fault lines, and the conditions that could be placed
// stay in the data base even when it is not 0.
int GvWNCad::makeDb_Bc(QString* message, QStringList* notes)
{
    m_db.pointNodes.clear();
    m_db.pointNames.clear();
    m_db.bcQ = GvWNBcQt();
    m_db.bcH = GvWNBcHt();
    m_db.spareInts.clear();
    for (QList<double>& list : m_db.spareDoubles)
        list.clear();

    QStringList faults;
    // The node at the item's marked point (y up); a measuring point on an
    // element goes to its nearer node: node places follow the division,
    // which the user does not see. A point off the network is a fault
    // named by the item and its point.
    auto nodeOf = [&](GvCadItem* item, bool snap = false) {
        const QList<QPointF> points = item->GetCoor(true);
        // An item without points gives (0, 0) here, which serves only for the fault text; its node
        // is -1 without a search.
        const QPointF p = points.value(0);
        const auto at = [&] { return QString::number(p.x(), 'g', 10) + u(",") + QString::number(p.y(), 'g', 10); };
        int node = points.isEmpty() ? -1 : m_db.NodeIdAtXY(p);
        int reach = -1, place = -1;
        // The test order matters: nearestNode assigns node before notes is looked at, so a
        // measuring point is moved even when the caller wants no notes. If no element is near
        // enough, node stays negative and the fault below is recorded.
        if (node < 0 && snap && !points.isEmpty() && (node = m_db.nearestNode(p, &reach, &place)) >= 0 && notes) {
            const GvStreamLine& r = m_db.reaches.at(reach);
            *notes << u("测点%1(%2)不在河网节点上,已移到河道%3里程%4m处的节点%5;")
                          .arg(value(item, "名称").toString(), at(), r.name)
                          .arg(r.nodePos.at(place), 0, 'f', 2)
                          .arg(node);
        }
        if (node < 0)
            faults << u("%1(%2)不在河网节点上;").arg(item->GetTypeName(), at());
        return node;
    };

    // 1. Levels and discharges.
    for (GvCadItem* item : GvItems(levelPointType)) {
        const int node = nodeOf(item);
        if (node >= 0)
            m_db.bcH.AddHt(node, value(item, "水位高程(m)").toDouble());
    }
    for (GvCadItem* item : GvItems(dischargePointType)) {
        const int node = nodeOf(item);
        if (node >= 0)
            m_db.bcQ.AddQt(node, value(item, "断面流量(m3/s)").toDouble());
    }
    // 2. Hydrographs named by curve points.
    for (GvCadItem* item : GvItems(curvePointType)) {
        const int node = nodeOf(item);
        if (node < 0)
            continue;
        // A missing property reads as "0", so the item is reported as naming an unknown curve
        // unless a curve bears that name.
        const QString name = value(item, "水力边界条件").toString();
        const int i = m_db.curves.indexOfName(name);
        if (i < 0) {
            faults << u("边界条件曲线\"%1\"不存在;").arg(name);
            continue;
        }
        // The curve's type, not the item's, decides whether the node gets a level or a discharge
        // condition.
        switch (m_db.curves.type(i)) {
        case GvWNCurves::LevelInTime:
            m_db.bcH.AddHt(node, m_db.curves.getCurveVLine(i));
            break;
        case GvWNCurves::DischargeInTime:
            m_db.bcQ.AddQt(node, m_db.curves.getCurveVLine(i));
            break;
        case GvWNCurves::LevelOfDischarge:
            faults << u("水位流量关系曲线\"%1\"不能作为节点边界条件;").arg(name);
            break;
        default:
            faults << u("曲线\"%1\"不是水位或流量过程线;").arg(name);
            break;
        }
    }
    // 3. Measuring points.
    for (GvCadItem* item : GvItems(positionType)) {
        const int node = nodeOf(item, true);
        if (node < 0)
            continue;
        // Names and nodes are parallel lists, so both are appended only once the node is known.
        m_db.pointNames << value(item, "名称").toString();
        m_db.pointNodes << node;
    }
    // The text is replaced, not extended, and is empty when there is no fault.
    if (message)
        *message = faults.isEmpty() ? QString() : faults.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return int(faults.size());
}

void GvWNCad::addSection(GvWNSection* section)
{
    if (!section)
        return;
    // An unnamed section is "S<count + 1>", or the next number no section
    // bears: reaches name their sections, so one name must not mean two.
    GvWNSection copy = *section;
    // With three sections, one of them already called S4, the search starts at S4 and gives S5.
    // The name goes to the copy; the caller's section stays unnamed.
    if (copy.name.isEmpty())
        copy.name = wnnames::firstFree(QStringLiteral("S"), m_db.sections.count() + 1, m_db.sections.getNames());
    m_db.sections.addSection(copy);
}

QStringList GvWNCad::getSectionNames() const { return m_db.sections.getNames(); }
QStringList GvWNCad::getGateNames() const { return m_db.gates.getNames(); }
QStringList GvWNCad::getCurveNames(int type) const { return m_db.curves.getNames(type); }
QStringList GvWNCad::getCurveNames_bc() const { return m_db.curves.getNames_bc(); }

void GvWNCad::ArrangeItems9496(QList<GvCadItem*>& items, double x0, double y0, double w, double h,
                               int columns)
{
    // Guards the division and remainder by columns below.
    if (columns <= 0)
        return;
    int cell = 0;
    for (GvCadItem* item : items) {
        auto* graph = item && (item->GetType() == 94 || item->GetType() == 96)
                          ? dynamic_cast<GvGraphItem*>(item)
                          : nullptr;
        if (!graph)
            continue;
        // With 3 columns the fifth graph has cell 4, so row 1 and column 1, and its corner is (x0
        // + w, y0 + h).
        const int r = cell / columns, c = cell % columns;
        // Graphs beyond 1000 rows keep their present place and size.
        if (r >= 1000)
            return;
        const double x = x0 + c * w, y = y0 + r * h;
        graph->resize_0(x, y, x + w, y + h, 0.15);
        ++cell;
    }
}
