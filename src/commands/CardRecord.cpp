// The card record of the "Cartões" page, its insert and update, and the card count.
#include "commands/CommandSet.h"

#include "core/CardRecordCodec.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace fendrik {

namespace {

// Shown when the wait ends with neither the OK nor the NAK flag set.
const QString kNoAnswer = QStringLiteral("Controladora NÃO RESPONDEU, tente novamente !");

// Copies each combo's displayed text, not its index, into the record that DadosCartao encodes, so
// the record follows whatever text the page shows.
CardRecordFields ReadCardPage(const CommandControls::Cartoes& page) {
    CardRecordFields f;
    f.code = page.Edit53->text();
    f.funcao = page.ComboBox10->currentText();
    f.acessoL1 = page.ComboBox11->currentText();
    f.acessoL2 = page.ComboBox13->currentText();
    f.antiPassback = page.ComboBox20->currentText();
    f.foraDeTurno = page.ComboBox14->currentText();
    f.feriados = page.ComboBox15->currentText();
    f.domingos = page.ComboBox16->currentText();
    f.sabados = page.ComboBox17->currentText();
    f.bloqueioGeral = page.ComboBox12->currentText();
    f.cartaoMestre = page.ComboBox21->currentText();
    return f;
}

} // namespace

// The data is built from the page at the moment of the call; 'I' sends command 08, 'A' sends 0A,
// and any other mode sends nothing.
void CommandSet::InsereAtualizaCartao(QChar modo) {
    const QString dados = DadosCartao(ReadCardPage(m_controls.cartoes));
    if (modo == u'I')
        m_link.Fendrik(QStringLiteral("08"), dados);
    else if (modo == u'A')
        m_link.Fendrik(QStringLiteral("0A"), dados);
}

// Exactly one box, judged on the flags as the wait left them.
void CommandSet::reportCardReply(const QString& success, const QString& rejected) {
    // The wait comes first so the flags describe this command's reply; OK is checked before NAK,
    // and with neither set the reply is treated as missing.
    WaitForReply();
    if (m_link.RespostaOK)
        MostraInformacao(success);
    else if (m_link.RespostaNAK)
        MostraAtencao(rejected);
    else
        MostraAtencao(kNoAnswer);
}

void CommandSet::BitBtn8Click() {
    InsereAtualizaCartao(u'I');
    reportCardReply(QStringLiteral("Cartão CADASTRADO COM SUCESSO na controladora !"),
                    QStringLiteral("Este cartão JÁ EXISTE na controladora !"));
}

void CommandSet::BitBtn10Click() {
    InsereAtualizaCartao(u'A');
    reportCardReply(QStringLiteral("Cartão ALTERADO COM SUCESSO na controladora !"),
                    QStringLiteral("Este cartão NÃO EXISTE na controladora !"));
}

// Sends one 18 request per list, main then secondary; the secondary is asked even when the main
// one failed, and the box appears only when both yield a count.
void CommandSet::BitBtn11Click() {
    // Each list is counted on its own; the box needs both.
    const auto countList = [this](const char* request, const char* base) -> std::optional<int> {
        m_link.Fendrik(QStringLiteral("18"), QString::fromLatin1(request));
        WaitForReply();
        if (!m_link.RespostaOK)
            return std::nullopt;
        return CardListCount(m_link.qtd_cartoes, QString::fromLatin1(base));
    };
    const std::optional<int> principal = countList(kMainListRequest, kMainListBase);
    const std::optional<int> secundaria = countList(kSecondaryListRequest, kSecondaryListBase);
    if (principal && secundaria)
        MostraInformacao(CardCountMessage(*principal, *secundaria));
}

void CommandSet::Edit53Exit() {
    QLineEdit* codigo = m_controls.cartoes.Edit53;
    // Rewrites the field with what CompletaComZeros returns for width 8, so later reads of Edit53
    // see that form.
    codigo->setText(CompletaComZeros(codigo->text(), 8));
}

} // namespace fendrik
