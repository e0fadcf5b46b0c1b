// tamsel: the base library. Levelled debug lines and Base64 decoding, callable from C and C++.
#ifndef TAMSEL_H
#define TAMSEL_H

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TM_DEBUG_ERROR = 1,                      // "error: "
    TM_DEBUG_WARN  = 2,                      // "warn: "
    TM_DEBUG_INFO  = 4,                      // "info: "
};

extern int tamsel_debug_filter;              // bit mask of the levels that are written (143)
extern FILE* tamsel_debug_out;               // null: standard output, chosen at the first write
extern int errcheck;                         // strict Base64: characters outside the alphabet fail
extern int tamsel_plain_output;              // 1: the library's plain lines reach standard output

int tmSetDebugFilter(int mask);
int tmSetDebugOut(FILE* stream);
// The library's own talk in one switch: its plain standard-output lines ("BUTTON DOWN") and its
// information lines. On by default; a program that wants silence switches it off.
int tmSetLibraryOutput(int on);
// One plain line (a line feed is added) on standard output, unless the library's output is off.
void tmPlain(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void _tmDebugTS(void);
// The clock the time stamp reads: seconds and microseconds since the epoch, one reading per
// stamp. Null restores the system clock (tests set their own).
typedef void (*tmDebugClockFn)(long long* seconds, long* micros);
void tmSetDebugClock(tmDebugClockFn clock);
void _tmDebug(int level, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Decodes the NUL-terminated Base64 text into out (null: only count). Writes at most size
// bytes; returns the number of bytes produced, 0 on invalid or truncated input or when the
// result would not fit.
int tmBase64Decode(const char* in, unsigned char* out, size_t size);

// The plain file name of a source path, for the debug line prefix.
const char* tmBaseName(const char* path);

#ifdef __cplusplus
}
#endif

// The debug line: time stamp, " src/file:line: function ", level word, message, line feed. The
// location names the source as the toolkit's source folder does ("src/GuiHtmlBox.cpp") and the
// function the line belongs to; a helper that reports for its caller names that caller with the
// ...In forms (tmInfoIn("handleEvent", ...)).
#define tmDebugLineIn(level, function, ...)                                            \
    do {                                                                               \
        if (tamsel_debug_filter & (level)) {                                           \
            _tmDebugTS();                                                              \
            _tmDebug(-1, " src/%s:%d: %s ", tmBaseName(__FILE__), __LINE__, (function)); \
            _tmDebug((level), __VA_ARGS__);                                            \
            _tmDebug(-1, "\n");                                                        \
        }                                                                              \
    } while (0)
#define tmDebugLine(level, ...) tmDebugLineIn((level), __func__, __VA_ARGS__)

#define tmError(...) tmDebugLine(TM_DEBUG_ERROR, __VA_ARGS__)
#define tmWarn(...) tmDebugLine(TM_DEBUG_WARN, __VA_ARGS__)
#define tmInfo(...) tmDebugLine(TM_DEBUG_INFO, __VA_ARGS__)
#define tmErrorIn(function, ...) tmDebugLineIn(TM_DEBUG_ERROR, (function), __VA_ARGS__)
#define tmWarnIn(function, ...) tmDebugLineIn(TM_DEBUG_WARN, (function), __VA_ARGS__)
#define tmInfoIn(function, ...) tmDebugLineIn(TM_DEBUG_INFO, (function), __VA_ARGS__)

#endif
