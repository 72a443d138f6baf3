// Writes a model file from its readable description:
//
//     gvmakeexample <description.txt> <model.gv8>
//
// The description holds one record per line (see examples/earth_dam.txt):
// materials, soil zones and their element size factor, head boundaries,
// seepage faces, fixities, loads, slope search ranges and slope jobs.
// Exit 0 when the model was written, 1 with a message naming the line that
// could not be used.
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvexamplefields.h"
#include "gvglobal.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvmatparamnames.h"
#include "options.h"
#include "propertydata.h"

#include <QApplication>
#include <QFile>
#include <QPointF>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool points(const QStringList& fields, int from, QList<QPointF>& out)
{
    return gvexample::points(fields, from, int(fields.size()), out);
}

// Returns null when newItem() knows no such type. Otherwise the nodes are set before the item
// enters the document, and the pointer is returned so the caller can set its properties.
GvCadItem* addItem(GvCAD2dApp& doc, int type, const QString& text, const QList<QPointF>& model)
{
    GvCadItem* item = GvCadItems::newItem(type, text);
    if (!item)
        return nullptr;
    item->SetNodes(&model, -1);
    doc.addItem(item, true);
    return item;
}

// The six numbers follow the order of the record: Gamma, C, Fi, seepage k, E and Poisson.
void addMaterial(GvCAD2dApp& doc, const QString& name, const double v[6])
{
    GvMaterials* table = doc.getMaterials();
    table->AddMat(int(MatType::Elastic), name);
    // last() is the material just added, so nothing may be added between these two lines.
    GvMaterial* m = table->last();
    m->SetValue(matParamNames[MatParam::Gamma], v[0]);
    // Example: a Gamma of 20 gives a GammaBuoyant of 10.
    m->SetValue(matParamNames[MatParam::GammaBuoyant], v[0] - 10);
    // The record has one C and one Fi, so the total, effective and Cu variants, with their Under
    // forms, share the same value.
    for (MatParam::Index i : {MatParam::CTotal, MatParam::CEffective, MatParam::CCu, MatParam::CTotalUnder,
                              MatParam::CEffectiveUnder, MatParam::CCuUnder})
        m->SetValue(matParamNames[i], v[1]);
    for (MatParam::Index i : {MatParam::FiTotal, MatParam::FiEffective, MatParam::FiCu, MatParam::FiTotalUnder,
                              MatParam::FiEffectiveUnder, MatParam::FiCuUnder})
        m->SetValue(matParamNames[i], v[2]);
    m->setSeepkxkykzmu(v[3], v[3], 0, 0.2);
    m->SetValue(matParamNames[MatParam::E], v[4]);
    m->SetValue(matParamNames[MatParam::Poisson], v[5]);
}

// The level mark of a head boundary over the middle of its line, where a
// user drags it: on the water, whichever way the line runs (left of its
// first node it would stand in the dam for a line drawn from the toe).
void placeLevelMark(GvCadItem* head, const QList<QPointF>& model, double h)
{
    // Needs at least one point; the head record guarantees two. Example: a line from x = 40 to x =
    // 0 gives the range 0 to 40 and a mark at 20, the same as when drawn the other way. With two
    // nodes, numbered 0 and 1, the mark is handle 2, and a level of 8 puts it at y = -8.
    double x0 = model.first().x(), x1 = x0;
    for (const QPointF& p : model) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
    }
    // The mark's handle follows the nodes; scene y points down.
    head->dragComplete(int(model.size()), QPointF((x0 + x1) / 2, -h));
}

// A normal-operation, effective-stress job; `seep` is "无渗流", a phreatic
// line "(浸润线)<name>" or a seepage state "(渗流场)<name>".
PropertyData* slopeJob(const QString& title, const QString& method, const QString& seep)
{
    auto* p = new PropertyData(QString());
    const auto text = PropertyData::TextProperty;
    // The keys are narrow UTF-8 literals holding Chinese text, hence fromUtf8().
    auto add = [&](const char* key, const QVariant& value, PropertyData::PropertyType type) {
        p->addProperty(QString::fromUtf8(key), value, type, true, true, QString(), true);
    };
    add("任务名称", title, text);
    add("工况", QStringLiteral("正常运行期"), text);
    add("有效/总应力", QStringLiteral("有效应力法"), text);
    add("超孔隙压力", QStringLiteral("根据孔压系数估算"), text);
    add("渗流(降前)", QString(), text);
    add("渗流", seep, text);
    add("解法", method, text);
    add("地震加速度(g)", 0.0, PropertyData::RealProperty);
    // The sliding direction is fixed to the right, and a job record has no field to change it.
    add("向左滑动", false, PropertyData::CheckProperty);
    add("向右滑动", true, PropertyData::CheckProperty);
    add("降雨浸润线", QStringLiteral("无降雨"), text);
    return p;
}

int fail(int line, const QString& why)
{
    std::fprintf(stderr, "gvmakeexample: line %d: %s\n", line, why.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A wrong number of arguments exits with 2, distinct from the 1 of an unusable description.
    if (argc != 3) {
        std::fprintf(stderr, "usage: gvmakeexample <description.txt> <model.gv8>\n");
        return 2;
    }
    GvGlobal::AppName = QStringLiteral("Terravex");
    GvGlobal::AppVersion = QStringLiteral("7.7");
    options::create();

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(0, QStringLiteral("cannot read the description"));
    QTextStream in(&source);
    // The contents are read as UTF-8 whatever the system's encoding, while the paths on the
    // command line are in the local one.
    in.setEncoding(QStringConverter::Utf8);

    GvCAD2dApp doc;
    QList<PropertyData*> jobs;
    QList<GvCadItem*> zones;
    // Stays 1 when the description has no sizefactor record; with several, the last one counts.
    double sizeFactor = 1;
    int lineNo = 0;
    while (!in.atEnd()) {
        // Counted before blank lines and comments are skipped, so a message names the line as an
        // editor shows it.
        ++lineNo;
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are split at white space, so names and titles cannot contain blanks. The line was
        // trimmed, so the first field is the record word. A "#" starts a comment only at the
        // beginning of a line.
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString word = f.first();
        QList<QPointF> at;
        if (word == QStringLiteral("material")) {
            double v[6];
            for (int i = 0; i < 6; ++i) {
                bool ok = false;
                // value() gives an empty string past the last field, which is no number, so a
                // record that is too short ends in the same message as a misspelt one.
                v[i] = f.value(i + 2).toDouble(&ok);
                if (!ok)
                    return fail(lineNo, QStringLiteral("a material needs six numbers"));
            }
            addMaterial(doc, f.value(1), v);
            doc.getMaterials()->matChanged();
        } else if (word == QStringLiteral("zone")) {
            // Points start after the material name. A record without any makes points() return
            // false, so a bare "zone" is refused too.
            if (!points(f, 2, at) || at.size() < 3)
                return fail(lineNo, QStringLiteral("a zone needs a material and three points"));
            GvCadItem* zone = addItem(doc, 10, QString(), at);
            zone->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), f.value(1));
            zones << zone;
        } else if (word == QStringLiteral("sizefactor")) {
            bool ok = false;
            sizeFactor = f.value(1).toDouble(&ok);
            if (!ok || f.size() != 2 || !(sizeFactor > 0) || !std::isfinite(sizeFactor))
                return fail(lineNo, QStringLiteral("a size factor is one number above 0"));
        } else if (word == QStringLiteral("head")) {
            bool ok = false;
            const double h = f.value(1).toDouble(&ok);
            if (!ok || !points(f, 2, at) || at.size() < 2)
                return fail(lineNo, QStringLiteral("a head needs its level and two points"));
            GvCadItem* head = addItem(doc, 18, QStringLiteral("工况1"), at);
            head->GetProperty()->setPropertyValue(QStringLiteral("水位H(m)"), h);
            placeLevelMark(head, at, h);
        } else if (word == QStringLiteral("seepface") || word == QStringLiteral("fix") || word == QStringLiteral("load")
                   || word == QStringLiteral("searchrange")) {
            // The branch admits only four words, so the last value can only belong to searchrange.
            const int type = word == QStringLiteral("seepface") ? 20
                             : word == QStringLiteral("fix")    ? 27
                             : word == QStringLiteral("load")   ? 21
                                                               : 52;
            if (!points(f, 1, at) || at.size() < 2)
                return fail(lineNo, QStringLiteral("two points at least"));
            if (!addItem(doc, type, type == 20 ? QStringLiteral("工况1") : QString(), at))
                return fail(lineNo, QStringLiteral("no item of type %1").arg(type));
        } else if (word == QStringLiteral("job")) {
            if (f.size() != 3 && f.size() != 4)
                return fail(lineNo, QStringLiteral("a job needs a title, a method and at most its seepage"));
            // Example: a job with just a title and a method has three fields and gets "无渗流"; a
            // fourth field is passed on as its seepage text.
            jobs << slopeJob(f.value(1), f.value(2), f.size() == 4 ? f.value(3) : QStringLiteral("无渗流"));
        } else {
            return fail(lineNo, QStringLiteral("unknown record ") + word);
        }
    }
    // Applied after the last line, so the factor also reaches zones that stand above its record.
    for (GvCadItem* zone : std::as_const(zones))
        zone->setMeshScale(sizeFactor);
    doc.Slope_SetJobs(jobs);
    doc.setSessionName(QStringLiteral("渗流分析"));
    // The model file is written only here, after every record was accepted, so a description that
    // fails earlier leaves an existing model as it was.
    if (!doc.save(QString::fromLocal8Bit(argv[2])))
        return fail(lineNo, QStringLiteral("cannot write the model file"));
    std::printf("%s: %d items, %d materials\n", argv[2], int(doc.GvItems().size()),
                int(doc.getMaterials()->getMatNames().size()));
    return 0;
}
