#include "GuiTranslation.h"

#include "GuiPseudoLanguage.h"

#include "GuiPlatform.h"
#include "tmcatalog.h"

namespace {
#include "GuiBuiltinCatalogData.inc"
const char* const DOMAIN = "corvane";
}  // namespace

const GuiEmbeddedCatalog gGuiEmbeddedCatalogs[] = {
    {"de", gGuiBuiltinCatalogDe, sizeof gGuiBuiltinCatalogDe},
    {nullptr, nullptr, 0},
};

bool registerBuiltinCatalogs() {
    static const bool registered = [] {
        tmTrSetSystemLanguageSource(&GuiPlatformUiLanguage);
        bool all = true;
        for (const GuiEmbeddedCatalog* c = gGuiEmbeddedCatalogs; c->lang; ++c)
            all = tmTrAddMoData(DOMAIN, c->lang, c->data, c->size) && all;
        // The pseudo-language, from the msgids of the first built-in catalogue (the store copies it).
        const std::string pseudo = GuiPseudoCatalog(gGuiEmbeddedCatalogs[0].data, gGuiEmbeddedCatalogs[0].size);
        if (!pseudo.empty()) tmTrAddMoData(DOMAIN, GUI_PSEUDO_LANGUAGE, pseudo.data(), pseudo.size());
        return all;
    }();
    return registered;
}

namespace {
// GuiTr lives in this file, so every program that translates links this initialiser too.
[[maybe_unused]] const bool gBuiltinRegistered = registerBuiltinCatalogs();
}

const char* GuiTr(const char* msgid) {
    registerBuiltinCatalogs();               // a lookup from another static initialiser may come first
    return tmTrD(DOMAIN, msgid);
}

void GuiSetLanguage(const std::string& lang) { tmTrSetLanguage(lang); }
