// The window's own events: show, close, key preview, and the top bar's and pages' console
// buttons.
#include "console/TForm1.h"

namespace fendrik {

void TForm1::FormShow() {}

void TForm1::FormClose() {}

void TForm1::FormKeyPress(QChar&) {}

void TForm1::Label5DblClick() {}

void TForm1::Edit30Exit() {}

void TForm1::SpeedButton5Click() {}

void TForm1::SpeedButton8Click() {}

} // namespace fendrik
