// Property sheets: entries and groups, signals, the stream form byte for
// byte, damaged streams, and the shared label table.
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"
#include "propertydata.h"
#include "propertylabels.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <iterator>
#include <memory>

namespace {

using P = PropertyData;

// Big-endian bytes written out from the stream format, independently of
// QDataStream.
struct Bytes
{
    // The bytes written so far. The writers below append here and return the same object, so calls
    // chain in the order of the stream.
    QByteArray b;
    Bytes& u8(quint8 v) { b.append(char(v)); return *this; }
    // High byte first: 0x0102 gives 01 02. u32 builds on this, so 0x01020304 gives 01 02 03 04.
    Bytes& u16(quint16 v) { return u8(quint8(v >> 8)).u8(quint8(v)); }
    Bytes& u32(quint32 v) { return u16(quint16(v >> 16)).u16(quint16(v)); }
    // Length in bytes, then UTF-16 code units; 0xFFFFFFFF for a null text.
    Bytes& str(const QString& s)
    {
        if (s.isNull())
            return u32(0xFFFFFFFFu);
        // The length counts bytes, two per code unit: "x" gives 00 00 00 02 00 78. An empty text
        // that is not null gives a length of 0 and nothing after it.
        u32(quint32(s.size() * 2));
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    // QVariant head: Qt 4 type id, null flag 0.
    Bytes& var(quint32 typeId) { return u32(typeId).u8(0); }
    // QColor in RGB form: form 1, alpha, red, green, blue (each 8-bit value
    // times 0x101), padding.
    Bytes& rgb(quint8 r, quint8 g, quint8 b)
    {
        // Eleven bytes in all. Multiplying by 0x101 copies the 8-bit value into both bytes, so 255
        // becomes 0xFFFF and 1 becomes 0x0101; alpha is fixed at full.
        return u8(1).u16(0xFFFF).u16(quint16(r * 0x101)).u16(quint16(g * 0x101)).u16(quint16(b * 0x101)).u16(0);
    }
    Bytes& bytes(const Bytes& other) { b.append(other.b); return *this; }
};

// Qt 4 variant type ids.
enum : quint32 { tInvalid = 0, tBool = 1, tInt = 2, tDouble = 6, tList = 9, tString = 10,
                 tStringList = 11, tByteArray = 12, tPointF = 26, tColour = 67 };

const QString groupName = QString::fromUtf8("组");
const QString red = QString::fromUtf8("红");

// A sheet with a group header and one entry of each type 1 to 17.
void fillAllTypes(PropertyData& s)
{
    const QString g = groupName;
    s.setTableName(QString::fromUtf8("表T"));
    s.addGroup(g);
    // The header holds index 0, so an entry of type t lands at index t; allTypesBytes relies on
    // that order for its types, flags and attach data.
    s.addProperty("c", QColor(255, 0, 0), P::ColorProperty, true, true, g, false);
    s.addProperty("i", 7, P::IntProperty, true, true, g, false);
    s.addProperty("s", -3, P::SmallIntProperty, true, true, g, false);
    s.addProperty("r", 1.5, P::RealProperty, true, true, g, false);
    s.addProperty("t", QString("x"), P::TextProperty, true, true, g, false);
    s.addProperty("k", true, P::CheckProperty, true, true, g, false);
    // The one entry with an invalid value and with both flags off; the flag loops in allTypesBytes
    // pick it out as index 7.
    s.addProperty("r7", QVariant(), P::ReservedProperty7, false, false, g, false);
    s.addProperty("r8", QPointF(1, 2), P::ReservedProperty8, true, true, g, false);
    s.addProperty("nc", red, P::NamedColorProperty, true, true, g, false);
    s.setAttachData("nc", QVariantList{red, QColor(255, 0, 0)});
    s.addProperty("n", 500, P::Int1000Property, true, true, g, false);
    s.addProperty("l", QString("0"), P::LayerProperty, true, true, g, false);
    s.setAttachData("l", QVariantList{QString("0"), true});
    s.addProperty("o", 1, P::OnOffProperty, true, true, g, false);
    s.addProperty("ch", QString("b"), P::ChoiceProperty, true, true, g, false);
    s.setAttachData("ch", QStringList{"a", "b"});
    s.addProperty("p", 2.25, P::PositiveRealProperty, true, true, g, false);
    s.addProperty("m", QVariantList{QString("k"), 0.5}, P::ParameterMapProperty, true, true, g, false);
    s.addProperty("tl", QStringList{"u"}, P::TextListProperty, true, true, g, false);
    s.addProperty("tb", QByteArray("\x01\x02", 2), P::TableProperty, true, true, g, false);
}

// The same sheet in its stream form, written out field by field.
QByteArray allTypesBytes()
{
    // Same order as in fillAllTypes, header first: one header and 17 entries make the 18 that
    // starts each of the six lists.
    const QStringList names{groupName, "c", "i", "s", "r", "t", "k", "r7", "r8", "nc", "n", "l", "o",
                            "ch", "p", "m", "tl", "tb"};
    Bytes x;
    x.str(QString::fromUtf8("表T"));
    x.u32(18);
    for (const QString& n : names)
        x.str(n);

    x.u32(18);
    x.var(tString).str("GroupName");
    x.var(tColour).rgb(255, 0, 0);
    x.var(tInt).u32(7);
    x.var(tInt).u32(0xFFFFFFFDu);                   // -3
    // A double is written as its high word and then its low word: 1.5 is 0x3FF8000000000000, so
    // the low word is 0.
    x.var(tDouble).u32(0x3FF80000).u32(0);          // 1.5
    x.var(tString).str("x");
    x.var(tBool).u8(1);
    x.u32(tInvalid).u8(1).u32(0xFFFFFFFFu);         // invalid: null flag, null text
    x.var(tPointF).u32(0x3FF00000).u32(0).u32(0x40000000).u32(0);  // (1, 2)
    x.var(tString).str(red);
    x.var(tInt).u32(500);
    x.var(tString).str("0");
    x.var(tInt).u32(1);
    x.var(tString).str("b");
    x.var(tDouble).u32(0x40020000).u32(0);          // 2.25
    x.var(tList).u32(2).var(tString).str("k").var(tDouble).u32(0x3FE00000).u32(0);
    x.var(tStringList).u32(1).str("u");
    x.var(tByteArray).u32(2).u8(1).u8(2);

    x.u32(18).u32(0xFFFFFFFFu);                     // types; -1 for the header
    for (quint32 t = 1; t <= 17; ++t)
        x.u32(t);

    // The header is the one row that is visible but not editable; index 7 is off in both lists,
    // the other entries are on in both.
    x.u32(18).u8(0);                                // editable
    for (int i = 1; i <= 17; ++i)
        x.u8(i == 7 ? 0 : 1);
    x.u32(18).u8(1);                                // visible
    for (int i = 1; i <= 17; ++i)
        x.u8(i == 7 ? 0 : 1);

    x.u32(18);                                      // attach data
    for (int i = 0; i <= 17; ++i) {
        // Index 9 is "nc", 11 is "l" and 13 is "ch", the three entries given attach data; the
        // other fifteen rows, the header among them, hold the integer 0.
        if (i == 9)
            x.var(tList).u32(2).var(tString).str(red).var(tColour).rgb(255, 0, 0);
        else if (i == 11)
            x.var(tList).u32(2).var(tString).str("0").var(tBool).u8(1);
        else if (i == 13)
            x.var(tStringList).u32(2).str("a").str("b");
        else
            x.var(tInt).u32(0);
    }
    return x.b;
}

// Every observable part of two sheets, entry by entry.
void compareSheets(const PropertyData& a, const PropertyData& b)
{
    // QCOMPARE returns from the function it stands in, so a mismatch here is recorded as a failure
    // but the calling test goes on after the call.
    QCOMPARE(a.GetTableName(), b.GetTableName());
    QCOMPARE(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        QCOMPARE(a.GetName(i), b.GetName(i));
        QCOMPARE(a.GetValuebyIndex(i), b.GetValuebyIndex(i));
        QCOMPARE(a.getPropertyType(i), b.getPropertyType(i));
        QCOMPARE(a.isEditable(i), b.isEditable(i));
        QCOMPARE(a.isVisible(i), b.isVisible(i));
        QCOMPARE(a.getAttachData(a.GetName(i)), b.getAttachData(b.GetName(i)));
    }
}

// G1: a, b | G2: c | G3: d
void fillGroups(PropertyData& s)
{
    // No addGroup call is needed: the first entry of a new group brings its header along. The
    // result is G1 0, a 1, b 2, G2 3, c 4, G3 5, d 6, and the tests below use these indexes.
    s.addProperty("a", 1, P::IntProperty, true, true, "G1", false);
    s.addProperty("b", 2, P::IntProperty, true, true, "G1", false);
    s.addProperty("c", 3, P::IntProperty, true, true, "G2", false);
    s.addProperty("d", 4, P::IntProperty, true, true, "G3", false);
}

QStringList namesOf(const PropertyData& s)
{
    QStringList out;
    for (int i = 0; i < s.count(); ++i)
        out << s.GetName(i);
    return out;
}

} // namespace

// Fills small sheets and checks order, lookups, signals and copies through the public methods. Qt
// Test runs the private slots in the order declared; they build their own sheets, so no test
// depends on another.
class TstPropertyData : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data ending first and then runs addPlacement once for each
    // row it made, so the two names must stay in step.
    void addPlacement_data();
    void addPlacement();
    void replaceAndDuplicates();
    void groupHeaders();
    void removing();
    void groupWalks();
    void signals_();
    void copies();
};

void TstPropertyData::addPlacement_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("no group: after the last group's members")
        << "" << QStringList{"G1", "a", "b", "G2", "c", "G3", "d", "x"};
    QTest::newRow("first group: before the next header")
        << "G1" << QStringList{"G1", "a", "b", "x", "G2", "c", "G3", "d"};
    QTest::newRow("middle group") << "G2" << QStringList{"G1", "a", "b", "G2", "c", "x", "G3", "d"};
    QTest::newRow("last group: appended") << "G3" << QStringList{"G1", "a", "b", "G2", "c", "G3", "d", "x"};
    QTest::newRow("new group: header then entry")
        << "G4" << QStringList{"G1", "a", "b", "G2", "c", "G3", "d", "G4", "x"};
}

void TstPropertyData::addPlacement()
{
    QFETCH(QString, group);
    QFETCH(QStringList, order);
    PropertyData s;
    fillGroups(s);
    // x goes in behind the present members of its group, before the next header; with G4 the same
    // call makes the header too.
    s.addProperty("x", 9, P::IntProperty, true, true, group, false);
    QCOMPARE(namesOf(s), order);
    const int x = s.varIndex("x");
    QCOMPARE(s.getPropertyType(x), int(P::IntProperty));
    QCOMPARE(s.getAttachData("x"), QVariant(0));
    if (!group.isEmpty()) {
        const int h = s.varIndex(group);
        QCOMPARE(s.getPropertyType(h), -1);
        QCOMPARE(s.GetValuebyIndex(h), QVariant(QString("GroupName")));
        QVERIFY(!s.isEditable(h));
        QVERIFY(s.isVisible(h));
        QCOMPARE(s.getAttachData(group), QVariant(0));
    }
}

void TstPropertyData::replaceAndDuplicates()
{
    PropertyData s;
    fillGroups(s);
    s.setAttachData("c", QStringList{"p", "q"});

    // replace: value only; place, type, flags and attach data stay.
    s.addProperty("c", QString("new"), P::TextProperty, false, false, "G1", true);
    QCOMPARE(namesOf(s), (QStringList{"G1", "a", "b", "G2", "c", "G3", "d"}));
    QCOMPARE(s.GetValue("c"), QVariant(QString("new")));
    QCOMPARE(s.getPropertyType("c"), int(P::IntProperty));
    QVERIFY(s.isEditable(s.varIndex("c")));
    QCOMPARE(s.getAttachData("c"), QVariant(QStringList{"p", "q"}));

    // replace of an absent name adds it.
    s.addProperty("e", 5, P::IntProperty, true, true, "", true);
    QCOMPARE(s.varIndex("e"), 7);

    // No replace: a second entry; lookups take the first.
    s.addProperty("a", 100, P::IntProperty, true, true, "", false);
    // The new a stands at index 8. Lookups by name stop at the first one, index 1, so the second
    // entry is reached by index alone.
    QCOMPARE(s.count(), 9);
    QCOMPARE(s.GetValue("a"), QVariant(1));
    QCOMPARE(s.varIndex("a"), 1);

    // Item form with attach data.
    PropertyItem item;
    item.name = "ch";
    item.value = QString("b");
    item.type = P::ChoiceProperty;
    item.group = "G2";
    item.hasAttachData = true;
    item.attachData = QStringList{"a", "b"};
    s.addProperty(item);
    // G2 is at 3 and c at 4, so ch comes next, before the G3 header.
    QCOMPARE(s.varIndex("ch"), 5);
    QCOMPARE(s.getAttachData("ch"), QVariant(QStringList{"a", "b"}));
}

void TstPropertyData::groupHeaders()
{
    PropertyData s;
    fillGroups(s);
    s.addGroup("G2");
    QCOMPARE(s.count(), 7);
    QVERIFY(s.isGroupName("G2"));
    // Index 3 is the G2 header. Absent names and indexes outside 0 to count() - 1 answer false.
    QVERIFY(s.isGroupName(3));
    QVERIFY(!s.isGroupName("c"));
    QVERIFY(!s.isGroupName("absent"));
    QVERIFY(!s.isGroupName(-1));
    QVERIFY(!s.isGroupName(7));
    // The start is the first member, one past the header at 3. An absent group gives 0, so the
    // result alone does not show that a group exists.
    QCOMPARE(s.groupStartIndex("G2"), 4);
    QCOMPARE(s.groupStartIndex("absent"), 0);
    // For a group with another behind it the end is the index of its last member (b at 2, c at 4).
    // For the last group it is one past the last row, so the two cases need different loop bounds.
    QCOMPARE(s.groupEndIndex("G1"), 2);
    QCOMPARE(s.groupEndIndex("G2"), 4);
    QCOMPARE(s.groupEndIndex("G3"), 7);        // last group: count()
    QCOMPARE(s.groupEndIndex("absent"), 7);

    // A group whose header is not the first entry of its name is only
    // recognised by the first one.
    s.addProperty("G1", 0, P::IntProperty, true, true, "G3", false);
    s.addGroup("G1");
    QCOMPARE(s.count(), 8);
    QVERIFY(s.isGroupName("G1"));
}

void TstPropertyData::removing()
{
    PropertyData s;
    fillGroups(s);
    s.removeProperty(-1);
    s.removeProperty(s.count());
    s.removeProperty("absent");
    QCOMPARE(s.count(), 7);
    s.removeProperty("a");
    QCOMPARE(namesOf(s), (QStringList{"G1", "b", "G2", "c", "G3", "d"}));

    s.addProperty("e", 5, P::IntProperty, true, true, "G3", false);
    s.RemoveGroupProperty("G3");       // last group: emptied, header stays
    QCOMPARE(namesOf(s), (QStringList{"G1", "b", "G2", "c", "G3"}));
    s.addProperty("f", 6, P::IntProperty, true, true, "G2", false);
    s.RemoveGroupProperty("G2");       // middle group: exactly its members
    QCOMPARE(namesOf(s), (QStringList{"G1", "b", "G2", "G3"}));
    s.RemoveGroupProperty("b");        // not a header: nothing
    QCOMPARE(s.count(), 4);

    s.setTableName("kept");
    s.setPNameEditable(true);
    // clear drops the rows but leaves the sheet's own settings, the table name and the
    // name-editable flag.
    s.clear();
    QCOMPARE(s.count(), 0);
    QCOMPARE(s.GetTableName(), QString("kept"));
    QVERIFY(s.pNameEditable());
}

void TstPropertyData::groupWalks()
{
    PropertyData s;
    // x and y are texts, one a number and one not; z follows the colour entry, and w sits in
    // another group. These decide what the walks below must include or leave out.
    s.addProperty("x", QString("2.5"), P::TextProperty, true, true, "G", false);
    s.addProperty("y", QString("abc"), P::TextProperty, true, true, "G", false);
    s.addProperty(propertyLabels[9], QColor(Qt::red), P::ColorProperty, true, true, "G", false);
    s.addProperty("z", 4, P::IntProperty, true, true, "G", false);
    s.addProperty("w", 9, P::IntProperty, true, true, "H", false);

    QList<QVariant> list{QVariant(99)};
    s.GetGroupPropertyList("G", &list);   // cleared first; texts as numbers, none gives 0
    // Four values: x, y, the colour and z, so this walk goes on past the colour entry and stops
    // before H.
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0), QVariant(2.5));
    QCOMPARE(list.at(1), QVariant(0.0));
    QCOMPARE(list.at(3), QVariant(4.0));
    s.GetGroupPropertyList("absent", &list);
    QVERIFY(list.isEmpty());

    // The two-list form appends and ends at the colour entry.
    QList<QString> names{"keep"};
    QList<QVariant> values{QVariant(1)};
    s.GetGroupProperty("G", names, values);
    // z is missing although it belongs to G: the walk ends at the colour entry instead of skipping
    // it.
    QCOMPARE(names, (QList<QString>{"keep", "x", "y"}));
    QCOMPARE(values, (QList<QVariant>{QVariant(1), QVariant(2.5), QVariant(0.0)}));

    QMap<QString, QVariant> map{{"keep", 1}};
    s.GetGroupProperty("G", &map);
    // Four members plus the key that was there before; the map is added to, not cleared.
    QCOMPARE(map.size(), 5);
    QCOMPARE(map.value("y"), QVariant(QString("abc")));   // as stored
    QCOMPARE(map.value("keep"), QVariant(1));
    QVERIFY(!map.contains("w"));
}

void TstPropertyData::signals_()
{
    PropertyData s;
    fillGroups(s);
    QSignalSpy changed(&s, &PropertyData::PropertyChanged);

    // None of the calls in this block may signal: a value for an unknown name, the quiet setters,
    // attach data, and adding or removing an entry.
    s.setPropertyValue("absent", 1);
    s.setPropertyValue_noSignal("b", 20);
    s.updatePropertyValue("c", 30);
    s.updatePropertyValue(6, 40);
    s.setAttachData("a", 5);
    s.addProperty("x", 1, P::IntProperty, true, true, "", false);
    s.removeProperty("x");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(s.GetValue("b"), QVariant(20));
    QCOMPARE(s.GetValue("c"), QVariant(30));
    QCOMPARE(s.GetValue("d"), QVariant(40));

    // setPropertyValue signals, by name or by index, and passes the entry's name: index 4 is c.
    // Index 99 does not exist and gives neither a change nor a signal, which leaves two.
    s.setPropertyValue("a", 10);
    s.setPropertyValue(4, 33);
    s.setPropertyValue(99, 0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), QString("a"));
    QCOMPARE(changed.at(1).at(0).toString(), QString("c"));
    QCOMPARE(s.GetValue("c"), QVariant(33));

    QSignalSpy layer(&s, &PropertyData::layerchanged);
    QSignalSpy mat(&s, &PropertyData::propertyMatChanged);
    s.emitLayerChanged(true);
    QColor colour(Qt::green);
    s.emitMatChanged(&colour);
    QCOMPARE(layer.count(), 1);
    QCOMPARE(layer.at(0).at(0).toBool(), true);
    QCOMPARE(mat.count(), 1);
}

void TstPropertyData::copies()
{
    PropertyData a("A");
    fillAllTypes(a);
    a.setTableName("A");
    a.setPNameEditable(true);

    PropertyData b(&a);                      // all, flag included
    compareSheets(a, b);
    QVERIFY(b.pNameEditable());

    PropertyData c("C");
    c = &a;                                  // entries only
    QCOMPARE(c.GetTableName(), QString("C"));
    QVERIFY(!c.pNameEditable());
    // c kept its own name through the assignment. It is set by hand so that compareSheets, which
    // includes the name, can check the rest.
    c.setTableName("A");
    compareSheets(a, c);

    PropertyData d("D");
    d.addProperty("gone", 1, P::IntProperty, true, true, "", false);
    d.copy(&a);                              // attach data become 0
    QCOMPARE(d.GetTableName(), QString("D"));
    QCOMPARE(d.count(), a.count());
    QCOMPARE(d.GetValue("nc"), QVariant(red));
    QCOMPARE(d.getAttachData("nc"), QVariant(0));
    QCOMPARE(d.getAttachData("ch"), QVariant(0));
    QVERIFY(!d.isVisible(d.varIndex("r7")));

    // The clone belongs to the caller and has no parent, hence the unique_ptr.
    std::unique_ptr<PropertyData> e(a.clone());  // stream copy, no flag
    compareSheets(a, *e);
    QVERIFY(!e->pNameEditable());
    QVERIFY(e->parent() == nullptr);
    // A change in the clone must not reach the original: i stays 7 in a.
    e->setPropertyValue("i", 8);
    QCOMPARE(a.GetValue("i"), QVariant(7));
}

// Checks the stream form from both sides: what the sheet writes is compared with allTypesBytes,
// and what it reads comes from whole, shortened or altered bytes. A refused read has to leave the
// sheet as it was, which comparing toByteArray before and after shows.
class TstPropertyStream : public QObject
{
    Q_OBJECT
private slots:
    void emptySheet();
    void allTypesByteExact();
    void roundTrip();
    void otherStreamVersions();
    void embedded();
    void truncatedRefused();
    void damaged_data();
    void damaged();
    void fuzz();
};

void TstPropertyStream::emptySheet()
{
    PropertyData s;
    // 28 is 4 bytes for the length of the empty name plus 6 times 4 for the counts.
    QCOMPARE(s.toByteArray(), QByteArray(28, '\0'));   // "" and six counts of 0
    PropertyData n{QString()};
    QCOMPARE(n.toByteArray(), Bytes().u32(0xFFFFFFFFu).b + QByteArray(24, '\0'));
}

void TstPropertyStream::allTypesByteExact()
{
    PropertyData s;
    fillAllTypes(s);
    s.setPNameEditable(true);                     // not part of the stream
    const QByteArray expected = allTypesBytes();
    const QByteArray actual = s.toByteArray();
    if (actual != expected) {
        // Point at the first differing byte.
        int i = 0;
        // Stops at the first difference or at the end of the shorter array, so i is also the right
        // offset when one array is a prefix of the other.
        while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
            ++i;
        QFAIL(qPrintable(QString("first difference at byte %1 of %2/%3: %4 vs %5")
                             .arg(i).arg(actual.size()).arg(expected.size())
                             .arg(QString(actual.mid(i, 12).toHex()), QString(expected.mid(i, 12).toHex()))));
    }

    // The caller's stream takes the same bytes.
    QByteArray viaStream;
    GvByteStream w(&viaStream, QIODevice::WriteOnly);
    s.stream_save(&w);
    QCOMPARE(viaStream, expected);
}

void TstPropertyStream::roundTrip()
{
    PropertyData s;
    fillAllTypes(s);
    PropertyData r("old");
    // r starts with an entry that the read must replace, and with a flag it must keep, as the flag
    // is not in the stream.
    r.setPNameEditable(true);
    r.addProperty("old", 1, P::IntProperty, true, true, "", false);
    QSignalSpy changed(&r, &PropertyData::PropertyChanged);
    GvByteStream in(allTypesBytes());
    QVERIFY(r.stream_read(&in));
    QVERIFY(GvStream::ok(in));
    QVERIFY(in.atEnd());
    // One signal with an empty name stands for the whole sheet, instead of one for each entry.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString(""));
    compareSheets(s, r);
    QVERIFY(r.pNameEditable());
    QVERIFY(!r.GetValuebyIndex(r.varIndex("r7")).isValid());
    QCOMPARE(r.GetValue("c").typeId(), int(QMetaType::QColor));
    // Writing what was read gives the same bytes again, so nothing was lost or changed its type on
    // the way.
    QCOMPARE(r.toByteArray(), allTypesBytes());

    PropertyData z;
    QVERIFY(z.fromByteArray(QByteArray(28, '\0')));
    QCOMPARE(z.count(), 0);
}

// The caller's stream version decides the type ids; a Qt 6 stream holds a
// colour under its Qt 6 id.
void TstPropertyStream::otherStreamVersions()
{
    PropertyData s;
    fillAllTypes(s);
    for (int version : {int(QDataStream::Qt_5_15), int(QDataStream::Qt_6_0), int(QDataStream::Qt_DefaultCompiledVersion)}) {
        QByteArray bytes;
        {
            QDataStream w(&bytes, QIODevice::WriteOnly);
            w.setVersion(version);
            s.stream_save(&w);
        }
        QDataStream r(bytes);
        r.setVersion(version);
        PropertyData t;
        QVERIFY2(t.stream_read(&r), qPrintable(QString::number(version)));
        compareSheets(s, t);
    }
}

// The sheet sits inside a larger record; reading stops right after it.
void TstPropertyStream::embedded()
{
    PropertyData s;
    fillAllTypes(s);
    QByteArray bytes;
    {
        GvByteStream w(&bytes, QIODevice::WriteOnly);
        // Numbers on both sides of the sheet: if stream_read took too few or too many bytes, the
        // second would not come out as 22.
        w << qint32(11);
        s.stream_save(&w);
        w << qint32(22);
    }
    GvByteStream r(bytes);
    qint32 before = 0, after = 0;
    PropertyData t;
    r >> before;
    QVERIFY(t.stream_read(&r));
    r >> after;
    QCOMPARE(before, 11);
    QCOMPARE(after, 22);

    // A stream that has already failed is not read.
    GvByteStream bad(bytes);
    // The bytes are good here; the status set beforehand is what makes the read refuse.
    bad.setStatus(QDataStream::ReadPastEnd);
    QVERIFY(!t.stream_read(&bad));
    QVERIFY(!t.stream_read(nullptr));
    // t still equals s, so neither the refused stream nor the null pointer touched it.
    compareSheets(s, t);
}

// Every proper prefix of the valid form is refused, the sheet stays as it
// was and nothing is signalled.
void TstPropertyStream::truncatedRefused()
{
    const QByteArray full = allTypesBytes();
    PropertyData s("kept");
    s.addProperty("old", 1, P::IntProperty, true, true, "G", false);
    const QByteArray before = s.toByteArray();
    QSignalSpy changed(&s, &PropertyData::PropertyChanged);
    // n stops one short of the full length, as the whole form would be accepted; n = 0 is the
    // empty input.
    for (int n = 0; n < full.size(); ++n) {
        GvByteStream in(full.left(n));
        QVERIFY2(!s.stream_read(&in), qPrintable(QString("prefix %1").arg(n)));
        // The stream's status is left in error too, so a caller who goes on reading from it can
        // notice.
        QVERIFY(in.status() != QDataStream::Ok);
        QCOMPARE(s.toByteArray(), before);
    }
    QCOMPARE(changed.count(), 0);
}

void TstPropertyStream::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const Bytes emptyName = Bytes().str("");
    // name "a": a valid single entry is
    //   "" | 1 "a" | 1 int 0 | 1 2 | 1 1 | 1 1 | 1 int 0
    auto entry = [&](quint32 nNames, quint32 nValues, quint32 nTypes, quint32 nEdit, quint32 nVis,
                     quint32 nAttach) {
        // Writes the six lists with a count for each and as many elements as that count says. A
        // case can then be well formed list by list and still disagree between the lists.
        Bytes x;
        x.bytes(emptyName);
        x.u32(nNames);
        for (quint32 i = 0; i < nNames; ++i) x.str("a");
        x.u32(nValues);
        for (quint32 i = 0; i < nValues; ++i) x.var(tInt).u32(0);
        x.u32(nTypes);
        for (quint32 i = 0; i < nTypes; ++i) x.u32(2);
        x.u32(nEdit);
        for (quint32 i = 0; i < nEdit; ++i) x.u8(1);
        x.u32(nVis);
        for (quint32 i = 0; i < nVis; ++i) x.u8(1);
        x.u32(nAttach);
        for (quint32 i = 0; i < nAttach; ++i) x.var(tInt).u32(0);
        return x.b;
    };
    QVERIFY(PropertyData().fromByteArray(entry(1, 1, 1, 1, 1, 1)));   // the fixture itself is valid
    QTest::newRow("fewer values than names") << entry(2, 1, 2, 2, 2, 2);
    QTest::newRow("types missing") << entry(1, 1, 0, 1, 1, 1);
    QTest::newRow("more attach data") << entry(1, 1, 1, 1, 1, 2);
    QTest::newRow("visible missing") << entry(1, 1, 1, 1, 0, 1);
    QTest::newRow("editable flags missing") << entry(1, 1, 1, 0, 1, 1);

    // Counts far beyond the data: refused without reserving for them.
    QTest::newRow("huge name count") << Bytes().bytes(emptyName).u32(0x7FFFFFFF).str("a").b;
    // As a signed 32-bit number this count is -16.
    QTest::newRow("negative name count") << Bytes().bytes(emptyName).u32(0xFFFFFFF0u).b;
    QTest::newRow("huge list inside a value")
        << Bytes().bytes(emptyName).u32(1).str("a").u32(1).var(tList).u32(0x7FFFFFFF).var(tInt).u32(0).b;
    QTest::newRow("huge string list inside a value")
        << Bytes().bytes(emptyName).u32(1).str("a").u32(1).var(tStringList).u32(0x10000000).str("u").b;
    QTest::newRow("huge text length") << Bytes().u32(0x7FFFFFF0).u16('a').b;
    // Three bytes do follow, and the six zero counts come after them, so the odd length is the
    // reason to refuse, not missing data: a UTF-16 text needs an even number of bytes.
    QTest::newRow("odd text length") << Bytes().u32(3).u16('a').u8(0).b + QByteArray(24, '\0');
    // Types whose Qt readers trust their own counts are not read.
    QTest::newRow("polygon value")
        << Bytes().bytes(emptyName).u32(1).str("a").u32(1).var(71).u32(0x0FFFFFFF).b;
    // The length 10 covers the nine letters of the type name and its closing zero byte.
    QTest::newRow("user type value")
        << Bytes().bytes(emptyName).u32(1).str("a").u32(1).var(127).u32(10).b + QByteArray("QPolygonF") + QByteArray(1, '\0');
    QTest::newRow("unknown type id")
        << Bytes().bytes(emptyName).u32(1).str("a").u32(1).var(0x00FFFFFF).u32(0).b;
    // An icon whose entry names a file instead of holding its image: Qt's
    // reader would open that file (a system file, or a pipe that never ends).
    QTest::newRow("icon value naming a file")
        << Bytes().bytes(emptyName).u32(1).str("a").u32(1).var(69).str("QPixmapIconEngine").u32(1)
               .u32(0).str("/etc/hostname").u32(16).u32(16).u32(0).u32(0)
               .u32(1).u32(2).u32(1).u8(1).u32(1).u8(1).u32(1).var(tInt).u32(0).b;
    // Lists nested far deeper than any sheet holds.
    Bytes deep;
    deep.bytes(emptyName).u32(1).str("a").u32(1);
    // Each level costs 9 bytes (type id, null flag, count), so 5000 levels need about 45 kB. The
    // counts are small; it is the depth that a reader calling itself for each list has to limit.
    for (int i = 0; i < 5000; ++i)
        deep.var(tList).u32(1);
    deep.var(tInt).u32(0);
    QTest::newRow("deeply nested lists") << deep.b;
}

void TstPropertyStream::damaged()
{
    QFETCH(QByteArray, bytes);
    PropertyData s("kept");
    fillAllTypes(s);
    const QByteArray before = s.toByteArray();
    QSignalSpy changed(&s, &PropertyData::PropertyChanged);
    QVERIFY(!s.fromByteArray(bytes));
    QCOMPARE(s.toByteArray(), before);
    QCOMPARE(changed.count(), 0);
}

// Random truncations and byte changes of the valid form: every read ends,
// a refused read leaves the sheet unchanged, an accepted one leaves a sheet
// whose own form reads back.
void TstPropertyStream::fuzz()
{
    const QByteArray valid = allTypesBytes();
    // A fixed seed makes the runs the same each time, so a reported run number leads back to the
    // same bytes.
    QRandomGenerator rng(20261216);
    int accepted = 0;
    const int runs = 4000;
    for (int run = 0; run < runs; ++run) {
        QByteArray bytes = valid;
        const int flips = int(rng.bounded(5));
        for (int k = 0; k < flips; ++k) {
            const int at = int(rng.bounded(bytes.size()));
            // At least one change in three writes 0xFF, which in the top byte of a count makes it
            // negative.
            bytes[at] = char(rng.bounded(3) == 0 ? 0xFF : rng.bounded(256));
        }
        // Without a byte change the form goes to the cut every time, otherwise about one time in
        // three. The bound is size + 1, so the new length can equal the old one and leave the form
        // whole.
        if (flips == 0 || rng.bounded(3) == 0)
            bytes.truncate(int(rng.bounded(bytes.size() + 1)));

        PropertyData s("kept");
        s.addProperty("old", 1, P::IntProperty, true, true, "", false);
        const QByteArray before = s.toByteArray();
        if (s.fromByteArray(bytes)) {
            ++accepted;
            // An accepted form may differ from the valid one, for instance in a changed number, so
            // it is not compared with it; it has to be consistent enough to be written and read
            // again.
            PropertyData again;
            QVERIFY2(again.fromByteArray(s.toByteArray()), qPrintable(QString("run %1").arg(run)));
            QCOMPARE(again.count(), s.count());
        } else {
            QVERIFY2(s.toByteArray() == before, qPrintable(QString("run %1").arg(run)));
        }
    }
    qInfo("fuzz: %d of %d damaged forms accepted", accepted, runs);
}

// Guards the order and the texts of the shared label table. Rows are addressed by number, as in
// propertyLabels[9], so inserting or dropping one would shift the meaning of those after it.
class TstPropertyLabels : public QObject
{
    Q_OBJECT
private slots:
    void table();
    void rows_data();
    void rows();
};

void TstPropertyLabels::table()
{
    QCOMPARE(int(std::size(propertyLabels)), 248);
    for (int i = 0; i < propertyLabelCount; ++i) {
        const QString& t = propertyLabels[i];
        QVERIFY2(!t.isEmpty(), qPrintable(QString("row %1").arg(i)));
        // Every text has its GBK form.
        QCOMPARE(GvTextCodec::fromGbk(GvTextCodec::toGbk(t)), t);
        // The replacement character would be the trace of a text that was decoded wrongly.
        QVERIFY(!t.contains(QChar::ReplacementCharacter));
    }
    // Rows that repeat a text are separate entries.
    QCOMPARE(propertyLabels[96], propertyLabels[97]);
    QCOMPARE(propertyLabels[191], propertyLabels[192]);
    QCOMPARE(propertyLabels[178], propertyLabels[218]);
    // Rows 166 to 171 come again as 208 to 213.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(propertyLabels[166 + i], propertyLabels[208 + i]);
    QVERIFY(propertyLabels[101] != propertyLabels[102]);
}

void TstPropertyLabels::rows_data()
{
    // Samples spread over the table, from row 0 to row 247: a missing or extra row in between
    // would make samples behind it fail.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << QString::fromUtf8("名称");
    QTest::newRow("background colour") << 3 << QString::fromUtf8("背景颜色(新窗口生效)");
    QTest::newRow("colour") << 9 << QString::fromUtf8("颜色");
    QTest::newRow("title height") << 29 << QString::fromUtf8("标题字高");
    QTest::newRow("ascii inside brackets") << 88 << QString::fromUtf8("分区容差(m,>1e-5)");
    QTest::newRow("units and letters") << 105 << QString::fromUtf8("法向抗力系数k(KPa/m)");
    QTest::newRow("end of channel data") << 140 << QString::fromUtf8("水力边界条件");
    QTest::newRow("iteration limit") << 163 << QString::fromUtf8("最大迭代次数(>30)");
    QTest::newRow("slices") << 200 << QString::fromUtf8("土条数量(>10)");
    QTest::newRow("square brackets") << 202 << QString::fromUtf8("允许滑面进出[不搜索范围]");
    QTest::newRow("one character") << 214 << QString("0");
    QTest::newRow("first category") << 215 << QString::fromUtf8("网格");
    QTest::newRow("tilde") << 59 << QString::fromUtf8("水位H~t");
    QTest::newRow("last") << 247 << QString::fromUtf8("不修正");
}

void TstPropertyLabels::rows()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(propertyLabels[row], text);
}

GV_TEST_CLASS(TstPropertyData)
GV_TEST_CLASS(TstPropertyStream)
GV_TEST_CLASS(TstPropertyLabels)
#include "tst_property.moc"
