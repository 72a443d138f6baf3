#pragma once
// One slope job as the analysis reads it from the document's job record,
// and the small operations that interpret it: the kind and name of a water
// state, the strength indexes it needs, the excess-pore note and its titles.
#include "gvslopestability_export.h"

#include <QString>

struct GVSLOPESTABILITY_EXPORT slopeJob
{
    bool slideLeft = true;       // "向左滑动"
    bool slideRight = true;      // "向右滑动"
    QString seepBefore;          // "渗流(降前)"; empty stored as "无渗流"
    QString seep;                // "渗流"
    QString excessPore;          // "超孔隙压力"
    QString name;                // "任务名称"
    QString rainLine;            // "降雨浸润线"
    QString condition;           // "工况"
    QString stressMethod;        // "有效/总应力"
    QString method;              // "解法"
    double acceleration = 0;     // "地震加速度(g)"

    QString seepBeforeKind() const;
    QString seepKind() const;
    QString seepBeforeName() const;
    QString seepName() const;
    QString strengthNote() const;
    QString excessPoreNote() const;
    QString title() const;
    QString shortTitle() const;
    QString rainLineName() const { return rainLine; }
    // Drawdown with total stress: the strength comes from the state before
    // the drawdown.
    bool drawdownTotal() const;
    static QString tableHeader();

    // The kind prefix of a water-state value, and its name after the prefix.
    static QString kindOf(const QString& value);
    static QString nameOf(const QString& value);

private:
    QString titleLine(bool shortForm) const;
};
