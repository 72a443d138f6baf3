/*
 * Takes an RTF document apart so that its content can be put inside another one. setData() walks
 * the top level of the document once: the font and colour tables go to readFonts() and
 * readColours(), other head groups are dropped, and the rest is copied to m_body unchanged.
 * Renumbering waits until fonts() and body() are called, because only the caller knows how many
 * fonts and colours come before. Both number fonts by their place in m_fonts, so they must be
 * given the same font offset.
 */
#include "gvrtftemplate.h"

#include "gvrtffile.h"
#include "gvrtftokens.h"

#include <QHash>
#include <QSet>

namespace {

using Type = GvRtfToken::Type;

// Groups of the document head: left out of the body.
const QSet<QByteArray> headGroups = {
    "fonttbl", "colortbl", "stylesheet", "info", "listtable", "listoverridetable", "revtbl", "rsidtbl",
    "filetbl", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
};

// Words of the document head that would change how the joined document's
// own text reads.
const QSet<QByteArray> headWords = {"rtf", "ansi", "mac", "pc", "pca", "ansicpg", "deff", "adeff"};

// Words that name a font or a colour by its number.
const QSet<QByteArray> fontWords = {"f", "af"};
const QSet<QByteArray> colourWords = {
    "cf", "cb", "highlight", "chcbpat", "chcfpat", "cbpat", "cfpat", "clcbpat", "clcfpat", "clcbpatraw",
    "clcfpatraw", "brdrcf", "trcbpat", "trcfpat", "ulc",
};

QByteArray slice(const QByteArray& text, qsizetype begin, qsizetype end)
{
    return text.mid(begin, end - begin);
}

// The "}" of the group whose "{" the tokens have just read, or the end of
// the text when it never closes; the tokens stand after it.
qsizetype groupClose(const QByteArray& text, GvRtfTokens& tokens)
{
    // The group's own "{" is already behind the scanner, hence 1 and not 0.
    int depth = 1;
    GvRtfToken t;
    while (tokens.next(t)) {
        if (t.type == Type::Open)
            ++depth;
        else if (t.type == Type::Close && --depth == 0)
            return t.begin;
    }
    return text.size();
}

// The name of a group that starts at `from` (after its "{"): its first
// control word, with "*" for an ignorable destination.
QByteArray groupName(const QByteArray& text, qsizetype from)
{
    // A scanner of its own, so the caller's position does not move.
    GvRtfTokens tokens(text, from);
    GvRtfToken t;
    while (tokens.next(t)) {
        if (t.type == Type::Text && slice(text, t.begin, t.end).trimmed().isEmpty())
            continue;
        if (t.type == Type::Symbol && t.word == QByteArrayView("*"))
            return QByteArrayLiteral("*");
        if (t.type == Type::Word)
            return t.word.toByteArray();
        // Text or another symbol comes first, so the group has no name and setData() keeps it as
        // content.
        break;
    }
    return QByteArray();
}

} // namespace

bool GvRtfTemplate::load(const QString& path)
{
    m_fonts.clear();
    m_colours.clear();
    m_body.clear();
    QByteArray bytes;
    QString why;
    if (!gvRtfReadFile(path, maxFileBytes, bytes, why)) {
        m_error = QStringLiteral("模板") + why;
        return false;
    }
    return setData(bytes);
}

bool GvRtfTemplate::setData(const QByteArray& rtf)
{
    m_fonts.clear();
    m_colours.clear();
    m_body.clear();
    m_error.clear();
    qsizetype start = 0;
    if (rtf.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < rtf.size() && QByteArrayView(" \t\r\n").contains(rtf.at(start)))
        ++start;
    if (!rtf.mid(start, 5).startsWith("{\\rtf")) {
        m_error = QStringLiteral("模板不是RTF文件");
        return false;
    }

    // Scanning starts inside the outermost "{". Inner groups are consumed whole below, so the
    // first "}" met in this loop is the one that ends the document.
    GvRtfTokens tokens(rtf, start + 1);
    GvRtfToken t;
    while (tokens.next(t)) {
        if (t.type == Type::Close)
            break; // the end of the document
        if (t.type == Type::Open) {
            const QByteArray name = groupName(rtf, t.end);
            // This also moves the scanner past the group, so its inside is not visited again. For
            // a group that never closes it returns the text's size, and the qMin() below keeps the
            // slice within the text.
            const qsizetype close = groupClose(rtf, tokens);
            if (name == "fonttbl")
                readFonts(slice(rtf, t.end, close));
            else if (name == "colortbl")
                readColours(slice(rtf, t.end, close));
            else if (name != "*" && !headGroups.contains(name))
                m_body += slice(rtf, t.begin, qMin(close + 1, rtf.size()));
            continue;
        }
        if (t.type == Type::Word && headWords.contains(t.word.toByteArray()))
            continue;
        m_body += slice(rtf, t.begin, t.end);
    }
    return true;
}

// Entries come in two shapes, each in its own group or bare in the table. From "{\f3\fswiss
// Name;}" as from "\f3\fswiss Name;" the number 3 and the entry "\fswiss Name;" are kept.
void GvRtfTemplate::readFonts(const QByteArray& table)
{
    GvRtfTokens tokens(table);
    GvRtfToken t;
    qsizetype entryStart = -1; // an entry without its own group, from after its \fN
    qint64 number = 0;
    while (tokens.next(t)) {
        if (t.type == Type::Open) {
            // {\fN ...;}: the entry is what follows its number.
            const qsizetype close = groupClose(table, tokens);
            const QByteArray group = slice(table, t.end, close);
            GvRtfTokens inner(group);
            GvRtfToken w;
            while (inner.next(w)) {
                if (w.type == Type::Word && w.word == QByteArrayView("f") && w.hasParam) {
                    m_fonts << Font{int(w.param), group.mid(w.end)};
                    break;
                }
            }
        } else if (t.type == Type::Word && t.word == QByteArrayView("f") && t.hasParam) {
            entryStart = t.end;
            number = t.param;
        } else if (t.type == Type::Text && entryStart >= 0) {
            // The semicolon counts only inside this text token; one further on may lie behind
            // other control words, and then the entry is still open.
            const qsizetype semicolon = table.indexOf(';', t.begin);
            if (semicolon >= 0 && semicolon < t.end) {
                m_fonts << Font{int(number), slice(table, entryStart, semicolon + 1)};
                entryStart = -1;
            }
        }
    }
}

void GvRtfTemplate::readColours(const QByteArray& table)
{
    GvRtfTokens tokens(table);
    GvRtfToken t;
    QByteArray entry;
    while (tokens.next(t)) {
        if (t.type == Type::Open) {
            groupClose(table, tokens);
        } else if (t.type == Type::Word) {
            // Trimming drops the blank that ended the word, so the colour's words stand close
            // together.
            if (t.word != QByteArrayView("colortbl"))
                entry += slice(table, t.begin, t.end).trimmed();
        } else if (t.type == Type::Text) {
            for (qsizetype i = t.begin; i < t.end; ++i) {
                if (table.at(i) == ';') {
                    // An entry with nothing before its semicolon is kept as ";", since colours are
                    // known by position: "\colortbl;\red255\green0\blue0;" gives ";" as 0 and the
                    // red as 1. Dropping the first would shift the others.
                    m_colours << entry + ';';
                    entry.clear();
                }
            }
        }
    }
}

QList<QByteArray> GvRtfTemplate::fonts(int fontOffset) const
{
    QList<QByteArray> entries;
    for (int i = 0; i < m_fonts.size(); ++i)
        entries << "{\\f" + QByteArray::number(fontOffset + i) + ' ' + m_fonts.at(i).entry + '}';
    return entries;
}

QByteArray GvRtfTemplate::body(int fontOffset, int colourOffset) const
{
    QHash<qint64, int> fontNumbers;
    // With fonts 3 and 7 in the table and an offset of 4, \f3 becomes \f4 and \f7 becomes \f5. If
    // a number occurs twice, the later entry wins.
    for (int i = 0; i < m_fonts.size(); ++i)
        fontNumbers.insert(m_fonts.at(i).number, fontOffset + i);

    QByteArray out = "{";
    int depth = 0;
    GvRtfTokens tokens(m_body);
    GvRtfToken t;
    while (tokens.next(t)) {
        if (t.type == Type::Open) {
            ++depth;
            out += '{';
        } else if (t.type == Type::Close) {
            // A "}" without a partner is left out, as it would close the group opened above too
            // early.
            if (depth > 0) {
                --depth;
                out += '}';
            }
        } else if (t.type == Type::Word && t.hasParam && fontWords.contains(t.word.toByteArray())) {
            // A font the table does not hold reads as the document's first.
            out += '\\' + t.word.toByteArray() + QByteArray::number(fontNumbers.value(t.param, 0)) + ' ';
        } else if (t.type == Type::Word && t.hasParam && colourWords.contains(t.word.toByteArray())) {
            // Colours need no lookup, only the shift: \cf1 with an offset of 8 becomes \cf9. The
            // blank written after it replaces the one the token swallowed and keeps a digit that
            // follows from joining the number.
            out += '\\' + t.word.toByteArray() + QByteArray::number(t.param + colourOffset) + ' ';
        } else {
            out += slice(m_body, t.begin, t.end);
        }
    }
    // Closes the groups the template left open, so the result stays balanced.
    out += QByteArray(depth, '}');
    out += '}';
    return out;
}
