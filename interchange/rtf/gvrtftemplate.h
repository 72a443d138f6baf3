#pragma once
// The body of an RTF document to start a report from: its font and colour
// tables and its content, without the document's own head (tables, style
// sheet, information, page heads and feet, other ignorable groups). The
// body's font and colour numbers are moved by given offsets, so that the
// tables can follow those of the document it joins; the body comes back as
// one balanced group.
#include "gvrtfwriter_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

class GVRTFWRITER_EXPORT GvRtfTemplate
{
public:
    // Largest template file read, in bytes.
    static constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

    // Reads the file; false with error() when it is missing or no RTF.
    bool load(const QString& path);
    // Reads RTF text as load() does a file's.
    bool setData(const QByteArray& rtf);
    QString error() const { return m_error; }

    // Font entries ("{\fN ...;}") numbered from fontOffset on, in the
    // template's order; colour entries ("\red..\green..\blue..;", or ";").
    QList<QByteArray> fonts(int fontOffset) const;
    const QList<QByteArray>& colours() const { return m_colours; }
    // "{...}" holding the content, its font numbers moved to the numbers of
    // fonts(fontOffset) and its colour numbers by colourOffset.
    QByteArray body(int fontOffset, int colourOffset) const;

private:
    void readFonts(const QByteArray& table);
    void readColours(const QByteArray& table);

    struct Font {
        int number;
        QByteArray entry;   // the entry after its "\fN"
    };
    QList<Font> m_fonts;
    QList<QByteArray> m_colours;
    QByteArray m_body;      // content as read, with the original numbers
    QString m_error;
};
