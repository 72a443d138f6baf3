// The script runner: reading with includes, then one pass over the lines.
#include "gvscript.h"

#include "contoursetting.h"
#include "femdb.h"
#include "femdrawingnames.h"
#include "femstate.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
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
#include "gvsetting.h"
#include "gvtextcodec.h"
#include "options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

// Filled by "*SurvyHLine", read by "*seep_solv_laplace"; emptied at the
// start of every run.
QList<GvLaplaceBC1> headConditions;
QList<GvLaplaceBC1> thicknessConditions;

// A point block never takes more data lines than this.
const int maxBlockLines = 9999;

const QString formatError = QStringLiteral(":格式错误,第%1行");
const QString valueError = QStringLiteral(":数值无效或超出图形范围,第%1行");
const QString outsideError = QStringLiteral(":文件不在脚本所在的文件夹内,第%1行");

double number(const QStringList& tokens, int i, double missing = 0)
{
    return i < tokens.size() ? tokens.at(i).toDouble() : missing;
}

int integer(const QStringList& tokens, int i, int missing = 0)
{
    return i < tokens.size() ? tokens.at(i).toInt() : missing;
}

// The canonical folders a run may read and write in: `folder` and those
// the settings name. Folders that are not there are left out.
QStringList foldersFor(const QString& folder)
{
    QStringList named{folder};
    named << GvSetting::get1(QStringLiteral("script"), 0, QStringLiteral("folders"), QStringList()).toStringList();
    QStringList out;
    for (const QString& f : std::as_const(named)) {
        const QString real = f.isEmpty() ? QString() : QFileInfo(f).canonicalFilePath();
        if (!real.isEmpty() && QFileInfo(real).isDir() && !out.contains(real))
            out << real;
    }
    return out;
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
    // The script's folder bounds what the run reads and writes.
    struct Folders {
        GvScript& script;
        ~Folders()
        {
            script.baseFolder.clear();
            script.allowedFolders.clear();
        }
    } folders{*this};
    const QFileInfo info(path);
    baseFolder = info.absolutePath();
    allowedFolders = foldersFor(baseFolder);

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
    // 1. The file itself: only a regular file is read.
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        emit sig_msg(path + QStringLiteral("文件不存在,"));
        return -1;
    }
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        emit sig_msg(path + QStringLiteral("文件错误,"));
        return -1;
    }
    open << QFileInfo(path).canonicalFilePath();
    const QString folder = QFileInfo(path).absolutePath();

    // 2-4. Line by line, includes expanded in place.
    int number = 0;
    while (!file.atEnd()) {
        // At most one byte more than a line may hold (readLine keeps one
        // of the bytes it is given for a terminating zero).
        QByteArray raw = file.readLine(maxLineBytes + 2);
        ++number;
        // A line longer than any script writes: no script file.
        if (raw.size() > maxLineBytes && !raw.endsWith('\n')) {
            emit sig_msg(path + QStringLiteral("文件错误,第%1行超过%2字节").arg(number).arg(maxLineBytes));
            return -1;
        }
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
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
        // Beside the including file; never out of the script's folders.
        const QString name = placeOf(tokens.at(1), folder);
        if (name.isEmpty()) {
            emit sig_msg(line + outsideError.arg(number));
            return -1;
        }
        if (!QFileInfo::exists(name)) {
            emit sig_msg(line + QStringLiteral(":文件不存在,第%1行").arg(number));
            return -1;
        }
        // A file that includes itself, directly or through others, would
        // be read without end; a chain of includes only as deep as the bound.
        if (open.contains(QFileInfo(name).canonicalFilePath())) {
            emit sig_msg(line + formatError.arg(number) + QStringLiteral(",文件包含了自身"));
            return -1;
        }
        if (open.size() >= maxIncludeDepth) {
            emit sig_msg(line + QStringLiteral(":文件包含超过%1层,第%2行").arg(maxIncludeDepth).arg(number));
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

QString GvScript::placeOf(const QString& name, const QString& folder) const
{
    // 1. No step up: ".." may pass through a link, which the text of a
    //    path does not show.
    if (QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    // 2. The deepest part of the path that is there (a link, even one that
    //    leads nowhere, counts).
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : folder + QLatin1Char('/') + name);
    QString there = path;
    QString rest;
    while (true) {
        const QFileInfo info(there);
        if (info.exists() || info.isSymLink())
            break;
        const QString up = info.path();
        if (up == there)
            return QString();
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
        there = up;
    }
    // 3. With its links resolved it lies in one of the run's folders.
    const QString real = QFileInfo(there).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    for (const QString& allowed : allowedFolders) {
        const QString inside = allowed.endsWith(QLatin1Char('/')) ? allowed : allowed + QLatin1Char('/');
        if (real == allowed || real.startsWith(inside))
            return rest.isEmpty() ? real : real + QLatin1Char('/') + rest;
    }
    return QString();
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

bool GvScript::inRange(const QString& line, int lineNumber, const QStringList& tokens, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i <= to && i < tokens.size(); ++i) {
        if (!GvCadItem::inRange(tokens.at(i).toDouble())) {
            emit sig_msg(line + valueError.arg(lineNumber));
            return false;
        }
    }
    return true;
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
    // Lines that come from no script file take names from the model's folder.
    const bool ownFolders = baseFolder.isEmpty();
    if (ownFolders) {
        baseFolder = document->isOpenedFromFile() ? document->getFileFolder() : document->getWorkDir();
        allowedFolders = foldersFor(baseFolder);
    }
    const int rc = runLines(c);
    if (ownFolders) {
        baseFolder.clear();
        allowedFolders.clear();
    }
    return rc;
}

int GvScript::runLines(Context& c)
{
    QStringList& lines = *c.lines;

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
            // A height that is missing, or no number items can keep, is said
            // and the option stays.
            if (c.tokens.size() < 2)
                lineMessage(c, formatError);
            else if (inRange(c.text, c.n, c.tokens, 1, 1))
                options::setOption_cad(QStringLiteral("字高"), number(c.tokens, 1));
        } else if (same(word, QStringLiteral("*seep_post_contour"))) {
            rc = contour(c);
        } else if (same(word, QStringLiteral("*seep_post_field"))) {
            rc = field(c);
        } else if (same(word, QStringLiteral("*emf"))) {
            rc = emf(c);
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
    for (int k = 1; k <= 4; ++k) {
        if (!std::isfinite(number(c.tokens, k))) {
            lineMessage(c, valueError);
            return -1;
        }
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
        if (!inRange(line, i + 1, t, 0, 1))
            return -1;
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
    const double size = number(c.tokens, 1);
    if (!(size > 0) || !GvCadItem::inRange(size)) {
        lineMessage(c, valueError);
        return -1;
    }
    // The zones through the mesher geometry into the mesher, in this
    // process: the document reports counts and failures itself.
    QByteArray zones;
    if (!c.doc->mesh_getZoneData(size, integer(c.tokens, 2), zones)) {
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
    if (!inRange(c.text, c.n, c.tokens, 1, 1))
        return -1;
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
            if (!inRange(line, i + 1, t, 0, 3))
                return -1;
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
            if (!inRange(line, i + 1, t, 0, 2))
                return -1;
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

int GvScript::emf(Context& c)
{
    QString name = c.tokens.value(1);
    if (name.isEmpty()) {
        name = GvGlobal::makeNewFileName(QString(), QStringLiteral(".emf"));
        emit sig_msg(c.text + QStringLiteral(",行%1,缺少文件名,文件将输出为到").arg(c.n) + name);
    } else {
        // In the script's folder, never out of it.
        name = placeOf(name, baseFolder);
        if (name.isEmpty()) {
            lineMessage(c, outsideError);
            return -1;
        }
    }
    // A figure that could not be written is said, not passed over.
    if (c.doc->exportEmf(name, false).isEmpty())
        lineMessage(c, QStringLiteral(":图形文件写入失败,第%1行,") + name);
    return 0;
}

void GvScript::clear(Context& c)
{
    c.doc->clear();
    c.materials->clearItems();
    c.doc->getMesh()->clear();
    c.doc->getSeepStates()->clear();
    c.doc->meshClear();
}
