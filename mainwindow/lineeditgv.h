#pragma once
// The command line: a line edit that also passes on the keys a document
// view wants to see (F2, F3, F8, F9, Delete, Escape, Space and Ctrl+S).
#include "gvmainwindow_export.h"

#include <QLineEdit>

class GVMAINWINDOW_EXPORT lineEditGV : public QLineEdit
{
    Q_OBJECT

public:
    explicit lineEditGV(QWidget* parent = nullptr);

Q_SIGNALS:
    void lineEditkeyPress(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
