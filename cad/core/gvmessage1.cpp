/*
 * Collects values as text, each followed by a blank, and passes the whole to the view on
 * destruction. The stream operators return the object itself, so calls can be chained.
 */
#include "gvmessage1.h"

#include "gvcad2dbase.h"

#include <QPoint>
#include <QPointF>

const QChar GvMessage1::sp = QLatin1Char(' ');

namespace {

QString number(double v)
{
    // + 0.0 turns a negated zero into zero, so a point on the x axis
    // reads "(x,0)" and not "(x,-0)".
    return QString::number(v + 0.0, 'g', 6);
}

} // namespace

GvMessage1::GvMessage1(int kind_, GvCAD2dBase* view_) : kind(kind_), view(view_) {}

GvMessage1::~GvMessage1()
{
    // The view must outlive the builder; with a null view the text is dropped.
    if (view)
        view->sendMessage(kind, text);
}

GvMessage1& GvMessage1::operator<<(const QString& s)
{
    text += s;
    text += sp;
    return *this;
}

GvMessage1& GvMessage1::operator<<(int i)
{
    text += QString::number(i);
    text += sp;
    return *this;
}

GvMessage1& GvMessage1::operator<<(float f)
{
    text += number(f);
    text += sp;
    return *this;
}

GvMessage1& GvMessage1::operator<<(double d)
{
    text += number(d);
    text += sp;
    return *this;
}

GvMessage1& GvMessage1::operator<<(const QPointF& p)
{
    // The scene's y points down, so the point (3, 5) is written as "(3,-5)".
    text += QLatin1Char('(') + number(p.x()) + QLatin1Char(',') + number(-p.y())
            + QLatin1Char(')');
    text += sp;
    return *this;
}

GvMessage1& GvMessage1::operator<<(const QPoint& p)
{
    text += QLatin1Char('(') + QString::number(p.x()) + QLatin1Char(',')
            + QString::number(-p.y()) + QLatin1Char(')');
    text += sp;
    return *this;
}

GvMessage1& GvMessage1::operator<<(const QList<QString>& texts)
{
    for (const QString& s : texts)
        *this << s;
    // Every text went through the QString overload and got its own blank; an empty list adds
    // nothing.
    return *this;
}
