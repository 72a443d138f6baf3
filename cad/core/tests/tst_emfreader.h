#pragma once
// Reads back what a metafile holds, record by record: its texts and the
// number of line records, and whether it ends with its end record.
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

// What a metafile holds: its texts and the number of line records.
struct EmfContent
{
    QStringList texts;
    int lineTos = 0;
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
        } else if (type == 54) {
            ++out.lineTos;
        } else if (type == 14) {
            out.valid = at + size == b.size();
            return out;
        }
        at += size;
    }
    return out;
}

