#pragma once
// The stability checks run on a document: the sliding base (the one base
// line), with an earthquake the one seismic distribution line, and the
// loads of every item, hidden ones too (a check must not change with what
// a stage of work shows); then the checks with the report's figures drawn
// from the document's items.
#include "gvstabledriver_export.h"

#include <QLineF>
#include <QString>

class GvCAD2dApp;
class VhData;

class GVSTABLEDRIVER_EXPORT VhCadSolver
{
public:
    // 0 when the input is complete; -1 with the message otherwise, the
    // data then left as they were: no base line or more than one, a base
    // of no length or a width that is no number above 0, with an
    // earthquake no distribution line or more than one, an item that
    // refused its load (its messages, one a line), or a load value that is
    // no finite number. The seismic acceleration of the data's load set
    // must be set before.
    static int getDataFromCad(GvCAD2dApp* doc, VhData* data, QString& message);
    // The checks on data that getDataFromCad filled, with the figure of the
    // section and its loads and the figure of the base stress.
    static void solv(GvCAD2dApp* doc, VhData* data);

    // "$Image,<file>" of the section's structure and load items under a
    // title; empty when it cannot be written.
    static QString rtf_modelWmf(GvCAD2dApp* doc);
    // "$Image,<file>" of the base-stress diagram of the two end stresses.
    static QString rtf_sigmaWmf(QLineF base, double sigmaLeft, double sigmaRight);
};
