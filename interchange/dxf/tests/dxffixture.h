#pragma once
// Small DXF files for the tests, written from a compact form: group codes
// and values alternate, separated by "|" ("0|LINE|8|A|10|1|..."); a "¦"
// in a value is written as "|". Texts are GBK, as in files of the older
// formats.
#include <QFile>
#include <QTextCodec>
#include <QString>
#include <QStringList>

namespace dxffixture {

inline QByteArray pairs(const QString& compact)
{
    QByteArray out;
    const QStringList parts = compact.split(QLatin1Char('|'));
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    for (QString p : parts)
        out += gbk->fromUnicode(p.replace(QChar(0xA6), QLatin1Char('|'))) + '\n';
    return out;
}

// A layer table: "name:colour" entries.
inline QString layerTable(const QStringList& layers)
{
    QString s = QStringLiteral("0|SECTION|2|TABLES|0|TABLE|2|LAYER|");
    for (const QString& l : layers) {
        const QStringList nc = l.split(QLatin1Char(':'));
        s += QStringLiteral("0|LAYER|2|%1|70|0|62|%2|6|CONTINUOUS|").arg(nc[0], nc[1]);
    }
    return s + QStringLiteral("0|ENDTAB|0|ENDSEC|");
}

inline QString entities(const QString& body)
{
    return QStringLiteral("0|SECTION|2|ENTITIES|") + body + QStringLiteral("0|ENDSEC|0|EOF");
}

inline bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace dxffixture
