#pragma once
// Which item types each stage of work shows: a process-wide table from
// stage name to 800 flags, one per item type id. It only answers; callers
// hide and show the items.
#include "gvcad2d_export.h"

#include <QMap>
#include <QString>

class GVCAD2D_EXPORT GvItemVisible
{
public:
    // Number of flags of a stage: type ids run from 0 to 799.
    static constexpr int typeCount = 800;

    // Stage name -> flags. Several names may share one array.
    static QMap<QString, bool*> vs;

    // Replaces the whole table by the initial one.
    static void make();

    // The stage's flags, or null when the name is not in the table. Valid
    // until the next make().
    static bool* getVisibles(const QString& session);

    // The stage's flag for the type id; true for a name not in the table
    // and for an id that has no flag.
    static bool getVisible(const QString& session, int type);
};
