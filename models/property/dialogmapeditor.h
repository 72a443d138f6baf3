#pragma once
// Editor of a list of named numeric parameters: name, value, name, value ...
// Not exported: the property value editor creates it for one edit.
#include <QDialog>
#include <QList>
#include <QVariant>

class QTableWidget;
class QPushButton;

class DialogMapEditor : public QDialog
{
    Q_OBJECT
public:
    explicit DialogMapEditor(QWidget* parent = nullptr);

    // One row per pair; an odd last element is ignored.
    void loadData(const QList<QVariant>& list);
    // Name (text), value (double) for every row whose name is not blank.
    QList<QVariant> getData() const;

private slots:
    void ActionClicked();
    void on_pushButton_2_clicked();

private:
    QTableWidget* tableWidget = nullptr;
    QPushButton* pushButton_2 = nullptr;
};
