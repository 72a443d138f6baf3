/*
 * Keeps the materials as a tree model with one top-level row for each, and answers questions about
 * the table as a whole. A material's id is its row number. Access goes through at(), which points
 * one shared GvMaterial at the wanted row, so the lookups, lists, extremes and report tables are
 * loops that move this handle along. AddMat appends a row, and an edit of a beam section refreshes
 * the derived values in the note column.
 */
#include "gvmaterials.h"

#include "gvmatinformation.h"
#include "gvmatnumber.h"
#include "gvmatparamnames.h"
#include "gvmatrowbuilder.h"
#include "gvtreeitem.h"

GvMaterials::GvMaterials() : GvTreeModel(QStringLiteral("")), sharedMat(std::make_unique<GvMaterial>())
{
    note = QStringLiteral("");   // both names stream as empty texts
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("参数"), QStringLiteral("材料名称/值"), QStringLiteral("注")});
}

GvMaterials::~GvMaterials() = default;

// ---- lookups -------------------------------------------------------------------

int GvMaterials::count() const
{
    return rowCount();
}

// Returns the same object on each call, still owned by the table. After at(1) and then at(2), both
// pointers show row 2, so finish with one material before asking for the next, or copy the
// GvMaterial.
GvMaterial* GvMaterials::at(int id) const
{
    sharedMat->setRoot(childItem(id, 0));
    return sharedMat.get();
}

GvMaterial* GvMaterials::last() const
{
    // The pointer is not null even for an empty table, where row -1 is asked for, so check count()
    // first.
    return at(count() - 1);
}

GvMaterial* GvMaterials::getMatById(int id)
{
    // Unlike at(), an id out of range gives null here, which the caller has to test.
    if (id < 0 || id >= count())
        return nullptr;
    return at(id);
}

int GvMaterials::getMatId(QString name) const
{
    // Both sides are trimmed and inner runs of blanks reduced to one, so " clay  1" finds "clay
    // 1". Case still counts, and among equal names the first row wins.
    const QString wanted = name.simplified();
    for (int id = 0; id < count(); ++id)
        if (at(id)->GetMatName().simplified() == wanted)
            return id;
    return -1;
}

QString GvMaterials::getMatName(int id)
{
    return at(id)->GetMatName();
}

QColor GvMaterials::getColor(QString name)
{
    const int id = getMatId(name);
    // getMatId has moved the shared handle while searching, so the row is asked for again by id.
    return id < 0 ? QColor(Qt::white) : at(id)->GetMatColor();
}

QList<QColor> GvMaterials::getColors()
{
    QList<QColor> colours;
    for (int id = 0; id < count(); ++id)
        colours << at(id)->GetMatColor();
    return colours;
}

QList<QString> GvMaterials::getMatNames()
{
    QList<QString> names;
    for (int id = 0; id < count(); ++id)
        names << at(id)->GetMatName();
    return names;
}

QList<int> GvMaterials::matNames2matIDs(QStringList names) const
{
    // An unknown name adds -1 instead of being skipped, so ids[i] belongs to names[i].
    QList<int> ids;
    for (const QString& name : names)
        ids << getMatId(name);
    return ids;
}

void GvMaterials::GetNameColor_1d(QList<QVariant>* list)
{
    // Colours are gathered apart and appended one by one after the last name: two beams give name,
    // name, colour, colour. Entries already in the list stay in front.
    QList<QVariant> colours;
    for (int id = 0; id < count(); ++id) {
        GvMaterial* m = at(id);
        if (m->GetMatType() == int(MatType::Beam)) {
            *list << QVariant(m->GetMatName());
            colours << QVariant(m->GetMatColor());
        }
    }
    *list << colours;
}

void GvMaterials::GetNameColor_2d(QList<QVariant>* list)
{
    QList<QVariant> colours;
    for (int id = 0; id < count(); ++id) {
        GvMaterial* m = at(id);
        if (m->GetMatType() <= int(MatType::DuncanEU)) {
            *list << QVariant(m->GetMatName());
            colours << QVariant(m->GetMatColor());
        }
    }
    *list << colours;
}

void GvMaterials::getMatInformation(GvMatInformation& info)
{
    // Cleared first so that a used info can be filled again. The four lists then run in parallel,
    // with the material id as index.
    info.colors.clear();
    info.names.clear();
    info.types.clear();
    info.classes.clear();
    for (int id = 0; id < count(); ++id) {
        GvMaterial* m = at(id);
        info.colors << m->GetMatColor();
        info.names << m->GetMatName();
        info.types << m->GetMatType();
        info.classes << int(matClassOfType(m->GetMatType()));
    }
}

QList<int> GvMaterials::getListOfNonSeepMatId() const
{
    QList<int> ids;
    for (int id = 0; id < count(); ++id) {
        GvMaterial* m = at(id);
        double kx = 0, ky = 0, kz = 0, mu = 0;
        m->getSeepkxkykzmu(kx, ky, kz, mu);
        // Kz and specific yield come along only because the getter delivers four values; they do
        // not affect the choice.
        if (m->GetMatType() != int(MatType::Contact) && kx == 0 && ky == 0)
            ids << id;
    }
    return ids;
}

double GvMaterials::getSeepMaxK()
{
    // Starts below any real permeability so that the first material replaces it. An empty table
    // returns -1e30.
    double k = -1e30;
    for (int id = 0; id < count(); ++id) {
        double kx = 0, ky = 0, kz = 0, mu = 0;
        at(id)->getSeepkxkykzmu(kx, ky, kz, mu);
        k = qMax(k, kx);
        k = qMax(k, ky);
    }
    return k;
}

double GvMaterials::getSeepMinK()
{
    // An empty table returns 1e30. A material without Kx or Ky rows takes part with 0.
    double k = 1e30;
    for (int id = 0; id < count(); ++id) {
        double kx = 0, ky = 0, kz = 0, mu = 0;
        at(id)->getSeepkxkykzmu(kx, ky, kz, mu);
        k = qMin(k, kx);
        k = qMin(k, ky);
    }
    return k;
}

int GvMaterials::getMaxBeamMatId()
{
    double best = 0;
    int result = -1;
    for (int id = 0; id < count(); ++id) {
        GvMaterial* m = at(id);
        if (m->GetMatType() != int(MatType::Beam))
            continue;
        const double p = m->getE() * m->getBeamA() * m->getBeamI();
        if (best < p) {   // a tie keeps the earlier beam
            best = p;
            result = id;
        }
    }
    return result;
}

// ---- changes -------------------------------------------------------------------

bool GvMaterials::AddMat(int type, QString name)
{
    if (type < int(MatType::Elastic) || type > int(MatType::Contact))
        return false;
    // count() is taken before the row is added, so it equals the new material's id and the first
    // material gets palette colour 0.
    appendMaterialRow(this, type, name, matPaletteColor(count()));
    modified = true;
    return true;
}

void GvMaterials::checkSameName()
{
    // Listeners are told once after the loops, not at each renaming. Three materials named "a"
    // become "a", "a1" and "a11": the first pass turns both later ones into "a1", and the second
    // pass extends the last.
    bool changed = false;
    for (int i = 0; i < count(); ++i)
        for (int j = i + 1; j < count(); ++j)
            if (getMatName(i) == getMatName(j)) {
                // Both calls set the shared handle to row j, so the order in which they are
                // evaluated does not matter.
                at(j)->setMatName(getMatName(j) + QStringLiteral("1"));
                changed = true;
            }
    if (changed)
        tellNamesChanged();
}

void GvMaterials::slot_itemChanged(QStandardItem* item)
{
    GvTreeModel::slot_itemChanged(item);

    // A beam section's I and A follow its height and width rows, which
    // stand one above the other.
    GvTreeItem* caption = GvTreeItem::cast_from(item)->brotherItem(0);
    if (!caption)
        return;
    // An edit of either section row is traced back to the height caption, from which the four
    // cells are then reached. Other captions need no update.
    const QString text = caption->text();
    GvTreeItem* heightCaption = nullptr;
    if (text == matParamNames[MatParam::SectionHeight])
        heightCaption = caption;
    else if (text == matParamNames[MatParam::SectionWidth])
        heightCaption = caption->aboveItem(0);
    else
        return;
    if (!heightCaption)
        return;
    GvTreeItem* heightValue = heightCaption->brotherItem(1);
    GvTreeItem* heightNote = heightCaption->brotherItem(2);
    // The row below is taken as the width without looking at its caption, so the height row must
    // stay directly above the width row.
    GvTreeItem* widthValue = heightCaption->belowItem(1);
    GvTreeItem* widthNote = heightCaption->belowItem(2);
    if (!heightValue || !widthValue)
        return;
    const double h = matNumber(heightValue->getValue());
    const double b = matNumber(widthValue->getValue());
    if (heightNote)
        heightNote->setValue(QStringLiteral("I=%1").arg(h * (h * (b * h)) / 12));
    if (widthNote)
        widthNote->setValue(QStringLiteral("A=%1").arg(b * h));
}

// ---- report tables -------------------------------------------------------------

QStringList GvMaterials::makeSlopeMatTable()
{
    // The header goes in first, so a table without matching materials still yields one line.
    QStringList lines{GvMaterial::slopeMatTable_head()};
    for (int id = 0; id < count(); ++id) {
        GvMaterial* m = at(id);
        if (m->GetMatType() <= int(MatType::DuncanEU))
            lines << m->slopeMatTable_data();
    }
    return lines;
}

QStringList GvMaterials::makeSeepMatTable()
{
    QStringList lines{GvMaterial::seepMatTable_head()};
    for (int id = 0; id < count(); ++id) {
        GvMaterial* m = at(id);
        if (m->GetMatType() <= int(MatType::DuncanEU))
            lines << m->seepMatTable_data();
    }
    return lines;
}
