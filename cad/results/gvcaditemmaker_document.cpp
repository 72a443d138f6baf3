// The document reaches the maker through its interface (the document's
// library cannot see this one): one adapter object, installed when the
// library is loaded.
#include "gvcaditemmaker.h"

#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvdocitemmaker.h"

namespace {

class DocumentMaker final : public GvDocItemMaker
{
public:
    void drawMNQ2d(GvCAD2dApp* document, int state, QString name, QList<QPointF> line1, QList<QPointF> line2,
                   int cuts) override
    {
        GvCadItemMaker::drawMNQ2d(document, state, name, line1, line2, cuts);
    }
    QList<GvCadItem*> makeSeepline(GvCAD2dApp* document, int state) override
    {
        return GvCadItemMaker::makeSeepline(document, state);
    }
    void makeSeepPressOnStructureFace(GvCAD2dApp* document, int state, QList<QPointF> outline,
                                      QList<QLineF>& segments, QList<double>& startValues,
                                      QList<double>& endValues) override
    {
        GvCadItemMaker::makeSeepPressOnStructureFace(document, state, outline, segments, startValues, endValues);
    }
};

DocumentMaker& documentMaker()
{
    static DocumentMaker maker;
    return maker;
}

// Loading the library puts the maker in place unless a program chose
// another one first.
const bool installed = [] {
    if (!GvCAD2dApp::getItemMaker())
        GvCadItemMaker::install();
    return true;
}();

} // namespace

void GvCadItemMaker::install()
{
    GvCAD2dApp::setItemMaker(&documentMaker());
    GvCAD2dApp::setZoneMatNameMaker(&GvCadItemMaker::makeZoneMatNameTextGroup);
}
