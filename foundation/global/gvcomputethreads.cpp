/*
 * Starts from the core count and lowers it by each cap that can be read from the environment or
 * the settings, so their order does not matter.
 */
#include "gvcomputethreads.h"

#include "gvsetting.h"

#include <QThread>

#include <algorithm>

namespace {

// The cap a text gives, 0 when it gives none.
int capOf(const QVariant& v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    // Blank text, "abc", "0" and "-2" all give 0, which available() skips.
    return ok && n >= 1 ? n : 0;
}

} // namespace

int GvComputeThreads::cores()
{
    return std::max(1, QThread::idealThreadCount());
}

int GvComputeThreads::available()
{
    int n = cores();
    for (int cap : {capOf(QVariant(qEnvironmentVariable("TERRAVEX_MAX_THREADS"))),
                    capOf(GvSetting::get1(QStringLiteral("compute"), 0, QStringLiteral("maxThreads"),
                                          QVariant()))})
        if (cap > 0)
            n = std::min(n, cap);
    return n;
}
