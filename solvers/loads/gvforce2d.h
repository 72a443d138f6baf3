#pragma once
// A force in the plane (model coordinates, y up, kN) with its line of
// action and a free couple (kN·m, counter-clockwise positive).
//
// fx acts along the horizontal line at height y, fy along the vertical line
// at abscissa x; m is a couple. The moment about P is therefore
// m - (y - P.y) fx + (x - P.x) fy.
#include "gvbcload_export.h"

#include <QPointF>
#include <QString>

class GVBCLOAD_EXPORT GvForce2d
{
public:
    double fx = 0;
    double fy = 0;
    double m = 0;
    double x = 0;   // abscissa of the line of fy
    double y = 0;   // ordinate of the line of fx
    QString name;
    QString note;
    int type = 0;   // load type, see GvBcLoad::getLoadTypeName
    int kind = 0;   // action kind: 0 static, 1 dynamic, 2 resistance

    GvForce2d() = default;
    GvForce2d(double fx, double fy, double m);
    GvForce2d(double x, double y, double fx, double fy, double m);

    // Numbers and texts of this force; type and kind those of a new force.
    GvForce2d copy() const;
    // Numbers 0 and texts empty; type and kind stay.
    void zero();
    double F() const;
    double momentAt(QPointF p) const;
    double momentAt_fx(QPointF p) const;
    double momentAt_fy(QPointF p) const;

    // Adds f, moving the line of action so that the moment is kept; a
    // component that sums to exactly 0 hands its couple to m.
    void add(const GvForce2d& f);
    void subtract(const GvForce2d& f);
    void reverse();
    // Reverses the force when fx points against the sign of s.
    void setDirect_x(double s);
    // Components in a frame turned by `angle` degrees.
    void trans(double angle);
    static void coorTrans(double& u, double& v, double angle);
    static void coorTrans(double& u, double& v, double c, double s);

    // prefix,x,y,fx,fy,m
    QString toString(QString prefix) const;
};
