// The script runner: reading with includes, then one pass over the lines.
#include "gvscript.h"

#include "contoursetting.h"
#include "femdb.h"
#include "femdrawingnames.h"
#include "femstate.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvcad2dapp.h"
#include "gvcaditem10_polygon.h"
#include "gvcaditem23_boundseephxy.h"
#include "gvcaditemmaker.h"
#include "gvglobal.h"
#include "gvlaplacebc1.h"
#include "gvlaplacesolver.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvmesherserversafe.h"
#include "gvrtfscript.h"
#include "gvtextcodec.h"
#include "options.h"

#include <QFile>
#include <QFileInfo>
#include <QPointF>

#include <algorithm>

namespace {

// Filled by "*SurvyHLine", read by "*seep_solv_laplace"; emptied at the
// start of every run.
QList<GvLaplaceBC1> headConditions;
QList<GvLaplaceBC1> thicknessConditions;

// A point block never takes more data lines than this.
const int maxBlockLines = 9999;

const QString formatError = QStringLiteral(":格式错误,第%1行");

double number(const QStringList& tokens, int i, double missing = 0)
{
    return i < tokens.size() ? tokens.at(i).toDouble() : missing;
}

int integer(const QStringList& tokens, int i, int missing = 0)
{
    return i < tokens.size() ? tokens.at(i).toInt() : missing;
}

}  // namespace

struct GvScript::Context
{
    GvCAD2dApp* doc = nullptr;
    GvMaterials* materials = nullptr;
    QStringList* lines = nullptr;
    QString text;          // the line, tokenised form
    QStringList tokens;
    int n = 0;             // its number, from 1
};

GvScript::GvScript() : QObject(nullptr) {}

// --- reading --------------------------------------------------------------------------

int GvScript::runFile(QString path, GvCAD2dApp* document)
{
    QStringList lines;
    if (readFile(path, lines) != 0)
        return -1;
    return run(lines, document);
}

int GvScript::readFile(QString path, QStringList& lines)
{
    QStringList open;
    return readFile(path, lines, open);
}

int GvScript::readFile(const QString& path, QStringList& lines, QStringList& open)
{
    // 1. The file itself.
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        emit sig_msg(path + QStringLiteral("文件不存在,"));
        return -1;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        emit sig_msg(path + QStringLiteral("文件错误,"));
        return -1;
    }
    open << QFileInfo(path).canonicalFilePath();
    const QString folder = QFileInfo(path).absolutePath();

    // 2-4. Line by line, includes expanded in place.
    int number = 0;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        ++number;
        QString line = GvTextCodec::fromGbk(raw);
        const QStringList tokens = s2ss(line);
        if (tokens.isEmpty() || !same(tokens.first(), QStringLiteral("*file"))) {
            lines << line;
            continue;
        }
        if (tokens.size() < 2) {
            emit sig_msg(line + formatError.arg(number));
            return -1;
        }
        QString name = tokens.at(1);
        if (!QFileInfo::exists(name))
            name = folder + QLatin1Char('/') + tokens.at(1);
        if (!QFileInfo::exists(name)) {
            emit sig_msg(line + QStringLiteral(":文件不存在,第%1行").arg(number));
            return -1;
        }
        // A file that includes itself, directly or through others, would
        // be read without end.
        if (open.contains(QFileInfo(name).canonicalFilePath())) {
            emit sig_msg(line + formatError.arg(number) + QStringLiteral(",文件包含了自身"));
            return -1;
        }
        QStringList included;
        if (readFile(name, included, open) != 0)
            return -1;
        lines << included;
    }
    open.removeLast();
    return 0;
}

bool GvScript::same(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.contains(b, Qt::CaseInsensitive);
}

QStringList GvScript::s2ss(QString& line)
{
    line = line.trimmed();
    line.replace(QLatin1Char(' '), QLatin1Char(','));
    return line.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString GvScript::v2v(QString letter)
{
    if (same(letter, QStringLiteral("H")))
        return femStateTableHeads::Seep2d_Node().at(0);
    if (same(letter, QStringLiteral("P")))
        return femStateTableHeads::Seep2d_Node().at(1);
    if (same(letter, QStringLiteral("J")))
        return femStateTableHeads::Seep2d_Ele().at(2);
    return QString();
}

void GvScript::lineMessage(const Context& c, const QString& text)
{
    emit sig_msg(c.text + QString(text).replace(QStringLiteral("%1"), QString::number(c.n)));
}

// --- running --------------------------------------------------------------------------

int GvScript::run(QStringList& lines, GvCAD2dApp* document)
{
    // 1. A run starts without conditions.
    headConditions.clear();
    thicknessConditions.clear();
    if (!document)
        return -1;
    Context c;
    c.doc = document;
    c.materials = document->getMaterials();
    c.lines = &lines;

    // 2. The walk; a command that reads a block moves i past it.
    for (int i = 0; i < lines.size(); ++i) {
        c.n = i + 1;
        c.text = lines.at(i);
        c.tokens = s2ss(c.text);
        if (c.tokens.isEmpty() || c.text.startsWith(QStringLiteral("//")))
            continue;
        const QString word = c.tokens.first();
        int rc = 0;
        if (same(word, QStringLiteral("*mat"))) {
            // A type outside the table's five, or no name: nothing to add.
            if (c.tokens.size() < 3 || !c.materials->AddMat(integer(c.tokens, 1), c.tokens.at(2))) {
                lineMessage(c, formatError);
                rc = -1;
            }
        } else if (same(word, QStringLiteral("*mat_seep"))) {
            rc = matSeep(c);
        } else if (same(word, QStringLiteral("*zoon_polygon"))) {
            rc = polygonZone(c, i);
        } else if (same(word, QStringLiteral("*mesh"))) {
            rc = mesh(c);
        } else if (same(word, QStringLiteral("*bc_seepHxy"))) {
            rc = headLine(c, i, false);
        } else if (same(word, QStringLiteral("*SurvyHLine"))) {
            rc = headLine(c, i, true);
        } else if (same(word, QStringLiteral("*seep_solv_laplace"))) {
            rc = solveLaplace(c);
        } else if (same(word, QStringLiteral("*option_hextH"))) {
            if (c.tokens.size() < 2)
                lineMessage(c, formatError);
            else
                options::setOption_cad(QStringLiteral("字高"), number(c.tokens, 1));
        } else if (same(word, QStringLiteral("*seep_post_contour"))) {
            rc = contour(c);
        } else if (same(word, QStringLiteral("*seep_post_field"))) {
            rc = field(c);
        } else if (same(word, QStringLiteral("*emf"))) {
            emf(c);
        } else if (same(word, QStringLiteral("*clear"))) {
            clear(c);
        }
        if (rc != 0)
            return -1;
    }
    return 0;
}

// --- materials, zones, mesh -----------------------------------------------------------

int GvScript::matSeep(Context& c)
{
    // Without a material before it, or without kx and ky, the line names
    // no parameters it could set.
    if (c.materials->count() == 0 || c.tokens.size() < 3) {
        lineMessage(c, formatError);
        return -1;
    }
    c.materials->last()->setSeepkxkykzmu(number(c.tokens, 1), number(c.tokens, 2), number(c.tokens, 3),
                                          number(c.tokens, 4));
    return 0;
}

int GvScript::polygonZone(Context& c, int& i)
{
    if (c.tokens.size() < 2) {
        lineMessage(c, formatError);
        return -1;
    }
    const QString material = c.tokens.at(1);
    // The block: points until the first line with fewer than two tokens,
    // which goes with it.
    QList<QPointF> points;
    for (int k = 0; k < maxBlockLines && i + 1 < c.lines->size(); ++k) {
        QString line = c.lines->at(++i);
        const QStringList t = s2ss(line);
        if (t.size() < 2)
            break;
        points << QPointF(number(t, 0), number(t, 1));
    }
    if (points.size() <= 2)
        return 0;
    auto* zone = new GvCadItem10_Polygon(c.doc);
    zone->setMatname(material);
    zone->SetColor(c.materials->getColor(material));
    zone->SetNodes(&points, -1);
    c.doc->addItem(zone, true);
    c.doc->viewport()->update();
    return 0;
}

int GvScript::mesh(Context& c)
{
    if (c.tokens.size() < 2) {
        lineMessage(c, formatError);
        return -1;
    }
    // The zones through the mesher geometry into the mesher, in this
    // process: the document reports counts and failures itself.
    QByteArray zones;
    if (!c.doc->mesh_getZoneData(number(c.tokens, 1), integer(c.tokens, 2), zones)) {
        lineMessage(c, QStringLiteral(":没有可划分网格的分区,第%1行"));
        return -1;
    }
    QByteArray geometry;
    if (GvMesherServerSafe::zones2geoData(zones, geometry) <= 0 || !c.doc->mesh_dataFromServer(zones, geometry)) {
        lineMessage(c, QStringLiteral(":网格划分失败,第%1行"));
        return -1;
    }
    return 0;
}

// --- head boundaries and the Laplace solve --------------------------------------------

int GvScript::headLine(Context& c, int& i, bool withConditions)
{
    const double ratio = number(c.tokens, 1, 0.001);
    QList<QPointF> points;
    QList<double> heads, thicknesses;
    for (int k = 0; k < maxBlockLines && i + 1 < c.lines->size(); ++k) {
        QString line = c.lines->at(++i);
        const QStringList t = s2ss(line);
        if (withConditions) {
            // x, y, head, bottom; an empty line ends the block.
            if (t.isEmpty())
                break;
            if (t.size() < 4) {
                emit sig_msg(line + formatError.arg(i + 1));
                return -1;
            }
            heads << number(t, 2);
            thicknesses << number(t, 2) - number(t, 3);
        } else {
            if (t.size() < 2)
                break;
            // A point without its head gives no boundary value.
            if (t.size() < 3) {
                emit sig_msg(line + formatError.arg(i + 1));
                return -1;
            }
            heads << number(t, 2);
        }
        points << QPointF(number(t, 0), number(t, 1));
    }
    if (points.size() < 2)
        return 0;

    // The block of "*SurvyHLine" has y up and is turned into the scene;
    // that of "*bc_seepHxy" is in the scene's own orientation already.
    QList<QPointF> given = points;
    if (!withConditions)
        for (QPointF& p : given)
            p.setY(-p.y());
    auto* line = new GvCadItem23_BoundSeepHxy(c.doc);
    line->setSymbolRatio(ratio);
    line->set(given, heads, -1);
    c.doc->addItem(line, true);
    c.doc->viewport()->update();

    if (withConditions) {
        thicknessConditions << GvLaplaceBC1(points, thicknesses);
        headConditions << GvLaplaceBC1(points, heads);
    }
    return 0;
}

int GvScript::solveLaplace(Context& c)
{
    femdb* mesh = c.doc->getMesh();
    if (!thicknessConditions.isEmpty())
        GvLaplaceSolver::setdbThick(mesh, thicknessConditions);
    QString message;
    femStates* states = c.doc->getSeepStates();
    if (GvLaplaceSolver::solv(mesh, c.materials, headConditions, states, message) != 0) {
        // A failed equation solve leaves the message empty.
        emit sig_msg(message.isEmpty() ? c.text + QStringLiteral(":渗流Laplace求解失败,第%1行").arg(c.n) : message);
        return -1;
    }
    emit sig_msg(QStringLiteral("渗流Laplace求解成功,"));
    // The notes are report-table texts ("^" breaks a cell's line); a title
    // is one line.
    const QStringList notes = *states->at(0)->getNotesText();
    for (int k = 5; k < notes.size(); ++k)
        c.doc->AddGraphTitle(GvRtfScript::tableText(notes.at(k)).replace(QLatin1Char('\n'), QLatin1Char(' ')), 1);
    return 0;
}

// --- result drawings and output -------------------------------------------------------

int GvScript::contour(Context& c)
{
    if (c.tokens.size() < 2) {
        lineMessage(c, formatError);
        return -1;
    }
    const QString name = v2v(c.tokens.at(1));
    if (name.isEmpty()) {
        lineMessage(c, QStringLiteral(":变量名错误,第%1行"));
        return -1;
    }
    const int state = integer(c.tokens, 2, 0);
    femStates* states = c.doc->getSeepStates();
    if (state < 0 || states->count() < state + 1) {
        lineMessage(c, QStringLiteral(":没有计算结果,第%1行"));
        return -1;
    }
    ContourSetting setting(c.materials, c.doc->getMesh(), states, state, name);
    setting.numofLevel = integer(c.tokens, 3, 11);
    setting.inPercent = false;
    if (setting.Initialize() == 0)
        GvCadItemMaker::drawContour(&setting, c.doc);
    return 0;
}

int GvScript::field(Context& c)
{
    const int state = integer(c.tokens, 1, 0);
    femStates* states = c.doc->getSeepStates();
    if (state < 0 || states->count() < state + 1) {
        lineMessage(c, QStringLiteral(":没有计算结果,第%1行"));
        return -1;
    }
    // Velocity arrows at the centres of the wet elements, with their title.
    GvCadItemMaker::drawArrowField(c.doc, state, femDrawingNames[FemDrawing::VelocityArrows],
                                   GvCadItemMaker::SeepStates);
    return 0;
}

void GvScript::emf(Context& c)
{
    QString name = c.tokens.value(1);
    if (name.isEmpty()) {
        name = GvGlobal::makeNewFileName(QString(), QStringLiteral(".emf"));
        emit sig_msg(c.text + QStringLiteral(",行%1,缺少文件名,文件将输出为到").arg(c.n) + name);
    }
    // A figure that could not be written is said, not passed over.
    if (c.doc->exportEmf(name, false).isEmpty())
        lineMessage(c, QStringLiteral(":图形文件写入失败,第%1行,") + name);
}

void GvScript::clear(Context& c)
{
    c.doc->clear();
    c.materials->clearItems();
    c.doc->getMesh()->clear();
    c.doc->getSeepStates()->clear();
    c.doc->meshClear();
}
