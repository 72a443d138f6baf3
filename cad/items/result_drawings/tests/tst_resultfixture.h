#pragma once
// Helpers of the result item tests: records as bytes, the base record of
// an item alone, a record's fields written by hand, damaged copies of a
// record, and the labels an item shows.
#include "gvcaditem.h"
#include "gvstream.h"
#include "tst_itemfixture.h"

#include <QByteArray>
#include <QGraphicsTextItem>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace resulttest {

// The base record of the item alone, as the base writes it.
inline QByteArray baseBytes(const GvCadItem& item)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    item.GvCadItem::stream_save(&s);
    return bytes;
}

// Fields written one by one, as a record tail spells them.
class Fields
{
public:
    Fields() : s(&bytes, QIODevice::WriteOnly) {}
    Fields& i32(qint32 v) { s << v; return *this; }
    Fields& f64(double v) { s << v; return *this; }
    Fields& flag(bool v) { s << v; return *this; }
    Fields& text(const QString& v) { s << v; return *this; }
    Fields& reals(const QList<double>& v)
    {
        i32(qint32(v.size()));
        for (double x : v)
            f64(x);
        return *this;
    }
    Fields& point(QPointF p) { return f64(p.x()).f64(p.y()); }
    QByteArray get() const { return bytes; }

private:
    QByteArray bytes;
    GvByteStream s;
};

// The record with the 8 bytes at `at` replaced by the double v.
inline QByteArray withDouble(QByteArray bytes, qsizetype at, double v)
{
    QByteArray d;
    GvByteStream s(&d, QIODevice::WriteOnly);
    s << v;
    return bytes.replace(at, 8, d);
}

// The record with the 32-bit count at `at` replaced.
inline QByteArray withCount(QByteArray bytes, qsizetype at, qint32 n)
{
    qToBigEndian<qint32>(n, bytes.data() + at);
    return bytes;
}

inline const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The texts of the visible, non-blank labels, sorted.
inline QStringList shownLabels(const GvCadItem& item)
{
    QStringList out;
    for (QGraphicsTextItem* t : item.textItems) {
        if (t->isVisibleTo(&item) && !t->toPlainText().trimmed().isEmpty())
            out << t->toPlainText();
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The centre of a label in the scene.
inline QPointF labelCentre(const QGraphicsTextItem* label)
{
    return label->mapToScene(label->boundingRect()).boundingRect().center();
}

} // namespace resulttest

#include "gvcaditem31_contour.h"
#include "gvcaditem32_arrowfield.h"
#include "gvcaditem34_textgroup.h"
#include "gvcaditem35_numgroup.h"
#include "gvcaditem36_sectionvalues.h"
#include "gvcaditem37_mnq.h"
#include "gvcaditem40_mainstress.h"

#include <memory>

namespace resulttest {

// Small filled items of every result class, text height 1; model
// coordinates where the setters take them.
inline std::unique_ptr<GvCadItem31_Contour> contourSample()
{
    auto c = std::make_unique<GvCadItem31_Contour>();
    c->setTextHeight(1.0);
    c->setContour({{QPointF(0, 1), QPointF(10, 1)}, {QPointF(0, 2), QPointF(5, 3), QPointF(10, 2)},
                   {QPointF(10, 4), QPointF(0, 4)}},
                  {0, 1, 2}, {-1.5, 0.0, 2.25}, QString::fromUtf8("水头(m)"), 3, false);
    return c;
}

inline std::unique_ptr<GvCadItem32_ArrowField> arrowSample()
{
    auto a = std::make_unique<GvCadItem32_ArrowField>();
    a->set({QPointF(0, 0), QPointF(5, 0), QPointF(10, 0)}, {3, 0, 1}, {4, 0.5, -1}, 1);
    return a;
}

inline std::unique_ptr<GvCadItem34_TextGroup> textSample()
{
    auto t = std::make_unique<GvCadItem34_TextGroup>(QString::fromUtf8("材料"));
    t->addText(QPointF(0, 0), QString::fromUtf8("粘土"));
    t->addText(QPointF(5, -2), QStringLiteral("sand"));
    t->make();
    return t;
}

inline std::unique_ptr<GvCadItem35_NumGroup> numberSample()
{
    auto t = std::make_unique<GvCadItem35_NumGroup>(QStringLiteral("h"));
    t->addText(QPointF(0, 0), QStringLiteral("12.34567"));
    t->addText(QPointF(5, -2), QStringLiteral("abc"));
    t->make();
    return t;
}

inline std::unique_ptr<GvCadItem36_SectionValues> sectionSample()
{
    auto s = std::make_unique<GvCadItem36_SectionValues>();
    s->setTextHeight(2.0);
    s->set({QPointF(0, 0), QPointF(10, 0), QPointF(20, 0)}, {1, -4, 3});
    s->make();
    return s;
}

inline std::unique_ptr<GvCadItem37_MNQ> mnqSample()
{
    auto m = std::make_unique<GvCadItem37_MNQ>();
    m->setTextHeight(4.0);
    m->addBeam(QLineF(0, 0, 10, 0), 50, 100);
    m->addBeam(QLineF(10, 0, 20, 0), 104, -50);
    m->make();
    return m;
}

inline std::unique_ptr<GvCadItem40_mainStress> stressSample()
{
    auto m = std::make_unique<GvCadItem40_mainStress>();
    m->addStress(QPointF(0, 0), 100, -40, 30);
    m->addStress(QPointF(10, 0), 60, 20, -20);
    m->make();
    return m;
}

// A filled item of a result class.
inline std::unique_ptr<GvCadItem> sample(int type)
{
    switch (type) {
    case 31: return contourSample();
    case 32: return arrowSample();
    case 34: return textSample();
    case 35: return numberSample();
    case 36: return sectionSample();
    case 37: return mnqSample();
    case 40: return stressSample();
    default: return nullptr;
    }
}

} // namespace resulttest
