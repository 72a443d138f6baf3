/*
 * Turns a material's parameters into text: solver cards, comma-joined report lines and dump lines.
 * A card is filled from numbers read by caption into a group of nine fields and a group of six,
 * which are joined and then given capital exponents. The two Duncan cards share one builder, while
 * the elastic and contact cards fill the groups themselves. Report heads and data lines come from
 * separate functions that must list the same columns in the same order; the stability pair gets
 * this from one shared array.
 */
#include "gvmaterial.h"

#include "gvmatparamnames.h"

namespace {

// A card is two blank-separated groups written one after the other.
const QString cardLine1 = QStringLiteral(" %1 %2 %3 %4 %5 %6 %7 %8 %9 ");
// Both groups begin and end with a blank, so the ninth and tenth fields stay apart when the groups
// are joined.
const QString cardLine2 = QStringLiteral(" %1 %2 %3 %4 %5 %6 ");

// The solver reads exponents as 2.8E+07.
QString upperExponent(QString card)
{
    // This replaces each "e" in the text, which works because a card holds only numbers. With six
    // significant digits 250000 stays as it is, while 2500000 arrives as 2.5e+06 and leaves as
    // 2.5E+06.
    card.replace(QLatin1Char('e'), QLatin1Char('E'));
    return card;
}

QString num(double v)
{
    // Six significant digits, so 1234567 becomes 1.23457e+06. Report lines do not pass through
    // upperExponent and keep the small "e".
    return QString::number(v, 'g', 6);
}

const QString& caption(MatParam::Index i)
{
    return matParamNames[i];
}

// Columns 2-27 of the stability report table, after the name.
constexpr MatParam::Index slopeColumns[26] = {
    MatParam::Gamma,          MatParam::GammaBuoyant,     MatParam::NewFill,
    MatParam::Nonlinear,      MatParam::CEffective,       MatParam::FiEffective,
    MatParam::CCu,            MatParam::FiCu,             MatParam::CTotal,
    MatParam::FiTotal,        MatParam::Fi0,              MatParam::DFi,
    MatParam::PoreCoefBuild,  MatParam::PoreCoefDrawdown, MatParam::CEffectiveUnder,
    MatParam::FiEffectiveUnder, MatParam::CCuUnder,       MatParam::FiCuUnder,
    MatParam::CTotalUnder,    MatParam::FiTotalUnder,     MatParam::Fi0Under,
    MatParam::DFiUnder,       MatParam::PoreCoefBuildUnder, MatParam::PoreCoefDrawdownUnder,
    MatParam::DcDz,           MatParam::DFiDz};

// A header caption as one report cell: blanks become "^" and the
// under-water mark "_" becomes "(水下)".
QString headCell(const QString& text)
{
    // A "_" is replaced wherever it stands, not only in front, so a caption used as a header can
    // carry it only as the under-water mark. "_a b" becomes "(水下)a^b".
    QString cell = text;
    cell.replace(QLatin1Char(' '), QLatin1Char('^'));
    cell.replace(QLatin1Char('_'), QStringLiteral("(水下)"));
    return cell;
}

// The material name as one cell of a comma-joined line. The table readers
// split cells at "," and at blanks and drop empty cells, so a comma becomes
// the full-width comma, a blank the full-width blank, and an empty name the
// report's empty-cell mark "^".
QString nameCell(const QString& name)
{
    // Only a name without characters gets the mark. A name of one blank is not empty and becomes
    // one full-width blank.
    if (name.isEmpty())
        return QStringLiteral("^");
    QString cell = name;
    cell.replace(QLatin1Char(','), QChar(0xFF0C));
    cell.replace(QLatin1Char(' '), QChar(0x3000));
    return cell;
}

} // namespace

// ---- cards -----------------------------------------------------------------

void GvMaterial::cardPermeability(int fillZeroK, double zeroK, double& kx, double& ky) const
{
    kx = number(caption(MatParam::Kx));
    ky = number(caption(MatParam::Ky));
    // Kx and Ky are replaced separately, and only in the output, not in the table. With zeroK =
    // 1e-9, a Kx of 0 and a Ky of 1e-7 become 1e-9 and 1e-7. A missing row reads as 0 and is
    // replaced too.
    if (fillZeroK != 0) {
        if (kx == 0)
            kx = zeroK;
        if (ky == 0)
            ky = zeroK;
    }
}

QString GvMaterial::getElastic_crisp(int fillZeroK, double zeroK, int gammaFactor) const
{
    const double E = getE();
    const double nu = getBosong();
    double kx = 0, ky = 0;
    cardPermeability(fillZeroK, zeroK, kx, ky);
    // Each arg call fills the lowest marker left, so the order of the calls is the order of the
    // fields. E and nu are both written twice, followed by the shear modulus by the formula of
    // getG: E = 20000 and nu = 0.25 give "1 20000 20000 0.25 0.25 8000".
    const QString first = cardLine1.arg(1)
                              .arg(E)
                              .arg(E)
                              .arg(nu)
                              .arg(nu)
                              .arg(E / ((nu + 1) * 2))
                              .arg(0)
                              .arg(10)
                              .arg(getGama() * gammaFactor);
    const QString second = cardLine2.arg(kx).arg(ky).arg(0).arg(0).arg(0).arg(0);
    return upperExponent(first + second);
}

// The arguments third, fourth and fifth are captions, not values, and are named after their places
// in the second group. The other fields are read the same way for both models, so a change here
// reaches the Eb and the Eu card alike.
QString GvMaterial::duncanCard(int model, const QString& third, const QString& fourth, const QString& fifth,
                               int fillZeroK, double zeroK, int gammaFactor) const
{
    double kx = 0, ky = 0;
    cardPermeability(fillZeroK, zeroK, kx, ky);
    const QString first = cardLine1.arg(model)
                              .arg(number(caption(MatParam::DcK)))
                              .arg(number(caption(MatParam::DcRf)))
                              .arg(number(caption(MatParam::DcC)))
                              .arg(number(caption(MatParam::DcFi0)))
                              .arg(number(caption(MatParam::DcN)))
                              .arg(number(caption(MatParam::DcKur)))
                              .arg(10)
                              .arg(getGama() * gammaFactor);
    // An empty caption means that the model has no such parameter: nothing is looked up and the
    // field is 0. The field must still be written, or DcDFi would move up into its place.
    const QString fifthText = fifth.isEmpty() ? QString::number(0) : QString::number(number(fifth), 'g', 6);
    const QString second = cardLine2.arg(kx)
                               .arg(ky)
                               .arg(number(third))
                               .arg(number(fourth))
                               .arg(fifthText)
                               .arg(number(caption(MatParam::DcDFi)));
    return upperExponent(first + second);
}

QString GvMaterial::getEb_crisp(int fillZeroK, double zeroK, int gammaFactor) const
{
    // This model leaves the fifth place of the second group unused, hence the empty caption.
    return duncanCard(10, caption(MatParam::DcKb), caption(MatParam::DcM), QString(), fillZeroK, zeroK,
                      gammaFactor);
}

QString GvMaterial::getEu_crisp(int fillZeroK, double zeroK, int gammaFactor) const
{
    // This model uses all three variable places, with DcD in the fifth.
    return duncanCard(9, caption(MatParam::DcG), caption(MatParam::DcF), caption(MatParam::DcD), fillZeroK,
                      zeroK, gammaFactor);
}

QString GvMaterial::getContact_crisp() const
{
    // Permeability and unit weight are not read for a contact. The unused places are filled with 0
    // so that the card keeps the 15 fields of the others, and ContactKnres stands where those have
    // kx.
    const QString first = cardLine1.arg(8)
                              .arg(number(caption(MatParam::ContactC)))
                              .arg(number(caption(MatParam::ContactFriction)))
                              .arg(number(caption(MatParam::ContactK1)))
                              .arg(number(caption(MatParam::ContactN)))
                              .arg(number(caption(MatParam::ContactRf)))
                              .arg(number(caption(MatParam::ContactKn)))
                              .arg(0)
                              .arg(0);
    const QString second = cardLine2.arg(number(caption(MatParam::ContactKnres)))
                               .arg(0)
                               .arg(0)
                               .arg(0)
                               .arg(0)
                               .arg(0);
    return upperExponent(first + second);
}

// ---- report table lines ----------------------------------------------------

QString GvMaterial::seepMatTable_head()
{
    // seepMatTable_data writes its cells out by hand, so a column changed here must be changed
    // there at the same position.
    const MatParam::Index columns[] = {MatParam::MatName, MatParam::Kx, MatParam::Ky, MatParam::SpecificYield};
    QStringList cells;
    for (MatParam::Index c : columns)
        cells << headCell(caption(c));
    return cells.join(QLatin1Char(','));
}

QString GvMaterial::slopeMatTable_head()
{
    // The name is not part of slopeColumns and is put in front, which makes 27 cells here and in
    // slopeMatTable_data.
    QStringList cells{headCell(caption(MatParam::MatName))};
    for (MatParam::Index c : slopeColumns)
        cells << headCell(caption(c));
    return cells.join(QLatin1Char(','));
}

QString GvMaterial::seepMatTable_data() const
{
    // Kz and porosity are not part of this report; dump_seep writes them.
    const QStringList cells{nameCell(GetMatName()), num(number(caption(MatParam::Kx))),
                            num(number(caption(MatParam::Ky))), num(number(caption(MatParam::SpecificYield)))};
    return cells.join(QLatin1Char(','));
}

QString GvMaterial::slopeMatTable_data() const
{
    QStringList cells{nameCell(GetMatName())};
    for (MatParam::Index c : slopeColumns) {
        // The two flags are read as booleans, so a stored text "true" prints as 1, where number
        // would read it as 0. A missing flag prints as 0.
        if (c == MatParam::NewFill || c == MatParam::Nonlinear)
            cells << QString::number(GetValue(caption(c)).toBool() ? 1 : 0);
        else
            cells << num(number(caption(c)));
    }
    return cells.join(QLatin1Char(','));
}

// ---- dumps -------------------------------------------------------------------

void GvMaterial::dump_seep(QStringList& lines) const
{
    double kx = 0, ky = 0, kz = 0, mu = 0;
    getSeepkxkykzmu(kx, ky, kz, mu);
    const double n = getSeepn();
    // Only the heading line depends on this test. The *seep line follows even when the five values
    // are 0.
    if (kx != 0 || ky != 0 || kz != 0 || n != 0 || mu != 0)
        lines << QStringLiteral("//kx ky kz n mu ");
    lines << QStringLiteral("   *seep,%0,%1,%2,%3,%4")
                 .arg(kx, 0, 'g', 6)
                 .arg(ky, 0, 'g', 6)
                 .arg(kz, 0, 'g', 6)
                 .arg(n, 0, 'g', 6)
                 .arg(mu, 0, 'g', 6);
}

void GvMaterial::dump_slope(QStringList& lines) const
{
    for (const char* kind : {"cd", "cu", "uu", "nl"}) {
        // The four start at 0 for each kind because getSlope leaves them as passed in when it does
        // not know the kind.
        double a = 0, b = 0, c = 0, d = 0;
        const int r = getSlope(kind, a, b, c, d);
        const QString head = QStringLiteral("   *slope_%1,").arg(QLatin1String(kind));
        // A result of 1 means the under-water pair repeats the first, so two numbers are enough:
        // 10, 20, 10, 20 under "cd" gives "*slope_cd,10,20". A result of 0 writes no line.
        if (r == 1)
            lines << head + QStringLiteral("%0,%1").arg(a, 0, 'g', 6).arg(b, 0, 'g', 6);
        else if (r == 2)
            lines << head + QStringLiteral("%0,%1,%2,%3")
                                .arg(a, 0, 'g', 6)
                                .arg(b, 0, 'g', 6)
                                .arg(c, 0, 'g', 6)
                                .arg(d, 0, 'g', 6);
    }
}
