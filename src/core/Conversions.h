#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace fendrik {

// A failure that ends an event handler. The guard where the event reached our code shows its
// message in the error box titled with the application title, and the program goes on.
class HandlerError : public std::runtime_error {
public:
    explicit HandlerError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Decimal text to an integer, as the run-time reads a numeric field: optional blanks and sign,
// decimal digits, or '$'/"0x" for hexadecimal. Throws HandlerError with
// "'<text>' is not a valid integer value" for anything else, including an empty text.
int StrToInt(const QString& text);
// The same reading without the failure: nothing for a text that StrToInt refuses.
std::optional<int> TryStrToInt(const QString& text);

// The message of the error box for a failure that escaped a handler: a full stop is added when
// the message's last character sorts after the full stop.
QString HandlerErrorBoxText(const QString& message);

} // namespace fendrik
