#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fendrik {

// "Setup": the controller's eleven operating parameters, each with the box that selects it.
class SetupPage : public QWidget {
    Q_OBJECT
public:
    explicit SetupPage(QWidget* parent = nullptr);

    QGroupBox* GroupBox6 = nullptr;

    // Left column.
    QCheckBox* CheckBox1 = nullptr;  // "Data/Hora (P.C.)"
    QCheckBox* CheckBox3 = nullptr;  // "Mensagem inicial ="
    QLineEdit* Edit28 = nullptr;
    QCheckBox* CheckBox7 = nullptr;  // "Leitoras :"
    QLabel* Label37 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QLabel* Label38 = nullptr;
    QComboBox* ComboBox22 = nullptr;
    QCheckBox* CheckBox5 = nullptr;  // "Aplicativo ="
    QComboBox* ComboBox3 = nullptr;
    QCheckBox* CheckBox9 = nullptr;  // "Configuração porta ="
    QComboBox* ComboBox7 = nullptr;
    QCheckBox* CheckBox11 = nullptr; // "Controle de fluxo (catraca) = "
    QComboBox* ComboBox18 = nullptr;
    QComboBox* ComboBox19 = nullptr;

    // Right column.
    QCheckBox* CheckBox4 = nullptr;  // "Posição da Catraca ="
    QComboBox* ComboBox2 = nullptr;
    QCheckBox* CheckBox10 = nullptr; // "Período envio de eventos (s.) ="
    QComboBox* ComboBox8 = nullptr;
    QCheckBox* CheckBox2 = nullptr;  // "Tempo anti-passback (s.) ="
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox6 = nullptr;  // "Tempo de passagem (s.) ="
    QComboBox* ComboBox4 = nullptr;
    QCheckBox* CheckBox8 = nullptr;  // "Tempo de acionamento de porta (s.) ="
    QComboBox* ComboBox6 = nullptr;

    QPushButton* BitBtn7 = nullptr;  // "S"
    QPushButton* BitBtn2 = nullptr;  // "ALTERA  CONFIGURAÇÕES"

    // CheckBox1 to CheckBox11, in number order.
    std::array<QCheckBox*, 11> selectors() const;
};

} // namespace fendrik
