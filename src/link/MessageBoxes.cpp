/*
 * Routes every operator box through one function. If a handler is installed it answers with a
 * modal result; otherwise a real QMessageBox runs modally and its outcome is mapped to kResultYes,
 * kResultNo, kResultOk or kResultClosed. The Portuguese-named helpers pick the box kind and
 * caption and fill a MessageBoxRequest. The handler lives in one function-local static that is
 * shared by the whole program.
 */
#include "link/MessageBoxes.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

namespace fendrik {

namespace {

MessageBoxHandler& InstalledHandler() {
    // This is created on first use and stays empty until a handler is installed, so real boxes are
    // shown by default.
    static MessageBoxHandler handler;
    return handler;
}

// Tells a close without a button (close box, Alt+F4, the application ending) from Esc, which
// Qt would otherwise report as the escape button.
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedWithoutButton = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        closedWithoutButton = true;
        QMessageBox::closeEvent(event);
    }
};

QMessageBox::Icon IconOf(BoxKind kind) {
    switch (kind) {
    case BoxKind::Question:
        return QMessageBox::Question;
    case BoxKind::Information:
        return QMessageBox::Information;
    case BoxKind::Warning:
        return QMessageBox::Warning;
    case BoxKind::Error:
        return QMessageBox::Critical;
    }
    // This is reached only for a value outside the four enumerators, and shows no icon.
    return QMessageBox::NoIcon;
}

qint16 ShowRealBox(const MessageBoxRequest& request) {
    const bool question = request.kind == BoxKind::Question;
    Box box(IconOf(request.kind), request.caption, request.text,
            question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok);
    // Plain text keeps the operator's message from being read as rich-text markup.
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* ok = nullptr;
    if (question) {
        yes = box.button(QMessageBox::Yes);
        no = box.button(QMessageBox::No);
        // The captions come from the request, such as "&Sim", where the ampersand marks the
        // keyboard mnemonic.
        yes->setText(request.yesCaption);
        no->setText(request.noCaption);
        box.setDefaultButton(QMessageBox::Yes);
        // Esc clicks No in a question and Ok otherwise, so Esc gives kResultNo or kResultOk, not
        // kResultClosed.
        box.setEscapeButton(no);
    } else {
        ok = box.button(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(ok);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (box.closedWithoutButton || clicked == nullptr)
        return kResultClosed;
    if (clicked == yes)
        return kResultYes;
    if (clicked == no)
        return kResultNo;
    // Any other clicked button is the Ok button of a non-question box.
    return kResultOk;
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // The old handler is moved out before the new one is stored and is then returned, so a test
    // can reinstall it afterwards.
    MessageBoxHandler previous = std::move(InstalledHandler());
    InstalledHandler() = std::move(handler);
    return previous;
}

qint16 ShowMessageBox(const MessageBoxRequest& request) {
    // An empty std::function tests false, which falls through to the real box.
    if (const MessageBoxHandler& handler = InstalledHandler())
        return handler(request);
    return ShowRealBox(request);
}

qint16 MostraPergunta(const QString& texto, const QString& caption, const QString& textoSim,
                      const QString& textoNao) {
    return ShowMessageBox({BoxKind::Question, caption, texto, textoSim, textoNao});
}

bool MostraConfirmacao(const QString& texto) {
    // This is true only for Yes; both No and closing the box give false.
    return MostraPergunta(texto, QStringLiteral("Confirmação."), QStringLiteral("&Sim"),
                          QStringLiteral("&Não")) == kResultYes;
}

void MostraInformacao(const QString& texto) {
    ShowMessageBox({BoxKind::Information, QStringLiteral("Informação."), texto, {}, {}});
}

void MostraAtencao(const QString& texto) {
    ShowMessageBox({BoxKind::Warning, QStringLiteral("Atenção !"), texto, {}, {}});
}

void MostraErro(const QString& texto) {
    ShowMessageBox({BoxKind::Error, QStringLiteral("Erro !"), texto, {}, {}});
}

void ShowNotice(const QString& texto) {
    ShowMessageBox({BoxKind::Warning, QStringLiteral("Aviso !"), texto, {}, {}});
}

} // namespace fendrik
