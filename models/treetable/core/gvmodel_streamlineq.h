#pragma once
// Lateral inflow by reach: row number, start and end chainage L1, L2 in
// metres, the hydrograph picked from the column's list, and a note.
#include "gvtreemodel2.h"

class GVTREETABLECORE_EXPORT GvModel_StreamLineq : public GvTreeModel2
{
public:
    GvModel_StreamLineq();
    ~GvModel_StreamLineq() override;

    void getdata(QList<double>& L1, QList<double>& L2, QList<QString>& hydrographs) const;
};
