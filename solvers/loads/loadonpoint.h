#pragma once
// A concentrated load at a point (model coordinates, y up, kN).
#include "gvbcload_export.h"
#include "gvforce2d.h"

#include <QString>

struct GVBCLOAD_EXPORT LoadOnPoint
{
    double x = 0;
    double y = 0;
    double fx = 0;       // partial factor already applied
    double fy = 0;
    int type = 1;        // load type
    int kind = 0;        // action kind
    int loadStep = 0;    // stage in which the load acts
    double factor = 1;   // partial factor, for information
    QString name;
    QString note;

    // Point, components, name, type and kind; no couple, no note.
    GvForce2d toForce2d() const;
    static QString tableHead();
    // id,type name,name,x,y,Fx,Fy,note with 2 decimals; "^" for an empty cell.
    QString toTableRow(int id) const;
};
