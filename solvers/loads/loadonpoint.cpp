/*
 * Turns a point load into a plain force for summing and into a comma-separated report row, whose
 * cells must keep the order of the heading.
 */
#include "loadonpoint.h"

#include "gvbcload.h"

GvForce2d LoadOnPoint::toForce2d() const
{
    GvForce2d f(x, y, fx, fy, 0);
    f.name = name;
    f.type = type;
    f.kind = kind;
    return f;
}

QString LoadOnPoint::tableHead()
{
    return QStringLiteral("id,类型,名称,x,y,Fx(KN),Fy(KN),说明");
}

QString LoadOnPoint::toTableRow(int id) const
{
    auto num = [](double v) { return QString::number(v, 'f', 2) + QLatin1Char(','); };
    QString row = QString::number(id) + QLatin1Char(',') + GvBcLoad::getLoadTypeName(type)
                  + QLatin1Char(',') + name + QLatin1Char(',') + num(x) + num(y) + num(fx) + num(fy)
                  + note;
    // An empty note keeps the single comma that ends the row.
    return row.replace(QStringLiteral(",,"), QStringLiteral(",^,"));
}
