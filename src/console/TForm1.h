#pragma once

#include "commands/CommandControls.h"
#include "link/LinkControls.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QFileDialog;
class QLabel;
class QStatusBar;
class QTabWidget;

namespace fendrik {

class CartoesPage;
class ComandosPage;
class CommandSet;
class CommunicationBox;
class ControllerLink;
class EventosPage;
class FenDrikPage;
class FiltrosPage;
class RedePage;
class SettingsStore;
class SetupPage;
class TopBar;

// The main window: the top bar, the seven pages, the communication box and the status bar. It
// builds the controls, creates the controller link and the command set, and binds the events.
// Every control's objectName is its component name, so findChild<T*>("Edit1") finds it too.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    ControllerLink* link() const { return m_link; }
    CommandSet* commands() const { return m_commands; }

    TopBar* topBar() const { return m_topBar; }
    RedePage* rede() const { return m_rede; }
    FiltrosPage* filtros() const { return m_filtros; }
    SetupPage* setup() const { return m_setup; }
    EventosPage* eventos() const { return m_eventos; }
    ComandosPage* comandos() const { return m_comandos; }
    FenDrikPage* fenDrik() const { return m_fenDrik; }
    CartoesPage* cartoes() const { return m_cartoes; }
    CommunicationBox* communication() const { return m_communication; }

    QTabWidget* PageControl1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> StatusPanels{}; // panels 0 (host), 1 (addresses), 2 (counters)
    QFileDialog* OpenDialog1 = nullptr;    // "Arquivo TXT" files, starting in "."

    // Window events.
    void FormShow();  // the first time the window is shown
    void FormClose(); // the window is closing
    // Every character typed while the window is active, before the focused control sees it.
    // Setting `key` to 0 swallows the character; any other change is not passed on.
    void FormKeyPress(QChar& key);
    void Label5DblClick();
    void Edit30Exit();
    void SpeedButton5Click(); // "S" of "Rede"
    void SpeedButton8Click(); // "S" of "Setup"

    // The state that each "S" button applied last; both count as all checked once shown.
    bool MarcaTodosSetup = true;
    bool MarcaTodosRede = true;

    // The settings file; tests give their own before the window is shown.
    SettingsStore& settings() const { return *m_settings; }
    void setSettingsPath(const QString& path);

signals:
    // The window has closed (after FormClose); the program ends with it.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void bindEvents();
    LinkControls collectLinkControls();
    CommandControls collectCommandControls();

    TopBar* m_topBar = nullptr;
    RedePage* m_rede = nullptr;
    FiltrosPage* m_filtros = nullptr;
    SetupPage* m_setup = nullptr;
    EventosPage* m_eventos = nullptr;
    ComandosPage* m_comandos = nullptr;
    FenDrikPage* m_fenDrik = nullptr;
    CartoesPage* m_cartoes = nullptr;
    CommunicationBox* m_communication = nullptr;

    ControllerLink* m_link = nullptr;
    CommandSet* m_commands = nullptr;
    std::unique_ptr<SettingsStore> m_settings;
    bool m_shownOnce = false;
};

} // namespace fendrik
