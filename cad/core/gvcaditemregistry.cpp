/*
 * Keeps one map from type id to creator behind static methods: registration fills it, and create
 * looks an id up and runs the function found.
 */
#include "gvcaditemregistry.h"

#include "gvcaditem.h"
#include "gvcaditemtools.h"

#include <QMap>

namespace {

QMap<int, GvCadItemRegistry::Creator>& table()
{
    // Function-local so that registrations from other files' static
    // initialisers always find it built.
    static QMap<int, GvCadItemRegistry::Creator> creators;
    return creators;
}

} // namespace

GvCadItemRegistry::Creator GvCadItemRegistry::registerType(int type, Creator creator)
{
    // value() gives an empty function for an absent id, so passing the returned creator back to
    // registerType restores the earlier state, absence included.
    Creator previous = table().value(type);
    if (creator)
        table().insert(type, std::move(creator));
    else
        table().remove(type);
    return previous;
}

bool GvCadItemRegistry::isRegistered(int type)
{
    return table().contains(type);
}

GvCadItem* GvCadItemRegistry::create(int type, const QString& text)
{
    const auto it = table().constFind(type);
    if (it == table().constEnd() || !*it)
        return nullptr;
    return (*it)(text);
}

QList<int> GvCadItemRegistry::types()
{
    return table().keys();
}

QString GvCadItemRegistry::type2name(int type)
{
    return GvCadItemTools::type2name(type);
}
