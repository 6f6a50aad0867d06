#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace fendrik {

// "Eventos": the event list and the event and alarm commands.
class EventosPage : public QWidget {
    Q_OBJECT
public:
    explicit EventosPage(QWidget* parent = nullptr);

    QGroupBox* GroupBox5 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;        // "Limpa Tela"
    QCheckBox* CheckBox14 = nullptr;       // "AC"
    QPushButton* SpeedButton11 = nullptr;  // "Confirmar Evento"
    QPushButton* SpeedButton4 = nullptr;   // "Limpar Eventos"
    QPushButton* SpeedButton10 = nullptr;  // "Limpar Alarmes"
};

} // namespace fendrik
