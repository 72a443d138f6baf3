/*
 * Serializes drawing calls into metafile records in one growing byte array and wraps them in a
 * header and an end record. Each call writes its fields between begin() and end(), which share one
 * start offset, so records cannot nest. Creation calls take a slot in the handle table and
 * deleteObject() frees it. Drawing calls also widen the shared picture bounds. The header needs
 * those bounds, the record count and the table size, so finish() builds it last although it stands
 * first in the output.
 */
#include "emfwriter.h"

#include <QtEndian>
#include <QtMath>
#include <limits>

namespace {

constexpr quint32 HeaderSize = 108;   // header with both extensions, no description
constexpr quint32 EmfSignature = 0x464D4520;
constexpr quint32 EmfVersion = 0x00010000;

// Red goes in the lowest byte: (255, 128, 0) becomes 0x000080FF. The colour table of a DIB has the
// opposite order, see createPatternBrush().
quint32 colorRef(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// East Asian wide characters take a full em, the rest half of one: the
// extent of a text written without advances.
bool isWide(char32_t u)
{
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF)
        || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF)
        || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
        || (u >= 0xFFE0 && u <= 0xFFE6) || (u >= 0x20000 && u <= 0x3FFFD);
}

void append32(QByteArray& a, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    a.append(b, 4);
}

bool fits16(const QPoint& p)
{
    return p.x() >= std::numeric_limits<qint16>::min() && p.x() <= std::numeric_limits<qint16>::max()
        && p.y() >= std::numeric_limits<qint16>::min() && p.y() <= std::numeric_limits<qint16>::max();
}

} // namespace

// Slot 0 is marked used from the start, so allocHandle() hands out 1 first.
GvEmfWriter::GvEmfWriter()
    : m_used(1, true)
{
}

void GvEmfWriter::begin(quint32 type)
{
    // end() finds the size field through this offset, 4 bytes behind the record type.
    m_recordStart = int(m_body.size());
    put32(type);
    put32(0);   // size, set by end()
}

void GvEmfWriter::end()
{
    // Every record starts at a multiple of four in the body, so padding the whole body also pads
    // this record. It must come before the size is stored, which includes the padding.
    while (m_body.size() % 4)
        m_body.append('\0');
    qToLittleEndian(quint32(m_body.size() - m_recordStart), m_body.data() + m_recordStart + 4);
    ++m_records;
}

void GvEmfWriter::put32(quint32 v)
{
    append32(m_body, v);
}

void GvEmfWriter::put16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    m_body.append(b, 2);
}

void GvEmfWriter::putRect(const QRect& r)
{
    puti32(r.left());
    puti32(r.top());
    puti32(r.right());
    puti32(r.bottom());
}

// Takes the lowest free index and grows the table only when none is free. With 1 and 2 in use and
// 1 deleted, the next object gets 1 again. The table never shrinks, so its size is the peak that
// finish() reports as the handle count.
quint32 GvEmfWriter::allocHandle()
{
    for (int i = 1; i < m_used.size(); ++i) {
        if (!m_used[i]) {
            m_used[i] = true;
            return quint32(i);
        }
    }
    m_used.append(true);
    return quint32(m_used.size() - 1);
}

void GvEmfWriter::include(const QPoint& p, int margin)
{
    // QRect's right and bottom edges are inclusive: x = 10 with margin 2 covers 8 to 12, a width
    // of 5.
    const QRect r(p.x() - margin, p.y() - margin, 2 * margin + 1, 2 * margin + 1);
    m_bounds = m_haveBounds ? m_bounds.united(r) : r;
    m_haveBounds = true;
}

void GvEmfWriter::setMapMode(quint32 mode)
{
    begin(EmrSetMapMode);
    put32(mode);
    end();
}

quint32 GvEmfWriter::createPen(const QColor& color, int width)
{
    const quint32 h = allocHandle();
    begin(EmrCreatePen);
    put32(h);
    put32(0);               // PS_SOLID
    puti32(width);          // width as a point, y unused
    puti32(0);
    put32(colorRef(color));
    end();
    return h;
}

quint32 GvEmfWriter::createHatchBrush(const QColor& color, quint32 hatch)
{
    const quint32 h = allocHandle();
    begin(EmrCreateBrushIndirect);
    put32(h);
    put32(2);               // BS_HATCHED
    put32(colorRef(color));
    put32(hatch);
    end();
    return h;
}

quint32 GvEmfWriter::createPatternBrush(const QColor& color, const quint8 rows[8])
{
    // A packed 1-bit DIB, bottom-up, with a two-entry colour table:
    // index 0 white, index 1 the colour. Rows are padded to four bytes.
    const quint32 fixed = 32, cbBmi = 40 + 2 * 4, cbBits = 8 * 4;
    const quint32 h = allocHandle();
    begin(EmrCreateDibPatternBrushPt);
    put32(h);
    put32(0);               // DIB_RGB_COLORS
    // Offsets count from the start of the record: 8 bytes of type and size plus six 32-bit fields
    // make 32. The bits follow the 48 bytes of header and colour table, at 80.
    put32(fixed);           // offBmi
    put32(cbBmi);
    put32(fixed + cbBmi);   // offBits
    put32(cbBits);
    put32(40);              // BITMAPINFOHEADER
    puti32(8);
    puti32(8);
    put16(1);               // planes
    put16(1);               // bits per pixel
    put32(0);               // BI_RGB
    put32(cbBits);
    puti32(0);
    puti32(0);
    put32(2);               // colours used
    put32(0);
    put32(0x00FFFFFF);      // white, as B G R 0
    // Blue is in the lowest byte here, so colorRef() would swap red and blue.
    put32(quint32(color.blue()) | (quint32(color.green()) << 8) | (quint32(color.red()) << 16));
    for (int i = 0; i < 8; ++i) {
        // The positive height above means the bottom row is stored first, so rows[7] leads. One
        // byte holds the 8 pixels and three zeros complete the four-byte row.
        m_body.append(char(rows[7 - i]));
        m_body.append(3, '\0');
    }
    end();
    return h;
}

quint32 GvEmfWriter::createFont(int height, int escapement, int orientation, int weight,
                                quint8 charSet, quint8 outPrecision, const QString& face)
{
    const quint32 h = allocHandle();
    begin(EmrExtCreateFontIndirectW);
    put32(h);
    // A positive height means the character cell; a negative one would be read as the height of
    // the characters without internal leading.
    puti32(height);
    puti32(0);              // width
    puti32(escapement);
    puti32(orientation);
    puti32(weight);
    m_body.append(char(0)); // italic
    m_body.append(char(0)); // underline
    m_body.append(char(0)); // strike-out
    m_body.append(char(charSet));
    m_body.append(char(outPrecision));
    m_body.append(char(0)); // clip precision
    m_body.append(char(0)); // quality
    m_body.append(char(0)); // pitch and family
    // The face name: 32 UTF-16 units, the last one or more of them 0.
    const QString name = face.left(31);
    for (const QChar c : name)
        put16(c.unicode());
    // Fills the name field to its fixed 64 bytes: a 6-unit name takes 12 bytes and 52 zeros.
    // Cutting at 31 units keeps at least one terminating zero.
    m_body.append(2 * (32 - int(name.size())), '\0');
    end();
    return h;
}

void GvEmfWriter::selectObject(quint32 handle)
{
    begin(EmrSelectObject);
    put32(handle);
    end();
}

void GvEmfWriter::deleteObject(quint32 handle)
{
    begin(EmrDeleteObject);
    put32(handle);
    end();
    // Stock object handles have the top bit set and lie beyond the table, so they free no slot,
    // and neither does the reserved 0. Once freed, an index may be given to the next object, so
    // the caller must not use the old handle again.
    if (handle > 0 && handle < quint32(m_used.size()))
        m_used[int(handle)] = false;
}

void GvEmfWriter::setTextColor(const QColor& color)
{
    begin(EmrSetTextColor);
    put32(colorRef(color));
    end();
}

// Leaves the bounds alone; the start point counts only once lineTo() draws from it.
void GvEmfWriter::moveTo(const QPoint& p)
{
    begin(EmrMoveToEx);
    puti32(p.x());
    puti32(p.y());
    end();
    m_current = p;
}

void GvEmfWriter::lineTo(const QPoint& p, int penWidth)
{
    begin(EmrLineTo);
    puti32(p.x());
    puti32(p.y());
    end();
    // Both ends are widened by half the pen, rounded down: width 5 adds 2 units on each side.
    include(m_current, penWidth / 2);
    include(p, penWidth / 2);
    m_current = p;
}

// Uses the compact record with 16-bit coordinates if every point fits it; a single point outside
// -32768 to 32767 switches the whole polygon to 32 bits. The record's own box covers the bare
// points, while the picture bounds also take in half the pen.
void GvEmfWriter::polygon(const QVector<QPoint>& points, int penWidth)
{
    bool small = true;
    QRect box;
    for (int i = 0; i < points.size(); ++i) {
        small = small && fits16(points[i]);
        // A size of 1 makes right equal left, so the united box ends exactly on the largest
        // coordinates.
        const QRect one(points[i], QSize(1, 1));
        box = i == 0 ? one : box.united(one);
    }
    begin(small ? EmrPolygon16 : EmrPolygon);
    putRect(points.isEmpty() ? QRect(0, 0, 0, 0) : box);
    put32(quint32(points.size()));
    for (const QPoint& p : points) {
        if (small) {
            put16(quint16(qint16(p.x())));
            put16(quint16(qint16(p.y())));
        } else {
            puti32(p.x());
            puti32(p.y());
        }
        include(p, penWidth / 2);
    }
    end();
}

void GvEmfWriter::textOut(const QPoint& at, const QString& text, const QVector<qint32>& advances, int height,
                          int angle)
{
    // The run's length: the advances, or without them an estimate of a
    // whole em for wide characters and half an em for the rest.
    const bool withAdvances = !advances.isEmpty() && advances.size() == text.size();
    qint64 total = 0;
    if (withAdvances) {
        for (qint32 d : advances)
            total += d;
    } else {
        // A surrogate pair is counted once, at its first unit, and its second unit adds nothing.
        // With height 20, one Latin letter and one Chinese character give 10 + 20 = 30.
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                total += isWide(QChar::surrogateToUcs4(c, text.at(i + 1))) ? height : height / 2;
            else if (!c.isLowSurrogate())
                total += isWide(c.unicode()) ? height : height / 2;
        }
    }

    // Estimated extent: the baseline runs along the escapement, the cell
    // hangs below the reference point.
    const double a = qDegreesToRadians(double(angle));
    // y grows downwards, hence the minus sign. At 90 degrees the run points straight up and the
    // cell extends to the right of the reference point.
    const QPointF run(std::cos(a) * double(total), -std::sin(a) * double(total));
    const QPointF down(std::sin(a) * height, std::cos(a) * height);
    const QPointF p0(at);
    QRect box;
    const QPointF corners[4] = {p0, p0 + run, p0 + down, p0 + run + down};
    for (int i = 0; i < 4; ++i) {
        const QRect one(corners[i].toPoint(), QSize(1, 1));
        box = i == 0 ? one : box.united(one);
        include(corners[i].toPoint(), 0);
    }

    const quint32 chars = quint32(text.size());
    // The fixed part up to the string: 8 bytes of type and size, 16 of bounds, 12 of mode and
    // scales, 24 of reference point, count, string offset and options, 16 of rectangle and 4 for
    // the offset of the advances.
    const quint32 offString = 76;
    // Rounded up to four bytes, so that the advances start aligned: 3 characters take 6 bytes and
    // occupy 8.
    const quint32 stringBytes = (chars * 2 + 3) / 4 * 4;
    const float scaleX = 100.0f * DeviceMillimetresX / DevicePixelsX;   // 0.01 mm per unit
    const float scaleY = 100.0f * DeviceMillimetresY / DevicePixelsY;

    begin(EmrExtTextOutW);
    putRect(box);
    put32(1);               // GM_COMPATIBLE
    // The field holds a float, so its bit pattern is written; a conversion to integer would store
    // 26 instead of about 26.46.
    put32(qFromUnaligned<quint32>(&scaleX));
    put32(qFromUnaligned<quint32>(&scaleY));
    puti32(at.x());
    puti32(at.y());
    put32(chars);
    put32(offString);
    put32(0);               // no options
    putRect(QRect(QPoint(0, 0), QPoint(-1, -1)));
    // Advances whose count differs from the text's units are treated as absent, and the offset is
    // 0.
    put32(withAdvances ? offString + stringBytes : 0);   // offDx
    for (const QChar c : text)
        put16(c.unicode());
    // Must match stringBytes, or the offset just written would miss the first advance.
    while ((m_body.size() - m_recordStart) % 4)
        m_body.append('\0');
    if (withAdvances)
        for (qint32 d : advances)
            puti32(d);
    end();
}

QByteArray GvEmfWriter::finish() const
{
    // With nothing drawn, right and bottom lie one below left and top, which marks the bounds as
    // empty.
    const QRect bounds = m_haveBounds ? m_bounds : QRect(QPoint(0, 0), QPoint(-1, -1));
    // Frame in 0.01 mm from the bounds and the reference device.
    const double fx = 100.0 * DeviceMillimetresX / DevicePixelsX;
    const double fy = 100.0 * DeviceMillimetresY / DevicePixelsY;
    const QRect frame(QPoint(qRound(bounds.left() * fx), qRound(bounds.top() * fy)),
                      QPoint(qRound(bounds.right() * fx), qRound(bounds.bottom() * fy)));

    const quint32 eofSize = 20;
    // Has to equal the length of the output: the 27 fields of the header make its 108 bytes and
    // the five of the end record its 20.
    const quint32 total = HeaderSize + quint32(m_body.size()) + eofSize;
    const quint32 handles = quint32(m_used.size());

    QByteArray out;
    out.reserve(int(total));
    append32(out, EmrHeader);
    append32(out, HeaderSize);
    for (const QRect& r : {bounds, frame}) {
        append32(out, quint32(r.left()));
        append32(out, quint32(r.top()));
        append32(out, quint32(r.right()));
        append32(out, quint32(r.bottom()));
    }
    append32(out, EmfSignature);
    append32(out, EmfVersion);
    append32(out, total);
    append32(out, m_records + 2);                     // with header and end record
    // The cap keeps a large count from spilling into the reserved upper half.
    append32(out, qMin<quint32>(handles, 0xFFFF));    // handles (16 bits), reserved (16 bits)
    append32(out, 0);                                 // no description
    append32(out, 0);
    append32(out, 0);                                 // no palette
    append32(out, DevicePixelsX);
    append32(out, DevicePixelsY);
    append32(out, DeviceMillimetresX);
    append32(out, DeviceMillimetresY);
    append32(out, 0);                                 // no pixel format
    append32(out, 0);
    append32(out, 0);                                 // no OpenGL
    append32(out, DeviceMillimetresX * 1000);         // micrometres
    append32(out, DeviceMillimetresY * 1000);
    out.append(m_body);
    append32(out, EmrEof);
    append32(out, eofSize);
    append32(out, 0);     // no palette entries
    append32(out, 16);    // offset of the (empty) palette
    // The size is repeated as the last field, so the end record can also be found from the end of
    // the file.
    append32(out, eofSize);
    return out;
}
