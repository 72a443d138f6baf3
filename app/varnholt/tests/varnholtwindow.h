/*
 * Passes a menu text to the command code together with callbacks that append to the lists here, so
 * a test calls run() and then reads what was recorded.
 */
#pragma once
// What a test's stand-in window records of the commands: message lines,
// reports sent and post-processing windows opened.
#include "varnholtcommands.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace varnholttest {

struct Report {
    QString folder, name;
    QStringList lines;
};

struct RecordingWindow {
    QStringList messages;
    QList<Report> reports;
    QList<int> posts;
    std::function<QStringList(GvCAD2dApp*)> seepReport;

    // The callbacks capture this, so the recorder must stay alive and in place while the returned
    // window is in use.
    VarnholtCommands::Window window()
    {
        VarnholtCommands::Window w;
        w.message = [this](const QString& line) { messages << line; };
        w.report = [this](const QString& folder, const QString& name, const QStringList& lines) {
            reports << Report{folder, name, lines};
        };
        w.openPostWindow = [this](GvCAD2dApp*, int mode) { posts << mode; };
        // The member is looked up at each call, so a test may set it later; unset, it yields an
        // empty list.
        w.seepReport = [this](GvCAD2dApp* document) { return seepReport ? seepReport(document) : QStringList(); };
        return w;
    }
    bool run(const char* text, GvCAD2dApp* document)
    {
        return VarnholtCommands::menuCommand(QString::fromUtf8(text), document, window());
    }
};

} // namespace varnholttest
