#pragma once
// Trace lines of the stress solvers ("gv.stress": stage sizes, finished
// solves, data files written). Off unless asked for, for instance with
// QT_LOGGING_RULES="gv.stress.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStress)
