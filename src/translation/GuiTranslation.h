// The toolkit's translations: its own strings are English keys looked up in the domain
// "corvane"; a German catalogue is built in and registered before main runs.
#pragma once

#include <cstddef>
#include <string>

struct GuiEmbeddedCatalog {
    const char* lang;                        // null ends a table
    const unsigned char* data;               // MO file contents
    size_t size;
};

extern const GuiEmbeddedCatalog gGuiEmbeddedCatalogs[];

// The translation of msgid in the current language, or msgid itself.
const char* GuiTr(const char* msgid);
void GuiSetLanguage(const std::string& lang);
// Registers every row of gGuiEmbeddedCatalogs; true when all of them parsed. Runs once by
// itself during static initialisation; later calls do nothing and return the first result.
bool registerBuiltinCatalogs();
