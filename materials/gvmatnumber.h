#pragma once
// Reading a material cell as a number: a double as it stands, anything else
// by the variant's own conversion (a text "1200" gives 1200); a value that
// is no number gives 0.
#include <QMetaType>
#include <QVariant>

inline double matNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}
