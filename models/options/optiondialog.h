#pragma once
// A modal dialog that shows property sheets as tabs, one editable tree per
// sheet, and keeps edited copies; the caller decides whether to take them
// over. Four hidden buttons, shown on request, manage a layer sheet in the
// first tab: add a layer, clear unused layers, all layers on or off.
#include "gvoptions_export.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class PropertyData;
class QGridLayout;
class QMenuBar;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QTreeView;
class propertyModel;

class GVOPTIONS_EXPORT optionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit optionDialog(QWidget* parent = nullptr);
    ~optionDialog() override;

    void displyLayerButton();
    // Names of the layers that still hold objects, kept by clearLayer.
    void setExistLayers(QList<QString> names);

    // One tab showing a copy of the sheet.
    void loadData(PropertyData* sheet);
    void loadDatas(QList<PropertyData*> sheets);
    // The copy shown in tab i, owned by the dialog; null outside the tabs.
    PropertyData* getData(int i) const;
    int tabCount() const { return int(sheets.size()); }
    QTreeView* view(int i) const { return i >= 0 && i < views.size() ? views.at(i) : nullptr; }

private Q_SLOTS:
    void addNewLayer();
    void clearLayer();
    void layerAllOn();
    void layerAllOff();

protected:
    void addSheet(const PropertyData* sheet);

private:
    void rebuildFirstTab();
    void setAllLayers(int value);

    QList<PropertyData*> sheets;
    QList<QWidget*> pages;
    QList<QTreeView*> views;
    QList<propertyModel*> models;
    QSpacerItem* horizontalSpacer = nullptr;
    QMenuBar* menubar = nullptr;
    QGridLayout* gridLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
    QStringList existLayers;
    QPushButton* pushButtonClear = nullptr;
    QPushButton* pushButtonAdd = nullptr;
    QPushButton* pushButtonAllOn = nullptr;
    QPushButton* pushButtonAllOff = nullptr;
};
