#pragma once
// Where contact elements go: materials whose regions are joined to the
// rest of the mesh only through contact elements, and per pair of meeting
// materials the contact material of their interface.
#include "gvglobal_export.h"
#include "gvmatinformation.h"

#include <QStringList>

class QDataStream;

class GVGLOBAL_EXPORT GvContactPair
{
public:
    QStringList contactZoneMaterials;
    GvMatInformation matInfo; // not streamed
    // Parallel, one entry per unordered pair.
    QStringList firstMaterials;
    QStringList secondMaterials;
    QStringList contactMaterials;

    GvContactPair() = default;

    // Empties the pair lists; contactZoneMaterials and matInfo stay.
    void clear();
    // Index in matInfo.names of the contact material of the first pair
    // {a, b} (either order); -1 when none or when that name is unknown.
    int getContactMatId(const QString& a, const QString& b) const;
    // The same by material index; -1 for an index outside matInfo.names.
    int getContactMatId(int i, int j) const;

    // The four string lists in Qt's QStringList form.
    void stream_save(QDataStream* s) const;
    // Reads them back, each list emptied first; a list cut short keeps the
    // entries read so far and the lists after it stay empty.
    void stream_read(QDataStream* s);
};
