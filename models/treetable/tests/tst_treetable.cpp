// Typed cells, the tree/table model with its stream, byte and file forms,
// the typed-column tables and the river-channel position tables.
#include "gvmodel_streamgates.h"
#include "gvmodel_streamlineetaw.h"
#include "gvmodel_streamlineq.h"
#include "gvmodel_streamsections.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "gvtreemodel2.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// ---- expected bytes, spelled from the stream format ----------------------
// Qt 4.8 data stream, big-endian. A variant is: quint32 type id (2 int,
// 6 double, 10 string, 11 string list, 0 invalid), qint8 null flag, value;
// an invalid variant carries a null string after its flag.

QByteArray be32(quint32 v)
{
    // be32 reserves the four bytes first because qToBigEndian writes straight into the buffer;
    // be32(2) gives 00 00 00 02 whatever the byte order of the host.
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// Keeps the low eight bits of v. A bool passed in becomes 00 or 01, which is how the flags of an
// item record are spelled.
QByteArray byte(int v)
{
    return QByteArray(1, char(v));
}

// A null string and an empty one differ in the stream: null is the length ffffffff with nothing
// after it, empty is the length 0. Expected bytes must therefore use QString() or "" to match what
// the model really holds.
QByteArray str(const QString& s)
{
    if (s.isNull())
        return be32(0xffffffffu);
    // The length counts bytes, not characters, so "ab" is 00 00 00 04 followed by 00 61 00 62.
    QByteArray b = be32(quint32(s.size() * 2));
    for (QChar c : s)
        b += byte(c.unicode() >> 8) + byte(c.unicode() & 0xff);
    return b;
}

// An integer variant takes 9 bytes: 4 for the type, 1 for the flag and 4 for the value. Some tests
// below use this size to find where a section of the stream starts.
QByteArray vInt(qint32 v) { return be32(2) + byte(0) + be32(quint32(v)); }
QByteArray vStr(const QString& s) { return be32(10) + byte(0) + str(s); }
QByteArray vInvalid() { return be32(0) + byte(1) + be32(0xffffffffu); }

QByteArray vDouble(double d)
{
    // The double is copied bit for bit into an integer, because the byte swap has to work on the
    // raw 64-bit pattern. The whole variant takes 13 bytes.
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    QByteArray b(8, '\0');
    qToBigEndian(bits, b.data());
    return be32(6) + byte(0) + b;
}

// One item record: kind, value, choice data, decoration, display, extra
// datum, editable, checkable, checked, child rows.
QByteArray record(int kind, const QByteArray& value, const QByteArray& choices,
                  const QByteArray& decoration, const QByteArray& display,
                  const QByteArray& xdata, bool editable, bool checkable, bool checked, int rows)
{
    // The row count comes last, so the child rows of an item follow directly after its record.
    // Tests that damage this count find it 4 bytes before the end of the record.
    return be32(quint32(kind)) + value + choices + decoration + display + xdata
         + byte(editable) + byte(checkable) + byte(checked) + be32(quint32(rows));
}

// Drops every message while alive (damaged streams make Qt warn).
struct QuietMessages {
    // The previous handler is kept when the object is created and put back by the destructor, so a
    // test that leaves early through a failed check still restores normal output.
    QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ~QuietMessages() { qInstallMessageHandler(old); }
};

// Also silences the image decoder, which reports damaged pictures on the
// standard error stream directly.
struct QuietStderr {
#ifdef Q_OS_UNIX
    // As a default member initializer this copy of descriptor 2 is taken before the constructor
    // body redirects it; the other way round, the saved copy would already point to /dev/null.
    int saved = ::dup(2);
    QuietStderr()
    {
        // If /dev/null cannot be opened, standard error stays as it is and the test merely runs
        // with more output.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        // The second dup2 puts the original stream back on descriptor 2, after which the spare
        // copy is closed so that repeated use does not use up descriptors.
        if (saved >= 0) {
            ::dup2(saved, 2);
            ::close(saved);
        }
    }
#endif
};

// Lets a braced list of GvTreeItem pointers be passed as a row of QStandardItem pointers. The
// items are not owned here; appendRow takes them over, so callers create them with new and do not
// delete them.
QList<QStandardItem*> cells(std::initializer_list<QStandardItem*> items)
{
    return QList<QStandardItem*>(items);
}

} // namespace

// ===========================================================================
// Typed cell
// ===========================================================================

class TstTreeItem : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, and a slot of the same name ending in _data fills
    // the table of rows that the test is then run with.
    void make_data();
    void make();
    void namedColourNotFoundKeepsSwatch();
    void colourText_data();
    void colourText();
    void checkBoxValue();
    void navigation();
    void findchildItem0();
    void treeStreamGapsAndEmptyRows();
    void truncatedItemRefused();
    void deepTreeBounded();
    void wideEmptyChildTableRefused();
    void copyAndClone();
};

// Each row gives the constructor arguments of one cell and the display text and decoration type
// expected from them. The cases include values that do not fit the kind, such as an unknown colour
// name or an invalid switch value.
void TstTreeItem::make_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("choices");
    QTest::addColumn<QVariant>("display");   // invalid: no display set
    QTest::addColumn<int>("decoration");     // 0 none, QMetaType id otherwise

    // The names come first and their colours follow in the same order. With two names, "clay" at
    // index 1 belongs to the colour at index 3, which is QColor(4, 5, 6), the pixel checked in
    // make().
    const QVariantList colours{QString("sand"), QString("clay"), QColor(1, 2, 3), QColor(4, 5, 6)};
    const int pix = QMetaType::QPixmap, icon = QMetaType::QIcon;
    QTest::newRow("caption") << -1 << QVariant("head") << QVariant(0) << QVariant("head") << 0;
    QTest::newRow("hidden") << 0 << QVariant("x") << QVariant(0) << QVariant() << 0;
    QTest::newRow("colour") << 1 << QVariant(QColor(255, 0, 0)) << QVariant(0)
                            << QVariant("RGB=[255,0,0]") << pix;
    QTest::newRow("black") << 1 << QVariant(QColor(Qt::black)) << QVariant(0)
                           << QVariant("RGB=[0,0,0]") << pix;
    QTest::newRow("whole number") << 2 << QVariant(42) << QVariant(0) << QVariant(42) << 0;
    // Kind 3 keeps its value but sets no display data, so the expected display is invalid rather
    // than "-5".
    QTest::newRow("signed number shows nothing") << 3 << QVariant(-5) << QVariant(0) << QVariant() << 0;
    QTest::newRow("real") << 4 << QVariant(2.5) << QVariant(0) << QVariant(2.5) << 0;
    QTest::newRow("text") << 5 << QVariant("abc") << QVariant(0) << QVariant("abc") << 0;
    QTest::newRow("kind 7") << 7 << QVariant(1) << QVariant(0) << QVariant() << 0;
    QTest::newRow("named colour") << 9 << QVariant("clay") << QVariant(colours) << QVariant("clay") << pix;
    // A name that is not in the list gets the "not set" text and no swatch when the cell is
    // created with it. A swatch drawn earlier behaves differently, see
    // namedColourNotFoundKeepsSwatch().
    QTest::newRow("named colour unknown") << 9 << QVariant("loam") << QVariant(colours)
                                          << QVariant(QString::fromUtf8("未设置")) << 0;
    // The name is in the list but no colour goes with it, so the result is the same as for an
    // unknown name.
    QTest::newRow("named colour, colour as name") << 9 << QVariant("sand") << QVariant(QVariantList{QString("sand")})
                                                  << QVariant(QString::fromUtf8("未设置")) << 0;
    QTest::newRow("0..1000") << 10 << QVariant(7) << QVariant(0) << QVariant(7) << 0;
    QTest::newRow("layer") << 11 << QVariant("L1") << QVariant(0) << QVariant("L1") << 0;
    // The switch is on for 1, given as a number or as text. Any other value in these rows,
    // including 2, "on" and an invalid variant, shows "Off", and both states carry an icon.
    QTest::newRow("switch int 1") << 12 << QVariant(1) << QVariant(0) << QVariant("On") << icon;
    QTest::newRow("switch text 1") << 12 << QVariant("1") << QVariant(0) << QVariant("On") << icon;
    QTest::newRow("switch 0") << 12 << QVariant(0) << QVariant(0) << QVariant("Off") << icon;
    QTest::newRow("switch 2") << 12 << QVariant(2) << QVariant(0) << QVariant("Off") << icon;
    QTest::newRow("switch text") << 12 << QVariant("on") << QVariant(0) << QVariant("Off") << icon;
    QTest::newRow("switch invalid") << 12 << QVariant() << QVariant(0) << QVariant("Off") << icon;
    QTest::newRow("pick") << 13 << QVariant("b") << QVariant(QStringList{"a", "b"}) << QVariant("b") << 0;
    // A list cell shows its first entry, "p" here. With an empty list there is no first entry, and
    // the display stays unset.
    QTest::newRow("list") << 14 << QVariant(QStringList{"p", "q"}) << QVariant(0) << QVariant("p") << 0;
    QTest::newRow("empty list") << 14 << QVariant(QStringList()) << QVariant(0) << QVariant() << 0;
    QTest::newRow("date") << 15 << QVariant(QDate(2024, 3, 9)) << QVariant(0) << QVariant("2024-03-09") << 0;
    QTest::newRow("calendar") << 16 << QVariant(QDate(2030, 12, 1)) << QVariant(0) << QVariant("2030-12-01") << 0;
    QTest::newRow("date time") << 17 << QVariant(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 3)))
                               << QVariant(0) << QVariant("2024-03-09,07:05:03") << 0;
    QTest::newRow("beam section") << 18 << QVariant(1) << QVariant(0) << QVariant("...") << 0;
    QTest::newRow("unknown kind") << 99 << QVariant(1) << QVariant(0) << QVariant() << 0;
}

void TstTreeItem::make()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QVariant, choices);
    QFETCH(QVariant, display);
    QFETCH(int, decoration);

    // The last constructor argument makes the cell editable, which has to show both in
    // EditableRole and in the item flags that the view obeys.
    GvTreeItem item(value, kind, choices, true);
    QCOMPARE(item.data(GvTreeItem::KindRole), QVariant(kind));
    QCOMPARE(item.data(GvTreeItem::ValueRole), value);
    QCOMPARE(item.data(GvTreeItem::ChoiceRole), choices);
    QCOMPARE(item.data(GvTreeItem::EditableRole), QVariant(true));
    QVERIFY(item.isEnabled());
    QVERIFY(item.isEditable());
    // Valid displays are compared as text, so a number such as 42 matches however it is stored. An
    // unset display must be an invalid variant, since an empty string would pass a text
    // comparison.
    if (display.isValid())
        QCOMPARE(item.data(Qt::DisplayRole).toString(), display.toString());
    else
        QVERIFY(!item.data(Qt::DisplayRole).isValid());
    const QVariant deco = item.data(Qt::DecorationRole);
    // A cell without decoration counts as type 0, so one comparison covers pixmaps, icons and no
    // decoration at all.
    QCOMPARE(deco.isValid() ? deco.typeId() : 0, decoration);
    if (kind == 1)
        QCOMPARE(deco.value<QPixmap>().size(), QSize(36, 12));
    // The size and pixel checks apply to named colours that were found. The unknown ones have
    // decoration 0 and no pixmap to look at.
    if (kind == 9 && decoration) {
        QCOMPARE(deco.value<QPixmap>().size(), QSize(12, 12));
        QCOMPARE(deco.value<QPixmap>().toImage().pixelColor(0, 0), QColor(4, 5, 6));
    }
}

// The cell starts with a known name, so a swatch has been drawn. Setting an unknown name then
// replaces the text and the value but leaves the old decoration, so a swatch does not prove that
// the current name was found.
void TstTreeItem::namedColourNotFoundKeepsSwatch()
{
    const QVariantList colours{QString("sand"), QColor(10, 20, 30)};
    GvTreeItem item(QString("sand"), 9, colours, true);
    item.setValue(QString("gravel"));
    QCOMPARE(item.text(), QString::fromUtf8("未设置"));
    QCOMPARE(item.data(Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(5, 5), QColor(10, 20, 30));
    // The value keeps the unknown name although the cell shows the "not set" text, so the entry is
    // not lost when the cell is written.
    QCOMPARE(item.getValue(), QVariant("gravel"));
}

void TstTreeItem::colourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // The rows run from the canonical form to broken text. None of them gives an invalid colour:
    // parts that are absent or are not numbers count as 0, and values outside 0 to 255 are
    // clamped.
    QTest::newRow("full form") << "RGB=[12,34,56]" << QColor(12, 34, 56, 255);
    QTest::newRow("no prefix") << "[7,8,9]" << QColor(7, 8, 9);
    QTest::newRow("bare numbers") << "1,2,3" << QColor(1, 2, 3);
    QTest::newRow("blanks") << "RGB=[ 1, 2 ,3]" << QColor(1, 2, 3);
    // Empty parts are removed before the numbers are assigned, so the first non-empty part is red:
    // ",4,,5,6" reads as 4, 5, 6 and not as 0, 4, 0.
    QTest::newRow("empty parts dropped") << "RGB=[,4,,5,6]" << QColor(4, 5, 6);
    QTest::newRow("not a number counts 0") << "RGB=[x,200,3]" << QColor(0, 200, 3);
    QTest::newRow("short text: missing parts 0") << "RGB=[9]" << QColor(9, 0, 0);
    QTest::newRow("empty text") << "" << QColor(0, 0, 0);
    QTest::newRow("out of range clamped") << "RGB=[300,-4,5]" << QColor(255, 0, 5);
}

// Checks reading, writing and reading again. Reading is lenient, but writing gives one fixed form,
// so "[7,8,9]" comes back as "RGB=[7,8,9]".
void TstTreeItem::colourText()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    const QColor read = GvTreeItem::String2Color(text);
    QVERIFY(read.isValid());
    QCOMPARE(read, colour);
    QCOMPARE(read.alpha(), 255);
    // Written back, the text is the canonical form and reads the same.
    const QString canonical = QString("RGB=[%1,%2,%3]").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    QCOMPARE(GvTreeItem::Color2String(read), canonical);
    QCOMPARE(GvTreeItem::String2Color(canonical), colour);
    // The text has no place for alpha, so a colour with alpha 17 is written like an opaque one and
    // would be read back with alpha 255.
    QCOMPARE(GvTreeItem::Color2String(QColor(255, 0, 0, 17)), QString("RGB=[255,0,0]"));
}

// A tick cell holds its state in two places: getValue() follows the check state as 0 or 2, while
// ValueRole keeps what was last stored. Code that needs the current tick has to use getValue().
void TstTreeItem::checkBoxValue()
{
    GvTreeItem tick(false, 6, 0, true);
    QVERIFY(tick.isCheckable());
    QCOMPARE(tick.checkState(), Qt::Unchecked);
    QCOMPARE(tick.getValue(), QVariant(0));
    tick.setCheckState(Qt::Checked);   // what the view does on a click
    QCOMPARE(tick.getValue(), QVariant(2));
    // The click changed the check state alone, so the stored value is still the false given to the
    // constructor.
    QCOMPARE(tick.data(GvTreeItem::ValueRole), QVariant(false));

    std::unique_ptr<GvTreeItem> back(GvTreeItem::fromByteArray(tick.toByteArray()));
    QVERIFY(back);
    // The stream carries the getValue() form, so after reading the stored value is the integer 2
    // and agrees with the tick again.
    QCOMPARE(back->data(GvTreeItem::ValueRole), QVariant(2));
    QCOMPARE(back->checkState(), Qt::Checked);
    QVERIFY(back->isCheckable());

    // A read-only tick is not checkable; read back it still holds its tick.
    GvTreeItem fixed(true, 6, 0, false);
    QVERIFY(!fixed.isCheckable());
    // The state is kept even though the cell cannot be clicked: true given to the constructor
    // reads as 2, the same as for an editable tick.
    QCOMPARE(fixed.getValue(), QVariant(2));
    std::unique_ptr<GvTreeItem> fixedBack(GvTreeItem::fromByteArray(fixed.toByteArray()));
    QVERIFY(fixedBack);
    QCOMPARE(fixedBack->getValue(), QVariant(2));
    QVERIFY(!fixedBack->isCheckable());
}

// Covers moves to a neighbouring row or column at the top level, under a parent, and for an item
// in no table. A move that would leave the table returns null, so callers have to test the result.
void TstTreeItem::navigation()
{
    QStandardItemModel model;
    model.setColumnCount(3);
    // Looks up a top-level cell and casts it to GvTreeItem, so the expected neighbours can be
    // compared as pointers.
    auto at = [&model](int r, int c) { return GvTreeItem::cast_from(model.item(r, c)); };
    for (int r = 0; r < 3; ++r) {
        QList<QStandardItem*> row;
        for (int c = 0; c < 3; ++c)
            row.append(new GvTreeItem(QString("r%1c%2").arg(r).arg(c), 5, 0, true));
        model.appendRow(row);
    }
    GvTreeItem* mid = at(1, 1);
    // The argument of aboveItem and belowItem is the column in the other row, not a distance: from
    // (1, 1), belowItem(2) is the cell at (2, 2).
    QCOMPARE(mid->aboveItem(1), at(0, 1));
    QCOMPARE(mid->belowItem(2), at(2, 2));
    QCOMPARE(mid->brotherItem(0), at(1, 0));
    QVERIFY(!mid->brotherItem(3));
    QVERIFY(!mid->brotherItem(-1));
    QVERIFY(!mid->aboveItem(3));
    QVERIFY(!at(0, 2)->aboveItem(0));
    QVERIFY(!at(2, 0)->belowItem(0));

    // Under a parent the parent's columns and rows bound the moves.
    GvTreeItem* top = at(0, 0);
    // The digits give row and column under top, so c10 is row 1, column 0.
    auto c00 = new GvTreeItem(QString("c00"), 5, 0, true);
    auto c01 = new GvTreeItem(QString("c01"), 5, 0, true);
    auto c10 = new GvTreeItem(QString("c10"), 5, 0, true);
    auto c11 = new GvTreeItem(QString("c11"), 5, 0, true);
    top->appendRow(cells({c00, c01}));
    top->appendRow(cells({c10, c11}));
    QCOMPARE(top->childItem(1, 1), c11);
    QVERIFY(!top->childItem(2, 0));
    QCOMPARE(c11->aboveItem(0), c00);
    QCOMPARE(c00->belowItem(1), c11);
    QVERIFY(!c10->belowItem(0));
    QVERIFY(!c01->brotherItem(2));
    QCOMPARE(c01->brotherItem(0), c00);

    // RootItem: column 0 of the row, then up to the top level.
    auto grand = new GvTreeItem(QString("g"), 5, 0, true);
    auto grand1 = new GvTreeItem(QString("g1"), 5, 0, true);
    c10->appendRow(cells({grand, grand1}));
    // From grand1 the way goes to column 0 of its row, up to c10 and then to top, which is already
    // in column 0 of the top level. For (2, 2) the only step is the one to column 0 of its own
    // row.
    QCOMPARE(grand1->RootItem(), top);
    QCOMPARE(c11->RootItem(), top);
    QCOMPARE(at(2, 2)->RootItem(), at(2, 0));

    // An item outside any table has no neighbours.
    GvTreeItem loose(1, 2, 0, true);
    QVERIFY(!loose.brotherItem(0));
    QVERIFY(!loose.aboveItem(0));
    QVERIFY(!loose.belowItem(0));
    // With neither a model nor a parent there is nowhere to climb, so the item is its own root and
    // the result is not null.
    QCOMPARE(loose.RootItem(), &loose);
}

// Texts are repeated on purpose: "x" is on the root and on a child, and "b" is in column 1 and
// deeper in column 0. Each search can then show which of the two is found.
void TstTreeItem::findchildItem0()
{
    GvTreeItem root(QString("x"), 5, 0, true);
    auto a = new GvTreeItem(QString("a"), 5, 0, true);
    auto sideB = new GvTreeItem(QString("b"), 5, 0, true);   // column 1: never searched
    auto selfX = new GvTreeItem(QString("x"), 5, 0, true);
    root.appendRow(cells({a, sideB}));
    root.appendRow(cells({selfX}));
    auto deepB = new GvTreeItem(QString("b"), 5, 0, true);
    a->appendRow(cells({deepB}));

    QCOMPARE(root.findchildItem0("x"), &root);         // itself before its children
    QCOMPARE(root.findchildItem0("b"), deepB);         // depth first, column 0 only
    QCOMPARE(root.findchildItem0("a"), a);
    QVERIFY(!root.findchildItem0("B"));                // exact, case-sensitive
    // Removing the row deletes deepB, so that pointer must not be used afterwards. The "b" in
    // column 1 is still there, and the search still does not find it.
    a->removeRow(0);
    QVERIFY(!root.findchildItem0("b"));
}

void TstTreeItem::treeStreamGapsAndEmptyRows()
{
    // Child row 0 has columns 0 and 2 only; child row 1 has no items at all.
    GvTreeItem root(1, 2, 0, false);
    // The table is sized by hand, because appendRow could not leave a hole in the middle of a row
    // or a row without items.
    root.setColumnCount(3);
    root.setRowCount(2);
    root.setChild(0, 0, new GvTreeItem(QString("c0"), 5, 0, true));
    root.setChild(0, 2, new GvTreeItem(QString("c2"), 5, 0, true));
    // A row is written up to its first gap, so c2 behind the hole at column 1 is lost. The row
    // without items is written as the count 0.
    const QByteArray bytes = root.toByteArray_tree();

    const QByteArray rec = record(2, vInt(1), vInt(0), vInvalid(), vInt(1), vInvalid(), false, false, false, 2);
    const QByteArray c0 = record(5, vStr("c0"), vInt(0), vInvalid(), vStr("c0"), vInvalid(), true, false, false, 0);
    // Both sides are compared as hex so that a mismatch can be read in the test output. After the
    // root's record come the cell count 1 with c0, and then the count 0 of the second row.
    QCOMPARE(bytes.toHex(), (rec + be32(1) + c0 + be32(0)).toHex());

    std::unique_ptr<GvTreeItem> back(GvTreeItem::fromByteArray_tree(bytes));
    QVERIFY(back);
    // The record says two rows but one comes back: a child row without cells is skipped on
    // reading. At the top level of a model empty rows are kept, as rowsAndColumns() shows.
    QCOMPARE(back->rowCount(), 1);
    QCOMPARE(back->childItem(0, 0)->getValue(), QVariant("c0"));
    QVERIFY(!back->child(0, 1));
    QVERIFY(!back->child(0, 2));

    // clone_tree gives the same subtree; clone only the record.
    std::unique_ptr<GvTreeItem> copy(back->clone_tree());
    QCOMPARE(copy->toByteArray_tree(), back->toByteArray_tree());
    std::unique_ptr<GvTreeItem> lone(back->clone());
    QCOMPARE(lone->rowCount(), 0);
    QCOMPARE(lone->text(), QString("1"));
}

// Cuts the bytes of a small tree at every length from 0 to one less than the whole, and each time
// the reader has to return null instead of a partly built tree.
void TstTreeItem::truncatedItemRefused()
{
    GvTreeItem root(QString("r"), 5, QStringList{"a"}, true);
    root.appendRow(cells({new GvTreeItem(QDate(2020, 1, 2), 15, 0, true)}));
    const QByteArray bytes = root.toByteArray_tree();
    std::unique_ptr<GvTreeItem> whole(GvTreeItem::fromByteArray_tree(bytes));
    QVERIFY(whole);
    QCOMPARE(whole->childItem(0, 0)->getValue(), QVariant(QDate(2020, 1, 2)));
    for (int cut = 0; cut < bytes.size(); ++cut)
        QVERIFY2(!GvTreeItem::fromByteArray_tree(bytes.left(cut)), qPrintable(QString::number(cut)));

    // A child-row count far beyond the data is refused without reading on.
    QByteArray huge = bytes;
    // toByteArray() gives the root's own record without the child rows, and the row count is its
    // last 4 bytes. That locates the field inside the tree bytes, which begin with the same
    // record.
    const int rowsAt = int(root.toByteArray().size()) - 4;   // last field of the root's record
    // Makes sure the offset really points at the count 1 before it is overwritten; otherwise a
    // change of layout would damage another field and the refusal would prove nothing.
    QCOMPARE(huge.mid(rowsAt, 4), be32(1));
    huge.replace(rowsAt, 4, be32(0x7fffffff));
    QVERIFY(!GvTreeItem::fromByteArray_tree(huge));
}

void TstTreeItem::deepTreeBounded()
{
    // A chain of single children; the reader takes the root and 256 levels
    // below it and refuses anything deeper instead of exhausting the stack.
    auto chain = [](int levels) {
        // levels counts the root too, so chain(3) gives the items 0, 1 and 2. The unique_ptr owns
        // the root and through it the whole chain, while last just marks the current end.
        std::unique_ptr<GvTreeItem> root(new GvTreeItem(0, 2, 0, true));
        GvTreeItem* last = root.get();
        for (int i = 1; i < levels; ++i) {
            auto next = new GvTreeItem(i, 2, 0, true);
            last->appendRow(cells({next}));
            last = next;
        }
        return root->toByteArray_tree();
    };
    std::unique_ptr<GvTreeItem> deepest(GvTreeItem::fromByteArray_tree(chain(GvTreeItem::maxTreeDepth + 1)));
    QVERIFY(deepest);
    // The deepest item carries the number levels - 1, here maxTreeDepth itself. Finding it proves
    // that the chain was read to its end and not cut off at the limit.
    QVERIFY(deepest->findchildItem0(QString::number(GvTreeItem::maxTreeDepth)));
    // One item more than the limit allows, so the two calls pin the boundary from both sides.
    QVERIFY(!GvTreeItem::fromByteArray_tree(chain(GvTreeItem::maxTreeDepth + 2)));
}

void TstTreeItem::wideEmptyChildTableRefused()
{
    // A cell with 3000 child rows of one cell each and one row of 3000
    // cells: the child table gets 9 million places from about 220 KB.
    const QByteArray cell = record(2, vInt(1), vInt(0), vInvalid(), vInvalid(), vInt(0), true, false, false, 0);
    // Builds narrow rows of one cell each and then one row of wide cells. The table must be as
    // wide as its widest row, so it needs (narrow + 1) * wide places although only narrow + wide
    // cells are stored.
    auto table = [&](qint32 narrow, qint32 wide) {
        QByteArray b = record(5, vStr("r"), vInt(0), vInvalid(), vInvalid(), vInt(0), true, false, false, narrow + 1);
        for (qint32 r = 0; r < narrow; ++r)
            b += be32(1) + cell;
        b += be32(quint32(wide));
        for (qint32 c = 0; c < wide; ++c)
            b += cell;
        return b;
    };
    QVERIFY(!GvTreeItem::fromByteArray_tree(table(3000, 3000)));
    // A table whose places the bytes can hold reads.
    std::unique_ptr<GvTreeItem> fine(GvTreeItem::fromByteArray_tree(table(200, 50)));
    QVERIFY(fine);
    // 200 narrow rows and one wide row make 201 rows by 50 columns, or 10050 places for 250 stored
    // cells. Gaps as such are therefore accepted; what counts is how far the table outgrows its
    // data.
    QCOMPARE(fine->rowCount(), 201);
    QCOMPARE(fine->columnCount(), 50);
}

// Copy construction and assignment take over the cell's data and flags but not its child rows. To
// copy a whole subtree, clone_tree() is needed.
void TstTreeItem::copyAndClone()
{
    // A choice value of 7 and a read-only cell differ from the usual 0 and editable, so a copy
    // that fell back to defaults would be noticed.
    GvTreeItem a(3, 2, QVariant(7), false);
    a.setXData(QString("own"));
    a.appendRow(cells({new GvTreeItem(1, 2, 0, true)}));
    GvTreeItem b(a);
    QCOMPARE(b.getValue(), QVariant(3));
    QCOMPARE(b.getXData(), QVariant("own"));
    QCOMPARE(b.flags(), a.flags());
    QCOMPARE(b.rowCount(), 0);
    GvTreeItem c;
    c = a;
    QCOMPARE(c.data(GvTreeItem::ChoiceRole), QVariant(7));
    QCOMPARE(c.rowCount(), 0);
}

// ===========================================================================
// Tree/table model
// ===========================================================================

class TstTreeModel : public QObject
{
    Q_OBJECT
private slots:
    void streamBytes();
    void truncatedStreamRefused();
    void streamEndingAfterRows();
    void roundTripRoles();
    void fileForm();
    void openRefusesOtherFiles_data();
    void openRefusesOtherFiles();
    void compressedRefusesDamage();
    void emptyTableBoundedByBytes();
    void changesAndSignals();
    void rowsAndColumns();
    void cloneTakesBasePart();
};

namespace {

// Two columns, one row; column 0 has a ticked child row.
void fillSmallModel(GvTreeModel& m)
{
    // The values set here are spelled out again as bytes in smallModelHead(), smallModelRows() and
    // smallModelExtras(). A change here needs the same change there.
    m.note = "n";
    m.setHorizontalHeaderLabels({"x", "y"});
    auto a = new GvTreeItem(7, 2, 0, false);
    a->appendRow(cells({new GvTreeItem(true, 6, 0, true)}));
    m.appendRow(cells({a, new GvTreeItem(QString("t"), 5, 0, true)}));
    m.xdata[1] = 1.5;
}

QByteArray smallModelRows()
{
    // The leading 2 is the number of cells in the row. The child row of the first cell, its count
    // 1 and the tick record, stands between the two cells, because a subtree is finished before
    // the next sibling is written.
    return be32(2)
         + record(2, vInt(7), vInt(0), vInvalid(), vInt(7), vInvalid(), false, false, false, 1)
         + be32(1)
         + record(6, vInt(2), vInt(0), vInvalid(), vInvalid(), vInvalid(), true, true, true, 0)
         + record(5, vStr("t"), vInt(0), vInvalid(), vStr("t"), vInvalid(), true, false, false, 0);
}

QByteArray smallModelHead()
{
    // The order is name, note, column count, row count, number of header labels and then the
    // labels. Columns and labels are counted separately, which emptyTableBoundedByBytes() makes
    // use of.
    return str("ab") + str("n") + be32(2) + be32(1) + be32(2) + str("x") + str("y");
}

QByteArray smallModelExtras()
{
    // Ten values are written whether used or not; an untouched one is the integer 0. They take 94
    // bytes here, nine integers of 9 bytes and one double of 13.
    QByteArray b = vInt(0) + vDouble(1.5);
    for (int i = 2; i < 10; ++i)
        b += vInt(0);
    return b;
}

} // namespace

// Compares the written form with bytes spelled by hand, then reads those same bytes into another
// model. A format error made equally in the writer and the reader would pass a plain round trip
// but not this test.
void TstTreeModel::streamBytes()
{
    GvTreeModel m("ab");
    fillSmallModel(m);
    const QByteArray expected = smallModelHead() + smallModelRows() + smallModelExtras();
    QCOMPARE(m.toByteArray().toHex(), expected.toHex());

    GvTreeModel back("other");
    // The stream has the integer 0 at this index, so the old text must be gone after reading.
    // Unused extras are overwritten too, not left alone.
    back.xdata[3] = QString("old");
    QVERIFY(back.fromByteArray(expected));
    QCOMPARE(back.name, QString("ab"));
    QCOMPARE(back.note, QString("n"));
    QCOMPARE(back.columnCount(), 2);
    QCOMPARE(back.rowCount(), 1);
    QCOMPARE(back.horizontalHeaderItem(1)->text(), QString("y"));
    QCOMPARE(back.childItem(0, 0)->getValue(), QVariant(7));
    QVERIFY(!back.childItem(0, 0)->isCheckable());
    GvTreeItem* tick = back.childItem(0, 0)->childItem(0, 0);
    QVERIFY(tick);
    QCOMPARE(tick->getValue(), QVariant(2));
    QVERIFY(tick->isCheckable());
    QCOMPARE(back.childItem(0, 1)->text(), QString("t"));
    QCOMPARE(back.xdata[1], QVariant(1.5));
    QCOMPARE(back.xdata[3], QVariant(0));
    QVERIFY(!back.modified);
    // Writing again has to give the same bytes, which also covers fields not checked one by one
    // above.
    QCOMPARE(back.toByteArray().toHex(), expected.toHex());
}

void TstTreeModel::truncatedStreamRefused()
{
    GvTreeModel m("ab");
    fillSmallModel(m);
    const QByteArray bytes = m.toByteArray();
    // The extras are the last section of the form, so taking their size from the total gives the
    // position where the rows end.
    const int rowsEnd = bytes.size() - smallModelExtras().size();

    // The target has content in each part of the form that a failed read could touch: name,
    // header, row and extras. Any partial change then shows up in the byte comparison.
    GvTreeModel target("keep");
    target.setHorizontalHeaderLabels({"k"});
    target.appendRow(cells({new GvTreeItem(QString("v"), 5, 0, true)}));
    target.xdata[0] = 9;
    const QByteArray before = target.toByteArray();
    for (int cut = 0; cut < bytes.size(); ++cut) {
        if (cut == rowsEnd)
            continue;   // a form may end after its rows (next test)
        QByteArray part = bytes.left(cut);
        // Reading through an explicit stream instead of fromByteArray() lets the test look at the
        // stream status as well. GvStream::setup must come first, so that the bytes are read in
        // the format they were written in.
        QBuffer buffer(&part);
        buffer.open(QIODevice::ReadOnly);
        QDataStream s(&buffer);
        GvStream::setup(s);
        QVERIFY2(!target.stream_read(&s), qPrintable(QString::number(cut)));
        // The stream must carry the error too, so that code reading several objects from one
        // stream can see the failure there.
        QVERIFY(s.status() != QDataStream::Ok);
        QCOMPARE(target.toByteArray(), before);
    }

    // Counts that cannot fit in the data are refused, not looped over.
    QByteArray damaged = bytes;
    // The row count follows name, note and the 4 bytes of the column count. The second damage
    // below uses the same position less 4 to reach the column count.
    const int rowCountAt = str("ab").size() + str("n").size() + 4;
    damaged.replace(rowCountAt, 4, be32(0x7ffffff0));
    QVERIFY(!target.fromByteArray(damaged));
    damaged = bytes;
    // As a signed 32-bit number, fffffffe is -2.
    damaged.replace(rowCountAt - 4, 4, be32(0xfffffffe));   // negative column count
    QVERIFY(!target.fromByteArray(damaged));
    QCOMPARE(target.toByteArray(), before);
}

void TstTreeModel::streamEndingAfterRows()
{
    GvTreeModel m("ab");
    fillSmallModel(m);
    GvTreeModel target("t");
    // The form used here ends after the rows, so no extras are read. The model keeps the ones it
    // had, which this text makes visible.
    target.xdata[4] = QString("kept");
    QVERIFY(target.fromByteArray(smallModelHead() + smallModelRows()));
    QCOMPARE(target.rowCount(), 1);
    QCOMPARE(target.xdata[4], QVariant("kept"));
    QCOMPARE(target.xdata[1], QVariant(0));
    // Extras cut short are a damaged form.
    QVERIFY(!target.fromByteArray(smallModelHead() + smallModelRows() + vInt(1)));
    // The single extra was complete and held 1, yet it is not stored, because the other nine are
    // absent. The extras are taken over together or not at all.
    QCOMPARE(target.xdata[0], QVariant(0));
}

// Uses kinds whose display and decoration are derived from the value, adds nested cells and a
// short second row, and checks that all of it comes back from the bytes.
void TstTreeModel::roundTripRoles()
{
    GvTreeModel m("roles");
    m.setHorizontalHeaderLabels({"a", "b", "c"});
    auto colour = new GvTreeItem(QColor(10, 20, 30), 1, 0, true);
    auto named = new GvTreeItem(QString("clay"), 9, QVariantList{QString("clay"), QColor(1, 2, 3)}, true);
    auto sw = new GvTreeItem(1, 12, 0, true);
    colour->setXData(QStringList{"x", "y"});
    colour->appendRow(cells({new GvTreeItem(QDate(2021, 5, 6), 15, 0, true),
                             new GvTreeItem(QStringList{"p", "q"}, 14, 0, false)}));
    m.appendRow(cells({colour, named, sw}));
    m.appendRow(cells({new GvTreeItem(3.25, 4, 0, true)}));

    GvTreeModel back("");
    QVERIFY(back.fromByteArray(m.toByteArray()));
    QCOMPARE(back.rowCount(), 2);
    // The second row has one cell in a table of three columns. The empty places must not come back
    // as empty cells.
    QCOMPARE(back.numOfColume(1), 1);
    for (int c = 0; c < 3; ++c) {
        const GvTreeItem* a = m.childItem(0, c);
        const GvTreeItem* b = back.childItem(0, c);
        for (int role : {int(GvTreeItem::KindRole), int(GvTreeItem::ValueRole), int(GvTreeItem::ChoiceRole),
                         int(GvTreeItem::EditableRole), int(GvTreeItem::XDataRole), int(Qt::DisplayRole)})
            QCOMPARE(b->data(role), a->data(role));
        // Pictures are compared by type here and by a single pixel below.
        QCOMPARE(b->data(Qt::DecorationRole).typeId(), a->data(Qt::DecorationRole).typeId());
    }
    QCOMPARE(back.childItem(0, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(1, 1),
             QColor(10, 20, 30));
    QCOMPARE(back.childItem(0, 0)->childItem(0, 1)->text(), QString("p"));
    QCOMPARE(back.childItem(0, 0)->childItem(0, 0)->text(), QString("2021-05-06"));
    QCOMPARE(back.toByteArray(), m.toByteArray());
}

// A file has two length fields: the stream writes the size of the compressed block, and that block
// begins with the plain size that qCompress puts in front of the zlib data.
void TstTreeModel::fileForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.mtf");
    GvTreeModel m("ab");
    fillSmallModel(m);
    QVERIFY(m.save(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    QCOMPARE(qFromBigEndian<quint32>(raw.constData()), quint32(raw.size() - 4));
    QCOMPARE(qFromBigEndian<quint32>(raw.constData() + 4), quint32(m.toByteArray().size()));
    // Skipping the first 4 bytes leaves exactly what qUncompress expects, so the file can be
    // unpacked without the model class.
    QCOMPARE(qUncompress(raw.mid(4)), m.toByteArray());

    GvTreeModel back("x");
    QVERIFY(back.open(path));
    QCOMPARE(back.toByteArray(), m.toByteArray());

    // The compressed byte form on its own.
    GvTreeModel viaBytes("y");
    QVERIFY(viaBytes.fromByteArray_Compressed(m.toByteArray_compressed()));
    QCOMPARE(viaBytes.toByteArray(), m.toByteArray());

    // A missing file changes nothing; an unwritable place is reported.
    back.xdata[2] = 5;
    QVERIFY(!back.open(dir.filePath("missing.mtf")));
    QCOMPARE(back.name, QString("ab"));
    QCOMPARE(back.rowCount(), 1);
    QCOMPARE(back.xdata[2], QVariant(5));
    QVERIFY(!m.save(dir.filePath("no/such/folder/t.mtf")));
}

void TstTreeModel::openRefusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    GvTreeModel m("ab");
    fillSmallModel(m);
    const QByteArray packed = m.toByteArray_compressed();
    // Builds the file form in memory. The inner scope ends the stream before the array is used for
    // the damaged variants below.
    QByteArray file;
    {
        GvByteStream s(&file, QIODevice::WriteOnly);
        s << packed;
    }
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text file") << QByteArray("name,value\n1,2\n");
    QTest::newRow("plain model bytes") << m.toByteArray();
    QTest::newRow("compressed without file length") << packed;
    // The length at the front now promises 3 bytes more than the file has.
    QTest::newRow("file cut short") << file.left(file.size() - 3);
    QByteArray flipped = file;
    // One byte in the middle is changed, so both length fields still fit and the error can first
    // show up in the compressed data.
    flipped[file.size() / 2] = char(flipped[file.size() / 2] ^ 0x5a);
    QTest::newRow("damaged zlib data") << flipped;
    QByteArray otherPlain;
    {
        GvByteStream s(&otherPlain, QIODevice::WriteOnly);
        s << qCompress(QByteArray("not a model at all"));
    }
    // Here the file length and the compression are in order, and only the unpacked content fails
    // to be a model. This takes the refusal to the last stage of reading.
    QTest::newRow("compressed other data") << otherPlain;
}

void TstTreeModel::openRefusesOtherFiles()
{
    QFETCH(QByteArray, content);
    QuietMessages quiet;
    QTemporaryDir dir;
    const QString path = dir.filePath("other.mtf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closing writes out the buffered content before the model opens the same path.
    f.close();

    GvTreeModel target("keep");
    target.note = "note";
    target.setHorizontalHeaderLabels({"h"});
    target.appendRow(cells({new GvTreeItem(1, 2, 0, false)}));
    // Taken just before the attempt and compared after it: a refused file must leave name, note,
    // header and rows as they were.
    const QByteArray before = target.toByteArray();
    QVERIFY(!target.open(path));
    QCOMPARE(target.toByteArray(), before);
}

void TstTreeModel::compressedRefusesDamage()
{
    QuietMessages quiet;
    GvTreeModel m("ab");
    fillSmallModel(m);
    QByteArray packed = m.toByteArray_compressed();
    GvTreeModel target("keep");
    const QByteArray before = target.toByteArray();
    // A plain length beyond what zlib could expand the data to.
    QByteArray absurd = packed;
    // The first 4 bytes hold the plain size in big-endian order. The value put in claims almost 4
    // GB for a very small block, which must be refused.
    absurd.replace(0, 4, be32(0xfffffff0));
    QVERIFY(!target.fromByteArray_Compressed(absurd));
    QVERIFY(!target.fromByteArray_Compressed(QByteArray()));
    // Four bytes are just the size field with no compressed data behind it.
    QVERIFY(!target.fromByteArray_Compressed(packed.left(4)));
    QVERIFY(!target.fromByteArray_Compressed(packed.left(packed.size() - 5)));
    QCOMPARE(target.toByteArray(), before);
}

void TstTreeModel::emptyTableBoundedByBytes()
{
    // 10000 columns and 10000 empty rows: 80 KB of counts, a few dozen bytes
    // compressed, and a table of 100 million places. Refused, the model
    // unchanged.
    auto emptyTable = [](qint32 columns, qint32 rows) {
        // No extras follow the rows, which is a permitted end of the form. The refusal must
        // therefore come from the size of the table and not from an incomplete stream.
        QByteArray b = str("") + str("") + be32(quint32(columns)) + be32(quint32(rows)) + be32(quint32(columns));
        for (qint32 c = 0; c < columns; ++c)
            b += str("");
        for (qint32 r = 0; r < rows; ++r)
            b += be32(0);
        return b;
    };
    GvTreeModel target("keep");
    fillSmallModel(target);
    const QByteArray before = target.toByteArray();
    const QByteArray packed = qCompress(emptyTable(10000, 10000), 9);
    // Confirms the premise of the test: a very small block unpacks to a form that asks for 100
    // million places, so the packed size alone says little about the memory needed.
    QVERIFY(packed.size() < 200);
    QVERIFY(!target.fromByteArray_Compressed(packed));
    QVERIFY(!target.fromByteArray(emptyTable(10000, 10000)));
    QCOMPARE(target.toByteArray(), before);

    // Header labels beyond the declared columns widen the table as well.
    QByteArray labelled = str("") + str("") + be32(0) + be32(10000) + be32(10000);
    for (int c = 0; c < 10000; ++c)
        labelled += str("");
    for (int r = 0; r < 10000; ++r)
        labelled += be32(0);
    QVERIFY(!target.fromByteArray(labelled));
    QCOMPARE(target.toByteArray(), before);

    // Rows wider than the declared columns count too.
    QByteArray wide = str("") + str("") + be32(1) + be32(30000) + be32(0);
    const QByteArray cell = record(2, vInt(1), vInt(0), vInvalid(), vInvalid(), vInt(0), true, false, false, 0);
    // The first row alone has 3000 cells, and 29999 empty rows follow. One declared column and
    // 30000 rows look harmless, but the table would grow to 90 million places.
    wide += be32(3000);
    for (int c = 0; c < 3000; ++c)
        wide += cell;
    for (int r = 1; r < 30000; ++r)
        wide += be32(0);
    QVERIFY(!target.fromByteArray(wide));
    QCOMPARE(target.toByteArray(), before);

    // Empty rows in a table of a few columns are still read.
    QVERIFY(target.fromByteArray(emptyTable(8, 500)));
    // 500 rows by 8 columns are 4000 places, so empty rows are accepted as long as the table stays
    // moderate. This keeps the limit from being tightened too far.
    QCOMPARE(target.rowCount(), 500);
    QCOMPARE(target.columnCount(), 8);
}

void TstTreeModel::changesAndSignals()
{
    GvTreeModel m("sig");
    m.appendRow(cells({new GvTreeItem(0, 2, 0, false), new GvTreeItem(QString("a"), 5, 0, true)}));
    QSignalSpy spy(&m, &GvTreeModel::sig_itemChanged);
    // Appending a row does not count as a change; the flag is set by the later edit of a cell.
    QVERIFY(!m.modified);
    m.childItem(0, 1)->setValue(QString("b"));
    QVERIFY(m.modified);
    // Only a minimum is checked, because setting a value touches more than one role, such as the
    // value and the display, and each can cause a signal. The last signal has to carry the final
    // state.
    QVERIFY(spy.size() >= 1);
    const QList<QVariant> last = spy.last();
    QCOMPARE(last.at(0).toInt(), 0);
    QCOMPARE(last.at(1).toInt(), 1);
    QCOMPARE(last.at(2), QVariant("b"));

    // Reading a stream leaves the modified flag as it is.
    m.modified = false;
    GvTreeModel other("o");
    fillSmallModel(other);
    // cloneTo() replaces the content of m, which the new name shows below, and still does not mark
    // it as modified.
    QVERIFY(other.cloneTo(&m));
    QVERIFY(!m.modified);
    QCOMPARE(m.name, QString("o"));
}

// Follows one model through several operations, so the order matters: later row counts and texts
// depend on the rows added and cleared before them.
void TstTreeModel::rowsAndColumns()
{
    GvTreeModel m("rows");
    m.setHorizontalHeaderLabels({"id", "v", "w"});
    for (int r = 0; r < 3; ++r)
        m.appendRow(cells({new GvTreeItem(9, 2, 0, false), new GvTreeItem(r * 1.5, 4, 0, true)}));
    m.setItem(1, 2, new GvTreeItem(QString("w"), 5, 0, true));
    QCOMPARE(m.getNumOfCol(), 3);
    // The first row has two cells although the table has three columns; numOfColume counts the
    // cells of a row, getNumOfCol the columns of the table.
    QCOMPARE(m.numOfColume(0), 2);
    QCOMPARE(m.numOfColume(1), 3);
    QVERIFY(!m.childItem(-1, 0));
    QVERIFY(!m.childItem(0, 2));
    // The list has one entry per row, null where the cell is absent, so the position in the list
    // is still the row number and callers must check for null.
    const QList<GvTreeItem*> col2 = m.childItems_col(2);
    QCOMPARE(col2.size(), 3);
    QVERIFY(!col2.at(0));
    QCOMPARE(col2.at(1)->text(), QString("w"));
    QCOMPARE(m.childrenItems(1).size(), 3);

    // Writes a running number from 1 into column 0 in place of the 9 each row had. Value and
    // display must both change, or the table would show a different number from the one it stores.
    m.sortIndex(1);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(m.childItem(r, 0)->getValue(), QVariant(r + 1));
        QCOMPARE(m.childItem(r, 0)->text(), QString::number(r + 1));
    }

    // AddModel compacts a row with a gap; the other model is not changed.
    GvTreeModel other("other");
    other.setColumnCount(3);
    other.setItem(0, 0, new GvTreeItem(QString("a"), 5, 0, true));
    other.setItem(0, 2, new GvTreeItem(QString("c"), 5, 0, true));
    const QByteArray otherBytes = other.toByteArray();
    m.AddModel(&other);
    QCOMPARE(m.rowCount(), 4);
    // The "c" stood in column 2 of the other model and arrives in column 1, because the gap before
    // it is closed. Column positions are not kept for rows with holes.
    QCOMPARE(m.childItem(3, 1)->text(), QString("c"));
    QVERIFY(!m.childItem(3, 2));
    QCOMPARE(other.toByteArray(), otherBytes);
    m.AddModel(&m);   // added to itself: the rows double once
    // Four rows become eight. The number of rows to copy must be fixed before copying starts, or
    // the loop would go on with the rows it has just added.
    QCOMPARE(m.rowCount(), 8);

    // clearItems keeps columns and headers; reading a stream does not.
    m.clearItems();
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 3);
    QCOMPARE(m.horizontalHeaderItem(2)->text(), QString("w"));
    QVERIFY(m.fromByteArray(other.toByteArray()));
    QCOMPARE(m.columnCount(), 3);
    // Either no header item or one with empty text will do. What matters is that the old label "w"
    // is gone.
    QVERIFY(!m.horizontalHeaderItem(2) || m.horizontalHeaderItem(2)->text().isEmpty());

    // A stored row without items comes back as an empty row.
    GvTreeModel gaps("g");
    gaps.setColumnCount(1);
    gaps.setRowCount(2);
    gaps.setItem(1, 0, new GvTreeItem(1, 2, 0, true));
    GvTreeModel gapsBack("");
    QVERIFY(gapsBack.fromByteArray(gaps.toByteArray()));
    // Row 0 has no items but still counts, so the cell in row 1 keeps its row number.
    QCOMPARE(gapsBack.rowCount(), 2);
    QCOMPARE(gapsBack.numOfColume(0), 0);
    QCOMPARE(gapsBack.childItem(1, 0)->getValue(), QVariant(1));
}

// Cloning a typed table gives a plain GvTreeModel with the name, rows and base data but without
// the column kinds and choice data. The copy must not be cast back to the table's class.
void TstTreeModel::cloneTakesBasePart()
{
    GvModel_StreamLineq table;
    table.AddRow();
    table.setColumeTempData(3, QStringList{"h1", "h2"});
    std::unique_ptr<GvTreeModel> copy(table.clone());
    QCOMPARE(copy->name, table.name);
    QCOMPARE(copy->rowCount(), 1);
    QCOMPARE(copy->metaObject(), &GvTreeModel::staticMetaObject);
    QVERIFY(!dynamic_cast<GvTreeModel2*>(copy.get()));
    // Its bytes are the base form alone, the head of the table's bytes.
    QVERIFY(table.toByteArray().startsWith(copy->toByteArray()));
    QVERIFY(copy->toByteArray().size() < table.toByteArray().size());
}

// ===========================================================================
// Typed-column tables and river-channel position tables
// ===========================================================================

class TstTreeModel2 : public QObject
{
    Q_OBJECT
private slots:
    void streamBytes();
    void truncatedStreamRefused();
    void tables_data();
    void tables();
    void addRow();
    void positions();
    void setColumeTempData();
    void roundTripKeepsColumns();
    void itemChangeReaction();
    void lineTables();
};

void TstTreeModel2::streamBytes()
{
    GvTreeModel2 m("");
    m.setColumnCount(1);   // no header item: an empty text
    // Two kinds are set for a table of one column; the two lists are written with their own counts
    // and need not match the column count.
    m.colKinds = {2, 13};
    m.colTempData = {QString("a"), QStringList{"p", "q"}};
    m.xdata2[0] = 5;

    // The note was never set, so it is a null string, while the name is empty but not null. The
    // label of a column without a header item is also written as null.
    QByteArray expected = str("") + str(QString()) + be32(1) + be32(0) + be32(1) + str(QString());
    for (int i = 0; i < 10; ++i)
        expected += vInt(0);
    // The typed part follows the ten base extras: the kinds as a count and plain integers, the
    // choice data as a count and variants, then ten more extras.
    expected += be32(2) + be32(2) + be32(13);
    expected += be32(2) + vStr("a") + be32(11) + byte(0) + be32(2) + str("p") + str("q");
    expected += vInt(5);
    // Untouched entries of xdata2 are invalid variants, unlike those of xdata, which are the
    // integer 0.
    for (int i = 1; i < 10; ++i)
        expected += vInvalid();
    QCOMPARE(m.toByteArray().toHex(), expected.toHex());

    GvTreeModel2 back("x");
    QVERIFY(back.fromByteArray(expected));
    QCOMPARE(back.colKinds, (QList<int>{2, 13}));
    QCOMPARE(back.colTempData.at(1), QVariant(QStringList{"p", "q"}));
    QCOMPARE(back.xdata2[0], QVariant(5));
    QVERIFY(!back.xdata2[1].isValid());
}

void TstTreeModel2::truncatedStreamRefused()
{
    GvModel_StreamSections table;
    table.setColumeTempData(2, QStringList{"S1", "S2"});
    table.addPos(10, "S1");
    table.xdata2[0] = QStringList{"g"};
    const QByteArray bytes = table.toByteArray();
    GvTreeModel plain("");
    plain.fromByteArray(bytes);
    // A plain model reads just the base part and ignores the rest, so the size of what it writes
    // again is the position where the typed part begins.
    const int baseEnd = plain.toByteArray().size();
    QVERIFY(bytes.startsWith(plain.toByteArray()));

    QuietMessages quiet;
    GvModel_StreamLineq target;
    target.AddRow();
    target.xdata2[3] = 1;
    const QByteArray before = target.toByteArray();
    for (int cut = 0; cut < bytes.size(); ++cut) {
        // Two cuts give a complete base form, one after the rows and one after the extras, which
        // lie 10 * 9 = 90 bytes apart. They are valid input and would fail this loop.
        if (cut == baseEnd || cut == baseEnd - 10 * vInt(0).size())
            continue;   // the base form may end after its rows or its extras
        QVERIFY2(!target.fromByteArray(bytes.left(cut)), qPrintable(QString::number(cut)));
        QCOMPARE(target.toByteArray(), before);
    }

    // Base form alone (a plain model's bytes): lists emptied, values invalid.
    QVERIFY(target.fromByteArray(bytes.left(baseEnd)));
    QCOMPARE(target.rowCount(), 1);
    // The table had kinds and choice data from its constructor. Reading a form without the typed
    // part clears them, so AddRow() can no longer rely on them afterwards.
    QVERIFY(target.colKinds.isEmpty());
    QVERIFY(target.colTempData.isEmpty());
    QVERIFY(!target.xdata2[3].isValid());

    // The bytes come from another table class. The column kinds follow the stream and not the
    // class that reads it.
    QVERIFY(target.fromByteArray(bytes));
    QCOMPARE(target.colKinds, table.colKinds);
    QCOMPARE(target.xdata2[0], QVariant(QStringList{"g"}));
}

void TstTreeModel2::tables_data()
{
    QTest::addColumn<QSharedPointer<GvTreeModel2>>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<int>("listColumn");   // column whose choice data is a string list, -1 none

    const QString posNote = QString::fromUtf8("说明:L=桩号,");
    const QString reachNote = QString::fromUtf8("说明:L1=起点桩号,L2=终点桩号,L2>L1,");
    QTest::newRow("sections") << QSharedPointer<GvTreeModel2>(new GvModel_StreamSections)
                              << QString::fromUtf8("设置断面位置") << posNote
                              << QStringList{"id", "L(m)", QString::fromUtf8("断面名称"), QString::fromUtf8("注")}
                              << QList<int>{2, 4, 13, 5} << -1;
    // The structure table is the one that starts with an empty string list as choice data, in its
    // name column. The other three start with empty strings in all columns.
    QTest::newRow("gates") << QSharedPointer<GvTreeModel2>(new GvModel_StreamGates)
                           << QString::fromUtf8("设置过流建筑物位置") << posNote
                           << QStringList{"id", "L(m)", QString::fromUtf8("建筑物名称"), QString::fromUtf8("注")}
                           << QList<int>{2, 4, 13, 5} << 2;
    QTest::newRow("inflow") << QSharedPointer<GvTreeModel2>(new GvModel_StreamLineq)
                            << QString::fromUtf8("分段设置旁侧汇流量") << reachNote
                            << QStringList{"id", "L1(m)", "L2(m)", QString::fromUtf8("过程线"), QString::fromUtf8("注")}
                            << QList<int>{2, 4, 4, 13, 5} << -1;
    QTest::newRow("loss") << QSharedPointer<GvTreeModel2>(new GvModel_StreamLineEtaW)
                          << QString::fromUtf8("分段设置局部损失系数") << reachNote
                          << QStringList{"id", "L1(m)", "L2(m)", QString::fromUtf8("局部损失系数"), QString::fromUtf8("注")}
                          << QList<int>{2, 4, 4, 4, 5} << -1;
}

void TstTreeModel2::tables()
{
    QFETCH(QSharedPointer<GvTreeModel2>, table);
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, kinds);
    QFETCH(int, listColumn);
    QCOMPARE(table->name, name);
    QCOMPARE(table->note, note);
    QCOMPARE(table->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(table->horizontalHeaderItem(c)->text(), headers.at(c));
    QCOMPARE(table->colKinds, kinds);
    QCOMPARE(table->colTempData.size(), kinds.size());
    for (int c = 0; c < kinds.size(); ++c) {
        const QVariant v = table->colTempData.at(c);
        // The type is checked apart from the content, since an empty list and an empty string
        // would both look empty but are written differently.
        QCOMPARE(v.typeId(), c == listColumn ? int(QMetaType::QStringList) : int(QMetaType::QString));
        QVERIFY(c == listColumn ? v.toStringList().isEmpty() : v.toString().isEmpty());
    }
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!table->modified);
}

// A new row takes its cells from colKinds. Column 0 gets the row index, starting at 0, and is
// read-only; the other cells are empty and editable.
void TstTreeModel2::addRow()
{
    GvModel_StreamLineq table;
    table.AddRow();
    QCOMPARE(table.rowCount(), 1);
    const GvTreeItem* id = table.childItem(0, 0);
    QCOMPARE(id->getValue(), QVariant(0));
    QCOMPARE(id->data(GvTreeItem::KindRole), QVariant(2));
    QCOMPARE(id->data(GvTreeItem::EditableRole), QVariant(false));
    QVERIFY(!id->isEditable());
    // The kinds from column 1 on, hence the index c - 1 in the loop.
    const QList<int> kinds{4, 4, 13, 5};
    for (int c = 1; c <= 4; ++c) {
        const GvTreeItem* cell = table.childItem(0, c);
        QCOMPARE(cell->data(GvTreeItem::KindRole).toInt(), kinds.at(c - 1));
        QVERIFY(cell->isEditable());
        QVERIFY(cell->getValue().toString().isEmpty());
    }
    table.AddRow();
    QCOMPARE(table.childItem(1, 0)->getValue(), QVariant(1));

    GvTreeModel plain("p");
    plain.AddRow();
    // The plain model has no column kinds to build a row from, so AddRow() leaves it unchanged
    // there.
    QCOMPARE(plain.rowCount(), 0);
}

void TstTreeModel2::positions()
{
    GvModel_StreamSections table;
    table.addPos(12.3456, "A");
    // addPos() keeps all the digits, while setdata() below rounds the same number to two decimals.
    QCOMPARE(table.childItem(0, 1)->text(), QString("12.3456"));
    QCOMPARE(table.L(0), 12.3456);
    QCOMPARE(table.childItem(0, 2)->data(GvTreeItem::KindRole), QVariant(13));
    QCOMPARE(table.childItem(0, 3)->data(GvTreeItem::KindRole), QVariant(5));

    // setdata() replaces the row added before, so three rows remain and not four. The number of
    // positions decides the number of rows, and the fourth name is ignored.
    table.setdata({12.3456, 0.005, -3}, {"A", "B", "C", "unused"});
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.childItem(0, 1)->text(), QString("12.35"));
    QCOMPARE(table.childItem(1, 1)->text(), QString("0.01"));   // 0.005 is stored just above
    QCOMPARE(table.childItem(2, 1)->text(), QString("-3.00"));
    QList<double> L;
    QList<QString> names;
    table.getdata(L, names);
    // Reading gives the rounded numbers, 12.35 and not 12.3456, so passing positions through
    // setdata() and getdata() loses digits beyond the second.
    QCOMPARE(L, (QList<double>{12.35, 0.01, -3.0}));
    QCOMPARE(names, (QList<QString>{"A", "B", "C"}));

    table.setL(1, 7.5);
    QCOMPARE(table.L(1), 7.5);
    // setL() does not round or pad to two decimals: 7.5 stays "7.5", where setdata() would have
    // shown "7.50".
    QCOMPARE(table.childItem(1, 1)->text(), QString("7.5"));
    table.move(2, 8.25);
    QCOMPARE(table.L(2), 8.25);

    table.RemovePos(0);
    QCOMPARE(table.rowCount(), 2);
    // Removing a position renumbers the rows from 1, whereas AddRow() counts from 0. Column 0 is
    // therefore a label and not a reliable row index.
    QCOMPARE(table.childItem(0, 0)->getValue(), QVariant(1));
    QCOMPARE(table.childItem(1, 0)->getValue(), QVariant(2));

    // Shorter name lists leave the names empty rather than fail.
    table.setdata({1, 2}, {"only"});
    table.getdata(L, names);
    QCOMPARE(names, (QList<QString>{"only", QString()}));
}

void TstTreeModel2::setColumeTempData()
{
    GvModel_StreamSections table;
    table.addPos(1, "A");
    table.addPos(2, "B");
    table.setColumeTempData(7, QString("extra"));
    // Column 7 lies past the four entries, so the value is appended as entry 4 and the list grows
    // to 5. It is not filled up to index 7.
    QCOMPARE(table.colTempData.size(), 5);
    QCOMPARE(table.colTempData.at(4), QVariant("extra"));
    QCOMPARE(table.childItem(0, 2)->data(GvTreeItem::ChoiceRole), QVariant(QString()));

    const QStringList known{"A", "B", "C"};
    // Besides the column's entry this updates the choices of the cells that already exist, so old
    // and new rows offer the same names. The later addPos() takes them from the stored entry.
    table.setColumeTempData(2, known);
    QCOMPARE(table.colTempData.at(2), QVariant(known));
    for (int r = 0; r < 2; ++r)
        QCOMPARE(table.childItem(r, 2)->data(GvTreeItem::ChoiceRole), QVariant(known));
    table.addPos(3, "C");
    QCOMPARE(table.childItem(2, 2)->data(GvTreeItem::ChoiceRole), QVariant(known));
    table.setColumeTempData(-1, 1);   // outside: nothing
    QCOMPARE(table.colTempData.size(), 5);
}

// Column settings must survive along with the cells, in the plain form for one table and in the
// compressed form for the other, so that rows added after reading still get the right kinds and
// choices.
void TstTreeModel2::roundTripKeepsColumns()
{
    GvModel_StreamGates gates;
    gates.setColumeTempData(2, QStringList{"G1", "G2"});
    gates.addPos(5.5, "G2");
    GvModel_StreamGates gatesBack;
    QVERIFY(gatesBack.fromByteArray(gates.toByteArray()));
    QCOMPARE(gatesBack.colKinds, gates.colKinds);
    QCOMPARE(gatesBack.colTempData, gates.colTempData);
    QCOMPARE(gatesBack.L(0), 5.5);
    QCOMPARE(gatesBack.childItem(0, 2)->data(GvTreeItem::ChoiceRole), QVariant(QStringList{"G1", "G2"}));

    GvModel_StreamLineq inflow;
    inflow.setColumeTempData(3, QStringList{"h1", "h2"});
    inflow.AddRow();
    GvModel_StreamLineq inflowBack;
    QVERIFY(inflowBack.fromByteArray_Compressed(inflow.toByteArray_compressed()));
    QCOMPARE(inflowBack.colTempData.at(3), QVariant(QStringList{"h1", "h2"}));
    QCOMPARE(inflowBack.childItem(0, 3)->data(GvTreeItem::ChoiceRole), QVariant(QStringList{"h1", "h2"}));
    QCOMPARE(inflowBack.toByteArray(), inflow.toByteArray());
}

// How a table answers an edit depends on its class and its name. The two derived tables here stay
// silent, while a plain typed table with the structure name fills in the note itself.
void TstTreeModel2::itemChangeReaction()
{
    // Section and structure tables react to nothing.
    GvModel_StreamSections sections;
    sections.addPos(1, "A");
    QSignalSpy spy(&sections, &GvTreeModel::sig_itemChanged);
    sections.childItem(0, 1)->setValue(2.0);
    QCOMPARE(spy.size(), 0);
    QVERIFY(!sections.modified);

    GvModel_StreamGates gates;
    // The same lists would fill the note in the plain typed table below. In this class nothing
    // happens although its name is the same, so the note stays empty.
    gates.xdata2[0] = QStringList{"G1"};
    gates.xdata2[1] = QStringList{"note 1"};
    gates.addPos(1, "G1");
    gates.childItem(0, 2)->setValue(QString("G1"));
    QVERIFY(gates.childItem(0, 3)->getValue().toString().isEmpty());
    QVERIFY(!gates.modified);

    // A typed table with the structure name fills the note of a picked name.
    GvTreeModel2 table(QString::fromUtf8("设置过流建筑物位置"));
    table.colKinds = {2, 4, 13, 5};
    table.colTempData = {0, 0, QStringList{"G1", "G2"}, 0};
    // The two lists run in parallel: names in xdata2[0] and their notes at the same index in
    // xdata2[1]. "G2" is at index 1 and so gets "sluice".
    table.xdata2[0] = QStringList{"G1", "G2"};
    table.xdata2[1] = QStringList{"weir", "sluice"};
    table.AddRow();
    QSignalSpy spy2(&table, &GvTreeModel::sig_itemChanged);
    table.childItem(0, 2)->setValue(QString("G2"));
    QCOMPARE(table.childItem(0, 3)->getValue(), QVariant("sluice"));
    table.childItem(0, 2)->setValue(QString("G9"));
    // An unknown name clears the note instead of leaving "sluice" beside a structure it does not
    // belong to.
    QCOMPARE(table.childItem(0, 3)->getValue(), QVariant(QString()));
    table.childItem(0, 1)->setValue(3.0);   // other columns: nothing
    QCOMPARE(table.childItem(0, 3)->getValue(), QVariant(QString()));
    // Filling the note is itself a cell change, yet neither it nor the edits send the signal or
    // set the modified flag.
    QCOMPARE(spy2.size(), 0);
    QVERIFY(!table.modified);
}

void TstTreeModel2::lineTables()
{
    GvModel_StreamLineq inflow;
    inflow.AddRow();
    inflow.childItem(0, 1)->setValue(1.5);
    // A position may be held as text, as an editor might leave it; getdata() still has to return
    // the number 4.25.
    inflow.childItem(0, 2)->setValue(QString("4.25"));
    inflow.childItem(0, 3)->setValue(QString("Q1"));
    QList<double> L1, L2, k;
    QList<QString> hydro;
    inflow.getdata(L1, L2, hydro);
    QCOMPARE(L1, QList<double>{1.5});
    QCOMPARE(L2, QList<double>{4.25});
    QCOMPARE(hydro, QList<QString>{"Q1"});

    GvModel_StreamLineEtaW loss;
    loss.AddRow();
    loss.AddRow();
    loss.childItem(1, 3)->setValue(0.35);
    loss.getdata(L1, L2, k);
    // L1 still holds one value from the first table. A size of 2 and not 3 shows that getdata()
    // empties the lists before filling them.
    QCOMPARE(L1.size(), 2);
    // The first row was never filled in, and its empty cell reads as 0.0, so a caller cannot tell
    // it from an entered zero.
    QCOMPARE(k, (QList<double>{0.0, 0.35}));
    QCOMPARE(loss.childItem(1, 0)->getValue(), QVariant(1));
}

// ===========================================================================
// Damaged streams
// ===========================================================================

class TstTreeFuzz : public QObject
{
    Q_OBJECT
private slots:
    void damagedStreams();
};

// Damages valid bytes in many random ways. Each read must either be refused with the target
// unchanged or give a table that can be written and read back without loss.
void TstTreeFuzz::damagedStreams()
{
    // A valid table with nested cells of most kinds.
    GvModel_StreamLineq source;
    source.setColumeTempData(3, QStringList{"h1", "h2"});
    source.AddRow();
    source.AddRow();
    auto top = source.childItem(0, 0);
    top->appendRow(cells({new GvTreeItem(QColor(1, 2, 3), 1, 0, true),
                          new GvTreeItem(QString("clay"), 9, QVariantList{QString("clay"), QColor(9, 9, 9)}, true)}));
    top->child(0, 0)->appendRow(cells({new GvTreeItem(QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3)), 17, 0, true),
                                       new GvTreeItem(QStringList{"a", "b"}, 14, 0, true),
                                       new GvTreeItem(true, 6, 0, true)}));
    source.xdata2[0] = QStringList{"x"};
    const QByteArray valid = source.toByteArray();
    const QByteArray packed = source.toByteArray_compressed();

    GvModel_StreamLineq target;
    target.AddRow();
    // The state that each run starts from: refused input must leave it alone, and after accepted
    // input it is restored.
    const QByteArray before = target.toByteArray();

    QuietMessages quiet;
    QuietStderr quietDecoder;
    // A fixed seed gives the same damage in each run of the test, so a failure can be repeated.
    QRandomGenerator rng(20240611);
    const int runs = 4000;
    int refused = 0;
    for (int run = 0; run < runs; ++run) {
        // Every fifth run, 4, 9, 14 and so on, damages the compressed form. The plain form gets
        // the larger share because its damage reaches the model reader directly and not just the
        // unpacking.
        const bool compressed = run % 5 == 4;
        QByteArray bytes = compressed ? packed : valid;
        if (rng.bounded(3) == 0) {
            // bounded() excludes its limit, so the new length is 0 to size - 1 and at least one
            // byte is cut off.
            bytes.truncate(int(rng.bounded(bytes.size())));
        } else {
            const int flips = 1 + int(rng.bounded(4));
            for (int f = 0; f < flips; ++f) {
                const int at = int(rng.bounded(bytes.size()));
                // Flips a single bit, up to four times per run. Small damage leaves most of the
                // structure intact, so the reader gets further before it meets the bad field.
                bytes[at] = char(bytes[at] ^ (1 << rng.bounded(8)));
            }
        }
        const bool ok = compressed ? target.fromByteArray_Compressed(bytes) : target.fromByteArray(bytes);
        if (!ok) {
            ++refused;
            // This also guards the runs that follow, since they rely on the target still being in
            // its starting state.
            QCOMPARE(target.toByteArray(), before);
        } else {
            // Whatever was accepted writes and reads back the same.
            GvModel_StreamLineq again;
            QVERIFY(again.fromByteArray(target.toByteArray()));
            QCOMPARE(again.toByteArray(), target.toByteArray());
            // Puts the starting state back for the next run. The read must succeed, as these bytes
            // were written by the table itself.
            QVERIFY(target.fromByteArray(before));
        }
        // The lone cell-tree reader on the same bytes.
        delete GvTreeItem::fromByteArray_tree(bytes.mid(int(rng.bounded(64))));
    }
    // At least 2001 of the 4000 runs must be refused. Otherwise the damage would be too mild, or
    // the reader too lenient, for the test to say much.
    QVERIFY(refused > runs / 2);
}

// The test classes are declared in this source file and use Q_OBJECT, so the moc output has to be
// included after them; without it their meta-objects would be undefined when linking.
GV_TEST_CLASS(TstTreeItem)
GV_TEST_CLASS(TstTreeModel)
GV_TEST_CLASS(TstTreeModel2)
GV_TEST_CLASS(TstTreeFuzz)
#include "tst_treetable.moc"
