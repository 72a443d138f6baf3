#pragma once
// A head boundary of unsteady seepage whose head varies with time: the
// times (h) and their heads (m) come as "time,head,time,head,..."; each
// head is a sheet entry "t=<time>h" and a water-level mark on the line.
#include "gvcad2d_export.h"
#include "gvseeplevelsline.h"

#include <QMap>
#include <QStringList>

class GVCAD2D_EXPORT GvCadItem19_BoundSeepHt : public GvSeepLevelsLine
{
    Q_OBJECT
public:
    // Spaces are removed, one trailing "," dropped, the pieces taken in
    // pairs; an unpaired last piece is ignored.
    explicit GvCadItem19_BoundSeepHt(QString text = QString(), QGraphicsView* view = nullptr);

    // Time (h) to head (m); a later equal time replaces an earlier one.
    QMap<double, double> getHt();

    // Record: the base record, then timeTexts, timeHeads, timeNames and
    // symbolOffsets; the tail is taken only when read whole.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    QStringList timeTexts;       // times as typed, h
    QList<double> timeHeads;     // m
    QStringList timeNames;       // "t=<time>h", the sheet entries

protected:
    QList<Level> levels() override;
};
