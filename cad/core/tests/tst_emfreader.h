#pragma once
// Reads back what a metafile holds, record by record: its texts with their
// font heights, the number of line records (also by the colour of the pen
// they are drawn with), and whether it ends with its end record.
#include <QColor>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstdlib>

// What a metafile holds: its texts and the number of line records.
struct EmfContent
{
    QStringList texts;
    QList<int> textHeights;   // of each text: the height of the font selected then
    int lineTos = 0;
    QMap<QRgb, int> lineTosByColour;   // by the pen's colour, alpha 255
    bool valid = false;
};

inline EmfContent readEmf(const QString& file)
{
    EmfContent out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray b = f.readAll();
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    QMap<quint32, int> fontHeights;   // by handle
    QMap<quint32, QRgb> penColours;   // by handle
    int height = 0;
    QRgb pen = qRgb(0, 0, 0);
    qsizetype at = 0;
    while (at + 8 <= b.size()) {
        const quint32 type = u32(at);
        const quint32 size = u32(at + 4);
        if (size < 8 || at + size > b.size())
            return out;
        if (type == 84) {   // ExtTextOutW: count at 44, string offset at 48
            const quint32 chars = u32(at + 44);
            const quint32 offset = u32(at + 48);
            QString text;
            for (quint32 i = 0; i < chars; ++i)
                text += QChar(qFromLittleEndian<quint16>(b.constData() + at + offset + 2 * i));
            out.texts << text;
            out.textHeights << height;
        } else if (type == 82) {   // ExtCreateFontIndirectW: handle, then the height
            fontHeights.insert(u32(at + 8), std::abs(qFromLittleEndian<qint32>(b.constData() + at + 12)));
            penColours.remove(u32(at + 8));
        } else if (type == 38) {   // CreatePen: handle, style, width, then the colour as 0x00bbggrr
            const quint32 c = u32(at + 24);
            penColours.insert(u32(at + 8), qRgb(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)));
            fontHeights.remove(u32(at + 8));
        } else if (type == 39 || type == 94) {   // a brush: its handle may have been a pen's or a font's
            penColours.remove(u32(at + 8));
            fontHeights.remove(u32(at + 8));
        } else if (type == 37) {   // SelectObject
            height = fontHeights.value(u32(at + 8), height);
            pen = penColours.value(u32(at + 8), pen);
        } else if (type == 54) {
            ++out.lineTos;
            ++out.lineTosByColour[pen];
        } else if (type == 14) {
            out.valid = at + size == b.size();
            return out;
        }
        at += size;
    }
    return out;
}

