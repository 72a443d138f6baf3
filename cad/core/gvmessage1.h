#pragma once
// A short-lived message builder for the editor's message line: values are
// shifted into it, and when it is destroyed it hands the collected text to
// its view. Normally a temporary from the view's info(), filled and
// destroyed within one statement. Every object, copies included, sends its
// own text once, at destruction.
#include "gvcad2d_export.h"

#include <QList>
#include <QString>

class GvCAD2dBase;
class QPoint;
class QPointF;

class GVCAD2D_EXPORT GvMessage1
{
public:
    // kind 0 message, 1 prompt.
    GvMessage1(int kind, GvCAD2dBase* view);
    GvMessage1(const GvMessage1&) = default;
    GvMessage1& operator=(const GvMessage1&) = default;
    ~GvMessage1();

    // Each appends the value's text and one blank. Numbers in the shorter of
    // fixed and exponent form with 6 significant digits; points as (x,y)
    // with y negated, as the user sees it.
    GvMessage1& operator<<(const QString& s);
    GvMessage1& operator<<(int i);
    GvMessage1& operator<<(float f);
    GvMessage1& operator<<(double d);
    GvMessage1& operator<<(const QPointF& p);
    GvMessage1& operator<<(const QPoint& p);
    // Each text of the list in turn, as a QString.
    GvMessage1& operator<<(const QList<QString>& texts);

private:
    static const QChar sp;   // written after every value

    int kind;
    QString text;
    GvCAD2dBase* view;       // not owned
};
