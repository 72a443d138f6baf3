#pragma once
// The level dialog of one contour setting: level count, range, significant
// digits, percent form, smoothness, label interval and the list of levels
// (computed from the range, one inserted, one deleted, texts edited in
// place). It edits the setting in place and draws nothing; the setting
// belongs to the caller and outlives the dialog.
#include "gvmainwindow_export.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class ContourSetting;
class QStringListModel;
struct Ui_DialogContourSetting;

class GVMAINWINDOW_EXPORT DialogContourSetting : public QDialog
{
    Q_OBJECT

public:
    DialogContourSetting(ContourSetting* setting, QWidget* parent);
    ~DialogContourSetting() override;

    // Ranges the typed values are held to.
    static constexpr int minSmoothness = 1, maxSmoothness = 10;
    static constexpr int minDigits = 1, maxDigits = 15;

private Q_SLOTS:
    void on_pushButton_clicked();    // "计算每根等值线数值"
    void on_pushButton_4_clicked();  // "获取" the minimum
    void on_pushButton_5_clicked();  // "获取" the maximum
    void on_pushButton_6_clicked();  // " 插入等值线"
    void on_pushButton_7_clicked();  // "删除等值线"
    void on_pushButton_2_clicked();  // "确定(&O)"

private:
    // Copies the typed values into the setting.
    void updateSetting();
    void AddListViewRow(QString text);
    void AddListViewRows(const QStringList& texts);
    void ClearListView();

    Ui_DialogContourSetting* ui;
    ContourSetting* setting;
    QStringListModel* levelModel;
};
