// The smallest corvane program: one window with one button; a click on it ends the program.
// `hello --testmode --demo hello.demo` clicks it by screenplay; the exit status says whether
// the click arrived.
#include "GuiApp.h"
#include "GuiLayout.h"

int main(int argc, char** argv) {
    GuiApp app(argc, argv);
    app.enableScreenplays();
    GuiLayout ui(app.window("Hallo", 320, 160));
    if (!app.ok()) return app.run();
    GuiButton* ok = ui.button("Ende");
    ok->onClick = [&] { app.quit(); };
    return app.run();
}
