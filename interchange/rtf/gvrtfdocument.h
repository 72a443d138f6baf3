#pragma once
// An RTF document built paragraph by paragraph: a head line on every page,
// text in the current style, empty lines, page breaks, tables with a title,
// pictures and the bodies of template documents. toRtf() gives the whole
// document: code page 936, every character beyond ASCII as \uN, Chinese
// fonts, A4 portrait.
#include "gvrtfwriter_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class GvRtfPicture;
class GvRtfTemplate;

class GVRTFWRITER_EXPORT GvRtfDocument
{
public:
    // Text styles: 1 left, 2 centred, 3 title (centred, bold); sizes in points.
    static constexpr int defaultStyle = 1;
    static constexpr double defaultSize = 10.5;
    static constexpr double minSize = 4;
    static constexpr double maxSize = 72;

    void clear();

    // The head line of every page (title, program, date and time) and the
    // document's information.
    void setHead(const QString& title, const QString& program, const QString& date, const QString& time);
    // The style of the paragraphs that follow; a size outside
    // [minSize, maxSize] is clamped.
    void setStyle(int style, double size);

    // One paragraph; '\n' breaks its line, tabs are kept, other control
    // characters dropped.
    void addParagraph(const QString& text);
    void addEmptyLines(int count);
    void addPageBreak();
    // A table under its title (no title line when empty, kept with the
    // table): the rows as given (the first one the head, repeated on every
    // page), short rows filled with empty cells; '\n' in a cell breaks its
    // line. The columns fit the text width: at the body size (12 points at
    // most) where every cell fits on one line, else smaller (7.5 points at
    // most, 5 at least) with Chinese text broken inside its cell.
    void addTable(const QString& title, const QList<QStringList>& rows);
    // A loaded picture, centred, shrunk to the text area.
    void addPicture(const GvRtfPicture& picture);
    // A loaded template's body at this place; its fonts and colours join
    // the document's tables.
    void addTemplate(const GvRtfTemplate& templ);

    QByteArray toRtf() const;

    // Most columns of a table; further cells join the last one.
    static constexpr int maxColumns = 63;
    // Text width and height of the page, in twips.
    static int textWidth();
    static int textHeight();

    // The text in RTF: \ { } escaped, \uN with the fallback \'3f ("?")
    // beyond ASCII, '\n' as \line, tabs as \tab.
    static QByteArray escape(const QString& text);

private:
    QByteArray paragraphStart(int style, double size) const;

    QByteArray m_body;
    QList<QByteArray> m_extraFonts;    // template fonts, after the document's own
    QList<QByteArray> m_extraColours;  // template colours, after the document's own
    QString m_title, m_program, m_date, m_time;
    int m_style = defaultStyle;
    double m_size = defaultSize;
};
