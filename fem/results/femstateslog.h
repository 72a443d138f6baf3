#pragma once
// Debug output of the result states ("gv.femstates"): why a stream was
// refused.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFemStates)
