#pragma once
// Encoder of enhanced-metafile (EMF) records.
//
// Records are appended in call order, little-endian, each a multiple of four
// bytes. Logical units equal device units (no window or viewport extents are
// set), so the picture bounds are kept in the same units as the points.
// finish() puts the header in front and the end record behind.
//
// Object handles are indices into the metafile's handle table (0 is
// reserved); a deleted object's index is used again by the next creation.
//
// Callers keep every coordinate, half pen width included, within
// +-MaxCoordinate, so that the bounds and the frame in 0.01 mm fit the
// format's 32-bit fields.
#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class GvEmfWriter
{
public:
    // Record types used here.
    enum Record : quint32 {
        EmrHeader = 1,
        EmrPolygon = 3,
        EmrEof = 14,
        EmrSetMapMode = 17,
        EmrSetTextColor = 24,
        EmrMoveToEx = 27,
        EmrSelectObject = 37,
        EmrCreatePen = 38,
        EmrCreateBrushIndirect = 39,
        EmrDeleteObject = 40,
        EmrLineTo = 54,
        EmrExtCreateFontIndirectW = 82,
        EmrExtTextOutW = 84,
        EmrPolygon16 = 86,
        EmrCreateDibPatternBrushPt = 94,
    };

    // Stock objects for selectObject().
    static constexpr quint32 StockNullBrush = 0x80000005;
    static constexpr quint32 StockBlackPen = 0x80000007;
    static constexpr quint32 StockSystemFont = 0x8000000D;

    // Reference device: a 96-dpi screen.
    static constexpr int DevicePixelsX = 1920;
    static constexpr int DevicePixelsY = 1440;
    static constexpr int DeviceMillimetresX = 508;
    static constexpr int DeviceMillimetresY = 381;

    // The largest coordinate in logical units a caller may pass (2^26: its
    // frame, 26.5 times larger, still fits 32 bits).
    static constexpr int MaxCoordinate = 1 << 26;

    GvEmfWriter();

    void setMapMode(quint32 mode);

    // Object creation; each returns the handle index of the new object.
    quint32 createPen(const QColor& color, int width);          // PS_SOLID
    quint32 createHatchBrush(const QColor& color, quint32 hatch); // BS_HATCHED
    // An 8 x 8 two-colour pattern: bit (7 - column) of rows[row] set means
    // the pixel takes `color`, clear means white; row 0 is the top row.
    quint32 createPatternBrush(const QColor& color, const quint8 rows[8]);
    // A font: height (of the character cell) in logical units, escapement
    // and orientation in tenths of a degree, face name at most 31 UTF-16
    // units (empty: none, the reader chooses).
    quint32 createFont(int height, int escapement, int orientation, int weight,
                       quint8 charSet, quint8 outPrecision, const QString& face = QString());
    void selectObject(quint32 handle);
    void deleteObject(quint32 handle);

    void setTextColor(const QColor& color);
    // pen width widens the picture bounds of the drawing calls below.
    void moveTo(const QPoint& p);
    void lineTo(const QPoint& p, int penWidth);
    void polygon(const QVector<QPoint>& points, int penWidth);
    // Text with its reference point at its top-left corner. `advances`
    // holds one distance per UTF-16 unit from its origin to the next one's
    // in the selected font (a surrogate pair's second unit 0); empty
    // writes none, and the reader spaces the text by its font. `height`
    // and `angle` (degrees, anticlockwise on screen) are those of the
    // selected font, for the text's bounds.
    void textOut(const QPoint& at, const QString& text, const QVector<qint32>& advances, int height, int angle);

    // The whole metafile.
    QByteArray finish() const;

private:
    void begin(quint32 type);
    void end();
    void put32(quint32 v);
    void puti32(qint32 v) { put32(quint32(v)); }
    void put16(quint16 v);
    void putRect(const QRect& r);
    quint32 allocHandle();
    void include(const QPoint& p, int margin);

    QByteArray m_body;        // records after the header
    int m_recordStart = 0;
    quint32 m_records = 0;    // body records only
    QVector<bool> m_used;     // handle table, index 0 reserved
    bool m_haveBounds = false;
    QRect m_bounds;
    QPoint m_current;         // current position for lineTo
};
