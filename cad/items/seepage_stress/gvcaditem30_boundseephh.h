#pragma once
// A head boundary of steady seepage with one head per head condition:
// "name,head,name,head,..." names the given conditions, and twenty empty
// conditions follow. Each condition is a sheet entry named after it whose
// text is its head; an empty text means no head in that condition.
#include "gvcad2d_export.h"
#include "gvseeplevelsline.h"

#include <QStringList>

class GVCAD2D_EXPORT GvCadItem30_BoundSeepHH : public GvSeepLevelsLine
{
    Q_OBJECT
public:
    explicit GvCadItem30_BoundSeepHH(QString text = QString(), QGraphicsView* view = nullptr);

    // The heads for the seepage run, by condition index: names[k] and
    // heads[k] belong to condition k, up to the last condition with a head.
    // A condition without a head (empty name or head, or a head that is no
    // finite number) keeps its place with a head that is NaN, so that the
    // conditions after it keep their index; the seepage interface takes no
    // head record for it. Both lists are emptied first.
    void getHH(QStringList& names, QList<double>& heads);

    // Record: the base record, then caseNames, caseHeads, caseNames again
    // and symbolOffsets. Files of a version below 7.7 hold the heads as
    // numbers; the form that reads two equal name lists is taken, else the
    // first that reads at all. The tail is taken only when read whole.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void propertyChanged(QString name) override;
    void PropertyNameChanged(int index, QString oldName, QString newName) override;
    void makeProperty() override;

    QStringList caseNames;
    QStringList caseHeads;       // head texts; empty: no head

protected:
    QList<Level> levels() override;

private:
    void refreshHeads();
    struct Tail {
        bool read = false;        // read whole
        bool sameNames = false;   // both name lists equal
        QStringList names, heads;
        QList<double> offsets;
    };
    // One form of the tail: heads as numbers or as texts.
    static Tail readTail(QDataStream& s, bool numbers);
};
