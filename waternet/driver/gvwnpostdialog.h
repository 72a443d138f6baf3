#pragma once
// The dialog that asks what to draw from stored water-network results: the
// reaches (or measuring points), the quantities and the stored times, and
// whether like graphs are to be merged. It fills a request and closes
// accepted; the host hands the request to GvWNResultItems (makePostItems_tLine
// for time histories, makePostItems otherwise) and places the graphs.
#include "gvwaternetdriver_export.h"
#include "gvwnstates.h"

#include <QDialog>

class GvWNDb;
class QCheckBox;
class QLabel;
class QListWidget;

class GVWATERNETDRIVER_EXPORT GvWNPostDialog : public QDialog
{
    Q_OBJECT

public:
    // The store and its data base are not owned.
    GvWNPostDialog(GvWNStates* states, QWidget* parent = nullptr);
    ~GvWNPostDialog() override;

    // postCommand::Mode: lines along reaches over a period or at chosen
    // instants, or time histories at measuring points. Set before loadList.
    void setMode(int m) { mode = m; }
    int getMode() const { return mode; }
    // Fills the lists for the mode; meant to be called once.
    void loadList();
    // The request the draw button built.
    const postCommand& request() const { return cmd; }

private Q_SLOTS:
    void on_pushButton_QUit_clicked();         // "退出"
    void on_pushButton_currentCAD_clicked();   // "绘图(当前文档)"
    void on_pushButton_autoCAD_clicked();      // "绘图(AutoCAD)"

private:
    // Builds the request; false, after a box naming what is missing, when
    // it cannot be built.
    bool buildRequest();

    int mode = postCommand::AlongReachesOverPeriod;
    postCommand cmd;
    GvWNStates* states;
    GvWNDb* db;
    QLabel* label;      // "河道名称"
    QLabel* label_2;    // "时间1"
    QLabel* label_3;    // "时间2"
    QListWidget* LW_Names;
    QListWidget* LW_Hydro;
    QListWidget* LW_T1;
    QListWidget* LW_T2;
    QCheckBox* checkBox;   // "同类图形合并"
};
