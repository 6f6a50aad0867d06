#pragma once

#include <QApplication>

namespace fendrik {

inline const QString kApplicationTitle = QStringLiteral("IP Fendrik -  Quorin Tecnologia Ltda.");

// The application object. A failure that escapes an event handler ends only that handler: its
// message goes to the error box titled with the application title, and the program goes on.
class FendrikApplication : public QApplication {
public:
    FendrikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The toolkit's error box for a failure that escaped a handler.
void ShowHandlerFailure(const QString& message);

} // namespace fendrik
