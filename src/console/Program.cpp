#include "console/Program.h"

#include "console/Application.h"
#include "console/PaintPacer.h"
#include "console/TForm1.h"
#include "link/ControllerLink.h"

namespace fendrik {

int ip_fendrik_r16i(int argc, char** argv) {
    KeepX11RepaintsOffSharedMemory();
    FendrikApplication app(argc, argv);
    // The main window ends the program when it closes; the start-up boxes, which close before
    // it is on the screen, must not.
    app.setQuitOnLastWindowClosed(false);
    TForm1 form;
    return RunMainWindow(form);
}

int RunMainWindow(TForm1& form) {
    if (!form.link()->FormCreate())
        return 1;
    QObject::connect(&form, &TForm1::closed, qApp, &QCoreApplication::quit);
    form.show();
    return QCoreApplication::exec();
}

} // namespace fendrik
