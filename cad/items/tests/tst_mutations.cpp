// Damaged and hostile drawings: a saved drawing holding one item of every
// registered class, read back after many seeded changes (bytes flipped,
// numbers replaced by NaN, infinities and huge values, the data cut short).
// Every read must end, without a crash and without memory running away.
#include "allocationcounter.h"
#include "gvcad2d.h"
#include "gvcaditem.h"
#include "gvcaditem15_dimangle.h"
#include "gvcaditem33_compound.h"
#include "gvcaditemregistry.h"
#include "gvcaditemtree.h"
#include "gvsanitizer.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#if defined(Q_OS_UNIX) && !GV_ADDRESS_SANITIZER
#define GV_BOUND_ADDRESS_SPACE 1
#include <sys/resource.h>
#endif

#if GV_ADDRESS_SANITIZER
// The sanitizer's shadow memory leaves no address space to bound: a single
// request beyond a gigabyte fails at once instead, with the sanitizer's
// report of where it was made.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "max_allocation_size_mb=1024";
}
#endif

namespace {

// Drops every message while alive: damaged data make Qt warn.
struct QuietMessages
{
    QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ~QuietMessages() { qInstallMessageHandler(old); }
};

#ifdef GV_BOUND_ADDRESS_SPACE
// Bounds the address space of the process by `extra` bytes beyond what it
// uses now, for as long as it is alive, so that a runaway allocation fails
// at once instead of taking the machine's memory.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(qint64 extra)
    {
        const qint64 used = mappedBytes();
        if (used <= 0 || getrlimit(RLIMIT_AS, &m_old) != 0)
            return;
        // Never above the hard limit, never looser than a limit already set.
        rlim_t wanted = rlim_t(used + extra);
        if (m_old.rlim_max != RLIM_INFINITY)
            wanted = std::min(wanted, m_old.rlim_max);
        if (m_old.rlim_cur != RLIM_INFINITY && m_old.rlim_cur <= wanted) {
            m_active = true;
            return;
        }
        rlimit limit = m_old;
        limit.rlim_cur = wanted;
        m_set = setrlimit(RLIMIT_AS, &limit) == 0;
        m_active = m_set;
    }
    ~AddressSpaceLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_AS, &m_old);
    }
    bool active() const { return m_active; }

    // The process's mapped address space now (VmSize), or -1.
    static qint64 mappedBytes()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return -1;
    }

private:
    rlimit m_old{};
    bool m_set = false;
    bool m_active = false;
};
#endif

// One item of every registered class, each with nodes, texts and settings,
// a compound holding a child item; the scene's item tree.
QByteArray everyClassDrawing()
{
    const QList<QPointF> pool{QPointF(0, 0), QPointF(40, -10), QPointF(60, 30), QPointF(20, 50),
                              QPointF(-10, 25), QPointF(5, 5)};
    QGraphicsScene scene(-200, -200, 400, 400);
    for (int type : GvCadItemRegistry::types()) {
        GvCadItem* item = GvCadItemRegistry::create(type, QStringLiteral("文字%1").arg(type));
        if (!item)
            continue;
        item->setXData(0, type);
        if (auto* compound = dynamic_cast<GvCadItem33_Compound*>(item)) {
            compound->AddQLine(QLineF(0, 0, 10, 5), Qt::red, 2);
            compound->AddPolyline({QPointF(0, 0), QPointF(5, 5), QPointF(10, 0)}, Qt::blue, 1);
            compound->AddArc(0, 0, 5, -5, 10, 0, Qt::green, 1);
            compound->AddSPLine4p(0, 0, 3, 4, 6, -1, 9, 2, Qt::black, 1);
            compound->AddTextString(QStringLiteral("组合"), QPointF(3, -4));
            compound->make();
            if (GvCadItem* child = GvCadItemRegistry::create(15)) {
                const QList<QPointF> angle{QPointF(10, 0), QPointF(0, 0), QPointF(0, -10), QPointF(4, 0)};
                child->SetNodes(&angle, 1);
                compound->setChild(child);
            }
        } else {
            const int n = type == 22 ? 1 : qBound(2, item->minNodes, 4);
            const QList<QPointF> pts = pool.mid(0, n);
            item->SetNodes(&pts, 1);
        }
        scene.addItem(item);
    }
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    GvCadItemTree::scene_streamSave(&scene, &s);
    return bytes;
}

QByteArray bigEndian(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    QByteArray b(8, '\0');
    qToBigEndian(bits, b.data());
    return b;
}

QByteArray bigEndian(qint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// Offsets of the doubles in the drawing that hold one of the values it was
// made with: the nodes, and whatever else carries those numbers.
QList<qsizetype> doubleOffsets(const QByteArray& bytes)
{
    QList<QByteArray> patterns;
    for (double v : {40.0, -10.0, 60.0, 30.0, 20.0, 50.0, 25.0, 5.0, 10.0, 4.0, 3.0, 9.0, 6.0, 12.0})
        patterns << bigEndian(v);
    QList<qsizetype> at;
    for (qsizetype i = 0; i + 8 <= bytes.size(); ++i) {
        const QByteArray w = bytes.mid(i, 8);
        if (patterns.contains(w))
            at << i;
    }
    return at;
}

// Reads a drawing and uses every item the way the editor does: bounds,
// coordinates, export lines, the metafile, a copy, and a painting.
bool readAndUse(const QByteArray& bytes, QImage& canvas)
{
    QGraphicsScene scene;
    GvByteStream s(bytes);
    QString error;
    const bool read = GvCadItemTree::scene_streamRead(&scene, &s, &error);
    GvWmf wmf;
    for (QGraphicsItem* g : scene.items()) {
        auto* item = dynamic_cast<GvCadItem*>(g);
        if (!item)
            continue;
        (void)item->boundingRect();
        (void)item->GetCoor(true);
        (void)item->GetAutoCadCommands();
        item->exportWmf(&wmf);
        std::unique_ptr<GvCadItem> copy(item->clone());
    }
    QPainter painter(&canvas);
    scene.render(&painter, QRectF(0, 0, canvas.width(), canvas.height()), QRectF(-100, -100, 200, 200));
    return read;
}

} // namespace

class TstDamagedDrawing : public QObject
{
    Q_OBJECT
private slots:
    void outOfRangeRecordRefused_data();
    void outOfRangeRecordRefused();
    void farEqualPointsDrawn();
    void armsWithoutDirection();
    void mutatedDrawingsEnd();
};

void TstDamagedDrawing::outOfRangeRecordRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");   // written over the marked number
    QTest::addColumn<int>("field");      // 0 a node, 1 the text height, 2 the symbol size, 3 a primitive point
    QTest::addColumn<bool>("read");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double edge = GvCadItem::maxCoordinate;
    QTest::newRow("angle dimension, node not a number") << 15 << nan << 0 << false;
    QTest::newRow("horizontal dimension, infinite node") << 6 << inf << 0 << false;
    QTest::newRow("aligned dimension, node -inf") << 5 << -inf << 0 << false;
    QTest::newRow("line, node 1e128") << 1 << 1e128 << 0 << false;
    QTest::newRow("polyline, node just beyond the range") << 4 << std::nextafter(edge, 2 * edge) << 0 << false;
    QTest::newRow("polyline, node at the edge of the range") << 4 << edge << 0 << true;
    QTest::newRow("line, node at minus the edge") << 1 << -edge << 0 << true;
    QTest::newRow("text, height not a number") << 22 << nan << 1 << false;
    QTest::newRow("circle, infinite symbol size") << 3 << inf << 2 << false;
    QTest::newRow("compound, primitive point not a number") << 33 << nan << 3 << false;
}

void TstDamagedDrawing::outOfRangeRecordRefused()
{
    // A drawing of one item whose marked number is replaced: read by the
    // editor, the record is refused (nothing is added) and the message line
    // says why, or the drawing is read whole.
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(int, field);
    QFETCH(bool, read);
    const double mark = 123.25;   // no other number of the drawing has this value
    QGraphicsScene scene;
    GvCadItem* item = GvCadItemRegistry::create(type, QStringLiteral("字"));
    QVERIFY(item);
    scene.addItem(item);
    const QList<QPointF> points = type == 22 ? QList<QPointF>{QPointF(field == 0 ? mark : 1, 2)}
                                             : QList<QPointF>{QPointF(0, 0), QPointF(field == 0 ? mark : 40, -10),
                                                              QPointF(60, 30), QPointF(20, 50)}.mid(0, qBound(2, item->minNodes, 4));
    item->SetNodes(&points, 1);
    if (field == 1)
        item->textHeight = mark;
    if (field == 2)
        item->symbolSize = mark;
    if (auto* compound = dynamic_cast<GvCadItem33_Compound*>(item)) {
        compound->AddPolyline({QPointF(0, 0), QPointF(mark, 5)}, Qt::blue, 1);
        compound->make();
    }
    QByteArray bytes;
    {
        GvByteStream w(&bytes, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(&scene, &w);
    }
    const qsizetype at = bytes.indexOf(bigEndian(mark));
    QVERIFY(at > 0);
    QCOMPARE(bytes.indexOf(bigEndian(mark), at + 1), -1);
    bytes.replace(at, 8, bigEndian(value));

    GvCAD2d editor;
    QSignalSpy messages(&editor, &GvCAD2dBase::sig_msg);
    GvByteStream r(bytes);
    editor.stream_read(&r);
    if (read) {
        QCOMPARE(editor.GvItems().size(), 1);
        QCOMPARE(messages.size(), 0);
        return;
    }
    QVERIFY(editor.GvItems().isEmpty());
    QCOMPARE(messages.size(), 1);
    const QString text = messages[0][1].toString();
    QVERIFY2(text.contains(QStringLiteral("outside the drawing's range")) && text.contains(QString::number(type)),
             qPrintable(text));
}

void TstDamagedDrawing::farEqualPointsDrawn()
{
    // Qt leaves points beyond 1e128 out of a path: a segment of zero length
    // there must not move an element that is not there.
    const QPointF far(1e130, 0);
    QPainterPath path = GvCadItem::path_polyline({far, far}, false);
    QVERIFY(path.elementCount() <= 2);
    path = GvCadItem::path_polyline({QPointF(0, 0), QPointF(1, 1), far, far}, true);
    QVERIFY(path.elementCount() >= 2);
    QCOMPARE(path.elementAt(1).x, 1.0);   // the segment that Qt holds is unchanged
    for (int type : {1, 4, 5}) {
        std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(type));
        QVERIFY(item);
        const QList<QPointF> nodes{far, far, far};
        item->SetNodes(&nodes, 1);
        QVERIFY(item->path.elementCount() <= 6);
    }
}

void TstDamagedDrawing::armsWithoutDirection()
{
    // An arm a denormal number long has a length but no direction: the
    // figure is empty, and the arc's middle point is not looked for.
    std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(15));
    QVERIFY(item);
    QList<QPointF> points{QPointF(1e-320, 0), QPointF(0, 0), QPointF(0, 10), QPointF(4, 0)};
    QVERIFY(GvCadItem15_DimAngle::makePath(points, 12, nullptr).isEmpty());
    item->SetNodes(&points, 1);
    QVERIFY(item->path.isEmpty());
}

void TstDamagedDrawing::mutatedDrawingsEnd()
{
    const QByteArray valid = everyClassDrawing();
    QVERIFY(valid.size() > 1000);
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    {
        // The drawing itself reads whole.
        GvByteStream s(valid);
        QGraphicsScene scene;
        QString error;
        QVERIFY2(GvCadItemTree::scene_streamRead(&scene, &s, &error), qPrintable(error));
        QVERIFY(scene.items().size() >= GvCadItemRegistry::types().size());
    }
    const QList<qsizetype> doubles = doubleOffsets(valid);
    QVERIFY(doubles.size() > 50);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Not numbers, infinities, values beyond any drawing, and values at the
    // edge of the drawing's range or too small to measure with.
    const QList<double> oddDoubles{nan, inf, -inf, 1e300, -1e300, 1e128, -1e128, 1.7e308, 1e21,
                                   GvCadItem::maxCoordinate, -GvCadItem::maxCoordinate, 5e19, 1e12, 2e9,
                                   1e-320, 1e-300, -0.0};
    const QList<qint32> oddInts{INT_MAX, INT_MIN, -1, 0x40000000, 0x7FFFFFF0, 65537, 2000000000};

    QRandomGenerator rng(20261216);
    const int runs = 2500;
    int readWhole = 0;
    // A few hundred megabytes beyond what the process holds now: no single
    // request asks for more, the heap holds no more than that beyond what it
    // held before the first drawing and, where it can be bounded, the
    // address space neither.
    const qint64 extra = qint64(400) << 20;
#ifdef GV_BOUND_ADDRESS_SPACE
    AddressSpaceLimit limit(extra);
    if (!limit.active())
        qWarning("the address space could not be bounded: runaway allocations are not caught");
#endif
    if (allocationCounter::available()) {
        // The watch sees a request of Qt's containers.
        allocationCounter::watchLargest();
        const QByteArray probe(1 << 20, 'p');
        QVERIFY(allocationCounter::largestWatched() >= std::size_t(probe.size()));
    } else {
        qWarning("heap requests cannot be watched: single large requests are not caught");
    }
    const std::size_t heapBefore = gvtest::heapInUse();
    QuietMessages quiet;
    for (int run = 0; run < runs; ++run) {
        QByteArray bytes = valid;
        switch (run % 5) {
        case 0:
        case 1: {
            // Node coordinates and other numbers made odd.
            const int changes = 1 + int(rng.bounded(3));
            for (int k = 0; k < changes; ++k) {
                const qsizetype at = doubles.at(rng.bounded(int(doubles.size())));
                bytes.replace(at, 8, bigEndian(oddDoubles.at(rng.bounded(int(oddDoubles.size())))));
            }
            break;
        }
        case 2: {
            // A double or a count anywhere.
            const qsizetype at = rng.bounded(int(bytes.size() - 8));
            if (rng.bounded(2))
                bytes.replace(at, 8, bigEndian(oddDoubles.at(rng.bounded(int(oddDoubles.size())))));
            else
                bytes.replace(at, 4, bigEndian(oddInts.at(rng.bounded(int(oddInts.size())))));
            break;
        }
        case 3: {
            const int flips = 1 + int(rng.bounded(6));
            for (int k = 0; k < flips; ++k) {
                const qsizetype at = rng.bounded(int(bytes.size()));
                bytes[at] = char(rng.bounded(256));
            }
            break;
        }
        default:
            bytes.truncate(rng.bounded(int(bytes.size())));
            break;
        }
        allocationCounter::watchLargest();
        try {
            if (readAndUse(bytes, canvas))
                ++readWhole;
        } catch (const std::bad_alloc&) {
            QFAIL(qPrintable(QString("run %1: memory ran out reading a drawing of %2 bytes").arg(run).arg(bytes.size())));
        }
        const std::size_t largest = allocationCounter::largestWatched();
        if (largest > std::size_t(extra))
            QFAIL(qPrintable(QString("run %1: %2 bytes asked for at once").arg(run).arg(largest)));
        const std::size_t heap = gvtest::heapInUse();
        if (heap > heapBefore + std::size_t(extra))
            QFAIL(qPrintable(QString("run %1: the heap grew by %2 bytes").arg(run).arg(heap - heapBefore)));
    }
    // Many changed drawings still read whole, so the items are rebuilt and
    // drawn with odd values too, not only refused.
    QVERIFY(readWhole > runs / 10);
}

GV_TEST_CLASS(TstDamagedDrawing)
#include "tst_mutations.moc"
