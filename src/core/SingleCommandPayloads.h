#pragma once

#include <QString>

// The one-button commands: their codes and fixed data, the outputs test toggle and the display
// test. Pure values and texts, as the link takes them (hex pairs).
namespace fendrik {

// A command code and its data, both upper-case hex-pair text.
struct CommandText {
    QString comando;
    QString dados;
};

// The commands whose data never changes.
enum class FixedCommand {
    ClearMemory,     // "Limpar Memória"
    SystemMessage,   // "Msg Sistema"
    DefaultMessages, // "Msg Padrões"
    RequestInputs,   // "Solicita INPUTS"
    Buzzer,          // "Aciona Buzzer"
    ReleaseAccess,   // "Libera Acesso"
    Reset,           // "Reset"
    ClearEvents,     // "Limpar Eventos"
    ClearAlarms,     // "Limpar Alarmes"
};

CommandText FixedCommandText(FixedCommand command);

// The outputs test: 00 while the outputs are off (switches them on), FF while they are on.
CommandText OutputsTestCommand(bool saidasLigadas);

// The display test's text: two lines of sixteen characters.
inline const QString kDisplayTestText = QStringLiteral("ABCDEFGHIJKLMNOPabcdefghijklmnop");
inline constexpr int kDisplayChars = 32;
inline const QString kDisplayCommand = QStringLiteral("05");

// The display command's data as 68 hex digits: the Windows-1252 code of each of the first 32
// characters, then 01 08. A shorter text is filled with blanks so the whole display is written.
QString DisplayDataText(const QString& text);

} // namespace fendrik
