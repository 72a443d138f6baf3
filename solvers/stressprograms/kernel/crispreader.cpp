// Strict readers of the two data files: every line, count and number is
// checked, and every node, element and material number must exist.
#include "crispmodel.h"

#include <QFile>

#include <cmath>

namespace crisp {

namespace {

// The lines of one data file and the position in them.
class Lines
{
public:
    // The name is a label for messages, such as "geometry file"; the path goes to open()
    // separately.
    Lines(const QString& name) : fileName(name) {}

    // Loads the whole file at once, so later reads cannot fail on the device. The parameter error
    // hides the member of the same name here: a failed open reports straight to the caller and
    // leaves the member untouched.
    bool open(const QString& path, QString& error)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("%1 cannot be opened: %2").arg(fileName, path);
            return false;
        }
        const QList<QByteArray> raw = f.readAll().split('\n');
        for (QByteArray l : raw) {
            // Files with CR LF line ends are split at the LF, so the CR left over is cut off;
            // otherwise it would stick to the last token of the line.
            if (l.endsWith('\r'))
                l.chop(1);
            lines << QString::fromLatin1(l);
        }
        // A file ending in a line break yields an empty last piece. Dropping the blank tail lets
        // atEnd() be true right after the last data line. Blank lines further up stay, so the line
        // numbers in messages match the file.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        return true;
    }

    // The next line's tokens; false at the end of the file.
    bool next(const QString& what, QStringList& tokens)
    {
        if (at >= lines.size())
            return fail(QStringLiteral("%1 missing (end of file)").arg(what));
        // Moves on before the tokens are judged, so that fail() names the line just read. Only
        // spaces separate fields, runs of them count as one, and a blank line succeeds with an
        // empty list.
        tokens = lines.at(at++).split(' ', Qt::SkipEmptyParts);
        return true;
    }
    QString rawNext(const QString& what, bool& ok)
    {
        ok = at < lines.size();
        if (!ok) {
            fail(QStringLiteral("%1 missing (end of file)").arg(what));
            return {};
        }
        return lines.at(at++);
    }

    // Exactly `count` numbers on one line.
    bool numbers(const QString& what, int count, QVector<double>& out, int atLeast = -1)
    {
        QStringList t;
        if (!next(what, t))
            return false;
        // With atLeast given, the exact count is not tested and any longer line passes. Element
        // lines use this, as their length depends on the code read from the line itself; the
        // caller then checks the exact size.
        if (atLeast < 0 ? t.size() != count : t.size() < atLeast)
            return fail(QStringLiteral("%1: %2 values expected, %3 found").arg(what).arg(count).arg(t.size()));
        out.clear();
        for (const QString& s : t)
            if (!number(what, s, out))
                return false;
        return true;
    }
    // `count` numbers running on over as many lines as they need.
    bool run(const QString& what, int count, QVector<double>& out)
    {
        out.clear();
        // A count of 0 succeeds without consuming a line, which is why the callers can also skip
        // the call for empty lists.
        while (out.size() < count) {
            QStringList t;
            if (!next(QStringLiteral("%1 (%2 of %3 read)").arg(what).arg(out.size()).arg(count), t))
                return false;
            // The last line must end exactly at the count. For 12 numbers, lines of 10 and 2 pass,
            // while 10 and 3 fail since 13 exceeds 12. A blank line within the list is an error,
            // not skipped.
            if (t.isEmpty() || out.size() + t.size() > count)
                return fail(QStringLiteral("%1: %2 values expected").arg(what).arg(count));
            for (const QString& s : t)
                if (!number(what, s, out))
                    return false;
        }
        return true;
    }
    // `count` text fields running on over lines.
    bool words(const QString& what, int count, QStringList& out)
    {
        out.clear();
        while (out.size() < count) {
            QStringList t;
            if (!next(what, t))
                return false;
            if (t.isEmpty() || out.size() + t.size() > count)
                return fail(QStringLiteral("%1: %2 fields expected").arg(what).arg(count));
            out << t;
        }
        return true;
    }

    // Appends to out without clearing it, so that run() can gather values over several lines;
    // numbers() and run() do the clearing.
    bool number(const QString& what, const QString& s, QVector<double>& out)
    {
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return fail(QStringLiteral("%1: \"%2\" is not a number").arg(what, s));
        out << v;
        return true;
    }

    // Returns false so that a reader can record the message and give up in one statement. A later
    // call replaces the earlier text.
    bool fail(const QString& text)
    {
        error = QStringLiteral("%1 line %2: %3").arg(fileName).arg(at).arg(text);
        return false;
    }
    bool atEnd() const { return at >= lines.size(); }

    QString error;

private:
    QString fileName;
    QStringList lines;
    // Zero-based index of the next line, and thereby the one-based number of the line last read:
    // after the first line is taken it is 1, which is what fail() prints.
    int at = 0;
};

// The bound of 1e9 keeps the later casts to int within range, as a 32-bit int ends at 2147483647.
// Written forms such as 3.0 count as whole.
bool isInt(double v)
{
    return v == std::floor(v) && std::fabs(v) < 1e9;
}

// Must pass before the values are cast: without it a node number of 2.7 would silently become node
// 2.
bool ints(Lines& in, const QVector<double>& v, const QString& what)
{
    for (double x : v)
        if (!isInt(x))
            return in.fail(QStringLiteral("%1: %2 is not a whole number").arg(what).arg(x));
    return true;
}

// Reads one line of exactly as many whole numbers as expected has entries. A negative entry means
// that any whole number will do there; the caller then takes it from v. So {-1, -1, 4, 4, 2, 0}
// leaves the first two fields free and fixes the other four.
bool expectInts(Lines& in, const QString& what, const QVector<int>& expected, QVector<double>& v)
{
    if (!in.numbers(what, int(expected.size()), v) || !ints(in, v, what))
        return false;
    for (qsizetype k = 0; k < expected.size(); ++k)
        if (expected.at(k) >= 0 && int(v.at(k)) != expected.at(k))
            return in.fail(QStringLiteral("%1: field %2 is %3, %4 expected")
                               .arg(what)
                               .arg(k + 1)
                               .arg(v.at(k))
                               .arg(expected.at(k)));
    return true;
}

// The number of local nodes a load may name, which exceeds the corners stored in the element: a
// beam has its two ends and its middle, a triangle or quadrilateral its corners and one node per
// side. The tests load a beam's middle as local node 3.
int localNodeCount(const Element& e)
{
    if (e.code == Beam)
        return 3;
    if (e.code == Slip)
        return 4;
    return e.isTriangle() ? 6 : 8;
}

// True when corners a and b (one-based) are neighbours along an edge of e.
bool isEdge(const Element& e, int a, int b)
{
    // A slip element's sides are 1-2 and 3-4; its ends have no length.
    if (e.code == Slip)
        return (a == e.nodes[0] && b == e.nodes[1]) || (a == e.nodes[1] && b == e.nodes[0])
               || (a == e.nodes[2] && b == e.nodes[3]) || (a == e.nodes[3] && b == e.nodes[2]);
    // A triangle is stored with four nodes, the first repeated. Going round three of them avoids
    // the false edge from the first node to itself.
    const int n = e.isTriangle() ? 3 : e.nodeCount;
    for (int k = 0; k < n; ++k) {
        const int p = e.nodes[k], q = e.nodes[(k + 1) % n];
        if ((p == a && q == b) || (p == b && q == a))
            return true;
    }
    return false;
}

// Reads one step block in file order: control line, elements added, elements removed, loads,
// fractions, output flags, edge conditions, node fixities. s counts from 0 while the file numbers
// steps from 1. The step itself is appended last, but the marks on the elements are set along the
// way, so after a failure d is half filled and must not be used.
bool readStep(Lines& in, Data& d, int s, int firstIncrement)
{
    const QString head = QStringLiteral("step %1 control line").arg(s + 1);
    QVector<double> v;
    // The first ten fields are counts and numbers and must be whole; the last five may be
    // fractions, among them the time at index 10.
    if (!in.numbers(head, 15, v) || !ints(in, QVector<double>(v.begin(), v.begin() + 10), head))
        return false;
    Step st;
    st.number = int(v[0]);
    st.firstIncrement = int(v[1]);
    st.lastIncrement = int(v[2]);
    const int added = int(v[3]);
    const int removed = int(v[4]);
    const int edgeCount = int(v[6]);
    const int nodeFixCount = int(v[7]);
    st.time = v[10];
    if (st.number != s + 1)
        return in.fail(QStringLiteral("%1: step number %2, %3 expected").arg(head).arg(st.number).arg(s + 1));
    // Increments run on through all steps without gap or overlap: if step 1 covers 1 to 5, step 2
    // must start at 6. A step has at least one increment, since the last may not lie before the
    // first.
    if (st.firstIncrement != firstIncrement || st.lastIncrement < st.firstIncrement)
        return in.fail(QStringLiteral("%1: increments %2 to %3, the step must start at %4")
                           .arg(head)
                           .arg(st.firstIncrement)
                           .arg(st.lastIncrement)
                           .arg(firstIncrement));
    // The first step can neither add nor remove. An element's step of 0 means that no later step
    // has built it, so an addition in step index 0 could not be told from that.
    if (added < 0 || (s == 0 && added != 0) || removed < 0 || (s == 0 && removed != 0) || edgeCount < 0
        || nodeFixCount < 0)
        return in.fail(QStringLiteral("%1: negative or impossible counts").arg(head));

    // Elements the step builds.
    if (added > 0) {
        QVector<double> list;
        const QString what = QStringLiteral("step %1 elements added").arg(s + 1);
        if (!in.run(what, added, list) || !ints(in, list, what))
            return false;
        for (double x : list) {
            const int e = int(x);
            if (e < 1 || e > d.elements.size() || !d.constructionList.contains(e))
                return in.fail(QStringLiteral("%1: element %2 is not in the construction list").arg(what).arg(e));
            // Any value but 0 was set by an earlier step or by an earlier entry of this same list.
            if (d.elements[e - 1].step != 0)
                return in.fail(QStringLiteral("%1: element %2 is added twice").arg(what).arg(e));
            d.elements[e - 1].step = s;
            st.added << e;
        }
    }

    // Elements the step removes, listed after those it builds, ten a line:
    // each must stand at the end of the step before.
    if (removed > 0) {
        QVector<double> list;
        const QString what = QStringLiteral("step %1 elements removed").arg(s + 1);
        if (!in.run(what, removed, list) || !ints(in, list, what))
            return false;
        for (double x : list) {
            const int e = int(x);
            if (e < 1 || e > d.elements.size())
                return in.fail(QStringLiteral("%1: no element %2").arg(what).arg(e));
            // Step 0 is shared by elements present from the start and by listed ones not built
            // yet. Membership of the construction list tells them apart, and only the latter are
            // refused here.
            const bool notBuilt = d.constructionList.contains(e) && d.elements[e - 1].step == 0;
            if (notBuilt || !d.elements[e - 1].standsIn(s - 1))
                return in.fail(QStringLiteral("%1: element %2 does not stand before the step").arg(what).arg(e));
            d.elements[e - 1].removedIn = s;
            st.removed << e;
        }
    }

    // Element loads: the count, then one line per loaded node.
    QStringList t;
    const QString loadHead = QStringLiteral("step %1 element load count").arg(s + 1);
    if (!in.next(loadHead, t))
        return false;
    bool ok = false;
    // Only the first field of the line is used. A blank line leaves ok false and so fails as well,
    // while 0 is a valid count and no load lines follow.
    const int loadLines = t.isEmpty() ? -1 : t.first().toInt(&ok);
    if (!ok || loadLines < 0)
        return in.fail(QStringLiteral("%1: no count").arg(loadHead));
    for (int k = 0; k < loadLines; ++k) {
        const QString what = QStringLiteral("step %1 element load %2 of %3").arg(s + 1).arg(k + 1).arg(loadLines);
        if (!in.numbers(what, 5, v) || !ints(in, {v[0], v[1], v[4]}, what))
            return false;
        EleLoad l{int(v[0]), int(v[1]), v[2], v[3]};
        if (l.element < 1 || l.element > d.elements.size())
            return in.fail(QStringLiteral("%1: no element %2").arg(what).arg(l.element));
        const Element& e = d.elements.at(l.element - 1);
        // The local number is held against the element's own count, so local node 7 is valid on a
        // quadrilateral but refused on a triangle, which has 6.
        if (l.local < 1 || l.local > localNodeCount(e))
            return in.fail(QStringLiteral("%1: element %2 has no node %3").arg(what).arg(l.element).arg(l.local));
        st.loads << l;
    }

    // Fractions and output flags, one per increment.
    QVector<double> fr;
    if (!in.run(QStringLiteral("step %1 load fractions").arg(s + 1), st.increments(), fr))
        return false;
    st.fractions = QList<double>(fr.begin(), fr.end());
    if (!in.words(QStringLiteral("step %1 output flags").arg(s + 1), st.increments(), st.outputFlags))
        return false;

    // Edge fixities and drainage lines.
    for (int k = 0; k < edgeCount; ++k) {
        const QString what = QStringLiteral("step %1 edge condition %2 of %3").arg(s + 1).arg(k + 1).arg(edgeCount);
        if (!in.numbers(what, 8, v) || !ints(in, QVector<double>(v.begin(), v.begin() + 5), what))
            return false;
        EdgeFix f;
        f.element = int(v[0]);
        f.node1 = int(v[1]);
        f.node2 = int(v[2]);
        f.dof = int(v[3]);
        f.flag = int(v[4]);
        // The three values belong to the start, the middle and the end of the edge, in the
        // direction node1 to node2; swapping the nodes without the values would turn the
        // distribution round.
        for (int j = 0; j < 3; ++j)
            f.values[j] = v[5 + j];
        if (f.element < 1 || f.element > d.elements.size())
            return in.fail(QStringLiteral("%1: no element %2").arg(what).arg(f.element));
        if (!isEdge(d.elements.at(f.element - 1), f.node1, f.node2))
            return in.fail(QStringLiteral("%1: nodes %2 and %3 are no edge of element %4")
                               .arg(what)
                               .arg(f.node1)
                               .arg(f.node2)
                               .arg(f.element));
        // Pore pressure can be set along edges but not at single nodes, and rotation at nodes but
        // not along edges; the node fixities below test the other set.
        if (f.dof != DofX && f.dof != DofY && f.dof != DofPore)
            return in.fail(QStringLiteral("%1: unknown degree of freedom %2").arg(what).arg(f.dof));
        st.edges << f;
    }
    // Node fixities.
    for (int k = 0; k < nodeFixCount; ++k) {
        const QString what = QStringLiteral("step %1 node fixity %2 of %3").arg(s + 1).arg(k + 1).arg(nodeFixCount);
        if (!in.numbers(what, 4, v) || !ints(in, {v[0], v[1], v[2]}, what))
            return false;
        NodeFix f{int(v[0]), int(v[1]), int(v[2]), v[3]};
        if (f.node < 1 || f.node > d.nodes.size())
            return in.fail(QStringLiteral("%1: no node %2").arg(what).arg(f.node));
        if (f.dof != DofX && f.dof != DofY && f.dof != DofRotation)
            return in.fail(QStringLiteral("%1: unknown degree of freedom %2").arg(what).arg(f.dof));
        st.nodeFixes << f;
    }
    // Appended only when complete, since readAnalysis() takes the next step's first increment from
    // the last entry.
    d.steps << st;
    return true;
}

} // namespace

// e and s count from 0, the returned material number from 1. The lookup starts from the element's
// own material in every step, so shifts do not chain: if row 1 turns material 3 into 4 and row 2
// holds 0 for it, the element is back at 3 in the second step. Steps or materials outside the
// matrix also keep their own number.
int Data::materialAt(int e, int s) const
{
    const int m = elements.at(e).material;
    if (s >= 0 && s < shift.size() && m >= 1 && m <= shift.at(s).size() && shift.at(s).at(m - 1) > 0)
        return shift.at(s).at(m - 1);
    return m;
}

// Replaces all of d, even when the file cannot be opened, so it has to run before readAnalysis(),
// which adds to the same Data.
bool Reader::readGeometry(const QString& path, Data& d, QString& error)
{
    Lines in(QStringLiteral("geometry file"));
    d = Data();
    if (!in.open(path, error))
        return false;
    auto failed = [&] {
        error = in.error;
        return false;
    };
    QStringList t;
    QVector<double> v;
    // The order of the conditions is the order of the lines, as each call consumes one and the
    // first failure stops the rest. v is left holding the control line, from which the counts are
    // taken next.
    if (!in.next(QStringLiteral("title"), t) || !expectInts(in, QStringLiteral("version"), {1}, v)
        || !expectInts(in, QStringLiteral("control line"), {-1, -1, 4, 4, 2, 0}, v))
        return failed();
    const int nn = int(v[0]), ne = int(v[1]);
    // The comma operator runs both calls: fail() records the text with its line number, then
    // failed() copies it to the caller's error and gives the false that is returned.
    if (nn < 1 || ne < 1)
        return in.fail(QStringLiteral("control line: no nodes or no elements")), failed();
    // These three lines must be present, but their content is not examined.
    for (int k = 0; k < 3; ++k)
        if (!in.next(QStringLiteral("control line %1").arg(k + 2), t))
            return failed();
    for (int n = 0; n < nn; ++n) {
        const QString what = QStringLiteral("node %1 of %2").arg(n + 1).arg(nn);
        if (!in.numbers(what, 3, v))
            return failed();
        // Nodes must come in order without gaps, because everywhere else node n is found at index
        // n - 1.
        if (int(v[0]) != n + 1 || !isInt(v[0]))
            return in.fail(QStringLiteral("%1: numbered %2").arg(what).arg(v[0])), failed();
        d.nodes << Node{v[1], v[2]};
    }
    if (!expectInts(in, QStringLiteral("end of nodes"), {0}, v))
        return failed();
    for (int e = 0; e < ne; ++e) {
        const QString what = QStringLiteral("element %1 of %2").arg(e + 1).arg(ne);
        // Five is the shortest valid line: number, code, material and the two nodes of a beam.
        if (!in.numbers(what, 0, v, 5) || !ints(in, v, what))
            return failed();
        Element el;
        el.code = int(v[1]);
        el.material = int(v[2]);
        // Unknown codes get 4 for the moment; they are refused below before the count is used.
        el.nodeCount = el.code == Beam ? 2 : 4;
        if (int(v[0]) != e + 1)
            return in.fail(QStringLiteral("%1: numbered %2").arg(what).arg(v[0])), failed();
        if (el.code != Tri && el.code != TriConsolidation && el.code != Quad && el.code != QuadConsolidation
            && el.code != Beam && el.code != Slip)
            return in.fail(QStringLiteral("%1: unknown element code %2").arg(what).arg(el.code)), failed();
        // Makes the reads of v[3 + k] below safe in length: a beam line has 5 numbers, any other
        // 7.
        if (v.size() != 3 + el.nodeCount)
            return in.fail(QStringLiteral("%1: %2 node numbers expected").arg(what).arg(el.nodeCount)), failed();
        if (el.material < 1)
            return in.fail(QStringLiteral("%1: no material").arg(what)), failed();
        for (int k = 0; k < el.nodeCount; ++k) {
            el.nodes[k] = int(v[3 + k]);
            if (el.nodes[k] < 1 || el.nodes[k] > nn)
                return in.fail(QStringLiteral("%1: no node %2").arg(what).arg(el.nodes[k])), failed();
        }
        // Nodes 4 7 9 4 form a valid triangle; 4 7 9 9 fails as the first is not repeated, and 4 7
        // 7 4 as two corners coincide.
        if (el.isTriangle() && (el.nodes[3] != el.nodes[0] || el.nodes[0] == el.nodes[1]
                                || el.nodes[1] == el.nodes[2] || el.nodes[2] == el.nodes[0]))
            return in.fail(QStringLiteral("%1: a triangle needs three nodes and its first repeated").arg(what)),
                   failed();
        if ((el.code == Quad || el.code == QuadConsolidation)
            && (el.nodes[0] == el.nodes[1] || el.nodes[0] == el.nodes[2] || el.nodes[0] == el.nodes[3]
                || el.nodes[1] == el.nodes[2] || el.nodes[1] == el.nodes[3] || el.nodes[2] == el.nodes[3]))
            return in.fail(QStringLiteral("%1: a quadrilateral needs four different nodes").arg(what)), failed();
        d.elements << el;
    }
    if (!in.atEnd())
        return in.fail(QStringLiteral("unexpected lines after the last element")), failed();
    return true;
}

// Needs d as readGeometry() left it, since nodes, elements and their counts are checked against
// it. Materials, shift rows and steps are appended, not replaced, so a second call on the same d
// would double them.
bool Reader::readAnalysis(const QString& path, Data& d, QString& error)
{
    Lines in(QStringLiteral("analysis file"));
    if (!in.open(path, error))
        return false;
    auto failed = [&] {
        error = in.error;
        return false;
    };
    const int nn = int(d.nodes.size()), ne = int(d.elements.size());
    QStringList t;
    QVector<double> v;
    if (!in.next(QStringLiteral("title"), t) || !expectInts(in, QStringLiteral("version"), {1}, v)
        || !expectInts(in, QStringLiteral("control line"), {0, -1, -1, 1, -1, -1, 0, 0, 0, 3}, v))
        return failed();
    const int nmat = int(v[1]), nsteps = int(v[2]), nAdded = int(v[5]);
    // The number of steps stands twice on the line and both must agree. At least one element must
    // be absent from the construction list, so that the analysis has something to start from.
    if (nmat < 1 || nsteps < 1 || int(v[4]) != nsteps || nAdded < 0 || nAdded >= ne)
        return in.fail(QStringLiteral("control line: impossible counts of materials, steps or added elements")),
               failed();
    // nn and ne here tie the two files together: an analysis file written for another mesh size
    // stops at this line. The last call leaves the pressure and the unit weight in v, to be stored
    // before the next read overwrites them.
    if (!expectInts(in, QStringLiteral("second control line"), {0, 0, 0, 1, nn, 0, 0, 1, ne}, v)
        || !expectInts(in, QStringLiteral("third control line"), {0}, v)
        || !in.numbers(QStringLiteral("atmospheric pressure and water unit weight"), 2, v))
        return failed();
    d.pa = v[0];
    d.gammaW = v[1];
    if (!expectInts(in, QStringLiteral("fourth control line"), {0}, v))
        return failed();

    // Material cards.
    for (int m = 1; m <= nmat; ++m) {
        const QString what = QStringLiteral("material card %1 of %2").arg(m).arg(nmat);
        if (!in.numbers(what, 16, v))
            return failed();
        if (int(v[0]) != m)
            return in.fail(QStringLiteral("%1: numbered %2").arg(what).arg(v[0])), failed();
        Material mat;
        mat.model = int(v[1]);
        if (mat.model != Elastic && mat.model != BeamOrContact && mat.model != DuncanEu && mat.model != DuncanEb)
            return in.fail(QStringLiteral("%1: unknown material model %2").arg(what).arg(v[1])), failed();
        // Card values are indexed without the number and model, so values[0] is the third field.
        // Each card read has exactly 14 values, on which the fixed indices in unsupported() rely.
        mat.values = QVector<double>(v.begin() + 2, v.end());
        d.materials << mat;
    }
    // Together with the bound on the matrix entries below, this ensures that materialAt() gives a
    // number that has a card.
    for (const Element& e : d.elements)
        if (e.material > nmat)
            return in.fail(QStringLiteral("element material %1 has no card").arg(e.material)), failed();

    // Construction list and its end.
    if (nAdded > 0) {
        if (!in.run(QStringLiteral("construction list"), nAdded, v) || !ints(in, v, QStringLiteral("construction list")))
            return failed();
        for (double x : v) {
            if (x < 1 || x > ne || d.constructionList.contains(int(x)))
                return in.fail(QStringLiteral("construction list: element %1 is unknown or twice").arg(x)), failed();
            d.constructionList << int(x);
        }
    }
    if (!expectInts(in, QStringLiteral("end of construction list"), {0, 0}, v))
        return failed();

    // Material-shift matrix: steps by materials.
    if (!in.next(QStringLiteral("material-shift matrix head"), t))
        return failed();
    bool okRows = false, okCols = false;
    const int rows = t.size() >= 2 ? t[0].toInt(&okRows) : 0;
    const int cols = t.size() >= 2 ? t[1].toInt(&okCols) : 0;
    // One column may be left out: with 5 materials, 4 columns pass and the last material then
    // keeps its number. Zero rows mean no shifts at all. The rows need not match the number of
    // steps.
    if (!okRows || !okCols || rows < 0 || cols < 0 || (rows > 0 && cols != nmat && cols != nmat - 1))
        return in.fail(QStringLiteral("material-shift matrix head: rows and materials expected")), failed();
    for (int r = 0; r < rows; ++r) {
        const QString what = QStringLiteral("material-shift matrix row %1 of %2").arg(r + 1).arg(rows);
        if (!in.numbers(what, cols + 1, v) || !ints(in, v, what))
            return failed();
        if (int(v[0]) != r + 1)
            return in.fail(QStringLiteral("%1: numbered %2").arg(what).arg(v[0])), failed();
        QVector<int> row;
        for (int c = 1; c <= cols; ++c) {
            // 0 is allowed and means that the material stays as it is.
            if (v[c] < 0 || v[c] > nmat)
                return in.fail(QStringLiteral("%1: no material %2").arg(what).arg(v[c])), failed();
            row << int(v[c]);
        }
        d.shift << row;
    }

    // One block per step.
    int first = 1;
    for (int s = 0; s < nsteps; ++s) {
        if (!readStep(in, d, s, first))
            return failed();
        first = d.steps.last().lastIncrement + 1;
    }
    // Can be judged only after all steps are read. Such an element would still carry step 0 and
    // pass for one present from the start.
    for (int e : d.constructionList)
        if (d.elements.at(e - 1).step == 0)
            return in.fail(QStringLiteral("element %1 of the construction list is added in no step").arg(e)),
                   failed();
    if (!in.atEnd())
        return in.fail(QStringLiteral("unexpected lines after the last step")), failed();
    return true;
}

// Returns the first obstacle found, or an empty text when the model can be computed. Each element
// is tested with the card it has in each step, so cards reached through a shift are covered, while
// a card that no element uses is not looked at. Material numbers must already be valid, as they
// index the cards directly.
QString Reader::unsupported(const Data& d)
{
    for (qsizetype e = 0; e < d.elements.size(); ++e) {
        const Element& el = d.elements.at(e);
        const int n = int(e + 1);
        for (int s = 0; s < d.steps.size(); ++s) {
            const Material& m = d.materials.at(d.materialAt(int(e), s) - 1);
            const int mn = d.materialAt(int(e), s);
            const double* v = m.values.constData();
            // Tested first because the meaning of every card value depends on it. The comparison
            // works both ways: a beam with a soil card fails, and so does a plane element with a
            // beam card.
            if ((el.code == Beam || el.code == Slip) != (m.model == BeamOrContact))
                return QStringLiteral("element %1, material %2: model %3 does not fit an element of type %4")
                    .arg(n)
                    .arg(mn)
                    .arg(m.model)
                    .arg(el.code);
            // The conditions are written as !(x > 0) rather than x <= 0, so that a value that is
            // not a number is refused too; this matters for models built in code without the
            // reader.
            if (el.code == Beam) {
                // Beam card: E, nu (negative for a hinge), A, I, 0, 0, 0, unit weight.
                if (!(v[0] > 0) || !(v[2] > 0) || !(v[3] > 0))
                    return QStringLiteral("material %1: beam E %2, A %3, I %4 are not admissible")
                        .arg(mn)
                        .arg(v[0])
                        .arg(v[2])
                        .arg(v[3]);
                if (v[7] != 0)
                    return QStringLiteral("material %1: a unit weight on the material card is not computed by this "
                                          "version (weight comes as element loads)")
                        .arg(mn);
                // The sign of the second value makes the card a beam or a hinge. It is compared
                // with the element's original card, so a shift may change stiffness but not the
                // kind.
                if ((v[1] < 0) != (d.materials.at(el.material - 1).values[1] < 0))
                    return QStringLiteral("element %1: a beam cannot become a hinge or a hinge a beam (material %2)")
                        .arg(n)
                        .arg(mn);
                continue;
            }
            // pa and the water unit weight count here because the initial shear stiffness is K1
            // gamma_w (sigma_n / pa)^n: with 3000, 10, 0.5 and 40 / 100 it is about 18974. Rf must
            // stay below 1, as the hyperbola reaches the strength at a slip of tau_f / (ks0 (1 -
            // Rf)), which has no finite value at 1.
            if (el.code == Slip) {
                // Contact card: c, phi, K1, n, Rf, Kn, 0, 0, Knres.
                if (v[0] < 0 || !(v[1] >= 0 && v[1] < 90) || !(v[2] > 0) || !(v[4] >= 0 && v[4] < 1)
                    || !(v[5] > 0) || !(v[8] > 0) || !(d.pa > 0) || !(d.gammaW > 0))
                    return QStringLiteral("material %1: contact c %2, phi %3, K1 %4, Rf %5, Kn %6, Knres %7 are not "
                                          "admissible (pa %8, water unit weight %9)")
                        .arg(mn)
                        .arg(v[0])
                        .arg(v[1])
                        .arg(v[2])
                        .arg(v[4])
                        .arg(v[5])
                        .arg(v[8])
                        .arg(d.pa)
                        .arg(d.gammaW);
                continue;
            }
            // Both Duncan models share the first ten places, so one test serves them; the value at
            // index 10 must be positive only where it is Kb. Unlike on the contact card, Rf may
            // not be 0.
            if (m.model == DuncanEb || m.model == DuncanEu) {
                // Card: K, Rf, c, phi0, n, Kur, 10, unit weight, kx, ky, Kb m 0 | G F D, dphi.
                if (!(v[0] > 0) || !(v[1] > 0 && v[1] < 1) || v[2] < 0 || !(v[3] >= 0 && v[3] < 90)
                    || !(v[5] > 0) || (m.model == DuncanEb && !(v[10] > 0)) || v[12] < 0)
                    return QStringLiteral("material %1: Duncan-Chang parameters K %2, Rf %3, c %4, phi0 %5, Kur %6, "
                                          "%7 %8 are not admissible")
                        .arg(mn)
                        .arg(v[0])
                        .arg(v[1])
                        .arg(v[2])
                        .arg(v[3])
                        .arg(v[5])
                        .arg(m.model == DuncanEb ? QStringLiteral("Kb") : QStringLiteral("G"))
                        .arg(v[10]);
                if (v[7] != 0)
                    return QStringLiteral("material %1: a unit weight on the material card is not computed by this "
                                          "version (weight comes as element loads)")
                        .arg(mn);
                continue;
            }
            // Elastic card: E, E, nu, nu, G, 0, 10, unit weight.
            if (m.values[0] <= 0 || m.values[2] <= -1 || m.values[2] >= 0.5)
                return QStringLiteral("material %1: Young's modulus %2 and Poisson's ratio %3 are not admissible")
                    .arg(d.materialAt(int(e), s))
                    .arg(m.values[0])
                    .arg(m.values[2]);
            // Refused rather than ignored, since otherwise the weight would be missing from the
            // results without notice.
            if (m.values[7] != 0)
                return QStringLiteral("material %1: a unit weight on the material card is not computed by this "
                                      "version (weight comes as element loads)")
                    .arg(d.materialAt(int(e), s));
        }
    }
    bool consolidation = false;
    for (qsizetype e = 0; e < d.elements.size(); ++e) {
        const Element& el = d.elements.at(e);
        // Permeabilities matter only to consolidation elements. The pass above has already refused
        // beam and contact cards on them, so indices 8 and 9 do hold kx and ky. Zero is allowed.
        if (el.code != TriConsolidation && el.code != QuadConsolidation)
            continue;
        consolidation = true;
        for (int s = 0; s < d.steps.size(); ++s) {
            // kx and ky follow the first group of every soil card.
            const Material& m = d.materials.at(d.materialAt(int(e), s) - 1);
            if (m.values[8] < 0 || m.values[9] < 0)
                return QStringLiteral("material %1: permeabilities kx %2, ky %3 are not admissible")
                    .arg(d.materialAt(int(e), s))
                    .arg(m.values[8])
                    .arg(m.values[9]);
        }
    }
    if (consolidation && !(d.gammaW > 0))
        return QStringLiteral("the unit weight of water %1 is not admissible for consolidation").arg(d.gammaW);
    for (const Step& st : d.steps) {
        // Without consolidation elements the time is not checked; with them, a step of zero time
        // is accepted.
        if (consolidation && !(st.time >= 0))
            return QStringLiteral("step %1: the time %2 s is not admissible").arg(st.number).arg(st.time);
        for (int e : st.removed)
            if (!d.elements.at(e - 1).isPlane())
                return QStringLiteral("step %1: removing element %2 (type %3) is not computed by this version")
                    .arg(st.number)
                    .arg(e)
                    .arg(d.elements.at(e - 1).code);
    }
    return QString();
}

} // namespace crisp
