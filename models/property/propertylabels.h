#pragma once
// Label texts shared by every library that names property entries, options
// and job settings. A key is spelled here and nowhere else, so that the
// libraries that write an entry and those that look it up agree.
#include "gvproperty_export.h"

#include <QString>

inline constexpr int propertyLabelCount = 248;

// Row i, 0 <= i < propertyLabelCount; callers index with constants. Some texts
// occur in two rows (96/97, 166-171/208-213, 191/192, 178/218); each row is an
// entry of its own.
extern GVPROPERTY_EXPORT const QString propertyLabels[propertyLabelCount];
