// A pseudo-language for finding texts that only fit in the languages they were tried in:
// every text of the toolkit's catalogue 40 % longer, its letters accented, format directives,
// mnemonic marks and line breaks kept. LANG=qps chooses it.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* GUI_PSEUDO_LANGUAGE = "qps";

// The pseudo form of one text.
std::string GuiPseudoText(const std::string& text);
// An MO catalogue with the msgids of the catalogue mo and their pseudo forms as translations;
// empty when mo is not a catalogue.
std::string GuiPseudoCatalog(const unsigned char* mo, size_t size);
