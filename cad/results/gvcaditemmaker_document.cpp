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
    // Section forces and face pressures are not built yet: the document
    // says so as it does without a maker.
    void drawMNQ2d(GvCAD2dApp* document, int, QString, QList<QPointF>, QList<QPointF>, int) override
    {
        document->info_Scroll(QStringLiteral("内力计算:结果图元不可用,命令不执行"));
    }
    QList<GvCadItem*> makeSeepline(GvCAD2dApp* document, int state) override
    {
        return GvCadItemMaker::makeSeepline(document, state);
    }
    void makeSeepPressOnStructureFace(GvCAD2dApp* document, int, QList<QPointF>, QList<QLineF>& segments,
                                      QList<double>& startValues, QList<double>& endValues) override
    {
        document->info_Scroll(QStringLiteral("扬压力:结果图元不可用,命令不执行"));
        segments.clear();
        startValues.clear();
        endValues.clear();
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
