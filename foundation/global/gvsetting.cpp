/*
 * Reads, writes and tests single settings in two INI files; the two sets of calls differ only in
 * the file name GvGlobal supplies. The public calls pick the file and hand over to setIn, getIn or
 * containsIn, each of which builds its own QSettings, enters the section, does one operation and
 * leaves it. No object is kept between calls, so no group stays open and no order of calls is
 * needed.
 */
#include "gvsetting.h"

#include "gvglobal.h"

#include <QSettings>

namespace {

QString section(const QString& group, int index)
{
    // Joined with no separator: group compute with index 0 becomes section compute0.
    return group + QString::number(index);
}

void setIn(const QString& file, const QString& group, int index, const QString& key,
           const QVariant& value)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section(group, index));
    s.setValue(key, value);
    s.endGroup();
    s.sync();
}

QVariant getIn(const QString& file, const QString& group, int index, const QString& key,
               const QVariant& defaultValue)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section(group, index));
    // The default stands in only for a missing key; containsIn tells a stored value equal to the
    // default from no value at all.
    const QVariant v = s.value(key, defaultValue);
    s.endGroup();
    return v;
}

bool containsIn(const QString& file, const QString& group, int index, const QString& key)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(section(group, index));
    const bool has = s.contains(key);
    s.endGroup();
    return has;
}

} // namespace

void GvSetting::set1(const QString& group, int index, const QString& key, const QVariant& value)
{
    setIn(GvGlobal::iniFileName(), group, index, key, value);
}

QVariant GvSetting::get1(const QString& group, int index, const QString& key,
                         const QVariant& defaultValue)
{
    return getIn(GvGlobal::iniFileName(), group, index, key, defaultValue);
}

bool GvSetting::contains1(const QString& group, int index, const QString& key)
{
    return containsIn(GvGlobal::iniFileName(), group, index, key);
}

void GvSetting::set2(const QString& group, int index, const QString& key, const QVariant& value)
{
    setIn(GvGlobal::iniFileName2(), group, index, key, value);
}

QVariant GvSetting::get2(const QString& group, int index, const QString& key,
                         const QVariant& defaultValue)
{
    return getIn(GvGlobal::iniFileName2(), group, index, key, defaultValue);
}

bool GvSetting::contains2(const QString& group, int index, const QString& key)
{
    return containsIn(GvGlobal::iniFileName2(), group, index, key);
}
