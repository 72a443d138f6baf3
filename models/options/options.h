#pragma once
// The program options: five property sheets that every part of the system
// reads by name, kept in the settings group "AppOptions" as the sheets'
// byte forms. Option names are rows of the shared label table.
#include "gvoptions_export.h"

#include "propertydata.h"

#include <QColor>
#include <QString>
#include <QVariant>

class GVOPTIONS_EXPORT options
{
public:
    // The analyses the running program offers; set at start-up.
    static bool enable_seep;
    static bool enable_slope;
    static bool enable_stress;
    static bool enable_post;

    // Sets the table names and adds the default groups and entries; an entry
    // that exists keeps its place and takes the default value. Saves nothing.
    static void create();
    // Whether options were ever saved.
    static bool saved();
    // Writes all five sheets (drawing, mesh, contour, slope, seepage).
    static void save();
    // Clears the five sheets and reads each from its key; a key that is
    // missing or does not hold a valid sheet leaves that sheet empty.
    static void read();

    // An option's value; an absent name gives "" (drawing), the integer 0
    // (mesh, contour, seepage) or the given default (slope).
    static QVariant getOption_cad(QString name);
    static QVariant getOption_mesh(QString name);
    static QVariant getOption_post(QString name);
    static QVariant getOption_seep(QString name);
    static QVariant getOption_slope(QString name, QVariant defaultValue);
    // Sets an existing option (with the sheet's change signal); saves nothing.
    static void setOption_cad(QString name, QVariant value);
    static void setOption_post(QString name, QVariant value);
    static void setOption_mesh(QString name, QVariant value);
    static void setOption_seep(QString name, QVariant value);

    // Typed drawing options; an absent option or a value of another kind
    // gives an invalid colour or 0.
    static QColor itemColor();
    static QColor textColor();
    // The default work folder as a host path, blanks trimmed.
    static QString workDir();
    static double textHeight();
    static double titleHeight();
    static void edit();   // the options dialog; saves what the user accepts

private:
    static PropertyData optionCad;
    static PropertyData optionMesh;
    static PropertyData optionPost;
    static PropertyData optionSlope;
    static PropertyData optionSeep;
};
