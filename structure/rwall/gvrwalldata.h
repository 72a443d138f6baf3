#pragma once
// The stability check of a gravity retaining wall (the document's one
// retaining-wall item, type 50) on its base: the wall's own weight from its
// outline and the unit weight of its material, every load of the drawing
// (earth pressure by Coulomb or Rankine as the pressure items say,
// water, surcharges, further weight blocks), then sliding along the base,
// overturning about either toe, uplift and the base stress, with the
// report script. No earthquake is taken here.
#include "gvrwall_export.h"
#include "vhdata.h"

#include <QString>
#include <QStringList>

class GvCAD2dApp;

class GVRWALL_EXPORT GvRWallData
{
public:
    GvRWallData() = default;

    // Gathers the input from the document: 0, or -1 with the reason written
    // to the document's messages and kept in message(); the data is then
    // left empty.
    int make(GvCAD2dApp* document);
    // Runs the checks on what make gathered, with the report's figures,
    // and writes the summary to the document's messages: 0, or -1 when make
    // did not succeed.
    int test(GvCAD2dApp* document);

    // Friction coefficient and cohesion (kPa) of the base; the data's
    // defaults unless set before test.
    void setBaseStrength(double friction, double cohesion);

    const VhData& data() const { return vh; }
    QString message() const { return why; }
    // The report script of the last test; empty before.
    QStringList reportScript() const { return vh.report.lines; }
    // The name the report is written under.
    static QString reportName() { return QStringLiteral("RWall"); }

private:
    int refuse(GvCAD2dApp* document, const QString& reason);

    VhData vh;
    QString why;
    bool ready = false;
};
