#pragma once
// Base of every dock page: a panel that gathers the user's input for one
// task and hands it to the window as command strings, pick requests and
// message lines. A page never touches a document; only the window shows,
// hides and closes pages, found by their fixed object names.
#include "gvmainwindow_export.h"

#include <QDockWidget>
#include <QList>
#include <QPointF>
#include <QString>

class GVMAINWINDOW_EXPORT GvDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit GvDockWidget(QWidget* parent);

Q_SIGNALS:
    // Asks the view for `count` distinct points; `joinLines` 1 draws thin
    // lines between them while the pick runs; `word` comes back with every
    // answer.
    void sig_pickAtCad(int count, int joinLines, QString word);
    // A command word and its fields joined by single commas.
    void sig_command(QString command);
    void sig_msg(QString text);

public Q_SLOTS:
    void slot_pointPicked(QString word, QList<QPointF>* points, int state);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Every page receives every answer; state 1 when the pick has just
    // ended. The list belongs to the view and lives only during the call.
    virtual void pointPicked(QString word, QList<QPointF>* points, int state);
};
