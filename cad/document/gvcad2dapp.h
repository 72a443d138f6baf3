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
// slope jobs in gvcad2dapp_slopejobs.cpp.
#include "gvcad2d.h"
#include "gvcad2d_export.h"
#include "gvlayertable.h"

#include <QList>
#include <QString>

#include <memory>

class GvCadCommand;
class GvContactPair;
class GvMaterials;
class GvModelData;
class GvTreeModel;
class PropertyData;
class QKeyEvent;
class QPainter;
class QPaintEvent;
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
    // With `ask` and at least one item, offers to save; false, and the view
    // stays, when the user chose not to exit or the chosen save did not
    // happen. Otherwise closes the view, schedules its deletion and returns
    // true.
    bool closeW(bool ask);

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
    // be read, is damaged or comes from a newer version: nothing changes.
    bool open(QString path);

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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class GvCadCommand;   // feeds typed points to the running command

    // 0 save, 1 do not save, 2 do not exit.
    int MaybeSave();
    // Work folder from the file identity, the default work folder or the
    // scratch root; made with its parents when missing.
    void name_makeWorkDir();
    // File identity from a path: folder, file name, base name.
    void setFileIdentity(const QString& path);
    // The mesh drawn over the items and the deformed mesh of a stress state.
    void paintMesh(QPainter& painter);
    void paintDeformedMesh(QPainter& painter);

    // Outcome of the last model read, for open().
    enum class ReadOutcome { Read, Newer, Damaged };
    ReadOutcome readModel(QDataStream* s, bool olderForm);
    ReadOutcome lastRead = ReadOutcome::Read;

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
};
