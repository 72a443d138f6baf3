/*
 * Reads and writes one material's parameters directly in the cells of its tree row, keeping no
 * copies. Type, name and colour sit in columns 0 to 2 of that row, while parameters are child rows
 * found by caption, with the value in column 1. The typed getters and setters turn an index into a
 * caption and go through GetValue and SetValue, so a missing root, row or cell ends there as 0 or
 * as a write that does nothing. After setRoot the same calls act on another material.
 */
#include "gvmaterial.h"

#include "gvmatnumber.h"
#include "gvmatparamnames.h"
#include "gvtreeitem.h"

#include <cstring>

namespace {

// Captions of a strength kind: above-water pair, then under-water pair.
struct StrengthKind
{
    const char* kind;
    MatParam::Index a, b, c, d;
};

// getSlope and setSlope both take their captions from here, so a new entry becomes known to both
// at once. The field order matters, because getSlope compares a with c and b with d. dump_slope
// keeps its own list of kinds.
constexpr StrengthKind strengthKinds[] = {
    {"cd", MatParam::CEffective, MatParam::FiEffective, MatParam::CEffectiveUnder, MatParam::FiEffectiveUnder},
    {"cu", MatParam::CCu, MatParam::FiCu, MatParam::CCuUnder, MatParam::FiCuUnder},
    {"uu", MatParam::CTotal, MatParam::FiTotal, MatParam::CTotalUnder, MatParam::FiTotalUnder},
    {"nl", MatParam::Fi0, MatParam::DFi, MatParam::Fi0Under, MatParam::DFiUnder},
};

const StrengthKind* findKind(const char* kind)
{
    // strcmp must not be given a null pointer, so a null kind is treated like an unknown one.
    if (!kind)
        return nullptr;
    for (const StrengthKind& k : strengthKinds)
        if (std::strcmp(k.kind, kind) == 0)
            return &k;
    return nullptr;
}

const QString& caption(MatParam::Index i)
{
    return matParamNames[i];
}

} // namespace

// Collects the type words in index order, so that a word's position in typeNames is its type
// number: TypeElastic, the first, gives 0. The captions from TypeElastic to TypeContact must
// therefore stay contiguous and in type order.
GvMaterial::GvMaterial(GvTreeItem* root) : root(root)
{
    for (int t = MatParam::TypeElastic; t <= MatParam::TypeContact; ++t)
        typeNames << matParamNames[t];
}

GvMaterial::~GvMaterial() = default;

void GvMaterial::setRoot(GvTreeItem* r)
{
    root = r;
}

GvTreeItem* GvMaterial::rowCell(int column) const
{
    if (!root)
        return nullptr;
    // The root is itself the column-0 cell; the other columns are reached as its brothers.
    return column == 0 ? root : root->brotherItem(column);
}

// ---- identity ----------------------------------------------------------------

QString GvMaterial::GetMatTypeName() const
{
    return root ? root->getValue().toString() : QString();
}

int GvMaterial::GetMatType() const
{
    // indexOf compares exactly and case-sensitively, so a type word with an extra blank gives -1.
    return int(typeNames.indexOf(GetMatTypeName()));
}

QString GvMaterial::GetMatName() const
{
    const GvTreeItem* cell = rowCell(1);
    return cell ? cell->getValue().toString() : QString();
}

void GvMaterial::setMatName(QString name)
{
    if (GvTreeItem* cell = rowCell(1))
        cell->setValue(name);
}

QColor GvMaterial::GetMatColor() const
{
    const GvTreeItem* cell = rowCell(2);
    // Without a cell the colour is an invalid QColor, whose components are 0, so GetMatColorString
    // then gives "RGB=[0,0,0]".
    return cell ? cell->getValue().value<QColor>() : QColor();
}

void GvMaterial::setMatColor(QColor colour)
{
    if (GvTreeItem* cell = rowCell(2))
        cell->setValue(colour);
}

QString GvMaterial::GetMatColorString() const
{
    const QColor c = GetMatColor();
    return QStringLiteral("RGB=[%0,%1,%2]").arg(c.red()).arg(c.green()).arg(c.blue());
}

// ---- by caption ----------------------------------------------------------------

GvTreeItem* GvMaterial::valueCell(const QString& text) const
{
    if (!root)
        return nullptr;
    // The caption leads to the child row and the row to its column-1 cell. Failure at either step
    // comes back as null, which GetValue and SetValue take as a missing parameter.
    GvTreeItem* row = root->findchildItem0(text);
    return row ? row->brotherItem(1) : nullptr;
}

QVariant GvMaterial::GetValue(QString text) const
{
    const GvTreeItem* cell = valueCell(text);
    return cell ? cell->getValue() : QVariant(0);
}

void GvMaterial::SetValue(QString text, QVariant value)
{
    if (GvTreeItem* cell = valueCell(text))
        cell->setValue(value);
}

double GvMaterial::number(const QString& text) const
{
    return matNumber(GetValue(text));
}

// ---- typed getters -------------------------------------------------------------

double GvMaterial::getE() const
{
    return number(caption(MatParam::E));
}

double GvMaterial::getBosong() const
{
    return number(caption(MatParam::Poisson));
}

double GvMaterial::getG() const
{
    // Derived on each call, so there is no stored G to keep in step with E and nu. E = 20000 and
    // nu = 0.25 give 20000 / 2.5 = 8000.
    return getE() / ((getBosong() + 1) * 2);
}

double GvMaterial::getGama() const
{
    return number(caption(MatParam::Gamma));
}

double GvMaterial::getGamaF() const
{
    return number(caption(MatParam::GammaBuoyant));
}

double GvMaterial::getBeamA() const
{
    return number(caption(MatParam::SectionHeight)) * number(caption(MatParam::SectionWidth));
}

double GvMaterial::getBeamI() const
{
    const double h = number(caption(MatParam::SectionHeight));
    const double b = number(caption(MatParam::SectionWidth));
    // For h = 0.6 and b = 0.3 this is 0.3 * 0.216 / 12 = 0.0054. GvMaterials::slot_itemChanged
    // repeats the formula for the note beside the height, so change both together.
    return h * (h * (b * h)) / 12;
}

double GvMaterial::getSeepn() const
{
    return number(caption(MatParam::Porosity));
}

void GvMaterial::getSeepkxkykzmu(double& kx, double& ky, double& kz, double& mu) const
{
    kx = number(caption(MatParam::Kx));
    ky = number(caption(MatParam::Ky));
    kz = number(caption(MatParam::Kz));
    mu = number(caption(MatParam::SpecificYield));
}

int GvMaterial::getSlope(const char* kind, double& a, double& b, double& c, double& d) const
{
    if (const StrengthKind* k = findKind(kind)) {
        a = number(caption(k->a));
        b = number(caption(k->b));
        c = number(caption(k->c));
        d = number(caption(k->d));
    }
    // This test has to come first: four zeros are also equal in pairs and would otherwise give 1.
    // dump_slope relies on the 0 to leave a kind out.
    if (a == 0 && b == 0 && c == 0 && d == 0)
        return 0;
    // The comparison is exact. 10, 20, 10, 20 gives 1, and 10, 20, 10, 18 gives 2.
    return (a != c || d != b) ? 2 : 1;
}

// ---- typed setters -------------------------------------------------------------

void GvMaterial::setSeepn(double n)
{
    SetValue(caption(MatParam::Porosity), n);
}

void GvMaterial::setSeepkxkykzmu(double kx, double ky, double kz, double mu)
{
    SetValue(caption(MatParam::Kx), kx);
    SetValue(caption(MatParam::Ky), ky);
    SetValue(caption(MatParam::Kz), kz);
    SetValue(caption(MatParam::SpecificYield), mu);
}

void GvMaterial::setSeepkxkykz_n_mu(double kx, double ky, double kz, double n, double mu)
{
    SetValue(caption(MatParam::Kx), kx);
    SetValue(caption(MatParam::Ky), ky);
    SetValue(caption(MatParam::Kz), kz);
    SetValue(caption(MatParam::Porosity), n);
    SetValue(caption(MatParam::SpecificYield), mu);
}

void GvMaterial::setElasEV(double E, double nu)
{
    SetValue(caption(MatParam::E), E);
    SetValue(caption(MatParam::Poisson), nu);
}

void GvMaterial::setSlope(double gama, double gamaF, double cEff, double fiEff, double cCu, double fiCu,
                          double cTotal, double fiTotal)
{
    SetValue(caption(MatParam::Gamma), gama);
    SetValue(caption(MatParam::GammaBuoyant), gamaF);
    // The same position must mean the same strength in above, under and values: at i = 3 they hold
    // FiCu, FiCuUnder and fiCu. The loops below count to 6, so a new strength needs an entry in
    // all three arrays and a higher limit.
    const MatParam::Index above[] = {MatParam::CEffective, MatParam::FiEffective, MatParam::CCu,
                                     MatParam::FiCu, MatParam::CTotal, MatParam::FiTotal};
    const MatParam::Index under[] = {MatParam::CEffectiveUnder, MatParam::FiEffectiveUnder, MatParam::CCuUnder,
                                     MatParam::FiCuUnder, MatParam::CTotalUnder, MatParam::FiTotalUnder};
    const double values[] = {cEff, fiEff, cCu, fiCu, cTotal, fiTotal};
    for (int i = 0; i < 6; ++i)
        SetValue(caption(above[i]), values[i]);
    for (int i = 0; i < 6; ++i)
        SetValue(caption(under[i]), values[i]);
}

void GvMaterial::setSlope(const char* kind, double a, double b, double c, double d)
{
    // A null or unknown kind leaves the table untouched.
    const StrengthKind* k = findKind(kind);
    if (!k)
        return;
    SetValue(caption(k->a), a);
    SetValue(caption(k->b), b);
    SetValue(caption(k->c), c);
    SetValue(caption(k->d), d);
}

void GvMaterial::dump(QStringList&) {}

void GvMaterial::dump_stress(QStringList&) {}
