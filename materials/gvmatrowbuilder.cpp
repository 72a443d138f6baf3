/*
 * Turns a type code, a name and a colour into one complete tree of items and hands it to the table
 * in a single step. The root cell carries the type word; below it hang parameter groups, and below
 * those rows of caption, value and note, with the slope group nesting one level deeper.
 * appendMaterialRow chooses the groups by type, and the small helpers fill them through addGroup
 * and addParams. Captions are taken from matParamNames by index, so the texts agree with what
 * GvMatTools reads and writes.
 */
#include "gvmatrowbuilder.h"

#include "gvglobal.h"
#include "gvmatparamnames.h"
#include "gvtreeitem.h"

#include <QList>
#include <QStandardItemModel>

namespace {

// Cell kinds of the material rows.
enum CellKind { Plain = -1, Colour = 1, Value = 4, Text = 5, Check = 6 };

// Filled by position from brace lists, so the field order is part of its use: {Kx, 1e-05} becomes
// a Value cell with an empty note, and a note can only be given after an explicit kind.
struct Param
{
    MatParam::Index caption;
    QVariant value;   // default, typed as the files store it
    int kind = Value;
    QString note = QStringLiteral("");
};

// The index is not checked, so it must lie within 0-81.
const QString& word(MatParam::Index i)
{
    return matParamNames[i];
}

QString empty()
{
    return QStringLiteral("");
}

// The parent owns the new group as soon as it is appended; the pointer is returned just for
// hanging rows or subgroups below it.
GvTreeItem* addGroup(QStandardItem* parent, MatParam::Index group)
{
    auto* item = new GvTreeItem(word(group), Plain, 0, false);
    parent->appendRow(item);
    return item;
}

// The three cells share the columns of the material row: captions stand under the type word,
// values under the name, notes under the colour.
void addParams(QStandardItem* group, const QList<Param>& params)
{
    for (const Param& p : params)
        group->appendRow(QList<QStandardItem*>{new GvTreeItem(word(p.caption), Plain, 0, false),
                                               new GvTreeItem(p.value, p.kind, 0, true),
                                               new GvTreeItem(p.note, Text, 0, false)});
}

// Specific yield starts at 0, but the other defaults are enough for GvMatTools to estimate it:
// sqrt(1e-05 * 1e-05) = 1e-05 m/s is 0.001 cm/s, which falls inside table E.6.1.
void addSeepGroup(QStandardItem* root)
{
    addParams(addGroup(root, MatParam::GroupSeep), {{MatParam::Kx, 1e-05},
                                                    {MatParam::Ky, 1e-05},
                                                    {MatParam::SpecificYield, 0},
                                                    {MatParam::Porosity, 0.4}});
}

void addUnitWeightGroup(QStandardItem* root)
{
    addParams(addGroup(root, MatParam::GroupUnitWeight), {{MatParam::Gamma, 21}, {MatParam::GammaBuoyant, 11}});
}

void addSlopeGroup(QStandardItem* root)
{
    GvTreeItem* slope = addGroup(root, MatParam::GroupSlope);
    addParams(addGroup(slope, MatParam::GroupOptions),
              {{MatParam::NewFill, false, Check}, {MatParam::Nonlinear, false, Check}});

    // Both lists run in the same order, so a row in the above-water group and its underwater
    // partner stand at the same position.
    const MatParam::Index above[] = {MatParam::CEffective, MatParam::FiEffective, MatParam::CCu,
                                     MatParam::FiCu,       MatParam::CTotal,      MatParam::FiTotal,
                                     MatParam::Fi0,        MatParam::DFi,         MatParam::PoreCoefBuild,
                                     MatParam::PoreCoefDrawdown};
    const MatParam::Index under[] = {MatParam::CEffectiveUnder, MatParam::FiEffectiveUnder,
                                     MatParam::CCuUnder,        MatParam::FiCuUnder,
                                     MatParam::CTotalUnder,     MatParam::FiTotalUnder,
                                     MatParam::Fi0Under,        MatParam::DFiUnder,
                                     MatParam::PoreCoefBuildUnder, MatParam::PoreCoefDrawdownUnder};
    QList<Param> up, down;
    for (MatParam::Index c : above)
        up << Param{c, empty()};
    for (MatParam::Index c : under) {
        // The two underwater pore-pressure coefficients start at 0.8 while their above-water
        // partners start empty. GvMatTools::copyUpWater2Inwater does not touch them, so they
        // survive that copy.
        const bool pore = c == MatParam::PoreCoefBuildUnder || c == MatParam::PoreCoefDrawdownUnder;
        down << Param{c, pore ? QVariant(0.8) : QVariant(empty())};
    }
    addParams(addGroup(slope, MatParam::GroupAboveWater), up);
    addParams(addGroup(slope, MatParam::GroupUnderWater), down);

    const QString totalStressOnly = QStringLiteral("用于总压力法");
    addParams(addGroup(slope, MatParam::GroupVane), {{MatParam::DcDz, empty(), Value, totalStressOnly},
                                                     {MatParam::DFiDz, empty(), Value, totalStressOnly}});
}

void addElasticStress(QStandardItem* root)
{
    addParams(addGroup(root, MatParam::GroupStress), {{MatParam::E, 1e5}, {MatParam::Poisson, 0.3}});
}

// Duncan-Chang stress group: the seven shared parameters, then the model's
// own three (E-B: Kb, m; E-mu: G, F, D).
void addDuncanStress(QStandardItem* root, bool eb)
{
    // These defaults are stored as strings, unlike the numbers in the other stress groups, so a
    // reader of the values has to accept both forms.
    auto text = [](const char* s) { return QVariant(QString::fromLatin1(s)); };
    QList<Param> params{{MatParam::DcK, text("1200")},  {MatParam::DcN, text("0.45")},
                        {MatParam::DcRf, text("0.7")},  {MatParam::DcKur, text("2400")},
                        {MatParam::DcC, text("0")},     {MatParam::DcFi0, text("45")},
                        {MatParam::DcDFi, text("10")}};
    // With the seven shared rows this makes nine rows for E-B and ten for E-mu.
    if (eb)
        params << Param{MatParam::DcKb, text("800")} << Param{MatParam::DcM, text("0.15")};
    else
        params << Param{MatParam::DcG, text("0.35")} << Param{MatParam::DcF, text("0.08")}
               << Param{MatParam::DcD, text("6")};
    addParams(addGroup(root, MatParam::GroupStress), params);
}

void addBeamStress(QStandardItem* root)
{
    // The height row stands right above the width row: the table's note
    // update relies on it.
    addParams(addGroup(root, MatParam::GroupStress),
              {{MatParam::E, 2.8e7},
               {MatParam::Poisson, 0.167},
               {MatParam::SectionHeight, 1.5, Value, QStringLiteral("垂直于中性轴方向")},
               {MatParam::SectionWidth, 1.0, Value, QStringLiteral("沿中性轴方向")}});
}

// ContactC and DcC have the same text, "C(KPa)". They cannot meet in one material, because a
// contact gets no Duncan-Chang group.
void addContactStress(QStandardItem* root)
{
    addParams(addGroup(root, MatParam::GroupStress), {{MatParam::ContactC, 0},
                                                      {MatParam::ContactFriction, 30},
                                                      {MatParam::ContactK1, 200},
                                                      {MatParam::ContactN, 0.2},
                                                      {MatParam::ContactRf, 0.7},
                                                      {MatParam::ContactKn, 1e7},
                                                      {MatParam::ContactKnres, 1000.0}});
}

} // namespace

void appendMaterialRow(QStandardItemModel* table, int type, const QString& name, const QColor& colour)
{
    // The type code doubles as the index of its word, and the word is read before the switch, so
    // the default branch does not stand in for the 0-4 range required on entry.
    auto* root = new GvTreeItem(word(MatParam::Index(type)), Plain, 0, false);
    const QList<QStandardItem*> row{root, new GvTreeItem(name, Text, 0, true),
                                    new GvTreeItem(colour, Colour, 0, true)};

    // The Duncan-Chang stress groups belong to the main program only.
    const bool mainProgram = GvGlobal::AppName == ProductTerravex;
    switch (MatType(type)) {
    case MatType::Elastic:
        addSeepGroup(root);
        addUnitWeightGroup(root);
        addSlopeGroup(root);
        addElasticStress(root);
        break;
    case MatType::DuncanEB:
    case MatType::DuncanEU:
        addSeepGroup(root);
        addUnitWeightGroup(root);
        addSlopeGroup(root);
        // In another program a Duncan-Chang material still gets its seepage, unit weight and slope
        // groups, so code that looks up its stress captions must cope with their absence.
        if (mainProgram)
            addDuncanStress(root, MatType(type) == MatType::DuncanEB);
        break;
    case MatType::Beam:
        addUnitWeightGroup(root);
        addBeamStress(root);
        break;
    case MatType::Contact:
        addContactStress(root);
        break;
    default:
        break;
    }
    // Appended last, when the groups are already in place, so views learn of one finished row
    // instead of each group in turn. The model owns the items from here on.
    table->appendRow(row);
}
