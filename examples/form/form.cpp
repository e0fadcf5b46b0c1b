// A form: two text fields, a combo box and a check box; OK (Return) shows and prints what was
// entered, Abbrechen (Escape) leaves without it. Either ends the program.
#include "GuiApp.h"
#include "GuiLayout.h"

#include <cstdio>

int main(int argc, char** argv) {
    GuiApp app(argc, argv);
    app.enableScreenplays();
    GuiLayout ui(app.window("Anmeldung", 420, 250));
    if (!app.ok()) return app.run();

    ui.grid(2);
    ui.label("Name");
    GuiTextCtrl* name = ui.textField("name");
    ui.label("E-Mail");
    GuiTextCtrl* mail = ui.textField("mail");
    ui.label("Land");
    GuiComboBox* land = ui.comboBox("land", {"Deutschland", "Österreich", "Schweiz"});
    ui.end();
    GuiCheckBox* news = ui.checkBox("Newsletter bestellen", "news");
    GuiLabel* result = ui.label("", "result");
    ui.stretch();
    ui.row().stretch();
    GuiButton* ok = ui.button("OK");
    GuiButton* cancel = ui.button("Abbrechen");
    ui.end();

    app.setDefaultButton(ok);
    app.setCancelButton(cancel);
    ok->onClick = [&] {
        const std::string text = name->getText() + ", " + mail->getText() + ", " + land->getSelectedLabel() +
                                 (news->isChecked() ? ", mit Newsletter" : "");
        result->setLabel(text);
        std::printf("%s\n", text.c_str());
        app.quit();
    };
    cancel->onClick = [&] {
        result->setLabel("Abgebrochen");
        app.quit();
    };
    return app.run();
}
