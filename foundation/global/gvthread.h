#pragma once
// Runs one outside program to its end on a thread of its own. The program
// runs in its own folder; the process's current folder is left alone.
#include "gvglobal_export.h"

#include <QString>
#include <QStringList>
#include <QThread>

class GVGLOBAL_EXPORT GvThread : public QThread
{
    Q_OBJECT
public:
    explicit GvThread(const QString& program);
    GvThread(const QString& program, const QStringList& arguments);

    QString program;
    QStringList arguments;

protected:
    void run() override;
};
