#pragma once
// Shared pieces of the material tests: the running program's name set for a
// scope, a hook that answers and counts message boxes, and tables built the
// way the document builds them.
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvmsg.h"

#include <QStringList>

#include <memory>

namespace mattest {

// Sets GvGlobal::AppName while alive.
struct AppNameScope
{
    QString old = GvGlobal::AppName;
    explicit AppNameScope(const QString& name) { GvGlobal::AppName = name; }
    ~AppNameScope() { GvGlobal::AppName = old; }
};

// Takes the message sink while alive and keeps the title and text of
// every box.
struct BoxRecorder
{
    static inline QStringList titles;
    static inline QStringList texts;
    GvMsg::Sink old;
    BoxRecorder()
    {
        titles.clear();
        texts.clear();
        old = GvMsg::setSink({[](const QString&) {}, [](const QString& title, const QString& text) {
                                  titles << title;
                                  texts << text;
                              }});
    }
    ~BoxRecorder() { GvMsg::setSink(old); }
};

// A table with its two shift tables, as a document owns them.
struct Document
{
    GvMaterials mats;
    GvTreeModel seep{QStringLiteral("渗透材料置换")};
    GvTreeModel stress{QStringLiteral("应力材料置换")};
    Document()
    {
        mats.matShiftTable_seep = &seep;
        mats.matShiftTable_stress = &stress;
    }
    // Adds materials of the given types named by `names`.
    void add(const QList<int>& types, const QStringList& names)
    {
        for (qsizetype i = 0; i < types.size(); ++i)
            mats.AddMat(types.at(i), names.at(i));
    }
};

} // namespace mattest
