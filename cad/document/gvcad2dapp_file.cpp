// The model file: the document's blocks in their fixed order, the version
// tests of the reader, the older form, saving and opening.
//
//   1 version (double)        6 seepage states, compressed   11 contact pairs
//   2 item tree               7 an empty mesh                12 mesh extension
//   3 stage name              8 stress states, compressed    13 shift tables
//   4 material table          9 slope jobs                   14 seepage loads
//   5 mesh                   10 job tree                     15 stress loads
//
// The older form (".gvd8") holds blocks 2 to 9. A version 7.0 file ends
// after block 9; blocks 11 to 14 are read only while data remain.
#include "gvcad2dapp.h"

#include "femdb.h"
#include "femstates.h"
#include "gvcaditem.h"
#include "gvcaditemtree.h"
#include "gvcontactpair.h"
#include "gvfileversionscope.h"
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvmodeldata.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtreemodel.h"
#include "options.h"
#include "propertydata.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QSaveFile>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const QString olderSuffix = QStringLiteral(".gvd8");

// Fewest bytes of a slope job record: its table name and six list counts.
constexpr qint64 minJobBytes = 28;

// Whether a version field holds a version a program writes: a number from
// 1 up to 100 with at most three decimals (7.0, 7.7, 1.22). Anything else
// (text, zeros, another program's data) is no model file, or one damaged
// at its start, and never "a newer version".
bool plausibleVersion(double v)
{
    if (!std::isfinite(v) || v < 1 || v >= 100)
        return false;
    const double thousandths = v * 1000;
    return std::fabs(thousandths - std::round(thousandths)) < 1e-6;
}

// Everything a model stream holds, read apart from the document. The
// objects start from the document's own where a block keeps what the file
// does not carry (the mesh's zones and geometry, the sets' title and kind,
// the contact pairs' material information).
struct StagedModel
{
    explicit StagedModel(const GvModelData& live)
        : mesh(*live.mesh),
          seepStates(&mesh),
          stressStates(&mesh),
          contactPairs(*live.contactPairs)
    {
        materials.matShiftTable_seep = &seepShift;
        materials.matShiftTable_stress = &stressShift;
        seepStates.setTitle(live.seepStates->getTitle());
        seepStates.setKind(live.seepStates->getKind());
        stressStates.setTitle(live.stressStates->getTitle());
        stressStates.setKind(live.stressStates->getKind());
    }
    ~StagedModel()
    {
        qDeleteAll(items);
        qDeleteAll(jobs);
    }

    QList<GvCadItem*> items;   // top-level trees in file order
    QString session;
    GvTreeModel seepShift{QStringLiteral("渗透材料置换")};
    GvTreeModel stressShift{QStringLiteral("应力材料置换")};
    GvMaterials materials;
    femdb mesh;
    femStates seepStates;
    femStates stressStates;
    QList<PropertyData*> jobs;
    GvTreeModel jobTree{QStringLiteral("")};
    GvContactPair contactPairs;

    bool hasJobTree = false;
    bool hasContactPairs = false;
    bool hasShiftTables = false;
    bool resetEmptyShiftTables = false;
};

bool readJobs(QDataStream& s, QList<PropertyData*>& jobs)
{
    qint32 count = 0;
    if (!GvStream::readCount(s, count, minJobBytes))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        auto job = std::make_unique<PropertyData>(QStringLiteral(""));
        if (!job->stream_read(&s))
            return false;
        jobs.append(job.release());
    }
    return true;
}

// Blocks 2 to 9, common to both forms; `why` says what was refused, where
// the reader knows.
bool readBody(QDataStream& s, StagedModel& m, QString& why)
{
    if (!GvCadItemTree::items_streamRead(&s, m.items, &why))
        return false;
    s >> m.session;
    if (!GvStream::ok(s) || !m.materials.stream_read(&s) || !m.mesh.stream_read(&s))
        return false;
    // Every analysis works in the plane: a mesh of other coordinates
    // belongs to no model of this program.
    if (m.mesh.getDim() != 2) {
        why = QStringLiteral("mesh of %1 coordinates per node").arg(m.mesh.getDim());
        return false;
    }
    if (!m.seepStates.stream_read_compress(&s))
        return false;
    femdb placeholder(2, 4, 2);
    if (!placeholder.stream_read(&s) || !m.stressStates.stream_read_compress(&s))
        return false;
    return readJobs(s, m.jobs);
}

// Blocks 10 to 15 of a current file.
bool readTail(QDataStream& s, StagedModel& m)
{
    // The job tree.
    if (!m.jobTree.stream_read(&s))
        return false;
    m.hasJobTree = true;
    // The contact pairs, when data remain.
    if (!s.atEnd()) {
        m.contactPairs.stream_read(&s);
        if (!GvStream::ok(s))
            return false;
        m.hasContactPairs = true;
    }
    // The mesh extension, when data remain.
    if (!s.atEnd() && !m.mesh.stream_read_7dot7(&s))
        return false;
    // A file without shift tables starts those that are empty afresh.
    if (s.atEnd()) {
        m.resetEmptyShiftTables = true;
        return true;
    }
    if (!m.materials.stream_read_7dot7(&s))
        return false;
    m.hasShiftTables = true;
    // The node loads of both sets, when data remain.
    if (!s.atEnd())
        return m.seepStates.stream_read_v7dot7(&s) && m.stressStates.stream_read_v7dot7(&s);
    return true;
}

} // namespace

// --- writing --------------------------------------------------------------------

void GvCAD2dApp::stream_save(QDataStream* s)
{
    // The program's version, then the blocks in their order.
    *s << GvFileVersionScope::programVersion();
    GvCAD2d::stream_save(s);
    *s << sessionName;
    data->materials->stream_save(s);
    data->mesh->stream_save(s);
    data->seepStates->stream_save_compress(s);
    femdb placeholder(2, 4, 2);
    placeholder.clear();
    placeholder.stream_save(s);
    data->stressStates->stream_save_compress(s);
    // The slope jobs.
    *s << qint32(slopeJobs.size());
    for (const PropertyData* job : std::as_const(slopeJobs))
        job->stream_save(s);
    // What came with version 7.7.
    data->jobTree->stream_save(s);
    data->contactPairs->stream_save(s);
    data->mesh->stream_save_7dot7(s);
    data->materials->stream_save_7dot7(s);
    data->seepStates->stream_save_v7dot7(s);
    data->stressStates->stream_save_v7dot7(s);
}

// --- reading --------------------------------------------------------------------

void GvCAD2dApp::stream_read(QDataStream* s)
{
    lastRead = readModel(s, false);
    if (lastRead != ReadOutcome::Read && GvStream::ok(*s))
        s->setStatus(QDataStream::ReadCorruptData);
}

void GvCAD2dApp::stream_read_old(QDataStream* s)
{
    lastRead = readModel(s, true);
    if (lastRead != ReadOutcome::Read && GvStream::ok(*s))
        s->setStatus(QDataStream::ReadCorruptData);
}

GvCAD2dApp::ReadOutcome GvCAD2dApp::readModel(QDataStream* s, bool olderForm)
{
    // 1. The version, and the refusal of a newer file.
    readFault.clear();
    double version = oldFileVersion;
    if (!olderForm) {
        *s >> version;
        if (!GvStream::ok(*s))
            return ReadOutcome::Damaged;
        if (!plausibleVersion(version)) {
            readFault = QStringLiteral("version field %1 is no version").arg(version, 0, 'g', 17);
            return ReadOutcome::Foreign;
        }
        const double own = GvFileVersionScope::programVersion();
        if (own < version) {
            GvMsg::mbox(QStringLiteral("这是%0%1的数据文件,当前版本为%2,低版本无法打开高版本文件;")
                            .arg(GvGlobal::AppName)
                            .arg(version, 0, 'g', -1)
                            .arg(GvGlobal::AppVersion));
            return ReadOutcome::Newer;
        }
    }

    // 2. Every block into fresh objects, the item readers seeing the file's
    //    version; the first damaged block refuses the whole file.
    StagedModel m(*data);
    {
        const GvFileVersionScope scope(version);
        if (!readBody(*s, m, readFault))
            return ReadOutcome::Damaged;
        // A version 7.0 file ends after the slope jobs.
        if (!olderForm && version != 7.0 && !readTail(*s, m))
            return ReadOutcome::Damaged;
    }
    // What a document appends to the model, read apart as well.
    if (!olderForm && !readAppended(s))
        return ReadOutcome::Damaged;

    // 3. Take it all over. The editor's reader, given an empty run, clears
    //    the drawing, its history and any running command; the trees then
    //    enter the scene last first, so that the scene lists them, and the
    //    next save writes them, in file order.
    {
        QByteArray none;
        {
            GvByteStream w(&none, QIODevice::WriteOnly);
            w << qint32(0);
        }
        GvByteStream r(none);
        GvCAD2d::stream_read(&r);
    }
    for (auto it = m.items.crbegin(); it != m.items.crend(); ++it)
        getScene()->addItem(*it);
    m.items.clear();
    for (GvCadItem* item : GvItems())
        item->setUndo(getUndo());
    slot_selectionChanged();
    viewport()->update();

    sessionName = m.session;
    m.materials.cloneTo(data->materials.get());
    if (m.hasShiftTables) {
        QByteArray shift;
        {
            GvByteStream w(&shift, QIODevice::WriteOnly);
            m.materials.stream_save_7dot7(&w);
        }
        GvByteStream r(shift);
        data->materials->stream_read_7dot7(&r);
    } else if (m.resetEmptyShiftTables) {
        if (data->seepShiftTable->rowCount() == 0)
            data->materials->matShifTable_initialize_seep();
        if (data->stressShiftTable->rowCount() == 0)
            data->materials->matShifTable_initialize_stress();
    }
    *data->mesh = m.mesh;
    data->seepStates->swapStreamed(m.seepStates);
    data->stressStates->swapStreamed(m.stressStates);
    // The states replaced are emptied, as a read empties them.
    m.seepStates.clear();
    m.stressStates.clear();
    Slope_SetJobs(m.jobs);
    m.jobs.clear();
    if (m.hasJobTree)
        m.jobTree.cloneTo(data->jobTree.get());
    if (m.hasContactPairs)
        *data->contactPairs = m.contactPairs;
    if (!olderForm)
        takeAppended();
    return ReadOutcome::Read;
}

bool GvCAD2dApp::readAppended(QDataStream*)
{
    return true;
}

void GvCAD2dApp::takeAppended() {}

// --- saving and opening --------------------------------------------------------

bool GvCAD2dApp::save(QString path)
{
    // 1. An older file is never written: its model goes beside it.
    if (path.endsWith(olderSuffix))
        path = path.left(path.size() - olderSuffix.size()) + QString::fromLatin1(GvCAD2d::fileSufix);

    // 2. Into a new file that replaces the old one only when all is written.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QDataStream s(&file);
        GvStream::setup(s);
        stream_save(&s);
        written = GvStream::ok(s);
        if (!written)
            file.cancelWriting();
        else
            written = file.commit();
    }
    if (!written) {
        GvMsg::mbox(GvGlobal::AppName, QStringLiteral("文件保存失败:") + path);
        return false;
    }

    // An older suffix is read as the older form.
    setFileIdentity(path);
    name_makeWorkDir();
    fileTaken();
    return true;
}

bool GvCAD2dApp::save()
{
    if (openedFromFile)
        return save(filePath);
    const QString suffix = QString::fromLatin1(GvCAD2d::fileSufix);
    QFileDialog dialog(nullptr, QStringLiteral("保存为:"), options::workDir(),
                       QStringLiteral("%1 Terravex file(*%2)").arg(suffix, suffix));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return false;
    const QStringList names = dialog.selectedFiles();
    if (names.isEmpty() || names.first().isEmpty())
        return false;
    return save(names.first());
}

bool GvCAD2dApp::open(QString path)
{
    // A missing file: nothing to do and nothing to say.
    const QFileInfo info(path);
    if (!info.exists())
        return false;

    // 1. Only a regular file that opens. It is read from the disk as the
    //    readers go: every count is checked against the bytes the file
    //    has, and a file that is no model ends at its version field.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        GvMsg::mbox(GvGlobal::AppName, QStringLiteral("无法读取文件:") + path);
        return false;
    }
    QDataStream s(&file);
    GvStream::setup(s);

    // 2. A subclass that appends its own data reads them after the model;
    //    data of its own that fail count as a damaged file too.
    lastRead = ReadOutcome::Damaged;
    if (path.endsWith(olderSuffix))
        stream_read_old(&s);
    else
        stream_read(&s);
    if (lastRead == ReadOutcome::Newer)
        return false;
    if (lastRead != ReadOutcome::Read || !GvStream::ok(s)) {
        // The box is the user's; what the readers found goes to the
        //    message window, the program's log.
        if (!readFault.isEmpty())
            GvMsg::msg(QStringLiteral("%1: %2").arg(path, readFault));
        GvMsg::mbox(GvGlobal::AppName, lastRead == ReadOutcome::Foreign
                                           ? QStringLiteral("不是%1的数据文件或文件已损坏,未能打开:").arg(GvGlobal::AppName) + path
                                           : QStringLiteral("文件损坏或不完整,未能打开:") + path);
        return false;
    }

    // 3. The document's file from now on.
    setFileIdentity(path);
    openedFromFile = true;
    name_makeWorkDir();
    fileTaken();
    return true;
}
