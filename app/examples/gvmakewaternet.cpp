// Writes a water-network document from its readable description:
//
//     gvmakewaternet <description.txt> <network.wnet>
//
// The description holds one record per line (see examples/river_network.txt):
// cross-sections, curves, channels with their sections, node conditions,
// measuring points, the element count and the unsteady steps. Exit 0 when
// the document was written, 1 with a message naming the line that could not
// be used.
#include "gvcad2d.h"
#include "gvcaditem.h"
#include "gvcaditem93_streamline.h"
#include "gvcaditems.h"
#include "gvexamplefields.h"
#include "gvmodel_streamsections.h"
#include "gvtreeitem.h"
#include "gvwncad.h"
#include "gvwncurveitems.h"
#include "gvwnsection.h"
#include "options.h"
#include "propertydata.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

// Model y grows upward and scene y grows downward, so y changes sign: a gauge at (120, 35) is
// placed at (120, -35). Channel nodes and point items go through here; section and curve points
// are data, not drawing positions, and keep their sign.
QPointF scenePoint(QPointF model)
{
    return QPointF(model.x(), -model.y());
}

// Expects the word, a name, the roughness and then at least two points, as in "section A 0.03 0,5
// 10,0 20,5". The document is touched only at the end, so a refused line adds nothing.
bool addSection(GvWNCad& doc, const QStringList& f)
{
    bool ok = false;
    // value() yields an empty string for an index past the end, so a short line leaves ok false
    // instead of reading outside the list.
    const double n = f.value(2).toDouble(&ok);
    GvWNSection s;
    s.name = f.value(1);
    QList<QPointF> line;
    if (!ok || f.size() < 5 || !gvexample::points(f, 3, int(f.size()), line))
        return false;
    // One line is paired with one roughness. Both must be in place before the hydraulic functions
    // are made from the section, and a section that step refuses is not added.
    s.lines = {line};
    s.roughness = {n};
    if (!GvWNSection::makeHydroParameterFuctions(&s))
        return false;
    doc.addSection(&s);
    return true;
}

bool addCurve(GvWNCad& doc, const QStringList& f)
{
    bool ok = false;
    gv::GvGraphdata g;
    g.name = f.value(1);
    g.type = f.value(2).toInt(&ok);
    // The && chain stops at the first failed test, so AddCurve runs only for a sound record. The
    // comma expression drops its result and makes the whole chain true.
    return ok && f.size() >= 5 && gvexample::points(f, 3, int(f.size()), g.points)
           && (doc.db().curves.AddCurve(g), true);
}

// channel <name> <x,y> ... sections <name>@<chainage> ...
bool addChannel(GvWNCad& doc, const QStringList& f)
{
    // Points start at field 2, so the mark must sit at 4 or later to leave room for two of them. A
    // missing word gives -1 and is refused by the same test. With nothing after the mark, the loop
    // below does not run and the channel gets empty section lists.
    const int mark = int(f.indexOf(QStringLiteral("sections")));
    QList<QPointF> model;
    if (mark < 4 || !gvexample::points(f, 2, mark, model))
        return false;
    QList<double> at;
    QList<QString> names;
    // Fills two parallel lists: "S1@250" puts 250 in at and "S1" in names at the same index. A
    // field without exactly one @, or with an unreadable chainage, refuses the whole channel.
    for (int i = mark + 1; i < f.size(); ++i) {
        const QStringList s = f.at(i).split(QLatin1Char('@'));
        bool ok = false;
        at << s.value(1).toDouble(&ok);
        names << s.value(0);
        if (s.size() != 2 || !ok)
            return false;
    }
    QList<QPointF> nodes;
    for (const QPointF& p : std::as_const(model))
        nodes << scenePoint(p);
    auto* line = static_cast<GvCadItem93_StreamLine*>(GvCadItems::newItem(93, QString()));
    line->GetProperty()->setPropertyValue_noSignal(QStringLiteral("名称"), f.value(1));
    line->SetNodes(&nodes, 1);
    line->sections->setdata(at, names);
    line->savePosDataInProperty();
    line->make();
    doc.addItem(line, true);
    return true;
}

// A channel point marking a node, its label a little above and right.
bool addPoint(GvWNCad& doc, int type, const QStringList& f)
{
    // Exactly three fields are accepted: the word, a name and one point. Since main splits at
    // blanks, a name containing a blank makes a fourth field and is refused.
    QList<QPointF> at;
    if (f.size() != 3 || !gvexample::points(f, 2, 3, at))
        return false;
    GvCadItem* item = GvCadItems::newItem(type, f.value(1));
    if (!item)
        return false;
    const QPointF p = scenePoint(at.first());
    item->Drawing_AddNode(p.x(), p.y());
    // Scene y grows downward, so subtracting 60 moves the label up. A model point (100, 20)
    // becomes scene (100, -20) with its label at (160, -80).
    item->Drawing_AddNode(p.x() + 60, p.y() - 60);
    item->drawComplete();
    doc.addItem(item, true);
    return true;
}

// Both numbers are checked before AddRow, so a bad line cannot leave a half-filled row behind.
bool addStep(GvWNCad& doc, const QStringList& f)
{
    bool okT = false, okN = false;
    const double end = f.value(1).toDouble(&okT);
    const int subSteps = f.value(2).toInt(&okN);
    if (f.size() != 3 || !okT || !okN)
        return false;
    GvWNJobModel& jobs = doc.db().jobs;
    jobs.AddRow();
    // The new row is addressed as the last one, which relies on AddRow appending at the end.
    const int row = jobs.rowCount() - 1;
    jobs.childItem(row, GvWNJobModel::EndTime)->setValue(end);
    jobs.childItem(row, GvWNJobModel::SubSteps)->setValue(subSteps);
    return true;
}

// The first field selects the handler and the comparison is case-sensitive, so "Section" falls
// through to false like an unknown word, and main then stops.
bool record(GvWNCad& doc, const QStringList& f)
{
    const QString word = f.value(0);
    if (word == QStringLiteral("section"))
        return addSection(doc, f);
    if (word == QStringLiteral("curve"))
        return addCurve(doc, f);
    if (word == QStringLiteral("channel"))
        return addChannel(doc, f);
    if (word == QStringLiteral("level"))
        return addPoint(doc, 90, f);
    if (word == QStringLiteral("discharge"))
        return addPoint(doc, 91, f);
    if (word == QStringLiteral("boundary"))
        return addPoint(doc, 92, f);
    if (word == QStringLiteral("measure"))
        return addPoint(doc, 95, f);
    if (word == QStringLiteral("step"))
        return addStep(doc, f);
    if (word == QStringLiteral("elements")) {
        bool ok = false;
        const int n = f.value(1).toInt(&ok);
        // The count is stored before it is judged, but a false return ends main ahead of the save,
        // so a count from a bad line is not written out.
        doc.db().jobs.xdata2[0] = n;
        return ok && f.size() == 2;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gvmakewaternet <description.txt> <network.wnet>\n");
        return 1;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "gvmakewaternet: cannot read %s\n", argv[1]);
        return 1;
    }
    options::create();
    GvWNCad doc;
    QTextStream text(&in);
    int number = 0;
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        // Blank and comment lines are counted too, so the number in the message matches the line
        // number an editor shows.
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (!record(doc, fields)) {
            std::fprintf(stderr, "gvmakewaternet: line %d cannot be used: %s\n", number, qPrintable(line));
            return 1;
        }
    }
    // The curves as the curve editor's drawing, so that they are read back
    // from it; the channels' choice lists from the lists just made.
    const QList<GvCadItem*> graphs = GvWNCurveItems::toAbItems(doc.db().curves);
    doc.db().curveItems = GvCAD2d::itemstoByteArray(graphs);
    // The items were needed only to fill the byte array, and they are released here once it has
    // been made.
    qDeleteAll(graphs);
    doc.updateStreamModelTempData();
    // Saving comes after the last line was accepted, so a refused description leaves an existing
    // output file as it was.
    if (!doc.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "gvmakewaternet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
