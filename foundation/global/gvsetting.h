#pragma once
// The one road to the settings: a value is addressed by group, index and
// key and lives in the INI section <group><index> of the main (…1) or the
// second (…2) settings file. Every call opens the file afresh and every
// write reaches the disk before it returns.
#include "gvglobal_export.h"

#include <QString>
#include <QVariant>

class GVGLOBAL_EXPORT GvSetting
{
public:
    static void set1(const QString& group, int index, const QString& key, const QVariant& value);
    static QVariant get1(const QString& group, int index, const QString& key,
                         const QVariant& defaultValue);
    static bool contains1(const QString& group, int index, const QString& key);

    static void set2(const QString& group, int index, const QString& key, const QVariant& value);
    static QVariant get2(const QString& group, int index, const QString& key,
                         const QVariant& defaultValue);
    static bool contains2(const QString& group, int index, const QString& key);
};
