#pragma once
// Positions of cross-sections along a river line: row number, chainage L in
// metres, section name picked from the column's list, and a note.
#include "gvtreemodel2.h"

class GVTREETABLECORE_EXPORT GvModel_StreamSections : public GvTreeModel2
{
public:
    GvModel_StreamSections();
    ~GvModel_StreamSections() override;

    void addPos(double L, QString name);
    // Replaces all rows; the chainages are shown with two decimals.
    void setdata(QList<double> L, QList<QString> names);
    void getdata(QList<double>& L, QList<QString>& names) const;
    double L(int row) const;
    void setL(int row, double x);
    void move(int row, double x);
    void RemovePos(int row);

protected:
    void slot_itemChanged(QStandardItem* item) override;
};
