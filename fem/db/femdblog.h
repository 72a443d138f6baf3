#pragma once
// Debug output of the mesh operations ("gv.femdb"), so that a caller can
// silence the per-face lines of small meshes.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFemdb)
