// Fixed-width fields of the text tables and number pairs read from lines.
#include "gvtestregistry.h"
#include "tools.h"

#include <QtTest>

// Expected fields are written out blank by blank, since the padding itself is under test.
class TstTableFormat : public QObject
{
    Q_OBJECT
private slots:
    void formatDouble_data();
    void formatDouble();
    void formatInt_data();
    void formatInt();
    void formatText();
    void displayWidth_data();
    void displayWidth();
    void widthForms();
    void stringList2Map();
};

// A field is one blank followed by the number right-aligned in 10 places: "1.5" gets 1 + 7 blanks,
// 11 characters in all.
void TstTableFormat::formatDouble_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("field");
    QTest::newRow("1.5") << 1.5 << "        1.5";
    QTest::newRow("whole number gains a point") << 100.0 << "       100.";
    QTest::newRow("zero") << 0.0 << "         0.";
    QTest::newRow("negative") << -2.25 << "      -2.25";
    QTest::newRow("small, upper-case E") << 1.5e-8 << "    1.5E-08";
    // The text takes 12 places; it is not cut, and the leading blank still parts it from the
    // column before.
    QTest::newRow("7 digits, wider than 10") << 12345678.0 << " 1.234568E+07";
    QTest::newRow("rounded to 7 digits") << 3.14159265 << "   3.141593";
}

void TstTableFormat::formatDouble()
{
    QFETCH(double, v);
    QFETCH(QString, field);
    QCOMPARE(tools::format(v), field);
}

// Same layout with 5 places: "42" gets 1 + 3 blanks, and six digits push the field wider.
void TstTableFormat::formatInt_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("field");
    QTest::newRow("42") << 42 << "    42";
    QTest::newRow("negative") << -7 << "    -7";
    QTest::newRow("five digits") << 12345 << " 12345";
    QTest::newRow("wider than the field") << 123456 << " 123456";
}

void TstTableFormat::formatInt()
{
    QFETCH(int, v);
    QFETCH(QString, field);
    QCOMPARE(tools::format(v), field);
}

void TstTableFormat::formatText()
{
    QCOMPARE(tools::format(QString("xy")), QString("    xy"));
    QCOMPARE(tools::format(QString("abcdefg")), QString(" abcdefg"));
    // A null string still fills its column: one blank plus 5 places.
    QCOMPARE(tools::format(QString()), QString("      "));
}

// Width is counted in columns, not characters: the two Chinese characters take 4 of 6, which
// leaves 2 blanks of padding plus the leading one.
void TstTableFormat::displayWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("field");
    QTest::newRow("two Chinese characters") << QString::fromUtf8("粘土") << 6
                                            << QString::fromUtf8("   粘土");
    QTest::newRow("mixed") << QString::fromUtf8("砂A1") << 6 << QString::fromUtf8("   砂A1");
    QTest::newRow("full-width comma counts two") << QString::fromUtf8("，") << 3
                                                 << QString::fromUtf8("  ，");
    QTest::newRow("exactly the width") << QString::fromUtf8("粘土层") << 6
                                       << QString::fromUtf8(" 粘土层");
    QTest::newRow("wider than the width") << QString::fromUtf8("粘土层x") << 6
                                          << QString::fromUtf8(" 粘土层x");
    QTest::newRow("ASCII") << "ab" << 6 << "     ab";
    QTest::newRow("pinyin letter, two bytes in GBK") << QString::fromUtf8("é") << 3
                                                     << QString::fromUtf8("  é");
    QTest::newRow("letter outside GBK counts one") << QString(QChar(0x0e01)) << 3
                                                   << "   " + QString(QChar(0x0e01));
}

void TstTableFormat::displayWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, field);
    QCOMPARE(tools::format(text, width), field);
}

void TstTableFormat::widthForms()
{
    // The test takes a single byte: 0xb4 has its high bit set, ASCII letters do not. Where char is
    // signed the value arrives negative.
    QVERIFY(tools::is_zh_ch(char(0xb4)));
    QVERIFY(!tools::is_zh_ch('a'));
    // Widths below 5 read as 5 for the number forms.
    QCOMPARE(tools::format_f(1.5, 2), QString(" 1.50000"));
    // The width also sets the number of decimals in format_f, so 6 gives -0.250000, longer than
    // its field, and only the leading blank is left.
    QCOMPARE(tools::format_f(-0.25, 6), QString(" -0.250000"));
    // This form takes the width as significant digits: 3 is raised to 5, giving 0.66667.
    QCOMPARE(tools::format(2.0 / 3.0, 3), QString(" 0.66667"));
    // The exponent letter is lower case here, unlike in the form without a width.
    QCOMPARE(tools::format(1e-9, 8), QString("    1e-09"));
    // The integer form uses the 3 as given: one blank, then "42" right-aligned in 3 places.
    QCOMPARE(tools::format(42, 3), QString("  42"));
    QCOMPARE(tools::format(42, 8), QString("       42"));
}

void TstTableFormat::stringList2Map()
{
    // A line gives a pair only when it splits into two fields, so "9" and "" add no key. Runs of
    // separators count as one, and the full-width comma separates too.
    const QStringList lines = {
        "1 2",
        "  3,,4  ",
        "// 5 6",
        QString::fromUtf8("7，8"),
        "9",
        "",
        "1,2,",          // ends with a separator: three fields
        "\t10\t 20 ",    // tabs are white space
        ",11,12",        // leading comma dropped
        "3 5",           // a later key replaces the value
        "x 13",          // no number reads as 0
    };
    const QMap<double, double> expected = {{0, 13}, {1, 2}, {3, 5}, {7, 8}, {10, 20}, {11, 12}};
    QCOMPARE(tools::stringList2Map(lines), expected);
    // Without the later "3 5" line, key 3 keeps the 4 read from "  3,,4  ". The expected map
    // stands in parentheses because its commas would otherwise split the macro's arguments.
    QCOMPARE(tools::stringList2Map({"1 2", "  3,,4  ", "// 5 6", QString::fromUtf8("7，8"), "9", ""}),
             (QMap<double, double>{{1, 2}, {3, 4}, {7, 8}}));
}

GV_TEST_CLASS(TstTableFormat)
#include "tst_tableformat.moc"
