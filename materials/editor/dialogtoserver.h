#pragma once
// The upload dialog of the material editor: the user picks a category,
// ticks what the table holds and leaves a name; accepting builds the
// description that becomes the shared table's title on the server.
#include "gvmaterialeditor_export.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class GVMATERIALEDITOR_EXPORT DialogToServer : public QDialog
{
    Q_OBJECT
public:
    // Categories offered by every upload dialog of the process; each
    // material editor refills them when it opens.
    static QStringList shareCategories;
    static void resetShareCategories();

    explicit DialogToServer(QWidget* parent = nullptr);
    ~DialogToServer() override;

    // Number of materials of the table to be uploaded; goes into the
    // description.
    void setMatCount(int count) { matCount = count; }
    // "category@@count@@contents@@name"; empty until accepted.
    QString getDescription() const { return description; }

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void buildForm();

    QString description;
    int matCount = 0;
    QComboBox* comboBox = nullptr;
    QCheckBox* checkBox_seep = nullptr;
    QCheckBox* checkBox_slope = nullptr;
    QCheckBox* checkBox_stress = nullptr;
    QCheckBox* checkBox_EbEu = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QPushButton* pushButton = nullptr;
};
