#include "gvrtfdocument.h"

#include "gvrtfpicture.h"
#include "gvrtftemplate.h"
#include "gvtextcodec.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A4 portrait with 25 mm side and 25.4 mm top and bottom margins, twips.
constexpr int paperWidth = 11906;
constexpr int paperHeight = 16838;
constexpr int marginSide = 1418;
constexpr int marginTopBottom = 1440;

// The document's own fonts (f0 body, f1 headings) and colours (auto, black);
// template fonts and colours are numbered after them.
constexpr int ownFonts = 2;
constexpr int ownColours = 2;

// Table cells: gap on each side of a cell's text, and the room a column
// needs beyond its text, twips.
constexpr int cellGap = 57;
constexpr int cellPad = 2 * cellGap + 40;
constexpr double minTableSize = 5;
constexpr double smallTableSize = 7.5;
// Width of a half-width character per point of text size, twips (0.65 em:
// the Latin letters of the Chinese fonts are wider than half an em).
constexpr double unitTwips = 13;
// The narrowest a column of Chinese text is made, in half-width
// characters: four characters a line (or its whole line when shorter).
// Chinese breaks between any two characters, but a column narrower than
// that reads as a column of single characters.
constexpr int leastRun = 8;

QByteArray number(double v)
{
    return QByteArray::number(v);
}

// Half points, as \fs takes them.
QByteArray halfPoints(double size)
{
    return QByteArray::number(qRound(size * 2));
}

// A font name in the document's code page, as \'hh escapes.
QByteArray fontName(const QString& name)
{
    QByteArray out;
    for (const char c : GvTextCodec::toGbk(name)) {
        out += "\\'";
        out += QByteArray(1, c).toHex();
    }
    return out;
}

// How wide a cell's text is, in half-width characters (a Chinese character
// counts two): its longest line, and its longest run that cannot break (a
// number or a Latin word; Chinese text breaks between any two characters).
struct TextExtent
{
    int line = 0;
    int word = 0;
};

TextExtent textExtent(const QString& text)
{
    TextExtent e;
    int line = 0;
    int word = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char(' ')) {
            word = 0;
            if (c == QLatin1Char('\n'))
                line = 0;
            else
                ++line;
        } else if (c.unicode() < 0x80) {
            ++word;
            ++line;
        } else {
            word = 2;
            line += 2;
        }
        e.line = std::max(e.line, line);
        e.word = std::max(e.word, word);
    }
    return e;
}

} // namespace

int GvRtfDocument::textWidth()
{
    return paperWidth - 2 * marginSide;
}

int GvRtfDocument::textHeight()
{
    return paperHeight - 2 * marginTopBottom;
}

void GvRtfDocument::clear()
{
    *this = GvRtfDocument();
}

void GvRtfDocument::setHead(const QString& title, const QString& program, const QString& date,
                            const QString& time)
{
    m_title = title;
    m_program = program;
    m_date = date;
    m_time = time;
}

void GvRtfDocument::setStyle(int style, double size)
{
    m_style = style;
    m_size = std::clamp(size, minSize, maxSize);
}

QByteArray GvRtfDocument::escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20 || u == 0x7F) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // The fallback '?' as \'3f: a reader that skips the whole text
            // run after \uN for its fallback then skips just that.
            out += "\\u" + QByteArray::number(qint16(u)) + "\\'3f";
        }
    }
    return out;
}

QByteArray GvRtfDocument::paragraphStart(int style, double size) const
{
    QByteArray out = "\\pard\\plain\\sa60";
    out += style == 2 || style == 3 ? "\\qc" : "\\ql";
    out += style == 3 || size >= 14 ? "\\f1" : "\\f0";
    out += "\\fs" + halfPoints(size);
    if (style == 3 || size >= 12)
        out += "\\b";
    out += ' ';
    return out;
}

void GvRtfDocument::addParagraph(const QString& text)
{
    m_body += paragraphStart(m_style, m_size) + escape(text) + "\\par\n";
}

void GvRtfDocument::addEmptyLines(int count)
{
    for (int i = 0; i < count; ++i)
        m_body += paragraphStart(m_style, m_size) + "\\par\n";
}

void GvRtfDocument::addPageBreak()
{
    // The break's own paragraph mark is a 1-point line on the new page.
    m_body += "\\pard\\plain\\fs2\\page\\par\n";
}

void GvRtfDocument::addTable(const QString& title, const QList<QStringList>& rows)
{
    if (!title.isEmpty())
        m_body += paragraphStart(2, m_size) + "\\keepn\\b " + escape(title) + "\\par\n";
    if (rows.isEmpty())
        return;

    // 1. The rows, at most maxColumns cells each, all as wide as the widest.
    QList<QStringList> table = rows;
    qsizetype columns = 1;
    for (QStringList& row : table) {
        if (row.size() > maxColumns) {
            const QString rest = row.mid(maxColumns - 1).join(QLatin1Char(','));
            row.resize(maxColumns - 1);
            row << rest;
        }
        columns = std::max(columns, row.size());
    }
    for (QStringList& row : table)
        while (row.size() < columns)
            row << QString();

    // 2. The text size: the body size when every cell fits on one line,
    // else the size at which the cells fit with their Chinese text broken
    // into lines of four characters at least (at most 7.5 points), not
    // below 5 points. Per column, in half-width characters: its longest
    // line, its longest unbreakable run ("word") and what it needs to
    // read well (its word, and four Chinese characters or its line).
    QList<int> lines(columns, 2);
    QList<int> words(columns, 2);
    for (const QStringList& row : table)
        for (qsizetype c = 0; c < columns; ++c) {
            const TextExtent e = textExtent(row.at(c));
            lines[c] = std::max(lines[c], e.line);
            words[c] = std::max(words[c], e.word);
        }
    QList<int> needs(columns);
    for (qsizetype c = 0; c < columns; ++c)
        needs[c] = std::max(words[c], std::min(lines[c], leastRun));
    const double room = textWidth() - double(cellPad) * columns;
    const double sumLines = std::accumulate(lines.begin(), lines.end(), 0.0);
    const double sumNeeds = std::accumulate(needs.begin(), needs.end(), 0.0);
    const double oneLine = room / (unitTwips * sumLines);
    double size = oneLine >= smallTableSize ? oneLine : std::min(smallTableSize, room / (unitTwips * sumNeeds));
    const double largest = std::max(minTableSize, std::min(m_size, 12.0));
    size = std::clamp(std::floor(size * 2) / 2, minTableSize, largest);

    // Column widths: each its line where all fit; else what it needs and
    // a share of the rest by what its line takes beyond that; else its
    // word and a share by what it needs beyond that; else its word
    // squeezed.
    const auto twips = [&](const QList<int>& chars, qsizetype c) { return chars[c] * size * unitTwips + cellPad; };
    double total = 0, middle = 0, least = 0;
    for (qsizetype c = 0; c < columns; ++c) {
        total += twips(lines, c);
        middle += twips(needs, c);
        least += twips(words, c);
    }
    const double page = textWidth();
    QList<double> widths(columns);
    for (qsizetype c = 0; c < columns; ++c) {
        const double full = twips(lines, c), need = twips(needs, c), word = twips(words, c);
        if (total <= page)
            widths[c] = full;
        else if (middle <= page)
            widths[c] = need + (page - middle) * (full - need) / (total - middle);
        else if (least <= page)
            widths[c] = word + (page - least) * (need - word) / (middle - least);
        else
            widths[c] = word * page / least;
    }

    // 3. The rows: borders on every cell, the head row repeated on each page.
    QByteArray cellDefs;
    double right = 0;
    for (qsizetype c = 0; c < columns; ++c) {
        right += widths[c];
        cellDefs += "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx"
                    + QByteArray::number(qRound(right));
    }
    const QByteArray cellStart = "\\pard\\plain\\intbl\\qc\\f0\\fs" + halfPoints(size) + ' ';
    for (qsizetype r = 0; r < table.size(); ++r) {
        m_body += "\\trowd\\trgaph" + number(cellGap) + "\\trleft0\\trqc";
        if (r == 0)
            m_body += "\\trhdr";
        m_body += cellDefs + '\n';
        for (const QString& cell : table.at(r))
            m_body += cellStart + escape(cell) + "\\cell\n";
        m_body += "\\row\n";
    }
    m_body += "\\pard\\plain\n";
}

void GvRtfDocument::addPicture(const GvRtfPicture& picture)
{
    m_body += "\\pard\\plain\\qc " + picture.rtf(QSize(textWidth(), textHeight())) + "\\par\n";
}

void GvRtfDocument::addTemplate(const GvRtfTemplate& templ)
{
    const int fontOffset = ownFonts + int(m_extraFonts.size());
    const int colourOffset = ownColours + int(m_extraColours.size());
    m_body += templ.body(fontOffset, colourOffset) + '\n';
    m_extraFonts << templ.fonts(fontOffset);
    m_extraColours << templ.colours();
}

QByteArray GvRtfDocument::toRtf() const
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\n";

    // Fonts and colours.
    out += "{\\fonttbl{\\f0\\fnil\\fcharset134 " + fontName(QStringLiteral("宋体"))
           + "{\\*\\falt SimSun};}{\\f1\\fnil\\fcharset134 " + fontName(QStringLiteral("黑体"))
           + "{\\*\\falt SimHei};}";
    for (const QByteArray& font : m_extraFonts)
        out += font;
    out += "}\n{\\colortbl;\\red0\\green0\\blue0;";
    for (const QByteArray& colour : m_extraColours)
        out += colour;
    out += "}\n";

    // Information: title, program and the time of the report.
    if (!m_title.isEmpty() || !m_program.isEmpty()) {
        out += "{\\info{\\title " + escape(m_title) + "}{\\author " + escape(m_program) + '}';
        const QDate date = QDate::fromString(m_date, QStringLiteral("yyyy.MM.dd"));
        const QTime time = QTime::fromString(m_time, QStringLiteral("hh:mm:ss"));
        if (date.isValid() && time.isValid())
            out += "{\\creatim\\yr" + QByteArray::number(date.year()) + "\\mo" + QByteArray::number(date.month())
                   + "\\dy" + QByteArray::number(date.day()) + "\\hr" + QByteArray::number(time.hour())
                   + "\\min" + QByteArray::number(time.minute()) + '}';
        out += "}\n";
    }

    // Page, and the head line on every page.
    out += "\\paperw" + QByteArray::number(paperWidth) + "\\paperh" + QByteArray::number(paperHeight) + "\\margl"
           + QByteArray::number(marginSide) + "\\margr" + QByteArray::number(marginSide) + "\\margt"
           + QByteArray::number(marginTopBottom) + "\\margb" + QByteArray::number(marginTopBottom)
           + "\\headery720\n\\sectd\n";
    if (!m_title.isEmpty() || !m_program.isEmpty()) {
        QStringList parts;
        for (const QString& part : {m_title, m_program, (m_date + QLatin1Char(' ') + m_time).trimmed()})
            if (!part.isEmpty())
                parts << part;
        out += "{\\header\\pard\\plain\\qr\\brdrb\\brdrs\\brdrw10\\brsp20\\f0\\fs18 "
               + escape(parts.join(QStringLiteral("    "))) + "\\par}\n";
    }

    out += m_body;
    out += "}\n";
    return out;
}
