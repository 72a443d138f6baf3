#pragma once
// Helpers shared by the item tests: tolerant comparisons, sheet listings,
// path segments, metafile record counts, scene records and the message
// lines an item writes.
#include "gvcaditems.h"
#include "gvcaditemtree.h"
#include "gvhostpaths.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QByteArray>
#include <QFile>
#include <QGraphicsScene>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace itemtest {

inline QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// A new item of a registered type, owned by the caller.
inline std::unique_ptr<GvCadItem> made(int type, const QString& text = QString())
{
    return std::unique_ptr<GvCadItem>(GvCadItems::newItem(type, text));
}

inline bool near(double a, double b, double tol = 1e-9)
{
    return std::abs(a - b) <= tol;
}

inline bool nearPt(QPointF a, QPointF b, double tol = 1e-9)
{
    return near(a.x(), b.x(), tol) && near(a.y(), b.y(), tol);
}

inline QString str(QPointF p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12);
}

inline QList<QPointF> pts(std::initializer_list<QPointF> list)
{
    return QList<QPointF>(list);
}

// Entry names and types of a sheet, in order.
inline QStringList sheetNames(const PropertyData* p)
{
    QStringList names;
    for (int i = 0; i < p->count(); ++i)
        names << p->GetName(i);
    return names;
}

inline QList<int> sheetTypes(const PropertyData* p)
{
    QList<int> types;
    for (int i = 0; i < p->count(); ++i)
        types << p->getPropertyType(i);
    return types;
}

// Line segments of a path as (start, end) pairs.
inline QList<QLineF> segments(const QPainterPath& path)
{
    QList<QLineF> out;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            start = e;
        } else if (e.isLineTo()) {
            out << QLineF(start, e);
            start = e;
        }
    }
    return out;
}

// Line and text records of a metafile the writer made.
struct EmfCounts {
    int lines = 0;
    int texts = 0;
};

inline EmfCounts countEmf(GvWmf& wmf, const QString& name)
{
    EmfCounts c;
    const QString file = GvHostPaths::tempRoot() + "/" + name;
    if (!wmf.draw(file, false))
        return c;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    const QByteArray bytes = f.readAll();
    for (qsizetype pos = 0; pos + 8 <= bytes.size();) {
        const quint32 type = qFromLittleEndian<quint32>(bytes.constData() + pos);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        if (size < 8)
            break;
        if (type == 54)
            ++c.lines;      // line-to
        else if (type == 84)
            ++c.texts;      // wide text out
        pos += size;
    }
    return c;
}

// The item-tree record of a scene.
inline QByteArray sceneBytes(QGraphicsScene* scene)
{
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(scene, &s);
    }
    return bytes;
}

// The message lines written while a catcher lives, in `caught`.
inline QStringList caught;
inline void catchLine(const QString& text)
{
    caught << text;
}

struct MessageCatcher {
    GvMsg::Sink old;
    MessageCatcher() : old(GvMsg::setSink({&catchLine, nullptr})) { caught.clear(); }
    ~MessageCatcher() { GvMsg::setSink(old); }
};

} // namespace itemtest
