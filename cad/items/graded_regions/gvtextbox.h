#pragma once
// A line edit that reports every key press after handling it.
#include "gvcad2d_export.h"

#include <QLineEdit>

class GVCAD2D_EXPORT GvTextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit GvTextBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void keyPressed(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
