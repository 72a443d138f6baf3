#pragma once
// A text group of numbers: each shows in the general format with the
// significant digits "数值精度" of the sheet, while the texts keep what
// was given.
#include "gvcad2d_export.h"
#include "gvcaditem34_textgroup.h"

class GVCAD2D_EXPORT GvCadItem35_NumGroup : public GvCadItem34_TextGroup
{
    Q_OBJECT
public:
    explicit GvCadItem35_NumGroup(QString name = QString());

protected:
    // The stored text read as a number (0 when it is none).
    QString shownText(const QString& stored) const override;
};
