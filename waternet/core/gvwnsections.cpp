/*
 * Keeps the cross-sections in one ordered list, found by a linear search on the name, and turns
 * that list into a compressed byte array and back. Saving runs toByteArray, then stream_save;
 * loading runs fromByteArray, then stream_read, which swaps the new list in only once every record
 * has decoded. The hydraulic tables travel with each section, so loading does not compute them
 * again.
 */
#include "gvwnsections.h"

#include "gvglobal.h"
#include "gvmesherbytes.h"
#include "gvstream.h"
#include "gvvariantstream.h"
#include "wnstreamio.h"

#include <QBuffer>

using namespace wnstreamio;

int GvWNSections::indexOf(QString name) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (m_sections.at(i).name == name)
            return int(i);
    }
    return -1;
}

// Unknown names stay in the result as -1, which keeps it aligned with the input; drop them before
// calling Index2names, which looks up each index directly.
QList<int> GvWNSections::names2Index(QList<QString> names) const
{
    QList<int> ids;
    for (const QString& n : names)
        ids.append(indexOf(n));
    return ids;
}

QList<QString> GvWNSections::Index2names(QList<int> ids) const
{
    QList<QString> names;
    for (int i : ids)
        names.append(m_sections.at(i).name);
    return names;
}

QStringList GvWNSections::getNames() const
{
    QStringList names;
    for (const GvWNSection& s : m_sections)
        names.append(s.name);
    return names;
}

GvWNSection* GvWNSections::getSection(QString name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_sections[i];
}

// The index is clamped: in a list of 3, -2 inserts at the front and 9 at the end.
void GvWNSections::insertSection(int i, GvWNSection s)
{
    m_sections.insert(qBound(0, i, count()), std::move(s));
}

void GvWNSections::removeAt(int i)
{
    if (i >= 0 && i < m_sections.size())
        m_sections.removeAt(i);
}

// The order of the fields is the file format and must match stream_read exactly; the extents and
// tables are not written in the order the class declares them.
void GvWNSections::stream_save(QDataStream* s) const
{
    *s << GvGlobal::AppVersion;
    *s << qint32(m_sections.size());
    for (const GvWNSection& c : m_sections) {
        *s << c.name << c.kind;
        *s << qint32(c.lines.size());
        for (const QList<QPointF>& line : c.lines)
            *s << line;
        *s << c.roughness << c.outline;
        *s << c.maxX << c.maxY << c.minX << c.bottom << c.top;
        *s << c.tableH2A << c.tableQ2Hk << c.tableH2X << c.tableH2R << c.tableH2n << c.tableH2K0
           << c.tableH2K1 << c.tableH2B;
        *s << c.drawing;
    }
}

bool GvWNSections::stream_read(QDataStream* s)
{
    QString version;
    qint32 n = 0;
    // The version is read only to step past it. A section record needs at least 96 bytes: 20 for
    // five counted fields, 40 for five doubles, 32 for eight empty tables and 4 for the drawing.
    if (!readString(*s, version) || !GvStream::readCount(*s, n, minSectionBytes))
        return false;
    QList<GvWNSection> read;
    for (qint32 i = 0; i < n; ++i) {
        GvWNSection c;
        bool ok = readString(*s, c.name) && readString(*s, c.kind) && readPointLists(*s, c.lines)
                  && readDoubles(*s, c.roughness) && readPoints(*s, c.outline);
        if (ok) {
            *s >> c.maxX >> c.maxY >> c.minX >> c.bottom >> c.top;
            ok = GvStream::ok(*s);
        }
        for (QList<QPointF>* t : {&c.tableH2A, &c.tableQ2Hk, &c.tableH2X, &c.tableH2R, &c.tableH2n,
                                  &c.tableH2K0, &c.tableH2K1, &c.tableH2B})
            ok = ok && readPoints(*s, *t);
        ok = ok && GvVariantStream::readVariant(*s, c.drawing);
        if (!ok)
            return false;
        read.append(c);
    }
    m_sections = read;
    return true;
}

QByteArray GvWNSections::toByteArray() const
{
    QByteArray plain;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    stream_save(&s);
    buffer.close();
    return qCompress(plain, -1);
}

int GvWNSections::fromByteArray(const QByteArray& blob)
{
    if (blob.isEmpty()) {
        m_sections.clear();
        return 0;
    }
    QByteArray plain;
    if (!gvmesherbytes::uncompress(blob, plain) || plain.size() < 2)
        return -1;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    if (!stream_read(&s))
        return -1;
    return int(blob.size());
}
