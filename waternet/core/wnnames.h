#pragma once
// Names the program gives what the user adds unnamed: a letter and a
// number that no name of the list bears, since the network refers to
// sections and structures by name.
#include <QStringList>

namespace wnnames {

// prefix + from, or prefix + the next number after `from` that is free.
inline QString firstFree(const QString& prefix, int from, const QStringList& taken)
{
    QString name = prefix + QString::number(from);
    while (taken.contains(name))
        name = prefix + QString::number(++from);
    return name;
}

} // namespace wnnames
