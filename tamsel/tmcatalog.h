// Message catalogues: a process-wide store of parsed GNU MO catalogues keyed by translation
// domain and language, with a regional-to-base language fallback. Every function takes the
// store's lock, so the store may be used from any thread and during static initialisation.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
#include <string>

bool tmTrAddMoData(const std::string& domain, const std::string& language, const void* data, size_t size);
bool tmTrAddMoFile(const std::string& domain, const std::string& language, const std::string& path);
bool tmTrLoadDir(const std::string& domain, const std::string& dir);
void tmTrSetLanguage(const std::string& lang);
std::string tmTrGetLanguage();               // chooses the system language first if none was chosen
std::string tmTrSystemLanguage();            // normalised; empty when unknown
void tmTrSetDefaultDomain(const std::string& domain);
// Forgets language, default domain and registrations, and frees the catalogues. Every string
// handed out earlier stays readable: the store keeps what it has returned.
void tmTrReset();
// The number of catalogues allocated now (registered and not yet reset). Exposed for tests.
size_t tmTrLiveCatalogs();

// The base library knows nothing of the operating system's locale; the layer that does installs
// a source for the user-interface language here (raw tags; they are normalised by the store).
typedef std::string (*tmTrLanguageSource)();
void tmTrSetSystemLanguageSource(tmTrLanguageSource source);

// "de-de.UTF-8" -> "de_DE"; "C", "POSIX" and "" -> "". Exposed for tests.
std::string tmTrNormalizeLanguage(const std::string& tag);

extern "C" {
#endif

// The translation of msgid, or msgid itself. A translation stays valid until the process ends.
const char* tmTrD(const char* domain, const char* msgid);
const char* tmTr(const char* msgid);         // in the default domain

#ifdef __cplusplus
}
#endif
