#pragma once
// A marked point of a river-network drawing with one value for the water
// network: node 0 is the point, node 1 where its text stands, joined by a
// leader that ends under the text. This class carries a water level; the
// discharge, boundary-curve and named-position items derive from it. The
// value's caption is read by the water-network document: never rename it.
#include "gvcad2d_export.h"
#include "gvcaditem.h"
#include "propertydata.h"

class GVCAD2D_EXPORT GvCadItem90_PointH : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem90_PointH();
    explicit GvCadItem90_PointH(QString value);
    // The point also becomes node 0.
    GvCadItem90_PointH(QString value, QPointF point);

    // 0 begins, 1 centred, 2 ends at node 1; rebuilds.
    void setHAlign(int code);
    // Moves node 0 down by k times the height of the placed text.
    void moveDown(double k);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString valueText;      // the text shown after a rebuild
    double textOffset = 0;  // stored only
    int textHAlign = 0;

protected:
    // What a kind of point shows: its value caption and sheet type, and
    // the pattern of its text ("%1" the value; empty: the value itself).
    struct Kind {
        int type;
        const char* name;
        const char* caption;
        PropertyData::PropertyType valueType;
        const char* pattern;
    };
    GvCadItem90_PointH(const Kind& kind, QString value);

    // Label 0 shows `text` at node 1; returns its box in the scene (four
    // corners from the top left, clockwise).
    QPolygonF placeLabel(const QString& text, QPointF at);

    Kind kind;

private:
    void init(QString value);
};
