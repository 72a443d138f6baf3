#pragma once
// The server's dialog in which the operator picks the local address to
// listen on, among the machine's active IPv4 addresses, and types the port.
#include "gvserver_export.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class GVSERVER_EXPORT Dialog_IpPortSetting : public QDialog
{
    Q_OBJECT
public:
    // The form, its list filled with "name,ip,mac" of every active entry.
    explicit Dialog_IpPortSetting(QWidget* parent = nullptr);
    ~Dialog_IpPortSetting() override;

    // Title "设置IP和端口号"; the address label and list shown.
    void setIpEditable();
    // Refills the list with the addresses alone, selects the last one equal
    // to `ip` (else the first) and shows the port.
    void setIpPort(const QString& ip, quint16 port);
    // The address of the chosen entry. Empty when nothing is chosen (no
    // active address) or the machine's addresses are no longer those the
    // list was filled with: the choice then means nothing.
    QString getIp() const;
    // The port typed; 0 (any free port) when it is not a number.
    quint16 getPort() const;

public slots:
    // A port number above 65535 is refused with a box and the dialog stays
    // open, rather than being cut to 16 bits.
    void accept() override;

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    void buildForm();

    QLabel* label = nullptr;
    QComboBox* comboBox = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* lineEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QStringList listedIps;   // the addresses behind the list's entries
};
