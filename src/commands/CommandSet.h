#pragma once

#include "commands/CommandControls.h"
#include "core/NetworkPayloads.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

namespace fendrik {

class ControllerLink;

// The controller command set: the operations behind the pages' buttons. It reads and writes
// the controls that it is given and talks to the controller through the link.
class CommandSet : public QObject {
    Q_OBJECT
public:
    CommandSet(const CommandControls& controls, ControllerLink& link, QObject* parent = nullptr);

    ControllerLink& link() const { return m_link; }

    // The window has closed: a card list being sent stops, as no Esc can reach it any more and
    // the program ends only once the list returns.
    void WindowClosed() { m_windowClosed = true; }

    // Network settings ("Rede").
    void SpeedButton9Click();
    void BitBtn4Click();
    void CheckBox12Click();

    // Setup parameters and clock ("Setup").
    void BitBtn2Click();
    // Where the clock command takes "now" from; the PC's local clock unless replaced.
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Card record ("Cartões", "N. Cartões").
    void BitBtn8Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void Edit53Exit();

    // Card list ("Carrega LISTA").
    void BitBtn15Click();
    // Gives the card list file the operator picked, or an empty text when the choice was
    // cancelled. The window's file-open dialog unless another is given (tests give their own).
    using CardListChooser = std::function<QString()>;
    void setCardListChooser(CardListChooser chooser) { m_cardListChooser = std::move(chooser); }

    // Single commands, the events page and the raw command.
    void BitBtn1Click();
    void BitBtn13Click();
    void BitBtn14Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton14Click();

    // IP filter.
    void BitBtn9Click();

private:
    // Operations that change what the controller holds or does end polling first (only while it
    // runs), so that a declined question still leaves it stopped.
    void StopPollingFirst();
    // The reply wait, with the delay field read now: the operator may change it meanwhile.
    void WaitForReply();

    CommandControls m_controls;
    ControllerLink& m_link;
    bool m_windowClosed = false;

    // Network settings (NetworkSettings.cpp). Each is given its field texts as they stood at the
    // press, the ones that were checked, never the fields as they read by the time it runs.
    void MudaIP(const OctetTexts& address);
    void Muda_IP_host(const OctetTexts& octets);
    void Muda_PORTA_host(const QString& port);
    void Muda_IP_Gateway(const OctetTexts& octets);
    void Muda_Mascara(const OctetTexts& octets);

    // Setup parameters and clock (SetupParameters.cpp).
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
    void EnviaRTC();
    void EnviaMsgInicial(const QString& texto);
    void EnviaLeitoras(const QString& l1, const QString& l2);
    void EnviaAplicativo(const QString& texto);
    void EnviaConfigPorta(const QString& texto);
    void EnviaCFluxoCatraca(const QString& entrada, const QString& saida);
    void EnviaPosicCatraca(const QString& texto);
    bool SendSetupTime(const QString& comando, const QString& texto, bool decimos,
                       const QString& parametro);

    // Card record and count (CardRecord.cpp).
    void InsereAtualizaCartao(QChar modo);
    void reportCardReply(const QString& success, const QString& rejected);

    // Card list file (CardList.cpp).
    CardListChooser m_cardListChooser;
    QString chooseCardListFile();
    void sendCardList(const QStringList& cards);
    void setCardListProgress(int i, int n);

    // Single commands, events page, raw command (SingleCommands.cpp).
    bool saidas_ligadas = false; // the outputs test toggle
    // Sends the display command with the first 32 characters of the text; waits for nothing.
    void TesteLCD(const QString& texto);
};

} // namespace fendrik
