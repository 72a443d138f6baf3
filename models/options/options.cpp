/*
 * Keeps five static property sheets in memory and moves them to and from the settings as byte
 * arrays, one key per sheet. create() fills the sheets with defaults, read() empties them and
 * loads what was stored, and save() writes them out; the getters and setters work on memory alone.
 * A sheet is therefore blank until create() or read() has run. Calling create() after read() puts
 * the defaults back over the loaded values, so it cannot be used to top up an older stored sheet.
 */
#include "options.h"

#include "gvhostpaths.h"
#include "gvsetting.h"
#include "propertylabels.h"

bool options::enable_seep = false;
bool options::enable_slope = false;
bool options::enable_stress = false;
bool options::enable_post = false;

// The titles are set by create(), or come back with the bytes that read() loads.
PropertyData options::optionCad{QStringLiteral("")};
PropertyData options::optionMesh{QStringLiteral("")};
PropertyData options::optionPost{QStringLiteral("")};
PropertyData options::optionSlope{QStringLiteral("")};
PropertyData options::optionSeep{QStringLiteral("")};

namespace {

// The group and the five keys are part of the stored form: renaming one leaves earlier saved
// options unread.
const QString settingsGroup = QStringLiteral("AppOptions");
const QString keyCad = QStringLiteral("OptionCad");
const QString keyMesh = QStringLiteral("OptionMesh");
const QString keyPost = QStringLiteral("OptionPost");
const QString keySlope = QStringLiteral("OptionSlope");
const QString keySeep = QStringLiteral("OptionSeep");

// One default option: editable, visible, after the header added last, and
// replacing the value of an entry that is already there.
void addDefault(PropertyData& sheet, int row, PropertyData::PropertyType type, const QVariant& value)
{
    // The row picks the label that becomes the option's name, so a wrong row makes an option under
    // another name. The last flag asks for replacement: a line width changed to 9 is 1 again after
    // the next create().
    sheet.addProperty(propertyLabels[row], value, type, true, true, QString(), true);
}

void store(const QString& key, const PropertyData& sheet)
{
    // store(), load() and saved() must agree on the group, the 0 and the key, or a saved sheet is
    // not found again.
    GvSetting::set1(settingsGroup, 0, key, QVariant(sheet.toByteArray()));
}

void load(const QString& key, PropertyData& sheet)
{
    const QVariant stored = GvSetting::get1(settingsGroup, 0, key, QVariant(QString("")));
    // The result is not looked at: read() has cleared the sheet beforehand, so bytes that hold no
    // valid sheet leave it empty.
    sheet.fromByteArray(stored.toByteArray());
}

double toNumber(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // An int converts as well as a double: 4 gives 4.0, while the text "high" gives 0.0.
    return ok ? d : 0.0;
}

QColor toColour(const QVariant& v)
{
    // The exact type is tested because QVariant would otherwise convert a text such as "white"
    // into a colour.
    return v.typeId() == QMetaType::QColor ? v.value<QColor>() : QColor();
}

} // namespace

void options::create()
{
    using P = PropertyData;
    // These titles are stored with the sheets and appear as the tab texts of the options dialog.
    optionCad.setTableName(QStringLiteral("通用"));
    optionMesh.setTableName(QStringLiteral("网格"));
    optionPost.setTableName(QStringLiteral("等值线"));
    optionSlope.setTableName(QStringLiteral("稳定"));
    optionSeep.setTableName(QStringLiteral("渗流"));

    // Drawing: defaults of new windows and items, metafile output, others.
    optionCad.addGroup(QStringLiteral("绘图默认值"));
    // The order of the calls, not the row number, sets the order of new entries: row 12 is placed
    // before row 11.
    addDefault(optionCad, 3, P::ColorProperty, QColor(Qt::black));
    addDefault(optionCad, 4, P::ColorProperty, QColor(Qt::white));
    addDefault(optionCad, 10, P::ColorProperty, QColor(Qt::yellow));
    addDefault(optionCad, 12, P::IntProperty, 3);
    addDefault(optionCad, 11, P::IntProperty, 1);
    // The 4 stays an int in the sheet although the entry is of real type, so textHeight() converts
    // it with toNumber().
    addDefault(optionCad, 15, P::RealProperty, 4);
    addDefault(optionCad, 17, P::RealProperty, 2);
    addDefault(optionCad, 13, P::IntProperty, 30);
    optionCad.addGroup(QStringLiteral("图形输出"));
    addDefault(optionCad, 24, P::CheckProperty, false);
    addDefault(optionCad, 25, P::CheckProperty, false);
    addDefault(optionCad, 26, P::CheckProperty, false);
    addDefault(optionCad, 27, P::CheckProperty, false);
    optionCad.addGroup(QStringLiteral("其他"));
    addDefault(optionCad, 88, P::RealProperty, 0.01);
    // The work folder is kept in the programs' fixed form ("c:/temp");
    // workDir() maps it to the host.
    addDefault(optionCad, 7, P::TextProperty, QString(GvHostPaths::fixedTempRoot()).replace('\\', '/'));
    addDefault(optionCad, 8, P::CheckProperty, true);
    addDefault(optionCad, 22, P::CheckProperty, true);

    // Mesh display switches.
    optionMesh.addGroup(QStringLiteral("网格默认值"));
    // Relies on the five mesh labels standing in consecutive rows, 39 to 43.
    for (int row = 39; row <= 43; ++row)
        addDefault(optionMesh, row, P::CheckProperty, false);

    // Contours.
    optionPost.addGroup(QStringLiteral("等值线默认值"));
    addDefault(optionPost, 80, P::ColorProperty, QColor(Qt::white));
    addDefault(optionPost, 81, P::ColorProperty, QColor(Qt::white));
    addDefault(optionPost, 30, P::RealProperty, 5);
    addDefault(optionPost, 82, P::IntProperty, 3);

    // Seepage analysis and its report.
    optionSeep.addGroup(QStringLiteral("通用"));
    addDefault(optionSeep, 163, P::IntProperty, 40);
    optionSeep.addGroup(QStringLiteral("计算报告"));
    addDefault(optionSeep, 166, P::CheckProperty, true);
    addDefault(optionSeep, 167, P::CheckProperty, true);
    addDefault(optionSeep, 168, P::CheckProperty, false);
    addDefault(optionSeep, 169, P::CheckProperty, true);
    addDefault(optionSeep, 170, P::CheckProperty, false);
    addDefault(optionSeep, 171, P::RealProperty, 1.0);

    // Slope stability: slices, search, integration and the report.
    optionSlope.addGroup(QStringLiteral("通用"));
    addDefault(optionSlope, 200, P::IntProperty, 30);
    addDefault(optionSlope, 205, P::CheckProperty, true);
    addDefault(optionSlope, 207, P::CheckProperty, true);
    optionSlope.addGroup(QStringLiteral("搜索"));
    addDefault(optionSlope, 201, P::IntProperty, 3);
    addDefault(optionSlope, 203, P::RealProperty, 1);
    addDefault(optionSlope, 204, P::RealProperty, 0.5);
    addDefault(optionSlope, 202, P::CheckProperty, true);
    optionSlope.addGroup(QStringLiteral("计算"));
    addDefault(optionSlope, 206, P::IntProperty, 3);
    optionSlope.addGroup(QStringLiteral("计算报告"));
    addDefault(optionSlope, 209, P::CheckProperty, true);
    addDefault(optionSlope, 208, P::CheckProperty, true);
    addDefault(optionSlope, 210, P::CheckProperty, false);
    addDefault(optionSlope, 211, P::CheckProperty, true);
    addDefault(optionSlope, 212, P::CheckProperty, false);
    addDefault(optionSlope, 213, P::RealProperty, 1.0);
}

// One key is enough to ask for, since save() writes the five keys together.
bool options::saved() { return GvSetting::contains1(settingsGroup, 0, keyCad); }

void options::save()
{
    // The sheets are stored as they stand, even empty ones, so fill them with create() or read()
    // first.
    store(keyCad, optionCad);
    store(keyMesh, optionMesh);
    store(keyPost, optionPost);
    store(keySlope, optionSlope);
    store(keySeep, optionSeep);
}

void options::read()
{
    // Cleared before loading so that a key without a valid sheet does not leave the former values
    // in place.
    optionCad.clear();
    optionMesh.clear();
    optionPost.clear();
    optionSlope.clear();
    optionSeep.clear();
    load(keyCad, optionCad);
    load(keyMesh, optionMesh);
    load(keyPost, optionPost);
    load(keySlope, optionSlope);
    load(keySeep, optionSeep);
}

QVariant options::getOption_cad(QString name) { return optionCad.GetValue(name, QString("")); }
QVariant options::getOption_mesh(QString name) { return optionMesh.GetValue(name, 0); }
QVariant options::getOption_post(QString name) { return optionPost.GetValue(name, 0); }
QVariant options::getOption_seep(QString name) { return optionSeep.GetValue(name, 0); }

// The slope sheet has no setter here; its values change through create(), read() and edit().
QVariant options::getOption_slope(QString name, QVariant defaultValue)
{
    return optionSlope.GetValue(name, defaultValue);
}

void options::setOption_cad(QString name, QVariant value) { optionCad.setPropertyValue(name, value); }
void options::setOption_post(QString name, QVariant value) { optionPost.setPropertyValue(name, value); }
void options::setOption_mesh(QString name, QVariant value) { optionMesh.setPropertyValue(name, value); }
void options::setOption_seep(QString name, QVariant value) { optionSeep.setPropertyValue(name, value); }

// The typed getters must use the same label rows as create(), here 4 and 10; otherwise the lookup
// misses and the colour is invalid.
QColor options::itemColor() { return toColour(getOption_cad(propertyLabels[4])); }
QColor options::textColor() { return toColour(getOption_cad(propertyLabels[10])); }

QString options::workDir()
{
    // Blanks are removed before the mapping, so toHost() sees the drive at the start of the text.
    return GvHostPaths::toHost(getOption_cad(propertyLabels[7]).toString().trimmed());
}

double options::textHeight() { return toNumber(getOption_cad(propertyLabels[15])); }
// create() adds no entry for row 29, so the defaults give 0.0 here.
double options::titleHeight() { return toNumber(getOption_cad(propertyLabels[29])); }
