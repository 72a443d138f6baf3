#pragma once
// Small documents for the slope GUI tests: a material table, zone items,
// slope jobs and slope options, and modal dialogs answered through the hook.
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvdialoganswers.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvmatparamnames.h"
#include "gvmsg.h"
#include "gvsetting.h"
#include "gvtestpictures.h"
#include "gvtextcodec.h"
#include "options.h"
#include "propertydata.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QMessageBox>
#include <QPointF>
#include <QStringList>

#include <functional>

namespace slopegui {

using Outline = QList<QPointF>;

// The slope option sheet with the defaults and the given values, as the
// program reads it.
inline void setSlopeOptions(const QVariantMap& values)
{
    options::create();
    options::save();
    const QString group = QStringLiteral("AppOptions");
    const QString key = QStringLiteral("OptionSlope");
    PropertyData sheet{QString()};
    sheet.fromByteArray(GvSetting::get1(group, 0, key, QVariant()).toByteArray());
    for (auto it = values.begin(); it != values.end(); ++it)
        sheet.addProperty(it.key(), it.value(), PropertyData::RealProperty, true, true, QString(), true);
    GvSetting::set1(group, 0, key, QVariant(sheet.toByteArray()));
    options::read();
}

// A material of the table with slope strength above and below water.
inline void addMaterial(GvCAD2dApp& doc, const QString& name, double gamma, double c, double phi)
{
    GvMaterials* table = doc.getMaterials();
    table->AddMat(int(MatType::Elastic), name);
    GvMaterial* m = table->last();
    m->SetValue(matParamNames[MatParam::Gamma], gamma);
    m->SetValue(matParamNames[MatParam::GammaBuoyant], gamma - 10);
    for (MatParam::Index i : {MatParam::CTotal, MatParam::CEffective, MatParam::CCu, MatParam::CTotalUnder,
                              MatParam::CEffectiveUnder, MatParam::CCuUnder})
        m->SetValue(matParamNames[i], c);
    for (MatParam::Index i : {MatParam::FiTotal, MatParam::FiEffective, MatParam::FiCu, MatParam::FiTotalUnder,
                              MatParam::FiEffectiveUnder, MatParam::FiCuUnder})
        m->SetValue(matParamNames[i], phi);
}

// A zone item through the outline (anticlockwise, not closed), one undo step.
inline GvCadItem* addZone(GvCAD2dApp& doc, const Outline& outline, const QString& material)
{
    GvCadItem* item = GvCadItems::newItem(10, QString());
    item->SetNodes(&outline, -1);
    item->GetProperty()->updatePropertyValue(QStringLiteral("材料名"), material);
    doc.addItem(item, true);
    return item;
}

// An item of a factory type through points given y up.
inline GvCadItem* addItem(GvCAD2dApp& doc, int type, const Outline& points)
{
    GvCadItem* item = GvCadItems::newItem(type, QString());
    item->SetNodes(&points, -1);
    doc.addItem(item, true);
    return item;
}

// A slope job record as the job dialog writes it.
inline PropertyData* job(const QString& name, const QString& method, double acceleration = 0)
{
    auto* p = new PropertyData(QString());
    const auto text = PropertyData::TextProperty;
    p->addProperty(QStringLiteral("任务名称"), name, text, true, true, QString(), true);
    p->addProperty(QStringLiteral("工况"), QStringLiteral("正常运行期"), text, true, true, QString(), true);
    p->addProperty(QStringLiteral("有效/总应力"), QStringLiteral("有效应力法"), text, true, true, QString(), true);
    p->addProperty(QStringLiteral("超孔隙压力"), QStringLiteral("根据孔压系数估算"), text, true, true, QString(), true);
    p->addProperty(QStringLiteral("渗流(降前)"), QString(), text, true, true, QString(), true);
    p->addProperty(QStringLiteral("渗流"), QStringLiteral("无渗流"), text, true, true, QString(), true);
    p->addProperty(QStringLiteral("解法"), method, text, true, true, QString(), true);
    p->addProperty(QStringLiteral("地震加速度(g)"), acceleration, PropertyData::RealProperty, true, true,
                   QString(), true);
    p->addProperty(QStringLiteral("向左滑动"), true, PropertyData::CheckProperty, true, true, QString(), true);
    p->addProperty(QStringLiteral("向右滑动"), true, PropertyData::CheckProperty, true, true, QString(), true);
    p->addProperty(QStringLiteral("降雨浸润线"), QStringLiteral("无降雨"), text, true, true, QString(), true);
    return p;
}

// A block of height h with a vertical face at x = 0 on a base layer
// reaching to the right: the soil c, phi = 0, unit weight gamma; one job
// per method. The ground line runs (-40, h), (0, h), (0, 0), (40, 0).
inline void wedgeModel(GvCAD2dApp& doc, double h, double c, double gamma, const QStringList& methods)
{
    addMaterial(doc, QStringLiteral("粘土"), gamma, c, 0);
    addZone(doc, {QPointF(-40, -20), QPointF(40, -20), QPointF(40, 0), QPointF(0, 0), QPointF(0, h),
                  QPointF(-40, h)},
            QStringLiteral("粘土"));
    QList<PropertyData*> jobs;
    for (int i = 0; i < methods.size(); ++i)
        jobs << job(QStringLiteral("J%1").arg(i + 1), methods.at(i));
    doc.Slope_SetJobs(jobs);
}

// A simple slope, 10 m high at 1:1.5 on a base, with an entry range on
// the crest and an exit range at the toe, for the searches.
inline void slopeModel(GvCAD2dApp& doc, int jobCount)
{
    addItem(doc, 52, {QPointF(2, 20), QPointF(18, 20)});
    addItem(doc, 52, {QPointF(37, 10), QPointF(55, 10)});
    addMaterial(doc, QStringLiteral("粘土"), 19, 15, 20);
    addZone(doc, {QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(35, 10), QPointF(20, 20),
                  QPointF(0, 20)},
            QStringLiteral("粘土"));
    QList<PropertyData*> jobs;
    for (int i = 0; i < jobCount; ++i)
        jobs << job(QStringLiteral("J%1").arg(i + 1), QStringLiteral("毕肖普法"));
    doc.Slope_SetJobs(jobs);
}

using gvtest::DialogAnswers;

// The document's drawing as a PNG of 1200 pixels width in the current
// folder (the test's build folder); the number of red pixels, sampled.
inline int savePicture(GvCAD2dApp& doc, const QString& name)
{
    QGraphicsScene* scene = doc.scene();
    const QRectF rect = scene->itemsBoundingRect().adjusted(-2, -2, 2, 2);
    QImage image(1200, int(1200 * rect.height() / rect.width()) + 1, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene->render(&painter, QRectF(), rect);
    painter.end();
    if (!image.save(gvtest::picturePath(name)))
        return -1;
    int red = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    return red;
}

inline QString readGbk(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return GvTextCodec::fromGbk(f.readAll());
}

} // namespace slopegui
