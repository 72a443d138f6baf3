#pragma once
// The water-network document: an analysis document whose drawing holds the
// channel centre lines and channel points, with the network data base
// beside it. Before a solve the data base's reaches, node conditions and
// measuring points are rebuilt from the drawing; the centre lines' choice
// lists follow the data base's sections, structures and curves. An outside
// host program makes the document.
#include "gvcad2dapp.h"
#include "gvwaternetdriver_export.h"
#include "gvwndb.h"
#include "gvwnstates.h"

#include <QStringList>

#include <memory>

class GvCadItem93_StreamLine;
class GvWNSection;

class GVWATERNETDRIVER_EXPORT GvWNCad : public GvCAD2dApp
{
    Q_OBJECT
    friend class GvWNJobDialog;

public:
    GvWNCad();
    ~GvWNCad() override;

    // The drawing, then the data base, then the stored results. Read all
    // or nothing: a damaged block anywhere fails the stream and leaves the
    // drawing, the data base and the results as they were.
    void stream_save(QDataStream* s) override;
    // A new centre line gets its choice lists.
    void itemAdded(GvCadItem* item) override;
    // The drawing holds items, or the data base or the results changed
    // since the network was last saved or opened.
    bool hasWorkToSave() override;
    void fileTaken() override;

    GvWNDb& db() { return m_db; }
    GvWNStates& states() { return m_states; }

    // Rebuilds the reaches from the centre lines, in the editor's order;
    // returns 0.
    int makeDb_streamlines();
    // Rebuilds the level and discharge conditions and the measuring points
    // from the point items; needs the data base's nodes. Returns the number
    // of points that could not be used (off every node, naming no curve or
    // a curve that is not a level or discharge hydrograph), each described
    // by one line of `message`: a run must not start without them. A
    // measuring point off the nodes but on an element goes to its nearer
    // node, one line of `notes` saying which.
    int makeDb_Bc(QString* message = nullptr, QStringList* notes = nullptr);
    // The choice lists of every centre line.
    void updateStreamModelTempData();
    // Appends a copy; an unnamed section is called "S<count + 1>", or the
    // next such name that no section bears.
    void addSection(GvWNSection* section);

    QStringList getSectionNames() const;
    QStringList getGateNames() const;
    QStringList getCurveNames(int type) const;
    QStringList getCurveNames_bc() const;

    // Lays graph items (types 94 and 96) out row by row in cells w by h from
    // (x0, y0), `columns` to a row; other items take no cell.
    static void ArrangeItems9496(QList<GvCadItem*>& items, double x0, double y0, double w, double h,
                                 int columns);

protected:
    bool readAppended(QDataStream* s) override;
    void takeAppended() override;

private:
    void fillChoices(GvCadItem93_StreamLine* line, const QStringList& sectionNames,
                     const QStringList& curveNames, const QStringList& gateNames);

    // A digest of the data base and the results as the file holds them.
    QByteArray dataDigest() const;

    GvWNDb m_db;
    GvWNStates m_states;   // results over m_db
    QByteArray savedDigest;   // at the last save or open
    // What a read found after the model, until the model is taken over.
    std::unique_ptr<GvWNDb> readDb;
    std::unique_ptr<GvWNStates> readStates;
};
