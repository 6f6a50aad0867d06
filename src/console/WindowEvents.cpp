// The window's own events: show, close, key preview, and the top bar's and pages' console
// buttons.
#include "console/TForm1.h"

#include "console/SettingsStore.h"
#include "console/pages/RedePage.h"
#include "console/pages/SetupPage.h"
#include "console/pages/TopBar.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace fendrik {

namespace {

const QString kAviso = QStringLiteral(
    "Este software é FREEWARE e destina-se a efetuar testes e configurações nas controladoras "
    "QUORIN. Use-o por sua própria conta e risco. O autor não responsabiliza-se por qualquer "
    "dano causado pelo uso indevido desse software como também não oferece qualquer garantia.");

const QString kPergunta = QStringLiteral("Sabendo dos riscos do uso indevido desse software, "
                                         "deseja mesmo assim continuar a utilizá-lo ?");

QString ListeningPortError(const QString& port) {
    return QStringLiteral("Não foi possível iniciar socket servidor. Causa provável : Porta UDP ") +
           port + QStringLiteral(" indisponível !");
}

} // namespace

// Runs once, the first time the window is shown. Settings are loaded before anything else; then
// the link picks its address and opens its listening socket. A socket that fails to open only
// shows an error, and the window still opens. After that the title, the status panels and the
// warning are set up.
void TForm1::FormShow() {
    m_settings->LeRegistro();
    m_link->novo_ip_para_comunicar();
    if (!m_link->ConectaSocketServer())
        MostraErro(ListeningPortError(m_rede->Edit30->text()));
    // The title is the link's banner, then the address it talks to, then " -> *****]".
    setWindowTitle(m_link->CaptionBanner() + m_link->ip_para_comunicar +
                   QStringLiteral(" -> *****]"));
    StatusPanels[0]->setText(QStringLiteral(" Host: ") + m_link->host_local);
    StatusPanels[1]->setText(m_link->StatusPanel1Text());
    // The warning is shown only when the link's MostraAviso flag is set. Answering no to the
    // question queues a close.
    if (m_link->MostraAviso) {
        MostraInformacao(kAviso);
        if (!MostraConfirmacao(kPergunta)) {
            // Closed from the event loop: the window is still being shown here.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    }
    // Both flags are set to true so that the first click on either "S" button flips its flag to
    // false and unchecks its boxes.
    MarcaTodosSetup = true;
    MarcaTodosRede = true;
    m_link->contador_timeout = 0;
}

// The listening socket is closed before the settings are written.
void TForm1::FormClose() {
    m_link->CloseServerSocket();
    m_settings->GravaRegistro();
}

// Enter (13) moves focus to the next control, as Tab does. Esc (27) sets the link's Abortar flag.
// Both are swallowed, and any other key passes through unchanged.
void TForm1::FormKeyPress(QChar& key) {
    if (key == QChar(13)) {
        key = QChar(0);
        focusNextChild();
    } else if (key == QChar(27)) {
        key = QChar(0);
        m_link->Abortar = true;
    }
}

// A double click fills the four address fields with 255, giving 255.255.255.255.
void TForm1::Label5DblClick() {
    for (QLineEdit* octet : {m_topBar->Edit1, m_topBar->Edit3, m_topBar->Edit18, m_topBar->Edit19})
        octet->setText(QStringLiteral("255"));
}

// Leaving the port field reopens the listening socket on whatever port it now holds, and shows the
// same error if that fails.
void TForm1::Edit30Exit() {
    if (!m_link->ConectaSocketServer())
        MostraErro(ListeningPortError(m_rede->Edit30->text()));
}

// The flag is flipped before it is applied. From true, the first click unchecks the four boxes and
// the next one checks them again.
void TForm1::SpeedButton5Click() {
    MarcaTodosRede = !MarcaTodosRede;
    for (QCheckBox* box :
         {m_rede->CheckBox13, m_rede->CheckBox15, m_rede->CheckBox16, m_rede->CheckBox17})
        box->setChecked(MarcaTodosRede);
}

// Works like the "Rede" button, but over every box that the Setup page's selectors() returns.
void TForm1::SpeedButton8Click() {
    MarcaTodosSetup = !MarcaTodosSetup;
    for (QCheckBox* box : m_setup->selectors())
        box->setChecked(MarcaTodosSetup);
}

} // namespace fendrik
