/* A library with the two registration entries of a COM server, as the
 * registration tests load it. COM_SERVER_RESULT is what both entries
 * return (0: registered); with COM_SERVER_NO_ENTRIES it has neither. Each
 * call writes the routine's name to the file COM_SERVER_LOG names, when the
 * variable is set, so the tests see that the entry really ran. */
#include <stdio.h>
#include <stdlib.h>

#ifndef COM_SERVER_NO_ENTRIES

static int Record(const char* routine) {
    const char* log = getenv("COM_SERVER_LOG");
    if (log != NULL) {
        FILE* f = fopen(log, "a");
        if (f != NULL) {
            fprintf(f, "%s\n", routine);
            fclose(f);
        }
    }
    return COM_SERVER_RESULT;
}

__attribute__((visibility("default"))) int DllRegisterServer(void) {
    return Record("DllRegisterServer");
}

__attribute__((visibility("default"))) int DllUnregisterServer(void) {
    return Record("DllUnregisterServer");
}

#else

__attribute__((visibility("default"))) int SomethingElse(void) {
    return 0;
}

#endif
