/*
 * Turns the bytes of an EMF or PNG file into an RTF picture group. load() fetches the file and
 * hands it to setData(), which tells the format by its leading bytes and lets readEmf() or
 * readPng() work out the native size and the size in twips. Both set the kind last, so it stays
 * None when they fail. rtf() relies on that and gives an empty result while no picture is held.
 */
#include "gvrtfpicture.h"

#include "gvrtffile.h"

#include <QtEndian>

#include <cmath>

namespace {

constexpr double twipsPerHimetric = 1440.0 / 2540.0; // 0.01 mm
constexpr double twipsPerPixel96 = 15.0;              // at 96 dpi
constexpr double metresPerInch = 0.0254;

quint32 le32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

qint32 les32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

quint32 be32(const QByteArray& b, qsizetype at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}

} // namespace

bool GvRtfPicture::load(const QString& path)
{
    m_kind = Kind::None;
    m_bytes.clear();
    QByteArray bytes;
    QString why;
    if (!gvRtfReadFile(path, maxFileBytes, bytes, why)) {
        m_error = QStringLiteral("图片") + why;
        return false;
    }
    return setData(bytes);
}

bool GvRtfPicture::setData(const QByteArray& bytes)
{
    m_kind = Kind::None;
    m_bytes = bytes;
    m_error.clear();
    // The EMF test reads as far as byte 43, so the 44-byte minimum stands before the le32() calls.
    if (m_bytes.size() > maxFileBytes)
        m_error = QStringLiteral("图片文件过大");
    else if (m_bytes.startsWith("\x89PNG\r\n\x1a\n"))
        readPng();
    else if (m_bytes.size() >= 44 && le32(m_bytes, 0) == 1 && le32(m_bytes, 40) == 0x464D4520)
        readEmf();
    else
        m_error = QStringLiteral("不是EMF或PNG图片");
    if (m_kind == Kind::None)
        m_bytes.clear();
    return m_kind != Kind::None;
}

bool GvRtfPicture::readEmf()
{
    // Header: type, size, bounds (device units), frame (0.01 mm), " EMF".
    const qint64 w = qint64(les32(m_bytes, 32)) - les32(m_bytes, 24);
    const qint64 h = qint64(les32(m_bytes, 36)) - les32(m_bytes, 28);
    // The differences are taken in 64 bits, as two 32-bit edges can lie further apart than an int
    // holds; the upper bound then makes the int casts below fit.
    if (w <= 0 || h <= 0 || w > 10'000'000 || h > 10'000'000) {
        m_error = QStringLiteral("EMF图片的框架无效");
        return false;
    }
    m_native = QSize(int(w), int(h));
    // A frame of 2540 units (25.4 mm) gives 1440 twips, one inch; a tiny one still gets 1.
    m_twips = QSize(qMax(1, qRound(w * twipsPerHimetric)), qMax(1, qRound(h * twipsPerHimetric)));
    m_kind = Kind::Emf;
    return true;
}

bool GvRtfPicture::readPng()
{
    // The first chunk is the header: width and height in pixels.
    if (m_bytes.size() < 33 || m_bytes.mid(12, 4) != "IHDR") {
        m_error = QStringLiteral("PNG图片头无效");
        return false;
    }
    const quint32 w = be32(m_bytes, 16);
    const quint32 h = be32(m_bytes, 20);
    if (w == 0 || h == 0 || w > 1'000'000 || h > 1'000'000) {
        m_error = QStringLiteral("PNG图片尺寸无效");
        return false;
    }
    // Its resolution from a pHYs chunk in pixels per metre, else 96 dpi.
    double twipsX = twipsPerPixel96;
    double twipsY = twipsPerPixel96;
    qsizetype at = 8;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC, so 12 bytes must be left
    // before one is read; this also keeps the subtraction below from going negative.
    while (at + 12 <= m_bytes.size()) {
        const quint32 length = be32(m_bytes, at);
        const QByteArray type = m_bytes.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND" || length > quint32(m_bytes.size() - at - 12))
            break;
        if (type == "pHYs" && length >= 9 && m_bytes.at(at + 16) == 1) {
            const quint32 ppmX = be32(m_bytes, at + 8);
            const quint32 ppmY = be32(m_bytes, at + 12);
            if (ppmX > 0 && ppmY > 0) {
                // At 11811 pixels per metre, 11811 * 0.0254 is about 300 dpi, so a pixel takes
                // 1440 / 300 = 4.8 twips.
                twipsX = 1440.0 / (ppmX * metresPerInch);
                twipsY = 1440.0 / (ppmY * metresPerInch);
            }
            break;
        }
        at += 12 + qsizetype(length);
    }
    m_native = QSize(int(w), int(h));
    m_twips = QSize(qMax(1, int(std::lround(w * twipsX))), qMax(1, int(std::lround(h * twipsY))));
    m_kind = Kind::Png;
    return true;
}

QByteArray GvRtfPicture::rtf(const QSize& box) const
{
    if (m_kind == Kind::None)
        return QByteArray();
    QSize goal = m_twips;
    if (goal.width() > box.width() || goal.height() > box.height())
        goal = goal.scaled(box, Qt::KeepAspectRatio);
    // Scaling 10000 x 2 into a box of 1000 x 1000 cuts the height to 0, which this lifts to 1.
    goal = goal.expandedTo(QSize(1, 1));

    QByteArray out = "{\\pict";
    out += m_kind == Kind::Emf ? "\\emfblip" : "\\pngblip";
    out += "\\picw" + QByteArray::number(m_native.width()) + "\\pich" + QByteArray::number(m_native.height());
    out += "\\picwgoal" + QByteArray::number(goal.width()) + "\\pichgoal" + QByteArray::number(goal.height());
    out += '\n';
    // The bytes in hex, 64 to a line.
    for (qsizetype i = 0; i < m_bytes.size(); i += 64) {
        out += m_bytes.mid(i, 64).toHex();
        out += '\n';
    }
    out += '}';
    return out;
}
