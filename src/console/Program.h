#pragma once

namespace fendrik {

class TForm1;

// The program: the application with its title, the main window, the message loop. Gives the
// exit status: 1 when the local address was not found (the window never showed).
int ip_fendrik_r16i(int argc, char** argv);

// Window creation's link set-up, then show and the message loop until the window closes.
// Gives 1, without showing the window or touching the settings, when the local address is not
// found.
int RunMainWindow(TForm1& form);

} // namespace fendrik
