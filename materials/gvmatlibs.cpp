/*
 * Fills a material table with fixed sets of reference values kept as constants in the code. For
 * each material a routine first appends it with the defaults of its type, then overwrites single
 * parameters through the table's shared handle, so one material has to be finished before the next
 * is added. Parameters a set does not write keep those defaults. Names already in the table are
 * not looked for, so a second run appends the set again. The shift tables stay as they were: until
 * matChanged rebuilds them, the new ids lie outside the matrices and stand for themselves.
 */
#include "gvmatlibs.h"

#include "gvmaterials.h"
#include "gvmatparamnames.h"

#include <QColor>

namespace {

using P = MatParam::Index;

// Writes a value under a caption of the material last added.
struct Writer
{
    // Borrowed from the table, which re-points this one handle at its next lookup; a Writer kept
    // past that would write into another material.
    GvMaterial* mat;
    void operator()(P caption, double value) const { mat->SetValue(matParamNames[caption], value); }
    // Hands the value on as an int instead of a double; matNumber can read either kind.
    void whole(P caption, int value) const { mat->SetValue(matParamNames[caption], value); }
};

Writer addMat(GvMaterials* mats, MatType type, const char* name)
{
    // The names are narrow literals, some with Chinese text, so they come out right only when the
    // compiler's execution character set is UTF-8.
    mats->AddMat(int(type), QString::fromUtf8(name));
    return Writer{mats->last()};
}

// Unit weights in KN/m3, moduli and cohesions in KPa, angles in degrees.
void addConcrete(GvMaterials* mats, const char* name, double E)
{
    Writer w = addMat(mats, MatType::Elastic, name);
    w.mat->setSeepkxkykzmu(0, 0, 0, 0);   // impervious
    // The unit weight and buoyant weight come first, then pairs of cohesion and friction angle:
    // 600 KPa with angle 0, a strength that does not depend on normal stress.
    w.mat->setSlope(25, 15, 600, 0, 600, 0, 600, 0);
    w.mat->setElasEV(E, 0.167);
    w.whole(P::Porosity, 0);
    // One step further along the palette than the addition gave.
    w.mat->setMatColor(matPaletteColor(mats->count()));
}

} // namespace

void addLibC25(GvMaterials* mats)
{
    // The modulus goes in as KPa, so 28 GPa is 28000000.
    addConcrete(mats, "c25", 28000000);
}

void addLibC30(GvMaterials* mats)
{
    addConcrete(mats, "c30", 30000000);
}

void addLibTailDam(GvMaterials* mats)
{
    struct Row
    {
        const char* name;
        double k;     // permeability, cm/s
        double rho;   // density, t/m3
        double c;     // KPa
        double fi;    // degrees
        Qt::GlobalColor colour;
    };
    static const Row rows[] = {
        {"尾中砂", 0.0015, 1.8, 7.84, 34, Qt::green},          {"尾细砂", 0.0013, 1.85, 7.84, 33, Qt::blue},
        {"尾粉砂", 0.000375, 1.9, 9.8, 30, Qt::yellow},        {"尾粉土", 0.000125, 2.0, 9.8, 28, Qt::darkGreen},
        {"尾粉质粘土", 3e-06, 1.95, 10.78, 16, Qt::darkBlue}, {"尾粘土", 2e-07, 1.8, 13.72, 8, Qt::darkRed},
    };
    for (const Row& r : rows) {
        Writer w = addMat(mats, MatType::Elastic, r.name);
        // 1 cm/s is 0.01 m/s: the first row's 0.0015 becomes 1.5e-05 m/s, the same in all three
        // directions.
        w.mat->setSeepkxkykzmu(r.k / 100, r.k / 100, r.k / 100, 0);
        // Density is turned into weight with 10 KN/m3 per t/m3, and the buoyant weight is 8 less:
        // 1.8 gives 18 and 10. The row's single c and angle fill two strength pairs; the last pair
        // is set to 0.
        w.mat->setSlope(10 * r.rho, 10 * r.rho - 8, r.c, r.fi, r.c, r.fi, 0, 0);
        w.mat->setElasEV(10000, 0.3);
        // Replaces the palette colour AddMat gave, so a soil has the same colour wherever it lands
        // in the table.
        w.mat->setMatColor(QColor(r.colour));
    }
}

void addLibLiqingHNT(GvMaterials* mats)
{
    struct Row
    {
        const char* name;
        // Capital K is the modulus number, lower-case k the permeability. Rows fill these fields
        // by position and all are doubles, so two swapped values compile without complaint.
        double gama, fi0, c, K, n, rf, kb, m, k;   // k: permeability, m/s
    };
    static const Row rows[] = {
        {"沥青混凝土1", 24.22, 25.4, 370, 429, 0.6, 0.88, 944, 0.5, 1e-08},
        {"沥青混凝土2", 24.13, 27.8, 250, 342.7, 0.18, 0.62, 2134, 0.29, 1e-08},
        {"沥青混凝土3", 22.7, 26.3, 470, 620, 0.36, 0.79, 1200, 0.47, 1e-08},
        {"堆石料1", 21.5, 52, 0, 1100, 0.35, 0.82, 600, 0.1, 0.0001},
        {"堆石料2", 21.5, 36, 40, 950, 0.562, 0.89, 600, -0.076, 0.0001},
        {"围堰石渣料", 22.4, 30, 40, 650, 0.604, 0.89, 450, 0.107, 0.0001},
        {"过渡料", 22, 38, 30, 1000, 0.6, 0.87, 700, -0.1, 0.0001},
    };
    for (const Row& r : rows) {
        Writer w = addMat(mats, MatType::DuncanEB, r.name);
        w(P::Gamma, r.gama);
        w(P::DcFi0, r.fi0);
        // Not a column, since each row gets the same 2 degrees: in the Duncan-Chang model, the
        // drop of the friction angle for a tenfold rise in confining pressure.
        w.whole(P::DcDFi, 2);
        w(P::DcC, r.c);
        w(P::DcK, r.K);
        w(P::DcN, r.n);
        w(P::DcRf, r.rf);
        w(P::DcKb, r.kb);
        w(P::DcM, r.m);
        // Derived as 9 KN/m3 below the unit weight: 24.22 gives 15.22.
        w(P::GammaBuoyant, r.gama - 9);
        // The unload-reload number is taken as twice K: 429 gives 858.
        w(P::DcKur, 2 * r.K);
        w(P::Kx, r.k);
        w(P::Ky, r.k);
        w(P::Kz, r.k);
    }
}

void addLibGangguo(GvMaterials* mats)
{
    struct Row
    {
        const char* name;
        // Here rf closes the row, unlike in the other Duncan-Chang sets, so a row copied from one
        // of those must be reordered.
        double gama, fi0, c, K, n, kb, m, rf;
    };
    static const Row rows[] = {
        {"防渗土", 21, 24, 6, 350, 0.311, 200, 0.257, 0.8},
        {"反滤", 20, 31, 0, 500, 0.235, 300, 0.17, 0.8},
        {"填筑料", 20.5, 31, 0, 500, 0.27, 300, 0.155, 0.85},
    };
    for (const Row& r : rows) {
        Writer w = addMat(mats, MatType::DuncanEB, r.name);
        w(P::Gamma, r.gama);
        w(P::DcFi0, r.fi0);
        w(P::DcC, r.c);
        w(P::DcK, r.K);
        w(P::DcN, r.n);
        w(P::DcKb, r.kb);
        w(P::DcM, r.m);
        w(P::DcRf, r.rf);
        w(P::GammaBuoyant, r.gama - 9);
        // With 0 the friction angle does not fall with confining pressure; fi0 holds at every
        // stress.
        w.whole(P::DcDFi, 0);
        w(P::DcKur, 2 * r.K);
    }
}

void addLibGsjiang(GvMaterials* mats)
{
    struct Row
    {
        const char* name;
        double gama, K, n, rf, kb, m, fi0, dfi;
    };
    // A negative m is a legal exponent: the bulk modulus then falls as confining pressure rises,
    // as with -0.25 in the two rockfill rows.
    static const Row rows[] = {
        {"冲积层", 22.5, 1769, 0.19, 0.844, 259, 0.32, 42.45, 3.7},
        {"主堆石", 23, 1473, 0.25, 0.707, 1609, -0.25, 53.84, 13.38},
        {"次堆石", 23, 1473, 0.25, 0.707, 1609, -0.25, 53.84, 13.38},
        {"砂砾料", 23, 1455, 0.53, 0.741, 1169, 0.2, 49.69, 5.21},
        {"过渡料", 23, 1455, 0.53, 0.741, 1169, 0.2, 49.69, 5.21},
        {"垫层料", 23, 1637, 0.56, 0.705, 1931, 0.2, 53.1, 10.91},
    };
    for (const Row& r : rows) {
        Writer w = addMat(mats, MatType::DuncanEB, r.name);
        w(P::Gamma, r.gama);
        w(P::DcK, r.K);
        w(P::DcN, r.n);
        w(P::DcRf, r.rf);
        w(P::DcKb, r.kb);
        w(P::DcM, r.m);
        w(P::DcFi0, r.fi0);
        w(P::DcDFi, r.dfi);
        w.whole(P::DcC, 0);
        w(P::DcKur, 2 * r.K);
        w(P::GammaBuoyant, r.gama - 9);
    }
}

void addLibLongma(GvMaterials* mats)
{
    struct Row
    {
        const char* name;
        // kur has its own column and is 1.5 times K in each row (1861 gives 2791.5), where the
        // other E-B sets derive 2 K. gamaSat serves only to derive the buoyant weight.
        double K, n, rf, c, fi0, dfi, kb, m, kur, gama, gamaSat;
    };
    // The unit weights of the first two rows stand as the source gives
    // them (2160 and 2400).
    static const Row rows[] = {
        {"盖重区1B", 500, 0.25, 0.727, 0, 48, 10, 250, 0, 750, 2160, 23.7},
        {"混凝土面板F", 200000, 0, 0, 0, 42, 0, 100000, 0, 300000, 2400, 24},
        {"垫层区2A", 1861, 0.216, 0.81, 0, 55.1, 13.52, 1214, 0.281, 2791.5, 22.4, 24.19},
        {"过渡区2A", 1400, 0.154, 0.756, 0, 54.51, 12.29, 937, -0.159, 2100, 21.8, 23.76},
        {"上游围堰", 1243, 0.162, 0.747, 0, 51.67, 10.95, 859, -0.225, 1864.5, 21.6, 23.75},
        {"主堆石区", 1243, 0.162, 0.747, 0, 51.67, 10.95, 859, -0.225, 1864.5, 21.6, 23.75},
        {"次堆石区", 1243, 0.162, 0.747, 0, 51.67, 10.95, 859, -0.225, 1864.5, 21.6, 23.75},
    };
    for (const Row& r : rows) {
        Writer w = addMat(mats, MatType::DuncanEB, r.name);
        w(P::DcK, r.K);
        w(P::DcN, r.n);
        w(P::DcRf, r.rf);
        w(P::DcC, r.c);
        w(P::DcFi0, r.fi0);
        w(P::DcDFi, r.dfi);
        w(P::DcKb, r.kb);
        w(P::DcM, r.m);
        w(P::DcKur, r.kur);
        w(P::Gamma, r.gama);
        // Saturated weight less 10 KN/m3 for water, so 23.7 gives 13.7; this does not depend on
        // gama.
        w(P::GammaBuoyant, r.gamaSat - 10);
    }
}

void addLibLiyuan(GvMaterials* mats)
{
    struct Row
    {
        const char* name;
        double gama, K, n, rf, kb, m, fi0, dfi;
    };
    static const Row rows[] = {
        {"主堆石", 22.4, 2100, 0.09, 0.844, 1628, -0.355, 52.37, 10.22},
        {"次堆石I", 22.4, 2100, 0.09, 0.844, 1628, -0.355, 52.37, 10.22},
        {"次堆石I", 22.4, 2100, 0.09, 0.844, 1628, -0.355, 52.37, 10.22},
        {"过渡料", 21.9, 2466, 0.438, 0.825, 2053, -0.214, 58.45, 13.12},
        {"垫层料", 23.8, 2227, 0.199, 0.793, 2077, -0.247, 54.59, 11.01},
    };
    for (const Row& r : rows) {
        Writer w = addMat(mats, MatType::DuncanEB, r.name);
        w(P::Gamma, r.gama);
        w(P::DcK, r.K);
        w(P::DcN, r.n);
        w(P::DcRf, r.rf);
        w(P::DcKb, r.kb);
        w(P::DcM, r.m);
        w(P::DcFi0, r.fi0);
        w(P::DcDFi, r.dfi);
        w.whole(P::DcC, 0);
        // Follows K, so a changed K in a row needs no second edit: 2466 gives 4932.
        w(P::DcKur, 2 * r.K);
    }
}

void addLibBaihetan(GvMaterials* mats)
{
    struct Row
    {
        const char* name;
        // In the E-mu form g, f and d describe Poisson's ratio and take the place of kb and m. kur
        // is tabulated because its ratio to K varies: 800 goes with 1500, 1100 with 2200.
        double gama, c, fi0, dfi, rf, K, n, g, f, d, kur;
    };
    // A row marked 湿化 differs from the row above it in two columns only: fi0 is 2 degrees lower
    // and K is smaller, as with 1100 and 950. A change to another column of such a pair belongs in
    // both rows.
    static const Row rows[] = {
        {"覆盖层", 23, 0, 50, 8, 0.68, 800, 0.52, 0.34, 0.08, 6, 1500},
        {"堆石体", 23, 0, 55, 10, 0.7, 1100, 0.48, 0.32, 0.06, 5, 2200},
        {"堆石体(湿化)", 23, 0, 53, 10, 0.7, 950, 0.48, 0.32, 0.06, 5, 2200},
        {"过渡层", 22, 0, 52, 10, 0.65, 900, 0.48, 0.35, 0.06, 7, 1800},
        {"过渡层(湿化)", 22, 0, 50, 10, 0.65, 750, 0.48, 0.35, 0.06, 7, 1800},
        {"反滤层", 22, 0, 50, 8, 0.68, 700, 0.5, 0.33, 0.06, 7, 1400},
        {"反滤层(湿化)", 22, 0, 48, 8, 0.68, 600, 0.5, 0.33, 0.06, 7, 1400},
        {"心墙", 22, 50, 30, 0, 0.75, 350, 0.35, 0.35, -0.006, 3.3, 700},
        {"高塑性土", 18, 200, 15, 0, 0.85, 150, 0.5, 0.45, 0.02, 3, 300},
    };
    for (const Row& r : rows) {
        Writer w = addMat(mats, MatType::DuncanEU, r.name);
        w(P::Gamma, r.gama);
        w(P::GammaBuoyant, r.gama - 9);
        w(P::DcC, r.c);
        w(P::DcFi0, r.fi0);
        w(P::DcDFi, r.dfi);
        w(P::DcRf, r.rf);
        w(P::DcK, r.K);
        w(P::DcN, r.n);
        w(P::DcG, r.g);
        w(P::DcF, r.f);
        w(P::DcD, r.d);
        w(P::DcKur, r.kur);
    }
}
