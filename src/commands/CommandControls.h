#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace fendrik {

// The controls of the main window that the command set reads and writes, page by page, each
// under its component name. The window fills it; the command set sees nothing else of it.
struct CommandControls {
    // The controller's address, which an address change overwrites, and the reply delay.
    struct TopBar {
        QLineEdit* Edit1 = nullptr;
        QLineEdit* Edit3 = nullptr;
        QLineEdit* Edit18 = nullptr;
        QLineEdit* Edit19 = nullptr;
        QComboBox* ComboBox9 = nullptr;
    } topBar;

    // "Rede": the controller's new own address and the four network parameters.
    struct Rede {
        QLabel* Label6 = nullptr;
        std::array<QLineEdit*, 4> newAddress{}; // Edit5 to Edit8
        QCheckBox* CheckBox12 = nullptr;        // "Broadcast"
        QCheckBox* CheckBox13 = nullptr;
        std::array<QLineEdit*, 4> serverAddress{}; // Edit9 to Edit12
        QCheckBox* CheckBox15 = nullptr;
        QLineEdit* Edit20 = nullptr; // server port
        QCheckBox* CheckBox16 = nullptr;
        std::array<QLineEdit*, 4> gateway{}; // Edit2, Edit21, Edit22, Edit23
        QCheckBox* CheckBox17 = nullptr;
        std::array<QLineEdit*, 4> mask{}; // Edit24 to Edit27
    } rede;

    // "Filtros de IP": the five addresses in sending order, each first octet first.
    std::array<std::array<QLineEdit*, 4>, 5> filtros{};

    // "Setup": the eleven boxes and their fields.
    struct Setup {
        QCheckBox* CheckBox1 = nullptr;
        QCheckBox* CheckBox2 = nullptr;
        QCheckBox* CheckBox3 = nullptr;
        QCheckBox* CheckBox4 = nullptr;
        QCheckBox* CheckBox5 = nullptr;
        QCheckBox* CheckBox6 = nullptr;
        QCheckBox* CheckBox7 = nullptr;
        QCheckBox* CheckBox8 = nullptr;
        QCheckBox* CheckBox9 = nullptr;
        QCheckBox* CheckBox10 = nullptr;
        QCheckBox* CheckBox11 = nullptr;
        QLineEdit* Edit28 = nullptr;
        QComboBox* ComboBox1 = nullptr;
        QComboBox* ComboBox2 = nullptr;
        QComboBox* ComboBox3 = nullptr;
        QComboBox* ComboBox4 = nullptr;
        QComboBox* ComboBox5 = nullptr;
        QComboBox* ComboBox6 = nullptr;
        QComboBox* ComboBox7 = nullptr;
        QComboBox* ComboBox8 = nullptr;
        QComboBox* ComboBox18 = nullptr;
        QComboBox* ComboBox19 = nullptr;
        QComboBox* ComboBox22 = nullptr;
    } setup;

    // "Cartões": the card code and the fields of its access rights.
    struct Cartoes {
        QLineEdit* Edit53 = nullptr;
        QComboBox* ComboBox10 = nullptr;
        QComboBox* ComboBox11 = nullptr;
        QComboBox* ComboBox12 = nullptr;
        QComboBox* ComboBox13 = nullptr;
        QComboBox* ComboBox14 = nullptr;
        QComboBox* ComboBox15 = nullptr;
        QComboBox* ComboBox16 = nullptr;
        QComboBox* ComboBox17 = nullptr;
        QComboBox* ComboBox20 = nullptr;
        QComboBox* ComboBox21 = nullptr;
    } cartoes;

    // "Comandos": the card list's progress.
    QLabel* Label41 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // "Eventos": the event list.
    QPlainTextEdit* Memo1 = nullptr;

    // "FenDrik": the raw command's code, data and button.
    QLineEdit* Edit54 = nullptr;
    QLineEdit* Edit55 = nullptr;
    QPushButton* BitBtn14 = nullptr;

    // The card list's file dialog.
    QFileDialog* OpenDialog1 = nullptr;
};

} // namespace fendrik
