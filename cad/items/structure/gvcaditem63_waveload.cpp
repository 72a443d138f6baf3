/*
 * Derives wind-wave pressure on a two-point face from the wind and fetch numbers of the sheet.
 * waveInput gathers points and numbers into one input in y-up coordinates, and GvWaveLoad::diagram
 * answers with wave elements, pressure pieces and a status. makePath draws a diagram only for the
 * status Ok and shows the elements in the sheet; makeBcLoad asks for its own diagram from the
 * stored nodes and tells shallow water from a real failure. Level handling, the end of a drag and
 * the painting of the mark come from the parent item.
 */
#include "gvcaditem63_waveload.h"

#include "geotools.h"
#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvmsg.h"
#include "gvslopelinetools.h"
#include "gvwaveload.h"
#include "loadonsegs.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(63, new GvCadItem63_waveLoad());

namespace {

const QString kHead = QString::fromUtf8("水位H(m)");
const QString kGamma = QString::fromUtf8("液体容重(KN/m3)");
const QString kRatio = QString::fromUtf8("绘制比例");
const QString kFetch = QString::fromUtf8("风区长度D(km)");
const QString kFetchDepth = QString::fromUtf8("风区平均水深Hm(m)");
const QString kWind = QString::fromUtf8("风速v(m/s)");
const QString kFrequency = QString::fromUtf8("累积频率p(%)");
const QString kSlope = QString::fromUtf8("河底坡度i(%)");
const QString kElements = QString::fromUtf8("波浪要素(只读)");

// The numbers of the sheet that have a wave: wind, fetch and its depth
// above 0, no negative unit weight.
const gvloaditem::NumberRules& waveRules()
{
    using gvloaditem::Bound;
    // Level and bed slope need only be finite, as both may be negative or 0. The frequency has no
    // rule here: it is a choice from a fixed list, and a value the calculation cannot use shows up
    // in the diagram's status.
    static const gvloaditem::NumberRules rules{
        {"水位H(m)", Bound::Finite},          {"液体容重(KN/m3)", Bound::Positive},
        {"分项系数", Bound::Positive},        {"作用宽度(m)", Bound::Positive},
        {"风区长度D(km)", Bound::Positive},   {"风区平均水深Hm(m)", Bound::Positive},
        {"风速v(m/s)", Bound::Positive},      {"河底坡度i(%)", Bound::Finite}};
    return rules;
}

// The wave input of the first two scene points and the sheet.
GvWaveLoad::Input waveInput(const PropertyData* props, const QList<QPointF>& scene)
{
    // Reads two points without a check, so callers must make sure that the list holds at least
    // two.
    GvWaveLoad::Input in;
    in.first = QPointF(scene.at(0).x(), -scene.at(0).y());
    in.second = QPointF(scene.at(1).x(), -scene.at(1).y());
    in.level = gvloaditem::sheetNumber(props, kHead);
    // A sheet without a unit weight is calculated with 10 instead of a missing number.
    in.gamma = props->hasPropertyName(kGamma) ? gvloaditem::sheetNumber(props, kGamma) : 10;
    // The sheet holds kilometres and the calculation takes metres: 10 km become 10000.
    in.fetch = gvloaditem::sheetNumber(props, kFetch) * 1000;
    in.fetchDepth = gvloaditem::sheetNumber(props, kFetchDepth);
    in.wind = gvloaditem::sheetNumber(props, kWind);
    in.frequency = gvloaditem::sheetNumber(props, kFrequency);
    // The sheet gives the bed slope in percent.
    in.slope = gvloaditem::sheetNumber(props, kSlope) / 100;
    return in;
}

// The seven wave elements in their read-only group: made the first time,
// then set without change signals.
void showElements(PropertyData* props, const GvWaveLoad::Diagram& d)
{
    const QList<QPair<QString, double>> values{
        {QString::fromUtf8("水深H(m)"), d.H},
        {QString::fromUtf8("平均波高hm(m)"), d.hm},
        {QString::fromUtf8("波高hp(m)"), d.hp},
        {QString::fromUtf8("波浪中心线高出静水位hz(m)"), d.hz},
        {QString::fromUtf8("平均波长Lm(m)"), d.Lm},
        {QString::fromUtf8("平均波周期Tm(s)"), d.Tm},
        {QString::fromUtf8("临界水深Hk(m)"), d.Hk}};
    // Taken once before the group is added, so that all seven values follow the same branch. After
    // makeProperty has cleared the sheet, the next diagram creates the group again.
    const bool fresh = !props->isGroupName(kElements);
    if (fresh)
        props->addGroup(kElements);
    for (const auto& [name, value] : values) {
        if (fresh)
            props->addProperty(name, value, PropertyData::RealProperty, false, true, QString(), true);
        else
            props->setPropertyValue_noSignal(name, value);
    }
}

} // namespace

GvCadItem63_waveLoad::GvCadItem63_waveLoad(QGraphicsView* view) : GvCadItem62_waterDynamicLoad(view)
{
    itemType = 63;
    setItemName(QString::fromUtf8("波浪压力"));
    minNodes = 2;
    maxNodes = 2;
    props->clear();
    makeProperty();
}

QPainterPath GvCadItem63_waveLoad::makePath(const QList<QPointF>& points)
{
    // 1. The face.
    QPainterPath out = path_polyline(points, false);
    // Emptied before the early returns below, so a face without a diagram does not keep the pieces
    // of an earlier one.
    pressureSegments.clear();
    startPressures.clear();
    endPressures.clear();
    // Also protects waveInput, which reads the first two points.
    if (points.size() < 2 || geotools::polylineLenth(&points) == 0)
        return out;
    // 2-9. Wave elements and diagram; the sheet's numbers as they stand
    //      are those the drawing was made from.
    gvloaditem::acceptValues(props, waveRules(), acceptedValues);
    const GvWaveLoad::Diagram d = GvWaveLoad::diagram(waveInput(props, points));
    // The face alone is drawn then, and the elements in the sheet stay as the last successful
    // diagram left them.
    if (d.status != GvWaveLoad::Status::Ok)
        return out;
    showElements(props, d);
    for (const QLineF& s : d.segments)
        pressureSegments << geotools::y_LineF(s);
    startPressures = d.startValues;
    endPressures = d.endValues;
    // 10. Load arrows beside the face.
    double scale = gvloaditem::sheetNumber(props, kRatio);
    if (!props->hasPropertyName(kRatio))
        scale = 0.02;
    out.addPath(path_segmentLoadDiagram(pressureSegments, startPressures, endPressures, scale, 0,
                                        1.5 * textHeight));
    return out;
}

void GvCadItem63_waveLoad::draging(int grip, QPointF point)
{
    const int n = int(nodes.size());
    if (grip == n && dragNodes.size() > n) {
        previewPath = QPainterPath(dragNodes.at(n));
        // The line ends at the pointer's x but at the level's height, scene y being -H, because
        // dropping the mark moves it sideways only.
        previewPath.lineTo(point.x(), -H);
        previewing = true;
        update();
        return;
    }
    // Node grips take the parent's preview; its call to makePath is virtual, so it shows the wave
    // diagram of this class.
    GvCadItem62_waterDynamicLoad::draging(grip, point);
}

void GvCadItem63_waveLoad::propertyChanged(QString name)
{
    // The parent's version is bypassed on purpose of the rules: it would test the liquid's set,
    // with a seismic reduction factor that this sheet does not add.
    if (gvloaditem::refuseEdit(*this, waveRules(), acceptedValues, name))
        return;
    gvitem::remakeOnEdit(*this, name,
                         {kHead, kGamma, kRatio, kFetch, kFetchDepth, kWind, kFrequency, kSlope,
                          QString::fromUtf8("名称"), QString::fromUtf8("作用宽度(m)")});
}

void GvCadItem63_waveLoad::makeBcLoad(GvBcLoad* load)
{
    // A face with fewer than two nodes leaves silently, before waveInput would read a second
    // point.
    if (!load || nodes.size() < 2)
        return;
    // 1. Numbers of the sheet that have no wave: no load.
    const QString bad = gvloaditem::brokenRule(*this, waveRules());
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",波浪压力不能计算"));
        return;
    }
    // 2. The diagram; a face in too little water has none and gives an
    //    empty load, a wave without elements refuses it.
    LoadOnSegs segs;
    gvloaditem::loadHead(props, segs, 12);
    const GvWaveLoad::Diagram d = GvWaveLoad::diagram(waveInput(props, nodes));
    // Shallow water passes this test: its diagram has no pieces, the loop below adds nothing and
    // the load is appended empty. Every other status but Ok refuses the load with the status text.
    if (d.status != GvWaveLoad::Status::Ok && d.status != GvWaveLoad::Status::Shallow) {
        gvloaditem::refuseLoad(load, QStringLiteral("%1: %2").arg(messageName(), GvWaveLoad::statusText(d)));
        return;
    }
    // The pieces are already in y-up coordinates, so only the pressures change: a factor of 1.2
    // turns 30 into 36.
    const double f = segs.factor;
    for (qsizetype i = 0; i < d.segments.size(); ++i) {
        segs.segments << d.segments.at(i);
        segs.qnStart << f * d.startValues.at(i);
        segs.qnEnd << f * d.endValues.at(i);
        segs.qtStart << 0.0;
        segs.qtEnd << 0.0;
    }
    load->segLoads.append(segs);
}

void GvCadItem63_waveLoad::makeProperty()
{
    gvloaditem::liquidSheetHead(*this, H, 0.04);
    const gvitem::SheetAdder add{props};
    add("作用宽度(m)", 1.0, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("波浪计算"));
    const QString putian = QString::fromUtf8("莆田试验站公式");
    add("公式", putian, PropertyData::ChoiceProperty, false);
    props->setAttachData(QString::fromUtf8("公式"),
                         QStringList{putian, QString::fromUtf8("鹤地水库公式"), QString::fromUtf8("官厅水库公式")});
    add("风区长度D(km)", 10.0, PropertyData::RealProperty);
    add("风区平均水深Hm(m)", 10.0, PropertyData::RealProperty);
    add("风速v(m/s)", 20.0, PropertyData::RealProperty);
    // The frequencies of the wave-height table only.
    add("累积频率p(%)", QStringLiteral("5"), PropertyData::ChoiceProperty);
    // The choices are texts that waveInput reads back as numbers, so "0.1" becomes 0.1 percent;
    // the default above must be one of them.
    props->setAttachData(kFrequency, QStringList{QStringLiteral("0.1"), QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("13"),
                                                 QStringLiteral("20"), QStringLiteral("50")});
    add("河底坡度i(%)", 0.0, PropertyData::RealProperty);
    // Comes last, since the record can only take numbers that the sheet already holds.
    gvloaditem::acceptValues(props, waveRules(), acceptedValues);
}
