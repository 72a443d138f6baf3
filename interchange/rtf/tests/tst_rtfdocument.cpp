// The RTF document writer: text escapes, table layout, picture sizes and
// the bodies of template documents joined to ours.
#include "gvrtfdocument.h"
#include "gvrtfpicture.h"
#include "gvrtftemplate.h"
#include "gvtestregistry.h"
#include "rtfreadback.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

namespace {

// The smallest metafile head our reader takes: type, size, bounds, frame
// (0.01 mm) and the signature.
QByteArray emfHead(int frameW, int frameH)
{
    // All 88 bytes start at zero, so the fields not put below stay zero, among them the left and
    // top of the bounds and of the frame. What goes in at 32 and 36 is the frame's right and
    // bottom, which therefore equal its width and height.
    QByteArray b(88, '\0');
    auto put = [&](int at, qint32 v) { qToLittleEndian<qint32>(v, b.data() + at); };
    put(0, 1);
    put(4, 88);
    put(16, 100);
    put(20, 100);
    put(32, frameW);
    put(36, frameH);
    // In little-endian order these bytes read " EMF", with the space at byte 40, the byte that
    // notAPicture_data spoils.
    put(40, 0x464D4520);
    return b;
}

QByteArray png(int w, int h, int dotsPerMetre)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (dotsPerMetre > 0) {
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (dotsPerMetre == 0) {
        // Qt always writes a resolution: take its chunk out.
        const qsizetype at = bytes.indexOf("pHYs") - 4;
        // A chunk is length, type, data and checksum, here 4 + 4 + 9 + 4 = 21 bytes. The search
        // finds the type, so the step back by 4 reaches the length; if the type is absent, at is
        // -5 and nothing is cut.
        if (at > 0)
            bytes.remove(at, 4 + 4 + 9 + 4);
    }
    return bytes;
}

// Captures the first picture's shown width and height in twips. Without a match both captures are
// empty and read as 0, so pictureSize fails on its size checks.
QRegularExpressionMatch goal(const QByteArray& rtf)
{
    static const QRegularExpression re(QStringLiteral("\\\\picwgoal(\\d+)\\\\pichgoal(\\d+)"));
    return re.match(QString::fromLatin1(rtf));
}

} // namespace

// A slot with a _data partner runs once for each row that partner adds. A failed QVERIFY or
// QCOMPARE leaves its slot at once, so later lines may rely on what was checked before.
class TstRtfDocument : public QObject
{
    Q_OBJECT

private slots:
    void escape_data();
    void escape();
    void paragraphsAndHead();
    void tableLayout();
    void materialTableColumns();
    void pictureSize_data();
    void pictureSize();
    void notAPicture_data();
    void notAPicture();
    void templateBody_data();
    void templateBody();
    void templatesJoinTheTables();
};

void TstRtfDocument::escape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("plain") << "Fs=1.25" << QByteArray("Fs=1.25");
    QTest::newRow("backslash and braces") << "a\\{b}" << QByteArray("a\\\\\\{b\\}");
    QTest::newRow("Chinese") << QString::fromUtf8("坝") << QByteArray("\\u22365\\'3f");
    // 计 is 0x8BA1 = 35745, and RTF takes a signed 16-bit number: 35745 - 65536 = -29791. The \'3f
    // behind it is the question mark for readers without Unicode.
    QTest::newRow("above 0x7fff is negative") << QString::fromUtf8("计") << QByteArray("\\u-29791\\'3f");
    QTest::newRow("outside the basic plane: two halves")
        << QString::fromUtf8("\xF0\x9D\x90\x80") << QByteArray("\\u-10187\\'3f\\u-9216\\'3f");
    // The space behind \tab ends the control word; without it "\tabc" would be read as another
    // word.
    QTest::newRow("line break and tab") << "a\nb\tc" << QByteArray("a\\line b\\tab c");
    QTest::newRow("control characters dropped") << QString("a") + QChar(0) + QChar(7) + QChar(0x7f) + "b"
                                                << QByteArray("ab");
}

void TstRtfDocument::escape()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(GvRtfDocument::escape(text), rtf);
}

void TstRtfDocument::paragraphsAndHead()
{
    GvRtfDocument doc;
    doc.setHead(QString::fromUtf8("稳定计算报告"), "Terravex", "2024.03.05", "14:07:09");
    // Sizes go in as points and come out as half-points, so 18 is \fs36 below; style 3 gives a
    // centred, bold line in font 1.
    doc.setStyle(3, 18);
    doc.addParagraph(QString::fromUtf8("标题"));
    // The \fs144 checked below is 72 points, the size that 200 is brought down to.
    doc.setStyle(1, 200); // clamped
    doc.addParagraph("big");
    const QByteArray rtf = doc.toRtf();
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936"));
    QCOMPARE(rtftest::braceBalance(rtf), 0);
    QVERIFY(rtf.contains("\\fcharset134"));
    QVERIFY(rtf.contains("{\\creatim\\yr2024\\mo3\\dy5\\hr14\\min7}"));
    QVERIFY(rtf.contains("\\qc\\f1\\fs36\\b \\u26631\\'3f\\u-26472\\'3f\\par"));
    QVERIFY(rtf.contains("\\fs144\\b big\\par"));
    QVERIFY(rtf.contains("{\\header"));
    // Only ASCII in the file.
    for (const char c : rtf)
        QVERIFY(uchar(c) < 0x80);
}

// Puts five tables into one document under different titles, then cuts the finished RTF apart by
// title. A table takes its size from the style set before it, so the order of setStyle and
// addTable matters.
void TstRtfDocument::tableLayout()
{
    GvRtfDocument doc;
    doc.setStyle(1, 10);
    // A narrow table at the text size, a wide one (24 columns) smaller, a
    // short row filled, and 70 cells held in 63 columns.
    doc.addTable("narrow", {{"a", "b"}, {"1"}});
    QStringList wide;
    for (int i = 0; i < 24; ++i)
        wide << QStringLiteral("-1.2345e+05");
    doc.addTable("wide", {wide, wide});
    QStringList many;
    for (int i = 0; i < 70; ++i)
        many << QString::number(i);
    doc.addTable("many", {many});
    // Long Chinese heads over numbers: the heads break, the numbers do not.
    QStringList heads(12, QString::fromUtf8("很长的中文表头很长的中文表头"));
    QStringList numbers(12, QStringLiteral("123456.78"));
    doc.addTable("headed", {heads, numbers});
    // Body text below the smallest table size: the table keeps 5 points.
    doc.setStyle(1, 4);
    doc.addTable("tiny", {{"a"}});
    const QByteArray rtf = doc.toRtf();
    QCOMPARE(rtftest::braceBalance(rtf), 0);

    // Cuts out one table, from its title paragraph to the next reset of the paragraph style. The
    // \par keeps the same letters elsewhere from being taken for the title.
    auto rowsOf = [&](const QByteArray& title) {
        const qsizetype at = rtf.indexOf(title + "\\par");
        const qsizetype end = rtf.indexOf("\\pard\\plain\n", at);
        return rtf.mid(at, end - at);
    };
    const QByteArray narrow = rowsOf("narrow");
    QCOMPARE(narrow.count("\\row"), 2);
    QCOMPARE(narrow.count("\\cell\n"), 4); // the short row filled
    QCOMPARE(narrow.count("\\trhdr"), 1);
    QVERIFY(narrow.contains("\\fs20 "));

    // Every wide cell fits the text width: the size drops below 10 points
    // and the last column ends within the text width.
    const QByteArray w = rowsOf("wide");
    const QRegularExpression size(QStringLiteral("\\\\intbl\\\\qc\\\\f0\\\\fs(\\d+) "));
    // The first cell's size in half-points, so 10 to 19 means 5 to 9.5 points. Without a match the
    // number is 0, which the check refuses.
    const int halfPoints = size.match(QString::fromLatin1(w)).captured(1).toInt();
    QVERIFY2(halfPoints >= 10 && halfPoints < 20, qPrintable(QString::number(halfPoints)));
    const QRegularExpression cellx(QStringLiteral("\\\\cellx(\\d+)"));
    // \cellx gives a cell's right edge counted from the table's left, not a width, so the last one
    // is where the table ends.
    int last = 0;
    for (auto it = cellx.globalMatch(QString::fromLatin1(w)); it.hasNext();)
        last = it.next().captured(1).toInt();
    QVERIFY(last <= GvRtfDocument::textWidth());

    // 5 points; every column holds its number on one line (0.65 em a
    // character and the cell's gaps), and the table the text width.
    const QByteArray h = rowsOf("headed");
    QVERIFY(h.contains("\\intbl\\qc\\f0\\fs10 "));
    int left = 0;
    int columns = 0;
    // The search stops at the first \row because the edges start again from the left in the next
    // one, which would give negative widths.
    for (auto it = cellx.globalMatch(QString::fromLatin1(h.left(h.indexOf("\\row")))); it.hasNext(); ++columns) {
        const int right = it.next().captured(1).toInt();
        // "123456.78" has nine characters, each 0.65 * 5 * 20 = 65 twips at 5 points: 585 for the
        // text and 2 * 57 for the gaps, 699 in all.
        QVERIFY2(right - left >= 9 * 5 * 13 + 2 * 57, qPrintable(QString::number(right - left)));
        left = right;
    }
    QCOMPARE(columns, 12);
    QVERIFY(left <= GvRtfDocument::textWidth());

    QVERIFY(rowsOf("tiny").contains("\\intbl\\qc\\f0\\fs10 "));

    const QByteArray m = rowsOf("many");
    // Cells 0 to 61 keep a column each; the 63rd takes the other eight, 62 to 69, joined with
    // commas, so that no value is lost.
    QCOMPARE(m.count("\\cell\n"), qsizetype(GvRtfDocument::maxColumns));
    QVERIFY(m.contains("62,63,64,65,66,67,68,69\\cell"));
}

// The stability report's material table: fifteen columns of two-line
// Chinese heads over names and short numbers. Each column keeps room for
// two and a half Chinese characters a line at least (a squeezed one held
// one), the unit weights their "重(KN/m3)" unbroken, and the table the
// text width.
void TstRtfDocument::materialTableColumns()
{
    const auto u = [](const char* t) { return QString::fromUtf8(t); };
    // Three single heads and the 2 * 3 * 2 = 12 made by the loops give the fifteen; the line feed
    // between the two parts makes a head's two lines.
    QStringList heads{u("材料名"), u("容重(KN/m3)"), u("浮容重(KN/m3)")};
    for (const char* under : {"", "(水下)"})
        for (const char* kind : {"有效应力", "固结不排水", "总应力"})
            for (const char* what : {"c(KPa)", "摩擦角(度)"})
                heads << u(under) + u(kind) + u("\n") + u(what);
    QList<QStringList> table{heads};
    table << (QStringList{u("坝体土"), "19.5", "9.5"} + QStringList{"18", "24"} + QStringList{"18", "24"}
              + QStringList{"18", "24"} + QStringList{"18", "24"} + QStringList{"18", "24"} + QStringList{"18", "24"});
    table << (QStringList{u("粉质壤土"), "19", "9"} + QStringList(12, "12.5"));
    GvRtfDocument doc;
    doc.setStyle(1, 10);
    doc.addTable(u("材料表"), table);
    const QByteArray rtf = doc.toRtf();

    const QRegularExpression size(QStringLiteral("\\\\intbl\\\\qc\\\\f0\\\\fs(\\d+) "));
    const double points = size.match(QString::fromLatin1(rtf)).captured(1).toInt() / 2.0;
    QVERIFY(points >= 5);
    // A Chinese character counts as two of 0.65 em: 130 twips at 5 points, so a column then needs
    // 325 for two and a half.
    const double chinese = 2 * points * 13;   // twips of one Chinese character
    const QRegularExpression cellx(QStringLiteral("\\\\cellx(\\d+)"));
    const QByteArray head = rtf.left(rtf.indexOf("\\row"));
    int left = 0;
    int columns = 0;
    for (auto it = cellx.globalMatch(QString::fromLatin1(head)); it.hasNext(); ++columns) {
        const int right = it.next().captured(1).toInt();
        const double room = right - left - 2 * 57;
        QVERIFY2(room >= 2.5 * chinese, qPrintable(QString("column %1: %2 twips at %3 points").arg(columns).arg(room).arg(points)));
        // "重(KN/m3)" is one Chinese character, counted as two, and seven others: nine widths, or
        // 585 twips at 5 points.
        if (columns == 1 || columns == 2)
            QVERIFY2(room >= 9 * points * 13, qPrintable(QString("column %1: %2 twips").arg(columns).arg(room)));
        left = right;
    }
    QCOMPARE(columns, 15);
    QVERIFY(left <= GvRtfDocument::textWidth());
}

void TstRtfDocument::pictureSize_data()
{
    // twips is the picture's own size, shown the size after fitting it to the text area; they
    // differ just for the wide metafile.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("twips");
    QTest::addColumn<QSize>("shown");
    const int fullWidth = GvRtfDocument::textWidth();
    // 25.4 mm = 1440 twips.
    QTest::newRow("metafile frame") << emfHead(2540, 1270) << int(GvRtfPicture::Kind::Emf) << QSize(1440, 720)
                                    << QSize(1440, 720);
    // 254000 hundredths of a millimetre are 100 inches, or 144000 twips. The width is cut to the
    // text width and the height follows at the same 2 to 1.
    QTest::newRow("metafile wider than the page")
        << emfHead(254000, 127000) << int(GvRtfPicture::Kind::Emf) << QSize(144000, 72000)
        << QSize(fullWidth, fullWidth / 2);
    QTest::newRow("PNG at 96 dpi, no resolution stated")
        << png(96, 48, 0) << int(GvRtfPicture::Kind::Png) << QSize(1440, 720) << QSize(1440, 720);
    // 11811 dots per metre = 300 dpi: 300 pixels are one inch.
    QTest::newRow("PNG at 300 dpi") << png(300, 150, 11811) << int(GvRtfPicture::Kind::Png) << QSize(1440, 720)
                                    << QSize(1440, 720);
}

void TstRtfDocument::pictureSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QSize, twips);
    QFETCH(QSize, shown);
    GvRtfPicture picture;
    QVERIFY2(picture.setData(bytes), qPrintable(picture.error()));
    QCOMPARE(int(picture.kind()), kind);
    QVERIFY(qAbs(picture.sizeTwips().width() - twips.width()) <= 1);
    QVERIFY(qAbs(picture.sizeTwips().height() - twips.height()) <= 1);
    const QByteArray rtf = picture.rtf(QSize(GvRtfDocument::textWidth(), GvRtfDocument::textHeight()));
    QVERIFY(rtf.contains(kind == int(GvRtfPicture::Kind::Emf) ? "\\emfblip" : "\\pngblip"));
    const auto m = goal(rtf);
    QVERIFY(qAbs(m.captured(1).toInt() - shown.width()) <= 1);
    QVERIFY(qAbs(m.captured(2).toInt() - shown.height()) <= 1);
    // The bytes themselves, in hex.
    QCOMPARE(QByteArray::fromHex(rtf.mid(rtf.indexOf('\n') + 1).chopped(1)), bytes);
}

void TstRtfDocument::notAPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("GIF89a not ours");
    // The length is given because the literal holds zero bytes: eight bytes of signature and two
    // more, too few to hold a picture's size.
    QTest::newRow("PNG cut after its signature") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    QTest::newRow("metafile with an empty frame") << emfHead(0, 0);
    QTest::newRow("metafile with a reversed frame") << emfHead(-100, 50);
    QByteArray wrongSignature = emfHead(100, 100);
    wrongSignature[40] = 'X';
    QTest::newRow("metafile without its signature") << wrongSignature;
}

void TstRtfDocument::notAPicture()
{
    QFETCH(QByteArray, bytes);
    GvRtfPicture picture;
    // A refusal has to leave the object empty as well as say why: no kind, and no RTF that could
    // get into a document.
    QVERIFY(!picture.setData(bytes));
    QCOMPARE(int(picture.kind()), int(GvRtfPicture::Kind::None));
    QVERIFY(!picture.error().isEmpty());
    QVERIFY(picture.rtf(QSize(100, 100)).isEmpty());
}

void TstRtfDocument::templateBody_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("body");    // expected, fonts from 2 and colours from 2 on
    QTest::addColumn<QByteArrayList>("fonts");
    QTest::addColumn<QByteArrayList>("colours");
    // New font numbers follow the place in the table, not the old number: \f0 becomes 2 and \f5
    // becomes 3, not 7. A colour is moved by the base, 1 + 2 = 3. The space put behind a moved
    // number ends the control word.
    QTest::newRow("word processor head left out, numbers moved")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f5\\fswiss Arial;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
                      "{\\*\\generator Writer}{\\header\\pard H\\par}"
                      "\\pard\\f5\\cf1 Hello \\f0 world\\par}")
        << QByteArray("{\\pard\\f3 \\cf3 Hello \\f2 world\\par}")
        << QByteArrayList{"{\\f2 \\froman Times;}", "{\\f3 \\fswiss Arial;}"}
        << QByteArrayList{";", "\\red255\\green0\\blue0;"};
    QTest::newRow("font table without groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f1\\fnil A;\\f2\\fnil B;}\\f2 x\\par}")
        << QByteArray("{\\f3 x\\par}") << QByteArrayList{"{\\f2 \\fnil A;}", "{\\f3 \\fnil B;}"}
        << QByteArrayList{};
    // The base is not added here: \f9 becomes \f0 and not \f2.
    QTest::newRow("unknown font reads as the first")
        << QByteArray("{\\rtf1 \\f9 x\\par}") << QByteArray("{\\f0 x\\par}") << QByteArrayList{}
        << QByteArrayList{};
    // Three groups are open where the text stops, so three braces are added; without them the
    // document it joins would lose its balance.
    QTest::newRow("unclosed groups closed")
        << QByteArray("{\\rtf1 {\\b bold {\\i x") << QByteArray("{{\\b bold {\\i x}}}") << QByteArrayList{}
        << QByteArrayList{};
    QTest::newRow("text after the document's end left out")
        << QByteArray("{\\rtf1 a\\par}}{\\b b}") << QByteArray("{a\\par}") << QByteArrayList{} << QByteArrayList{};
    // A byte order mark and a space may stand before the first brace. \{ and \} are text and must
    // not count as groups.
    QTest::newRow("escaped braces and hex kept")
        << QByteArray("\xEF\xBB\xBF {\\rtf1 \\{\\'cb\\'ce\\}}") << QByteArray("{\\{\\'cb\\'ce\\}}")
        << QByteArrayList{} << QByteArrayList{};
}

void TstRtfDocument::templateBody()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, body);
    QFETCH(QByteArrayList, fonts);
    QFETCH(QByteArrayList, colours);
    GvRtfTemplate templ;
    QVERIFY2(templ.setData(rtf), qPrintable(templ.error()));
    // body and fonts must get the same first font number, or the text would name fonts that the
    // table does not hold. simplified() turns line breaks and runs of blanks into one space.
    QCOMPARE(templ.body(2, 2).simplified(), body);
    QCOMPARE(templ.fonts(2), fonts);
    QCOMPARE(templ.colours(), colours);
}

void TstRtfDocument::templatesJoinTheTables()
{
    GvRtfTemplate templ;
    QVERIFY(!templ.setData("just text"));
    QVERIFY(!templ.error().isEmpty());
    QVERIFY(!templ.load(QStringLiteral("/nonexistent/slope.rtf")));
    QVERIFY(templ.setData("{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl;\\red1\\green2\\blue3;}\\f0\\cf1 t\\par}"));

    // Two templates: the second's numbers follow the first's.
    GvRtfDocument doc;
    doc.addTemplate(templ);
    doc.addParagraph("ours");
    doc.addTemplate(templ);
    const QByteArray rtf = doc.toRtf();
    QCOMPARE(rtftest::braceBalance(rtf), 0);
    QVERIFY(rtf.contains("{\\f2 A;}{\\f3 A;}}"));
    // Entries 0 and 1 are the document's own; each template adds two, an empty one and its colour.
    // So \cf1 becomes 1 + 2 = 3 in the first and 1 + 4 = 5 in the second.
    QVERIFY(rtf.contains("{\\colortbl;\\red0\\green0\\blue0;;\\red1\\green2\\blue3;;\\red1\\green2\\blue3;}"));
    QVERIFY(rtf.contains("{\\f2 \\cf3 t\\par}"));
    QVERIFY(rtf.contains("{\\f3 \\cf5 t\\par}"));
}

GV_TEST_CLASS(TstRtfDocument)
#include "tst_rtfdocument.moc"
