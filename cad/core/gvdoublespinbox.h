#pragma once
// A real-number spin box that reports every key press after handling it.
#include "gvcad2d_export.h"

#include <QDoubleSpinBox>

class GVCAD2D_EXPORT GvDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit GvDoubleSpinBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void keyPressed(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
