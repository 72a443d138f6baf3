#pragma once
// The analysis document: one model of the suite shown in one editor view.
// On top of the editor it holds the model's material table, mesh, seepage
// and stress result sets, finite-element job tree and contact pairs (the
// data that every view of the model shares), the slope jobs, the file
// identity and work folder, the layer table and the typed-command
// interpreter, and it reads and writes the model file.
//
// A first view makes a new model; a second view (a post-processing window)
// copies the items of its source and shares its data. The implementation
// is split by concern: views, state and painting in gvcad2dapp.cpp, the
// model file in gvcad2dapp_file.cpp, layers and stage visibility in
// gvcad2dapp_layers.cpp, typed lines and keys in gvcad2dapp_keys.cpp,
// slope jobs in gvcad2dapp_slopejobs.cpp, zone checks and repair in
// gvcad2dapp_checks.cpp, the mesh front end in gvcad2dapp_mesh.cpp, mesh
// drawing in gvcad2dapp_meshpaint.cpp.
#include "gvcad2d.h"
#include "gvcad2d_export.h"
#include "gvlayertable.h"
#include "gvmodelcheckrecord.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class GvBcLoad;
class GvBoundCondition;
class GvCadCommand;
class GvDocItemMaker;
class GvSeepInterface;
class GvSlopeZones;
class GvContactPair;
class GvMaterials;
class GvMeshZones;
class GvModelData;
class GvWmf;
class GvTreeModel;
class PropertyData;
class QKeyEvent;
class QPainter;
class QPaintEvent;
class QWidget;
class femStates;
class femdb;

class GVCAD2D_EXPORT GvCAD2dApp : public GvCAD2d
{
    Q_OBJECT

public:
    // A new model: its own data, the work folder made, stage "建模".
    explicit GvCAD2dApp(QWidget* parent = nullptr);
    // A second view of `source`: copies of the items of `types` (all for an
    // empty list), the same shared data, the source's work folder; no slope
    // jobs and no file identity.
    GvCAD2dApp(GvCAD2dApp* source, QList<int>& types, QWidget* parent = nullptr);
    ~GvCAD2dApp() override;

    // A second view with copies of all items, no parent; the caller owns it.
    GvCAD2dApp* clone();

    // --- state ---
    // The stage of work the document is shown in; visibility follows only
    // through slot_setSessionVisible.
    void setSessionName(QString name);
    QString getSessionName() const;
    // No repaint.
    void setMeshVisible(bool visible);
    bool MeshIsVisible() const;
    // Whether element `element` takes part in seepage at seepage step
    // `step`: more than 2 nodes, a 3-node triangle or 4-node quadrilateral,
    // and a material of the table whose kx and ky at the step are non-zero.
    bool isSeepElement(int step, int element);

    // --- shared data ---
    GvMaterials* getMaterials() const;
    femdb* getMesh() const;
    femStates* getSeepStates() const;
    femStates* getStressStates() const;
    GvTreeModel* getJobTree() const;
    GvContactPair* getContactPair() const;

    // --- file identity and work folder ---
    // Of the model file last opened or saved; empty for a new model.
    QString getFilePath() const { return filePath; }
    QString getFileFolder() const { return fileFolder; }
    QString getFileName() const { return fileName; }
    // The file name up to its first ".".
    QString getBaseName() const { return baseName; }
    // Where reports and result files go: the base name beside the file, or
    // 临时文件 in the default work folder for a model not yet saved.
    QString getWorkDir() const { return workDir; }
    bool isOpenedFromFile() const { return openedFromFile; }

    // --- mesh ---
    // Meshing goes through the server program: nothing here.
    void meshByNG(double size, int mode);
    // Empties the mesh and both result sets, then repaints at once.
    void meshClear();

    // --- items made elsewhere ---
    // Adds a text group naming each zone's material as one undo step; the
    // maker comes from the library that builds result items, and without
    // one nothing is added.
    void drawZoneMatName();
    using ZoneMatNameMaker = GvCadItem* (*)(GvCAD2dApp* document);
    // Sets the maker and returns the one it replaces.
    static ZoneMatNameMaker setZoneMatNameMaker(ZoneMatNameMaker maker);

    // --- closing ---
    // With `ask` and work to save, offers to save; false, and the view
    // stays, when the user chose not to exit or the chosen save did not
    // happen. Otherwise closes the view, schedules its deletion and returns
    // true.
    bool closeW(bool ask);
    // Whether closing offers to save: the drawing holds an item. A document
    // with data of its own beside the drawing adds them.
    virtual bool hasWorkToSave();

    // --- model file (gvcad2dapp_file.cpp) ---
    // Version of a model file of the older form (".gvd8"), which has none
    // of its own: item readers take it for an older layout.
    static constexpr double oldFileVersion = 7.0;
    // Writes the whole model stream.
    void stream_save(QDataStream* s) override;
    // Reads a current model stream. Everything is read into fresh objects
    // first and taken over only when all of it was read; a damaged stream
    // or a file of a newer version changes nothing, and the stream's status
    // is then not Ok.
    void stream_read(QDataStream* s) override;
    // The same for the older form.
    void stream_read_old(QDataStream* s);
    // Writes the model file and takes it as the document's file; an older
    // suffix ".gvd8" is written as the current suffix beside it. False, with
    // a message, when the file could not be written: the old file, if any,
    // and the document's identity stay.
    bool save(QString path);
    // To the document's own file when it was opened from one; otherwise to
    // a file the user names. False when nothing was saved.
    bool save();
    // Reads a model file and takes it as the document's file. False when
    // there is no such file (silently), or, with a message, when it cannot
    // be read (a folder, no read permission), is damaged or no model file,
    // or comes from a newer version: nothing changes. The file is read
    // from the disk as the readers go, never whole into memory first.
    bool open(QString path);
    // Called when the document has just been written to or read from its
    // file: what it holds is what the file holds.
    virtual void fileTaken() {}

    // --- layers and stage visibility (gvcad2dapp_layers.cpp) ---
    // The layer dialog; the edited table applies to the items when accepted.
    void showLayerControl();
    // Shows or hides every item by its layer.
    void updateVisible();
    GvLayerTable& layers() { return layerTable; }

    // --- slope jobs (gvcad2dapp_slopejobs.cpp) ---
    // The job dialog; the edited jobs replace the document's when accepted.
    void Slope_jobs();
    // Appends the names of the phreatic lines (items 53) / rain lines (531)
    // of the drawing, hidden ones included; -1 at once when a name repeats
    // (appended once more), else 0.
    int Slope_getWaterLineNames(QList<QString>* names);
    int Slope_getRainLineNames(QList<QString>* names);
    // The document's jobs, not copied: the records stay the document's.
    QList<PropertyData*> Slope_GetJobs();
    // Takes the records over as the document's jobs, in order; previous
    // records not among them are freed.
    void Slope_SetJobs(QList<PropertyData*> jobs);

    // --- model checks and zone repair (gvcad2dapp_checks.cpp) ---
    // Every check runs at a snapping distance of 1e-5, whatever an earlier
    // command left, and puts the previous value back.
    // Checks the visible zones (types 9, 10, 11, 50): coincident zones, one
    // region, gaps, cracks and overlaps, materials; fills the check record
    // and writes the findings to the message output.
    void zonesCheck();
    // Tells the first pair of coincident visible zones (types 10, 11, 50,
    // 17): -1 when there is one, else 0.
    int zonesCheck_samezone();
    // Marks the record's points in the drawing, one text group per list.
    void zonesCheck_drawModelErr();
    // Adds the outer boundary of the visible zones as a polyline.
    void drawBoundLine();
    // Rebuilds the visible zone items from their outlines, points closer
    // than d merged, so that neighbours share their edges; each new zone
    // keeps the type, material and colour of the smallest old zone holding
    // it. One undo step. Refused, with a message and nothing changed, when
    // d is not positive or when some old zone would not come back whole
    // (separate regions, overlaps the rebuild cannot keep). Returns false.
    bool zonesRepair(double d);
    // Removes the visible items of the type ids as one undo step.
    using GvCAD2d::removeItems;
    void removeItems(QList<int> types);
    // Of the last check.
    int ModelCheck_NoMat() const;
    bool ModelCheck_SlopeOk() const;
    QString ModelCheck_info() const;
    const GvModelCheckRecord& modelCheck() const { return checkRecord; }

    // --- mesh front end (gvcad2dapp_mesh.cpp) ---
    // The zone description of the items of types 9, 10, 11, 50, 16, 17.
    void getZones(GvMeshZones* zones);
    // Of the drawing's items of those types, hidden ones included.
    void getZones(QList<int> types, GvMeshZones* zones);
    // One zone per item: zones anticlockwise and closed, lines open.
    void getZones(QList<GvCadItem*> items, GvMeshZones* zones);
    // The zone bytes for the mesh service. False, bytes untouched, without a
    // zone, or with a message when the reference size or an item's
    // element-size factor is not a positive number.
    bool mesh_getZoneData(double size, int option, QByteArray& bytes);
    // The same over types 9, 10, 11, 50, 17, 70, 71 with zones of no
    // seepage material meshed as holes.
    bool mesh_getZoneDataforSeep(double size, int option, QByteArray& bytes);
    // Meshes the zones with the service's answer. On success the new mesh
    // replaces the model's, both result sets are emptied and the mesh is
    // shown; on failure the old mesh and results stay and a message says
    // why. True on success.
    bool mesh_dataFromServer(QByteArray zoneBytes, QByteArray meshAnswer);
    // Adds a hinge element for every hinge item (type 39) whose ends are
    // nodes on two-node beams.
    void mechanics_makeJiaoEle(femdb* mesh);
    // The measuring points (type 95) and their names.
    void getPointPositions(QList<QPointF>& positions, QStringList& names);
    // The mesher: status 0 on success, else the mesh untouched and the
    // reason in the text.
    using MeshFunction = int (*)(const GvMeshZones* zones, const QByteArray& answer, femdb* mesh,
                                 QString* why);
    // Installs another mesher (null: the mesher library) and returns the
    // one it replaces.
    static MeshFunction setMesher(MeshFunction function);

    // --- mesh figures (gvcad2dapp_meshpaint.cpp) ---
    void exportEmf_mesh(GvWmf* wmf) override;
    void exportEmf_mesh_deform(GvWmf* wmf) override;

    // --- seepage front end (gvcad2dapp_seep.cpp) ---
    // A seepage run over the model's mesh, seepage results and materials
    // with the visible boundaries and graded regions (permeability regions
    // for steady runs only); node thickness 1 except under a thickness
    // region. With `showDialog` the solve dialog opens (0); the document
    // keeps the run, which goes on when the dialog closes and leaves its
    // states in the model when it ends. Else the run's result. -1, with a
    // message, without a seepage material shift matrix. While a run goes
    // on, its dialog opens again (0) or a direct run is refused (-1).
    int seepSolve(bool showDialog, bool unsteady);
    // No Laplace solve is started from here: 0.
    int seepSolve_laplace();
    // Adds the phreatic lines of seepage state `state` as one undo step.
    void AddSeepLine(int state);
    // Writes the materials' and the items' text lines (eight-bit text);
    // false when the file could not be written.
    bool dump(QString fileName);

    // --- stress front end (gvcad2dapp_stress.cpp) ---
    // Fills `bc` from the load and support items, hidden ones included. 0,
    // or -1 with the reason in `why` (shown by no box) when an anchor has a
    // spacing of 0 or less or no length, or a load item refuses its load (a
    // number of its sheet it cannot have); the items before it stay in `bc`.
    int mechanics_getBc(GvBoundCondition* bc, QString* why = nullptr);
    // The loads of every item, hidden ones included.
    void getBcLoad_new(GvBcLoad* load);
    // Runs the built-in elastic solver on the model: its result, or -1,
    // with a warning and nothing solved, when the conditions are refused
    // or a load item refuses its load (the solver names it).
    int mechanics_solvByVesk();
    // Opens the run window of the outside stress programs over the model's
    // conditions and loads; the window owns the run and frees it when it
    // closes. The window, or null with a warning when the conditions are
    // refused or a load item refuses its load.
    QWidget* mechanics_solvByCrisp90();

    // --- slope front end and picks (gvcad2dapp_slope.cpp) ---
    // The visible zones (types 10, 9, 11, 50) as the slope zone record's bytes.
    QByteArray Slope_getZonesByteArray();
    // Keeps the bytes for the slope analysis (not saved, not copied).
    void Slope_setZones(QByteArray zones);
    // The kept zones.
    void Slope_getZones(GvSlopeZones* zones);
    void slope_SetReportScrip(QStringList script);
    QStringList* slope_getReportScrip();
    // Keeps the zones and, when the editor is idle, starts the pick of a
    // slip surface under `tag` ("slopeFs" or "slopePush").
    void Slope_pickItem(QString tag, QByteArray zones);
    // The editor's completion, then the document's picks 8 to 14.
    void pickItem_complete(GVCAD::StructItemPick* pick) override;
    // The maker of result items (not owned); returns the one it replaces.
    static GvDocItemMaker* setItemMaker(GvDocItemMaker* maker);
    static GvDocItemMaker* getItemMaker();

public Q_SLOTS:
    // A line typed in the main window's command line; ignored unless this
    // is the active view.
    void slot_keysfromCommandline(QString line);
    // Switches the active view to a stage and shows the stage's item types
    // when the CAD option "隐藏无关图形对象" is on.
    void slot_setSessionVisible(QString session);
    // The material table changed its order, names or colours.
    void slot_MatChanged();
    void slot_selectionChanged() override;

Q_SIGNALS:
    // A typed character the view does not use.
    void sig_keyFromCad(QString text);
    // A slip surface was picked: mode 1 safety factor, 2 exit thrust.
    void sig_itemPicked(QList<GvCadItem*>* items, QString tag, int count, int mode);

protected:
    // A document whose file goes on after the model (the water network)
    // reads its own blocks in readAppended, apart from itself, before
    // anything is taken over, and takes them over in takeAppended once the
    // model is: the whole file is read all or nothing. False refuses the
    // file. Not called for the older form.
    virtual bool readAppended(QDataStream* s);
    virtual void takeAppended();

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The mesh over the items, in view pixels; nothing in the stability
    // stage.
    void paintMesh(QPainter* painter);
    // The deformed mesh of the chosen stress state, in the stress stage.
    void paintMesh_deform(QPainter* painter);

private:
    friend class GvCadCommand;   // feeds typed points to the running command

    // 0 save, 1 do not save, 2 do not exit.
    int MaybeSave();
    // Work folder from the file identity, the default work folder or the
    // scratch root; made with its parents when missing.
    void name_makeWorkDir();
    // File identity from a path: folder, file name, base name.
    void setFileIdentity(const QString& path);
    // Zones of the check: the visible zone items' outlines, anticlockwise
    // and closed, zero areas left out; refreshes the record's zone count
    // and no-material points.
    QList<QVector<QPointF>> collectZones();
    // Half width of a line element's band in metafiles (scene units).
    double figureBandWidth();
    // The visible seepage boundaries and regions into the run.
    void handSeepInput(GvSeepInterface* run, bool unsteady);
    // The solve dialog of the kept seepage run, opened or raised; its lines
    // go to the message line while no dialog shows them.
    void showSeepDialog();
    // Pick completions.
    void pickedSection(int a, const QString& text, int b, const QList<GvCadItem*>& picked);
    void shiftTypes(const QList<GvCadItem*>& picked, int type);
    void addSeepLoads(const QList<GvCadItem*>& picked, int state);
    bool zoneDataBytes(const QList<int>& types, double size, int option, bool seepage,
                       QByteArray& bytes);
    // How a refused item is named to the user: its kind, name and first point.
    static QString itemLabel(GvCadItem* item);

    // Outcome of the last model read, for open(). Foreign: the version
    // field holds no version a program writes (no model file, or a file
    // damaged at its start).
    enum class ReadOutcome { Read, Newer, Damaged, Foreign };
    ReadOutcome readModel(QDataStream* s, bool olderForm);
    ReadOutcome lastRead = ReadOutcome::Read;
    QString readFault;   // why the last read was refused, where known

    std::shared_ptr<GvModelData> data;
    std::unique_ptr<GvCadCommand> command;
    GvLayerTable layerTable;
    QList<PropertyData*> slopeJobs;   // owned
    QString filePath;
    QString fileFolder;
    QString fileName;
    QString baseName;
    QString workDir;
    bool openedFromFile = false;
    GvModelCheckRecord checkRecord;
    QByteArray slopeZoneBytes;
    QStringList slopeReport;
    QPointer<GvSeepInterface> seepRun;   // a child: the run of the solve dialog
    QPointer<QWidget> seepDialog;
};
