// The card list file ("Carrega LISTA"): read a text file of card records and insert them one
// by one.
#include "commands/CommandSet.h"

#include "core/CardListFile.h"
#include "core/Conversions.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace fendrik {

namespace {

constexpr qint64 kReadPiece = 64 * 1024;

const QString kStopQuestion = QStringLiteral("Deseja interromper o envio da lista de cartões ?");

// The run-time's wording for a file that cannot be opened for reading.
QString OpenFailureText(const QString& nome, const QFile& arquivo) {
    const QFileInfo info(nome);
    if (!info.exists())
        return QStringLiteral("File not found");
    if (!info.isFile() || arquivo.error() == QFileDevice::PermissionsError)
        return QStringLiteral("File access denied");
    return QStringLiteral("I/O error: ") + arquivo.errorString();
}

// Lines of a card's length that are not a card record are not sent; the operator hears of them
// before anything is asked, so that no card goes missing without a word.
QString SkippedLinesNotice(int count) {
    if (count == 1)
        return QStringLiteral("1 linha de 22 caracteres do arquivo não é um cartão válido e não "
                              "será enviada (um cartão tem só os dígitos 0 a 9 e as letras "
                              "maiúsculas A a F).");
    return QString::number(count) +
           QStringLiteral(" linhas de 22 caracteres do arquivo não são cartões válidos e não "
                          "serão enviadas (um cartão tem só os dígitos 0 a 9 e as letras "
                          "maiúsculas A a F).");
}

} // namespace

QString CommandSet::chooseCardListFile() {
    if (m_cardListChooser)
        return m_cardListChooser();
    if (m_controls.OpenDialog1->exec() != QDialog::Accepted)
        return {};
    return m_controls.OpenDialog1->selectedFiles().value(0);
}

void CommandSet::setCardListProgress(int i, int n) {
    m_controls.ProgressBar1->setValue(i);
    m_controls.Label41->setText(QString::number(i) + QStringLiteral("/") + QString::number(n));
}

void CommandSet::BitBtn15Click() {
    StopPollingFirst();

    const QString nome = chooseCardListFile();
    if (nome.isEmpty())
        return; // cancelled: there is no list to send

    // Only a plain file: a device or a pipe could block the window or never end.
    QFile arquivo(nome);
    const QFileInfo info(nome);
    if (!info.isFile() || !arquivo.open(QIODevice::ReadOnly))
        throw HandlerError(OpenFailureText(nome, arquivo));

    try {
        CardListReader leitor;
        while (!leitor.done()) {
            const QByteArray piece = arquivo.read(kReadPiece);
            if (piece.isEmpty()) {
                if (arquivo.error() != QFileDevice::NoError)
                    return; // a failure while reading ends the operation silently
                break;
            }
            leitor.feed(piece);
        }
        leitor.finish();
        arquivo.close();

        if (leitor.tooManyCards()) {
            MostraErro(QStringLiteral("A lista tem mais de ") + QString::number(kMaxCards) +
                       QStringLiteral(" cartões. Nenhum cartão foi enviado."));
            return;
        }
        if (leitor.skippedRecordLines() > 0)
            MostraAtencao(SkippedLinesNotice(leitor.skippedRecordLines()));
        sendCardList(leitor.cards());
    } catch (...) {
        // Any failure once the file is open ends the operation without a message.
    }
    m_controls.ProgressBar1->setVisible(false);
    m_controls.Label41->setVisible(false);
}

void CommandSet::sendCardList(const QStringList& cards) {
    const int n = int(cards.size());
    if (!MostraConfirmacao(QStringLiteral("Deseja enviar ") + QString::number(n) +
                           QStringLiteral(" cartões para a controladora ?")))
        return;

    if (MostraConfirmacao(QStringLiteral(
            "Deseja eliminar todos os cartões da controladora antes de enviar a lista ?"))) {
        // Repeated while its wait runs out; Esc offers a way out of a controller that is gone.
        for (;;) {
            m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("05"));
            WaitForReply();
            m_link.meu_sleep(100);
            if (!m_link.TimeOutResposta)
                break;
            if (m_windowClosed)
                return;
            if (m_link.Abortar && MostraConfirmacao(kStopQuestion))
                return;
        }
    }

    m_controls.ProgressBar1->setRange(0, n);
    m_controls.ProgressBar1->setValue(0);
    m_controls.Label41->setText(QStringLiteral("0/") + QString::number(n));
    m_controls.Label41->setVisible(true);
    m_controls.ProgressBar1->setVisible(true);

    // A card whose wait ran out is sent again, the last one too, so none is lost silently.
    m_link.TimeOutResposta = false;
    int i = 0;
    while (n > 0) {
        if (!m_link.TimeOutResposta)
            ++i;
        setCardListProgress(i, n);
        m_link.Fendrik(QStringLiteral("08"), cards.at(i - 1));
        WaitForReply();
        if (m_windowClosed)
            return;
        if (m_link.Abortar && MostraConfirmacao(kStopQuestion))
            return;
        if (i == n && !m_link.TimeOutResposta)
            break;
    }
}

} // namespace fendrik
