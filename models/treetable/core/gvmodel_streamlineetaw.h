#pragma once
// Local loss coefficients by reach: row number, start and end chainage L1,
// L2 in metres, the coefficient, and a note.
#include "gvtreemodel2.h"

class GVTREETABLECORE_EXPORT GvModel_StreamLineEtaW : public GvTreeModel2
{
public:
    GvModel_StreamLineEtaW();
    ~GvModel_StreamLineEtaW() override;

    void getdata(QList<double>& L1, QList<double>& L2, QList<double>& coefficients) const;
};
