/*
 * Gives items that draw computed results fixed sample data, so that a test can show them without a
 * calculation. The item's type id selects the branch, which casts to the matching class and passes
 * the data through that class's own calls. The result tells sampleItem whether the item is already
 * filled or still needs its nodes.
 */
#pragma once
// Result items are filled by code, not by nodes: one of each class around
// a centre (scene coordinates), within a radius of 30, text height 8.
#include "gvcaditem31_contour.h"
#include "gvcaditem32_arrowfield.h"
#include "gvcaditem34_textgroup.h"
#include "gvcaditem36_sectionvalues.h"
#include "gvcaditem37_mnq.h"
#include "gvcaditem40_mainstress.h"
#include "propertydata.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <cmath>

namespace editortest {

// Fills the item when it is a result item; false for any other class.
inline bool fillResultItem(GvCadItem* item, QPointF c)
{
    // Turns a scene point (y down) into a model point (y up); only the contour and arrow branches
    // need it.
    const auto up = [](QPointF p) { return QPointF(p.x(), -p.y()); };
    // The casts below are unchecked, so each type id must belong to the class named in its branch;
    // item must not be null.
    switch (item->GetType()) {
    case 31: {
        // Three arcs of levels 1, 2, 3 (model coordinates).
        QList<QList<QPointF>> lines;
        // Radii 10, 20 and 30, each with eight points from 200 to 340 degrees.
        for (int r = 10; r <= 30; r += 10) {
            QList<QPointF> arc;
            for (int a = 200; a <= 340; a += 20)
                arc << up(c + r * QPointF(std::cos(a * M_PI / 180), std::sin(a * M_PI / 180)));
            lines << arc;
        }
        static_cast<GvCadItem31_Contour*>(item)->setContour(lines, {0, 1, 2}, {1, 2, 3},
                                                            QStringLiteral("水头"), 0, false);
        return true;
    }
    case 32: {
        QList<QPointF> points;
        QList<double> vx, vy;
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            points << up(c + 10 * QPointF(std::cos(a), std::sin(a)));
            vx << (i + 1) * std::cos(a);
            // Negated like the y of the point, so each arrow points away from the centre, with
            // magnitudes 1 to 6.
            vy << -(i + 1) * std::sin(a);
        }
        item->GetProperty()->setPropertyValue_noSignal(QString::fromUtf8("箭头长度"), 18.0);
        static_cast<GvCadItem32_ArrowField*>(item)->set(points, vx, vy, 0);
        return true;
    }
    case 34:
    // Both types are filled through the same class: 34 gets words, 35 gets numbers as text.
    case 35: {
        auto* group = static_cast<GvCadItem34_TextGroup*>(item);
        group->addText(c + QPointF(-25, -10), item->GetType() == 34 ? QStringLiteral("粘土") : QStringLiteral("12.345"));
        group->addText(c + QPointF(-25, 15), item->GetType() == 34 ? QStringLiteral("砂") : QStringLiteral("-6.5"));
        group->make();
        return true;
    }
    case 36: {
        auto* section = static_cast<GvCadItem36_SectionValues*>(item);
        // One value per point, with a sign change on either side of the middle.
        section->set({c + QPointF(-30, 0), c + QPointF(0, 0), c + QPointF(30, 0)}, {4, -2, 3});
        section->make();
        return true;
    }
    case 37: {
        auto* mnq = static_cast<GvCadItem37_MNQ*>(item);
        mnq->addBeam(QLineF(c + QPointF(-30, 10), c + QPointF(0, 10)), 5, 20);
        // Starts where the first beam ends, with the same value 20, then changes sign towards -6.
        mnq->addBeam(QLineF(c + QPointF(0, 10), c + QPointF(30, 10)), 20, -6);
        mnq->make();
        return true;
    }
    case 40: {
        auto* stresses = static_cast<GvCadItem40_mainStress*>(item);
        item->GetProperty()->setPropertyValue_noSignal(QString::fromUtf8("箭头长度"), 20.0);
        stresses->addStress(c + QPointF(-15, 0), 100, -40, 30);
        stresses->addStress(c + QPointF(15, 0), 60, 20, -20);
        stresses->make();
        return true;
    }
    default:
        return false;
    }
}

} // namespace editortest
