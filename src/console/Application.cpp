#include "console/Application.h"

#include "link/Conversions.h"
#include "link/MessageBoxes.h"

#include <exception>

namespace fendrik {

FendrikApplication::FendrikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kApplicationTitle);
}

bool FendrikApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const HandlerError& e) {
        ShowHandlerFailure(e.message());
    } catch (const std::exception& e) {
        ShowHandlerFailure(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void ShowHandlerFailure(const QString& message) {
    ShowMessageBox({BoxKind::Error, kApplicationTitle, HandlerErrorBoxText(message), {}, {}});
}

} // namespace fendrik
