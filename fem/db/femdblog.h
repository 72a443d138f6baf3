#pragma once
// Output of the mesh operations ("gv.femdb"): warnings, and debug lines
// (per outer face, search answers) that are off unless asked for, for
// instance with QT_LOGGING_RULES="gv.femdb.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFemdb)
