// Writes diagnostics to a replaceable stream and plain lines to stdout, steered by process-wide
// variables that the setters change without a lock. A stamped message is built from two calls,
// _tmDebugTS and then _tmDebug, since the stamp ends without a space or newline. The mask is
// stored here but not tested, so a message reaching _tmDebug is written whatever the mask says.
#define _POSIX_C_SOURCE 200809L
#include "tamsel.h"

#include <stdarg.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

int tamsel_debug_filter = 143;
FILE* tamsel_debug_out = NULL;
int tamsel_plain_output = 1;

static FILE* debugStream(void) {
    // Chosen on first use; tmSetDebugOut(NULL) therefore leads back to stdout.
    if (!tamsel_debug_out) tamsel_debug_out = stdout;
    return tamsel_debug_out;
}

int tmSetDebugFilter(int mask) {
    tamsel_debug_filter = mask;
    return 1;
}

int tmSetDebugOut(FILE* stream) {
    tamsel_debug_out = stream;
    return 1;
}

int tmSetLibraryOutput(int on) {
    // Off, the library writes no plain lines and no information lines; errors and warnings stay.
    tamsel_plain_output = on ? 1 : 0;
    // tmSetDebugFilter replaces the whole mask, so calling it afterwards can undo this bit.
    if (on) tamsel_debug_filter |= TM_DEBUG_INFO;
    else tamsel_debug_filter &= ~TM_DEBUG_INFO;
    return 1;
}

void tmPlain(const char* format, ...) {
    if (!tamsel_plain_output) return;
    va_list args;
    va_start(args, format);
    vfprintf(stdout, format, args);
    va_end(args);
    fputc('\n', stdout);
    fflush(stdout);
}

static void systemClock(long long* seconds, long* micros) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    *seconds = (long long)tv.tv_sec;
    *micros = (long)tv.tv_usec;
}

static tmDebugClockFn debugClock = systemClock;

// NULL restores the system clock, so debugClock can be called unchecked.
void tmSetDebugClock(tmDebugClockFn clock) { debugClock = clock ? clock : systemClock; }

void _tmDebugTS(void) {
    FILE* out = debugStream();
    // Seconds and milliseconds from the same reading: two readings straddling a second
    // boundary would put the stamp a second behind.
    long long seconds = 0;
    long micros = 0;
    debugClock(&seconds, &micros);
    time_t now = (time_t)seconds;
    struct tm local;
    localtime_r(&now, &local);
    // The division truncates: 999999 microseconds print as .999, never as four digits.
    fprintf(out, "%d.%02d.%02d %02d:%02d:%02d.%03ld", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec, micros / 1000);
}

void _tmDebug(int level, const char* format, ...) {
    FILE* out = debugStream();
    switch (level) {
    case TM_DEBUG_ERROR: fputs("error: ", out); break;
    case TM_DEBUG_WARN: fputs("warn: ", out); break;
    case TM_DEBUG_INFO: fputs("info: ", out); break;
    default: break;
    }
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fflush(out);
}

const char* tmBaseName(const char* path) {
    const char* slash = strrchr(path, '/');
    const char* back = strrchr(path, '\\');
    // The later separator wins: "a/b\c.c" gives "c.c".
    if (back && (!slash || back > slash)) slash = back;
    return slash ? slash + 1 : path;
}
