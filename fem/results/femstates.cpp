// Names, states and values of a result state set.
#include "femstates.h"

#include "femdb.h"

#include <QDateTime>

#include <utility>

// Keeps a run of result steps together with the variable name lists that give their indexes
// meaning. Each state holds pointers to this set's name lists instead of copies, so whenever
// states move between sets, adoptStates() has to re-point them. The value queries share one path:
// the step index picks a state, findVar() turns a name into an element or node variable index, and
// the state does the evaluation. Unknown steps and names come back as -1, a null pointer or an
// empty string.
femStates::femStates(femdb* db)
    : matFlags(matFlagCount, true), db(db)
{
}

femStates::femStates(femdb* db, QStringList nodeVNames, QStringList eleVNames)
    : femStates(db)
{
    this->nodeVNames = nodeVNames;
    eleTableHeads.append(eleVNames);
}

// ---- variable names ----------------------------------------------------------

void femStates::setNodeTableHead(QStringList names)
{
    nodeVNames = names;
}

void femStates::AddEleTableHead(QStringList names)
{
    eleTableHeads.append(names);
}

int femStates::numofEleVar(int table) const
{
    return table >= 0 && table < eleTableHeads.size() ? int(eleTableHeads.at(table).size()) : 0;
}

int femStates::findNodeVarIndex(QString name) const
{
    return int(nodeVNames.indexOf(name));
}

QString femStates::findNodeVarName(int iv) const
{
    return nodeVNames.value(iv);
}

int femStates::findEleVarIndex(QString name, int table) const
{
    if (table < 0 || table >= eleTableHeads.size())
        return -1;
    return int(eleTableHeads.at(table).indexOf(name));
}

QString femStates::findEleVarName(int iv, int table) const
{
    // Both lookups fall back to defaults: a table out of range gives an empty list, which in turn
    // gives an empty string.
    return eleTableHeads.value(table).value(iv);
}

// The result is the position inside the first table that holds the name, not the number of that
// table. With tables {A, B} and {C, D}, "D" gives 1.
int femStates::findEleTableIndex(QString name) const
{
    for (const QStringList& table : eleTableHeads) {
        const int i = int(table.indexOf(name));
        if (i >= 0)
            return i;
    }
    return -1;
}

// ---- states --------------------------------------------------------------------

void femStates::addState(QString name, int loadId, int numofPoint)
{
    // The state receives the addresses of this set's own lists, so names set or added later are
    // seen by states that already exist.
    auto state = std::make_shared<femState>(db, &nodeVNames, &eleTableHeads);
    state->create(name, loadId, numofPoint);
    states.append(state);
}

femState* femStates::at(int i) const
{
    return i >= 0 && i < states.size() ? states.at(i).get() : nullptr;
}

femState* femStates::last() const
{
    return states.isEmpty() ? nullptr : states.last().get();
}

femState* femStates::at(QString name) const
{
    return at(name2stepId(name));
}

int femStates::name2stepId(QString name) const
{
    // With duplicate names the earliest step wins. The -1 for an unknown name becomes a null
    // pointer in at().
    for (int i = 0; i < states.size(); ++i)
        if (states.at(i)->getName() == name)
            return i;
    return -1;
}

QStringList femStates::getSteteNames() const
{
    QStringList names;
    for (const StatePtr& s : states)
        names << s->getName();
    return names;
}

void femStates::clear()
{
    // Emptying comes before dropping, so a state still held elsewhere through its shared pointer
    // loses its values too. The name lists, title, kind and notes of the set stay.
    for (const StatePtr& s : states)
        s->clear();
    states.clear();
    okTime.clear();
}

void femStates::swapStreamed(femStates& other)
{
    nodeVNames.swap(other.nodeVNames);
    eleTableHeads.swap(other.eleTableHeads);
    states.swap(other.states);
    okTime.swap(other.okTime);
    title.swap(other.title);
    std::swap(kind, other.kind);
    // After the swap the states still point at the lists of the set they came from, so both sides
    // need re-pointing.
    adoptStates();
    other.adoptStates();
}

void femStates::SetOKTime()
{
    okTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
}

void femStates::takeStates(femStates& from)
{
    // Without this check, clear() would wipe the very states about to be taken.
    if (&from == this)
        return;
    clear();
    nodeVNames = from.nodeVNames;
    eleTableHeads = from.eleTableHeads;
    title = from.title;
    kind = from.kind;
    okTime = from.okTime;
    states = std::move(from.states);
    from.states.clear();
    from.okTime.clear();
    adoptStates();
}

void femStates::addNotetext(QString line)
{
    notes.append(line);
}

void femStates::adoptStates()
{
    for (const StatePtr& s : states) {
        s->db = db;
        s->nodeVNames = &nodeVNames;
        s->eleTableHeads = &eleTableHeads;
    }
}

// ---- values over the states ----------------------------------------------------

void femStates::get1EleValueByIeIpIv_MinMax(int lastStep, int ie, int ip, int iv, double& min,
                                            double& max) const
{
    min = 1e30;
    max = -1e30;
    // lastStep is inclusive and cut to the states present: 1 with three states covers steps 0 and
    // 1. A negative lastStep or an empty set leaves min at 1e30 and max at -1e30.
    for (int i = 0; i <= lastStep && i < states.size(); ++i) {
        const double v = states.at(i)->get1EleValueByIeIpIv(ie, ip, iv);
        if (v > max)
            max = v;
        if (v < min)
            min = v;
    }
}

// Index of a named variable: element table 0 first, then the node list.
int femStates::findVar(const QString& name, bool& isEle) const
{
    // A name present in both lists resolves to the element variable.
    const int ie = findEleVarIndex(name, 0);
    isEle = ie >= 0;
    return isEle ? ie : findNodeVarIndex(name);
}

int femStates::getValuesAtPoint(QString name, int numofVar, const double* xy, int step,
                                double* out) const
{
    const femState* s = at(step);
    if (!s)
        return -1;
    bool isEle = false;
    const int i = findVar(name, isEle);
    if (i < 0)
        return -1;
    // The unused kind gets a run of length 0. An element variable at index 2 with numofVar 3 fills
    // out with variables 2, 3 and 4.
    if (isEle)
        return s->getPointValues_elev(xy, 0, 0, i, numofVar, out);
    return s->getPointValues_elev(xy, i, numofVar, 0, 0, out);
}

int femStates::get1ValueAtPoint(QString name, const double* xy, int step, double& value) const
{
    value = 0;
    const femState* s = at(step);
    if (!s)
        return -1;
    bool isEle = false;
    const int i = findVar(name, isEle);
    if (i < 0)
        return -1;
    int status = -1;
    // Status 0 means different things here: an element lacking the variable gives 0 with value 0,
    // while a node lacking it gives -1.
    value = isEle ? s->getPointValue_elev(xy, i, status) : s->getPointValue_nodev(xy, i, status);
    return status;
}

int femStates::get1ValueAtElementNodes(QString name, int ele, int step, double* out) const
{
    const femState* s = at(step);
    if (!s)
        return -1;
    bool isEle = false;
    const int i = findVar(name, isEle);
    if (i < 0)
        return -1;
    // The result 0 only says that step and name were found; out keeps its previous content when
    // the element lacks the variable. A three-node element writes four entries.
    if (isEle) {
        if (s->elehaveEleIv(i, ele))
            s->get1EleValue(ele, i, out);
    } else if (s->elehaveNodeIv(i, ele)) {
        s->get1NodeValueInEle(ele, i, out);
    }
    return 0;
}
