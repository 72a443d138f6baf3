#pragma once
// The tabbed property-sheet dialog under the name the analysis document
// uses for its layer control; its sheets are given as constant sheets.
#include "optiondialog.h"

class GVOPTIONS_EXPORT GvOptionDialog : public optionDialog
{
    Q_OBJECT
public:
    explicit GvOptionDialog(QWidget* parent = nullptr);

    void loadData(const PropertyData* sheet);
};
