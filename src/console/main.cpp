#include "console/Application.h"
#include "console/TForm1.h"
#include "link/ControllerLink.h"

int main(int argc, char** argv) {
    fendrik::FendrikApplication app(argc, argv);
    fendrik::TForm1 form;
    if (!form.link()->FormCreate())
        return 1;
    form.show();
    return app.exec();
}
