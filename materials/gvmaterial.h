#pragma once
// A view on one material (one top-level row) of a material table. It owns
// no data: every value is read from or written to the row's cells at the
// moment of the call, found by its caption (see gvmatparamnames.h). A
// caption the material lacks reads as 0 and is skipped on writing.
//
// Units are part of the captions: unit weights KN/m3, moduli, cohesions and
// stresses KPa, angles degrees, permeabilities m/s, section sizes m.
//
// A handle without a row (or on a row with missing cells) reads zeros and
// empty texts and writes nothing.
#include "gvmaterial_export.h"
#include "gvslopemat.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

class GvTreeItem;

class GVMATERIAL_EXPORT GvMaterial
{
public:
    explicit GvMaterial(GvTreeItem* root = nullptr);
    GvMaterial(const GvMaterial& other) = default;
    GvMaterial& operator=(const GvMaterial& other) = default;
    virtual ~GvMaterial();

    // The column-0 cell of the material's row; the table re-points its
    // shared handle with it.
    void setRoot(GvTreeItem* root);

    // ---- identity ----------------------------------------------------------
    QString GetMatTypeName() const;
    // 0-4 (MatType), or -1 for a type word outside the five.
    int GetMatType() const;
    QString GetMatName() const;
    void setMatName(QString name);
    QColor GetMatColor() const;
    void setMatColor(QColor colour);
    // "RGB=[r,g,b]".
    QString GetMatColorString() const;

    // ---- by caption --------------------------------------------------------
    // The value cell of the row captioned `caption`; integer 0 when none.
    QVariant GetValue(QString caption) const;
    void SetValue(QString caption, QVariant value);

    // ---- typed getters (a stored text converts, a non-number reads 0) ------
    double getE() const;         // elastic modulus, KPa
    double getBosong() const;    // Poisson's ratio
    double getG() const;         // shear modulus E / (2 (1 + nu)), KPa
    double getGama() const;      // unit weight, KN/m3
    double getGamaF() const;     // buoyant unit weight, KN/m3
    double getBeamA() const;     // section area h b, m2
    double getBeamI() const;     // second moment b h^3 / 12, m4
    double getSeepn() const;     // porosity
    // Strength pair of a kind ("cd" effective, "cu" consolidated undrained,
    // "uu" total, "nl" nonlinear): a, b above water, c, d under water.
    // 0 when all four are 0, 1 when above and under water are equal, else 2.
    // Another kind reads nothing and judges the four as passed in.
    int getSlope(const char* kind, double& a, double& b, double& c, double& d) const;

    // ---- typed setters (each value stored as a double) ---------------------
    void setSeepn(double n);
    void setSeepkxkykzmu(double kx, double ky, double kz, double mu);
    void setSeepkxkykz_n_mu(double kx, double ky, double kz, double n, double mu);
    void setElasEV(double E, double nu);
    // Unit weights and the three strength pairs, above and under water alike.
    void setSlope(double gama, double gamaF, double cEff, double fiEff, double cCu, double fiCu,
                  double cTotal, double fiTotal);
    void setSlope(const char* kind, double a, double b, double c, double d);

    // ---- slope-stability record --------------------------------------------
    slopeMat getSlopeMat() const;
    // The record of a zone without a material: near-zero unit weights and
    // strengths, no pore pressure under water, white.
    static slopeMat getSlopeMatforAir();

    // ---- stress-solver material cards --------------------------------------
    // With fillZeroK set, a Kx or Ky of exactly 0 is written as zeroK; the
    // unit weight is multiplied by gammaFactor.
    QString getElastic_crisp(int fillZeroK, double zeroK, int gammaFactor) const;
    QString getEb_crisp(int fillZeroK, double zeroK, int gammaFactor) const;
    QString getEu_crisp(int fillZeroK, double zeroK, int gammaFactor) const;
    QString getContact_crisp() const;

    // ---- report table lines and dumps --------------------------------------
    static QString seepMatTable_head();
    static QString slopeMatTable_head();
    QString seepMatTable_data() const;
    QString slopeMatTable_data() const;
    void dump_seep(QStringList& lines) const;
    void dump_slope(QStringList& lines) const;

    virtual void dump(QStringList& lines);
    virtual void dump_stress(QStringList& lines);

private:
    friend class GvMaterials;

    // Permeabilities (m/s) and specific yield; the table is the caller.
    void getSeepkxkykzmu(double& kx, double& ky, double& kz, double& mu) const;
    double number(const QString& caption) const;
    GvTreeItem* valueCell(const QString& caption) const;
    GvTreeItem* rowCell(int column) const;
    // Kx and Ky of a card, a 0 replaced by zeroK when asked.
    void cardPermeability(int fillZeroK, double zeroK, double& kx, double& ky) const;
    QString duncanCard(int model, const QString& third, const QString& fourth, const QString& fifth,
                       int fillZeroK, double zeroK, int gammaFactor) const;

    GvTreeItem* root = nullptr;
    QStringList typeNames;
};
