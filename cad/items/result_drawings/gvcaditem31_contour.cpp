/*
 * Holds contour lines with their levels and turns them into coloured segments, one label per line
 * and a pick path. Content arrives through setContour, AddLines or stream_read; make() then
 * derives texts, visibility, segments and colours from it and the property sheet, and paint and
 * the exports use these derived lists. Lines, level indices, label angles and label points (nodes)
 * are parallel lists indexed by line, while texts and colours are indexed by level. Edits and
 * finished transforms change the held data first and then call make() again.
 */
#include "gvcaditem31_contour.h"

#include "contoursetting.h"
#include "geotools.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"

#include <QGraphicsTextItem>
#include <QPainter>

#include <algorithm>

GV_REGISTER_CAD_ITEM(31, new GvCadItem31_Contour());

namespace {

// These keys read back the entries that makeProperty adds under the same texts, so a text changed
// in one place must be changed in the other.
const QString kPrecision = QString::fromUtf8("数值精度");
const QString kInterval = QString::fromUtf8("数值标签间隔");
const QString kPositive = QString::fromUtf8("正值等值线");
const QString kNegative = QString::fromUtf8("负值等值线");
const QString kPercent = QString::fromUtf8("%形式");
const QString kMaxColour = QString::fromUtf8("最大值颜色");
const QString kMinColour = QString::fromUtf8("最小值颜色");

// Turns model coordinates with y up into scene coordinates with y down, so (2, 5) becomes (2, -5).
// It works on its own copy, and the caller's points stay as they are.
QList<QPointF> yFlipped(QList<QPointF> points)
{
    for (QPointF& p : points)
        p.setY(-p.y());
    return points;
}

// Without levels lo stays above hi, and with equal levels lo equals hi. Callers therefore test hi
// > lo before they divide by the range.
void levelRange(const QList<double>& levels, double& lo, double& hi)
{
    lo = 1e30;
    hi = -1e30;
    for (double v : levels) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

} // namespace

GvCadItem31_Contour::GvCadItem31_Contour() : GvResultItem(nullptr)
{
    itemType = 31;
    itemName = QString::fromUtf8("等值线");
    minColour = options::getOption_post(kMinColour).value<QColor>();
    maxColour = options::getOption_post(kMaxColour).value<QColor>();
    lineWidth = 1;
    wmfTextShift = 1;   // labels centred in the metafile
    // Comes last because the sheet takes its initial colours and line width from the members set
    // above.
    makeProperty();
}

void GvCadItem31_Contour::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QStringLiteral("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("最大值颜色", maxColour, PropertyData::ColorProperty);
    add("最小值颜色", minColour, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("数值精度", options::getOption_post(kPrecision).toInt(), PropertyData::IntProperty);
    add("数值标签间隔", 0, PropertyData::IntProperty);
    add("正值等值线", true, PropertyData::CheckProperty);
    add("负值等值线", true, PropertyData::CheckProperty);
    add("%形式", false, PropertyData::CheckProperty);
}

QString GvCadItem31_Contour::DoubleTrim(int precision, double x)
{
    return ContourSetting::DoubleTrim(precision, x);
}

// ---------------------------------------------------------------- content

void GvCadItem31_Contour::appendLine(const QList<QPointF>& modelLine, int level)
{
    const QList<QPointF> line = yFlipped(modelLine);
    QPointF at;
    double angle = 0;
    // Fills in the label's position and angle, working on the flipped line so that both are in
    // scene terms.
    geotools::setContourLabelPos_new(&line, at, angle);
    // The four lists grow together, which keeps entry i of each about the same line.
    lines.append(line);
    levelIndex.append(level);
    labelAngles.append(angle + 0.0);   // a level line's -0 as 0
    nodes.append(at);
}

void GvCadItem31_Contour::setContour(QList<QList<QPointF>> newLines, QList<int> newIndex,
                                     QList<double> newLevels, QString name, int load, bool percent)
{
    varName = name;
    loadId = load;
    // The sheet is the only place the percent form is kept; makeLevelString reads it from there
    // during make().
    props->setPropertyValue_noSignal(kPercent, percent);
    lines.clear();
    labelAngles.clear();
    levelIndex.clear();
    levels = newLevels;
    nodes.clear();
    // Stops at the shorter list, so a line without an index, or an index without a line, is
    // ignored.
    for (int i = 0; i < newLines.size() && i < newIndex.size(); ++i) {
        if (newLines[i].size() >= 2)
            appendLine(newLines[i], newIndex[i]);
    }
    make();
}

void GvCadItem31_Contour::AddLines(QList<QList<QPointF>> newLines, QList<int> newIndex,
                                   QList<double> newLevels)
{
    // Taken before the new levels are appended, as it is the offset for their indices: with 5
    // levels held, a new index 2 becomes 7. Equal values are not merged. The new levels can widen
    // the range, which also changes the colours and percentages of the lines already held.
    const int held = int(levels.size());
    levels.append(newLevels);
    for (int i = 0; i < newLines.size() && i < newIndex.size(); ++i) {
        if (newLines[i].size() >= 2)
            appendLine(newLines[i], held + newIndex[i]);
    }
    make();
}

int GvCadItem31_Contour::levelOf(int line) const
{
    // A missing entry reads as -1, so it takes the same way out as a negative index or one past
    // the last level.
    const int k = levelIndex.value(line, -1);
    return k >= 0 && k < levels.size() ? k : -1;
}

// ---------------------------------------------------------------- record

void GvCadItem31_Contour::stream_save(QDataStream* stream) const
{
    // The order and the integer width written here form the record layout, and stream_read must
    // read the fields in the same order. Derived lists are not written, since make() can rebuild
    // them.
    QDataStream& s = *stream;
    gvtail::pointLists(s, lines);
    gvtail::integers(s, levelIndex);
    gvtail::reals(s, levels);
    gvtail::reals(s, labelAngles);
    s << varName << qint32(loadId);
    GvCadItem::stream_save(stream);
}

bool GvCadItem31_Contour::stream_read(QDataStream* s)
{
    QList<QList<QPointF>> readLines;
    QList<int> readIndex;
    QList<double> readLevels, readAngles;
    QString readName;
    int readLoad = 0;
    // The fields go into local variables first, so a record that breaks off leaves the contour
    // members below unchanged. The && chain stops at the first field that fails.
    const bool read = readRecord(s, TailOrder::BeforeBase, [&](GvTailReader& in) {
        return in.pointLists(readLines, "contour point") && in.integers(readIndex)
               && in.reals(readLevels, "level") && in.reals(readAngles, "label angle")
               && in.text(readName) && in.integer(readLoad);
    });
    if (!read)
        return false;
    // Only the stored data is set here; texts, colours and visibility still come from make().
    lines = readLines;
    levelIndex = readIndex;
    levels = readLevels;
    labelAngles = readAngles;
    varName = readName;
    loadId = readLoad;
    return true;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem31_Contour::make()
{
    // 1. Nothing to show without levels.
    if (levels.isEmpty())
        return;
    // 2. One label per line.
    const int n = int(std::min({lines.size(), nodes.size(), labelAngles.size()}));
    // Text items are only added, never removed here. When the line count drops, the loop below
    // hides the surplus, and a later rebuild can use it again.
    if (textItems.size() < n)
        addTextItems(n - int(textItems.size()));
    // 3. Texts, segments, colours.
    makeLevelString();
    makeDisplayPointPairs();
    makeContourColorList();
    // 4. Picked by the lines drawn.
    path = shownLinesPath(lines);
    // The path depends on lineShown, so it can only be built after makeLevelString has run.
    setPath(path);
    // 5. The labels, centred on their points along their lines.
    for (int i = 0; i < textItems.size(); ++i) {
        QGraphicsTextItem* label = textItems.at(i);
        if (i >= n) {
            label->hide();
            continue;
        }
        const int k = levelOf(i);
        label->show();
        // A label that is thinned out or has a hidden level is still placed, but with an empty
        // text, because makeLevelString has cleared its string.
        placeTextItem(label, nodes[i], k >= 0 ? levelStrings.value(k) : QString(), textHeight,
                      labelAngles[i], 0, 1);
    }
    snapNodesChanged();
}

void GvCadItem31_Contour::makeLevelString()
{
    // 1.-2. Format and range.
    const int precision = props->GetValue(kPrecision, 3).toInt();
    const bool percent = props->GetValue(kPercent, false).toBool();
    double lo = 0, hi = 0;
    levelRange(levels, lo, hi);

    // 3. Every level's text; over a range of nothing every level is 0 %.
    levelStrings.clear();
    for (double v : std::as_const(levels)) {
        // For levels 10, 20 and 30 the percent form gives 0%, 50% and 100%.
        if (!percent)
            levelStrings << DoubleTrim(precision, v);
        else
            levelStrings << DoubleTrim(precision, hi > lo ? (v - lo) * 100 / (hi - lo) : 0.0)
                                + QLatin1Char('%');
    }

    // 4. Every (|interval| + 1)-th level is labelled, from the first.
    const int step = std::abs(props->GetValue(kInterval, 0).toInt()) + 1;
    levelLabelled = QList<bool>(levels.size(), false);
    for (int k = 0; k < levels.size(); k += step)
        levelLabelled[k] = true;

    // 5. Hidden signs lose their labels; the 0 level always stays.
    const bool showNegative = props->GetValue(kNegative, false).toBool();
    const bool showPositive = props->GetValue(kPositive, false).toBool();
    // Tests the level's own value even in percent form, where a negative level can show as a
    // positive percentage.
    const auto hidden = [&](double v) { return (!showNegative && v < 0) || (!showPositive && v > 0); };
    for (int k = 0; k < levels.size(); ++k) {
        // Thinning counts hidden levels too. With levels -2, -1, 0, 1, 2 and interval 1 the labels
        // fall on -2, 0 and 2; hiding the negative ones leaves 0 and 2, and the count does not
        // start afresh at 0.
        if (!levelLabelled[k] || hidden(levels[k])) {
            levelStrings[k].clear();
            levelLabelled[k] = false;
        }
    }

    // 6. Lines of hidden levels are not drawn.
    lineShown.clear();
    for (int i = 0; i < lines.size(); ++i) {
        const int k = levelOf(i);
        // Thinning plays no part here: a line whose label was dropped is still drawn. A line
        // without a valid level is not.
        lineShown << (k >= 0 && !hidden(levels[k]));
    }
}

// Stores each line as the point pairs that drawLines expects: p0, p1, p2 becomes p0, p1, p1, p2.
// Hidden lines get an entry too, so that the index stays the line index in paint.
void GvCadItem31_Contour::makeDisplayPointPairs()
{
    segmentPairs.clear();
    for (const QList<QPointF>& line : std::as_const(lines)) {
        QVector<QPointF> pairs;
        for (int j = 0; j + 1 < line.size(); ++j)
            pairs << line[j] << line[j + 1];
        segmentPairs << pairs;
    }
}

void GvCadItem31_Contour::makeContourColorList()
{
    levelColours.clear();
    double lo = 0, hi = 0;
    levelRange(levels, lo, hi);
    maxColour = props->GetValue(kMaxColour, maxColour).value<QColor>();
    minColour = props->GetValue(kMinColour, minColour).value<QColor>();
    // Levels 0, 5 and 10 take ramp positions 0, 0.5 and 1. When all levels are equal the position
    // is 0.0, which avoids a division by zero.
    for (double v : std::as_const(levels))
        levelColours << rampColour(minColour, maxColour, hi > lo ? (v - lo) / (hi - lo) : 0.0);
}

// The argument is either the held lines or a transformed copy in the same order, because
// visibility is looked up by index. Each segment becomes its own subpath: Qt closes open subpaths
// when it fills or hit-tests a path, and a single segment encloses no area.
QPainterPath GvCadItem31_Contour::shownLinesPath(const QList<QList<QPointF>>& from) const
{
    QPainterPath picked;
    for (int i = 0; i < from.size(); ++i) {
        if (!lineShown.value(i, false))
            continue;
        const QList<QPointF>& line = from[i];
        for (int j = 0; j + 1 < line.size(); ++j) {
            picked.moveTo(line[j]);
            picked.lineTo(line[j + 1]);
            picked.moveTo(line[j + 1]);
        }
    }
    return picked;
}

void GvCadItem31_Contour::dump(QStringList&) {}

// Nothing is placed with the mouse; the lines come from setContour, AddLines or a stored record.
void GvCadItem31_Contour::drawing(QPointF&) {}

// ---------------------------------------------------------------- labels and transforms

void GvCadItem31_Contour::draging(int node, QPointF point)
{
    if (node < 0 || node >= lines.size())
        return;
    // Only the preview uses these values; the label itself stays where it is until dragComplete.
    QPointF at = point;
    double angle = 0;
    geotools::findContourLabelPos(&lines[node], point, at, angle);
    previewPath = QPainterPath();
    previewPath.moveTo(point);
    previewPath.lineTo(at);
    previewing = true;
    update();
}

void GvCadItem31_Contour::dragComplete(int node, QPointF point)
{
    // Cleared before the index check, so the preview goes away even when the drop is rejected.
    previewing = false;
    update();
    if (node < 0 || node >= lines.size() || node >= nodes.size() || node >= labelAngles.size())
        return;
    // Writes the label's point and angle in place; make() then sets the text item from them.
    geotools::findContourLabelPos(&lines[node], point, nodes[node], labelAngles[node]);
    make();
}

void GvCadItem31_Contour::moveComplete(double dx, double dy, int copy)
{
    GvCadItem::moveComplete(dx, dy, copy);
    if (dx == 0 && dy == 0)
        return;
    // The base call has dealt with the label points, so only the lines are shifted here. A shift
    // turns nothing, and the label angles remain valid.
    for (QList<QPointF>& line : lines) {
        for (QPointF& p : line)
            p += QPointF(dx, dy);
    }
    make();
    update();
}

void GvCadItem31_Contour::previewLines(const PointsTransform& transform)
{
    // The transform runs on a copy, so a cancelled or repeated preview never accumulates in the
    // held lines.
    QList<QList<QPointF>> moved = lines;
    for (QList<QPointF>& line : moved)
        transform(line);
    previewPath = shownLinesPath(moved);
    previewing = true;
    update();
}

// Must run after the base completion, because it looks up each label's angle at the already
// transformed label point on the transformed line.
void GvCadItem31_Contour::linesFollow(const PointsTransform& transform)
{
    for (QList<QPointF>& line : lines)
        transform(line);
    // The label points moved with the base; their angles follow the lines.
    for (int i = 0; i < lines.size() && i < nodes.size() && i < labelAngles.size(); ++i) {
        QPointF unused;
        // Only the angle is taken. The position found goes into a throwaway variable, so the label
        // keeps the point it already has.
        geotools::findContourLabelPos(&lines[i], nodes[i], unused, labelAngles[i]);
    }
    make();
    update();
}

void GvCadItem31_Contour::mirroring(QPointF p1, QPointF p2)
{
    previewLines([&](QList<QPointF>& pts) { geotools::MirrorPoints(QLineF(p1, p2), pts); });
}

void GvCadItem31_Contour::mirroriComplete(QPointF p1, QPointF p2, bool copy)
{
    GvCadItem::mirroriComplete(p1, p2, copy);
    // Two points this close give no usable mirror axis, so the lines stay as they are.
    if (QLineF(p1, p2).length() >= 0.001)
        linesFollow([&](QList<QPointF>& pts) { geotools::MirrorPoints(QLineF(p1, p2), pts); });
}

void GvCadItem31_Contour::rotating(QPointF centre, double angle)
{
    previewLines([&](QList<QPointF>& pts) { geotools::RotatePoints(centre, angle, pts); });
}

void GvCadItem31_Contour::rotateComplete(QPointF centre, double angle, bool copy)
{
    GvCadItem::rotateComplete(centre, angle, copy);
    linesFollow([&](QList<QPointF>& pts) { geotools::RotatePoints(centre, angle, pts); });
}

void GvCadItem31_Contour::scalling(QPointF centre, double factor)
{
    previewLines([&](QList<QPointF>& pts) { geotools::scalePoints(centre, factor, pts); });
}

void GvCadItem31_Contour::scaleComplete(QPointF centre, double factor, bool copy)
{
    GvCadItem::scaleComplete(centre, factor, copy);
    if (factor != 1.0)
        linesFollow([&](QList<QPointF>& pts) { geotools::scalePoints(centre, factor, pts); });
}

// ---------------------------------------------------------------- sheet, output, paint

void GvCadItem31_Contour::propertyChanged(QString name)
{
    // No check of the name is needed: make() reads precision, interval, signs and colours from the
    // sheet again on each edit.
    GvCadItem::propertyChanged(name);
    make();
    update();
}

void GvCadItem31_Contour::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    for (int i = 0; i < lines.size(); ++i) {
        // A line marked as shown has a valid level, so the colour lookup finds an entry.
        if (lineShown.value(i, false))
            wmf->AddPolyline(QVector<QPointF>(lines[i].begin(), lines[i].end()),
                             levelColours.value(levelOf(i)), double(lineWidth));
    }
    exportLabels(wmf, 1);
}

QList<QString> GvCadItem31_Contour::GetAutoCadCommands()
{
    QList<QString> out;
    for (int i = 0; i < lines.size(); ++i) {
        if (lineShown.value(i, false))
            out << autoCadCommand_pline2d(levelColours.value(levelOf(i)), lineWidth, lines[i]);
    }
    // Labels come after the lines, in the same order as in exportWmf.
    return out + labelCommands();
}

void GvCadItem31_Contour::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // 1.-3. The preview, the scale.
    paintPreview(painter);
    const double scale = pixelScale(painter);
    // 4. Every shown line in its level's colour.
    painter->setBrush(Qt::NoBrush);
    // Draws from the segment pairs instead of the item's single path, because each line needs a
    // pen in its own level's colour.
    for (int i = 0; i < segmentPairs.size(); ++i) {
        if (!lineShown.value(i, false))
            continue;
        painter->setPen(linePen(levelColours.value(levelOf(i)), scale));
        painter->drawLines(segmentPairs[i]);
    }
    // 5. Grips on the labels shown.
    QList<QPointF> grips;
    for (int i = 0; i < nodes.size(); ++i) {
        const int k = levelOf(i);
        // Labels that were thinned out or hidden have no text to grab and get no grip.
        if (k >= 0 && levelLabelled.value(k, false))
            grips << nodes[i];
    }
    paintGripsWhenSelected(painter, grips);
}
