#include "link/HandlerGuard.h"

#include "core/Conversions.h"
#include "link/MessageBoxes.h"

#include <QtDebug>
#include <exception>

namespace fendrik {

namespace {

// Only inside a catch block.
QString CurrentFailureMessage() {
    try {
        throw;
    } catch (const HandlerError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Falha desconhecida");
    }
}

} // namespace

void ShowHandlerFailure(const QString& message) {
    ShowMessageBox({BoxKind::Error, kApplicationTitle, HandlerErrorBoxText(message), {}, {}});
}

namespace detail {

void ReportCurrentFailure() noexcept {
    const QString message = CurrentFailureMessage();
    // The box itself runs handlers (its modal loop) and a test's answer may throw: still nothing
    // leaves.
    try {
        ShowHandlerFailure(message);
    } catch (...) {
        qWarning("the error box for \"%s\" failed: %s", qPrintable(message),
                 qPrintable(CurrentFailureMessage()));
    }
}

void DropCurrentFailure(const char* where) noexcept {
    qWarning("%s: dropped after a failure: %s", where, qPrintable(CurrentFailureMessage()));
}

} // namespace detail

} // namespace fendrik
