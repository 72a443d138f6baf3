#pragma once
// Shared steps of the dock-page tests: result sets with the standard
// variable names, the controls of a page by object name, and a record of
// what a page sends.
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvdockwidget.h"
#include "timelinesetting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStringList>

#include <memory>

namespace docktest {

// `n` states named "步1" .. "步n" without a mesh; kind 2 gets the stress
// tables (continuum, then beams), kind 0 the seepage tables.
inline std::unique_ptr<femStates> resultSet(int kind, int n)
{
    std::unique_ptr<femStates> set;
    if (kind == 2) {
        set = std::make_unique<femStates>(nullptr, femStateTableHeads::Stess2d_Node(),
                                          femStateTableHeads::Stess2d_Ele());
        set->AddEleTableHead(femStateTableHeads::Stess2d_Ele_MNQ());
    } else {
        set = std::make_unique<femStates>(nullptr, femStateTableHeads::Seep2d_Node(),
                                          femStateTableHeads::Seep2d_Ele());
    }
    set->setKind(kind);
    for (int i = 1; i <= n; ++i)
        set->addState(QStringLiteral("步%1").arg(i), 0, 0);
    return set;
}

template <class T>
T* control(QObject* page, const char* name)
{
    return page->findChild<T*>(QString::fromLatin1(name));
}

inline QStringList entries(const QComboBox* box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

inline QStringList rows(const QAbstractItemView* view)
{
    QStringList names;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        names << view->model()->index(r, 0).data().toString();
    return names;
}

inline void chooseRow(QAbstractItemView* view, int row)
{
    view->setCurrentIndex(view->model()->index(row, 0));
}

inline QString text(const TimeLineSetting& s)
{
    return QStringList{s.newGraph ? QStringLiteral("true") : QStringLiteral("false"), s.varName,
                       QString::number(s.fromStep), QString::number(s.toStep),
                       QString::number(s.sttsKind), QString::number(s.curvesPerGraph)}
        .join(QLatin1Char('|'));
}

// What a page sends: command strings, time-line records (as text), pick
// requests ("count,joinLines,word") and message lines.
struct Sent
{
    QStringList commands, timeLines, picks, msgs;

    template <class Page>
    explicit Sent(Page* page)
    {
        QObject::connect(page, &GvDockWidget::sig_command, [this](QString c) { commands << c; });
        QObject::connect(page, &GvDockWidget::sig_msg, [this](QString m) { msgs << m; });
        QObject::connect(page, &GvDockWidget::sig_pickAtCad, [this](int n, int join, QString word) {
            picks << QStringLiteral("%1,%2,").arg(n).arg(join) + word;
        });
        if constexpr (requires { &Page::sig_drawTimeLine; })
            QObject::connect(page, &Page::sig_drawTimeLine,
                             [this](TimeLineSetting* s) { timeLines << text(*s); });
    }
    // Everything sent, in kind order, for a one-line comparison.
    QString all() const { return (commands + timeLines + picks).join(QLatin1String(" | ")); }
};

} // namespace docktest
