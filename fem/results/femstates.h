#pragma once
// The ordered result states of one analysis on one mesh, with the names of
// their node variables and their element-variable tables.
//
// Every state refers to the mesh and to the name lists of the set that made
// it, so a set keeps its place in memory while it has states. A copy of a
// set holds the same state objects; a state lives while some set holds it.
//
// In the model file the set is one compressed block; the node loads of its
// states follow later as an unframed extension, to be read after the set
// with the same states.
#include "gvfemdata_export.h"

#include "femstate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QDataStream;
class femdb;

class GVFEMDATA_EXPORT femStates
{
public:
    static constexpr int matFlagCount = 100;

    explicit femStates(femdb* db);
    // `eleVNames` becomes the first and only element table.
    femStates(femdb* db, QStringList nodeVNames, QStringList eleVNames);

    // ---- mesh, title, kind ----
    void setdb(femdb* db) { this->db = db; }
    femdb* getDb() const { return db; }
    QString getTitle() const { return title; }
    void setTitle(const QString& t) { title = t; }
    // 0 seepage, 2 stress.
    int getKind() const { return kind; }
    void setKind(int k) { kind = k; }
    // One flag per material number: the contour drawings show only
    // elements whose material is flagged. Not stored.
    const QList<bool>& getMatFlags() const { return matFlags; }
    void setMatFlags(const QList<bool>& flags) { matFlags = flags; }

    // ---- variable names ----
    void setNodeTableHead(QStringList names);
    void AddEleTableHead(QStringList names);
    QStringList* getNodeVNames() { return &nodeVNames; }
    QList<QStringList>* getEleTableHeads() { return &eleTableHeads; }
    QList<QStringList>* getEleVNames() { return &eleTableHeads; }
    int numofNodeVar() const { return int(nodeVNames.size()); }
    // 0 for a table that does not exist.
    int numofEleVar(int table) const;
    // Exact, case-sensitive; the first match; -1 when absent.
    int findNodeVarIndex(QString name) const;
    QString findNodeVarName(int iv) const;
    int findEleVarIndex(QString name, int table) const;
    QString findEleVarName(int iv, int table) const;
    // The name's position within the first table that holds it.
    int findEleTableIndex(QString name) const;

    // ---- states ----
    void addState(QString name, int loadId, int numofPoint);
    int count() const { return int(states.size()); }
    // Null outside 0 .. count() - 1.
    femState* at(int i) const;
    femState* last() const;
    femState* at(QString name) const;
    int name2stepId(QString name) const;
    QStringList getSteteNames() const;
    // Empties every state and forgets them; the time stamp becomes empty.
    void clear();
    // Exchanges what the set's stream carries (names, tables, states, time
    // stamp, title, kind) with another set; each keeps its mesh, material
    // flags and notes, and the states follow the set that now holds them.
    // A reader fills a set over a scratch mesh and swaps it in once the
    // whole file is read.
    void swapStreamed(femStates& other);
    // The time stamp "yyyy-MM-dd,hh:mm:ss" of now.
    void SetOKTime();
    QString GetOkTime() const { return okTime; }
    void addNotetext(QString line);
    const QStringList& getNotes() const { return notes; }
    // Empties this set as clear() does, then takes over the states, the
    // variable names, title, kind and time stamp of `from`, which is left
    // without states. The states now refer to this set's mesh: `from` must
    // have been filled on a mesh with the same counts (a copy of it).
    void takeStates(femStates& from);

    // ---- values over the states ----
    void get1EleValueByIeIpIv_MinMax(int lastStep, int ie, int ip, int iv, double& min,
                                     double& max) const;
    // `numofVar` consecutive variables, the first named `name` (an element
    // variable of table 0 first, else a node variable), at the point in
    // state `step`. 0, or -1 (bad step or name, or no element holds the
    // point).
    int getValuesAtPoint(QString name, int numofVar, const double* xy, int step, double* out) const;
    int get1ValueAtPoint(QString name, const double* xy, int step, double& value) const;
    // 0 also when the element lacks the variable (out untouched); -1 for a
    // bad step or name.
    int get1ValueAtElementNodes(QString name, int ele, int step, double* out) const;

    // ---- streams ----
    // One byte array holding the compressed plain stream of the set.
    void stream_save_compress(QDataStream* s) const;
    // Replaces names, tables and states (the old states emptied as by
    // clear); a plain stream that ends right after the states keeps the
    // set's title and kind and leaves the time stamp empty, an empty one
    // only clears the set. All or nothing: false, the set unchanged and the
    // stream's status set, for a cut block, one that does not uncompress,
    // or a plain stream that is cut, damaged or does not fit the mesh. When
    // the block itself was whole the stream stands after it, so a caller
    // may reset the status and go on with the framed blocks that follow,
    // but not with this set's extension.
    bool stream_read_compress(QDataStream* s);
    // The node loads of every state, unframed.
    void stream_save_v7dot7(QDataStream* s) const;
    // All or nothing for the states the set holds now: false, no state
    // changed and the stream's status set, when the bytes run out or a list
    // is longer than its state's node count.
    bool stream_read_v7dot7(QDataStream* s);

private:
    using StatePtr = std::shared_ptr<femState>;

    int findVar(const QString& name, bool& isEle) const;
    void stream_save(QDataStream* s) const;
    bool stream_read(QDataStream* s);
    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray& bytes);
    // Points the states at this set's mesh and name lists.
    void adoptStates();

    QString title;
    int kind = 0;
    QList<bool> matFlags;
    femdb* db = nullptr;
    QStringList notes;
    QStringList nodeVNames;
    QList<QStringList> eleTableHeads;
    QList<StatePtr> states;
    QString okTime;
};
