#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// The operator's message boxes. Every message of the program's own goes through here, so a test
// can answer a box instead of a person (SetMessageBoxHandler).
namespace fendrik {

// The application's title, which also captions the box of a failure that left a handler.
inline const QString kApplicationTitle = QStringLiteral("IP Fendrik -  Quorin Tecnologia Ltda.");

enum class BoxKind { Question, Information, Warning, Error };

// Modal results, as the boxes give them.
inline constexpr qint16 kResultOk = 1;
inline constexpr qint16 kResultClosed = 2; // closed without a button
inline constexpr qint16 kResultYes = 6;
inline constexpr qint16 kResultNo = 7;

struct MessageBoxRequest {
    BoxKind kind = BoxKind::Information;
    QString caption;
    QString text;
    QString yesCaption; // question boxes only
    QString noCaption;  // question boxes only
};

// Answers a box with its modal result instead of showing it.
using MessageBoxHandler = std::function<qint16(const MessageBoxRequest&)>;

// Installs a handler (an empty one shows real boxes again); gives the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows the box (or asks the installed handler) and gives its modal result.
qint16 ShowMessageBox(const MessageBoxRequest& request);

qint16 MostraPergunta(const QString& texto, const QString& caption, const QString& textoSim,
                      const QString& textoNao);
bool MostraConfirmacao(const QString& texto);
void MostraInformacao(const QString& texto);
void MostraAtencao(const QString& texto);
void MostraErro(const QString& texto);

// The program's own notices beyond those boxes (settings kept aside): a warning box captioned
// "Aviso !".
void ShowNotice(const QString& texto);

} // namespace fendrik
