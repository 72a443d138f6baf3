#pragma once
// Shared by the mesher's sources; not installed for callers.
#include <QString>

namespace gvmesher {

// The status, with the user's message "网格划分:" + text when asked for.
inline int fail(QString* message, int status, const QString& text)
{
    if (message)
        *message = QStringLiteral("网格划分:") + text;
    return status;
}

} // namespace gvmesher
