#pragma once
// The dialog in which the user chooses the server of a client connection:
// the cloud server, a server in the local network (address and port) or a
// server on this computer (port). It edits the class-wide settings of
// GvTcpSocket, saves them and reconnects the socket it was opened for.
#include "gvnetwork_export.h"

#include <QDialog>

class GvTcpSocket;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class GVNETWORK_EXPORT DialogNetSetting : public QDialog
{
    Q_OBJECT
public:
    // Filled from the socket's class-wide settings; no parent.
    explicit DialogNetSetting(GvTcpSocket* socket);

private slots:
    // Saves and reconnects when the fields pass; else stays open.
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    // Shows or hides the list of addresses used before.
    void on_pushButton_clicked();
    // Puts the chosen used address into the address field.
    void on_comboBox_currentIndexChanged(int index);
    // Shows the fields of the choice and its explanation.
    void on_comboBox_2_currentIndexChanged(int index);

private:
    void buildForm();
    // Takes the choice, checks and takes over the fields, saves.
    bool setServer();

    GvTcpSocket* socket = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* comboBox = nullptr;
    QComboBox* comboBox_2 = nullptr;
    QLineEdit* lineEdit = nullptr;
    QLineEdit* lineEdit_2 = nullptr;
    QPushButton* pushButton = nullptr;
    QPushButton* pushButton_OK = nullptr;
    QPushButton* pushButton_Cancel = nullptr;
};
