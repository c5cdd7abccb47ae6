/*
 * The add-in library of the tests, and an example of the interface.
 *
 * Routines:
 *   function  TASumme(a, b)          a + b
 *   procedure TAVerdopple(var x)     x := 2 * x
 *   function  TAZaehler()            how often TAZaehler was called
 *   procedure TASchreibe(art, nr, wert)
 *                                    writes wert into variable nr of kind art
 *                                    through the program's callback
 *   procedure TAText(nr)             text variable nr := "vom Addin"
 * Variables: ZAEHLER (1, read only), GRENZE (2, read and write).
 *
 * Built variants: TESTADDIN_NO_INIT leaves out the init entry;
 * TESTADDIN_COUNT sets the routine count the information entry reports.
 * The state functions testaddin_* let the tests see what the program did.
 */
#include <string.h>

#include "valdoran_addin.h"

#ifndef TESTADDIN_COUNT
/* Keeps its whole state in file-level statics that the program changes through the entries and the
   tests read back through the testaddin_* functions. The info entry fills the descriptors, init
   stores the callback, and the routine entry hands out function pointers by number. The ta_*
   routines then read their arguments from the value slots and either return a result, change a
   slot or write through the callback. Descriptor order and routine numbers are kept in step by
   hand, so a change to one needs the same change in the other. */
#define TESTADDIN_COUNT 5
#endif

/* Null until init runs and again after exit. The writing routines test it first, so without an
   init entry they do nothing and return 0. */
static valdoran_addin_callback program_callback = 0;
static int init_calls = 0;
static int exit_calls = 0;
static int zaehler_calls = 0;
static double grenze = 10.0;
/* 120 characters of the longest project path plus the terminating zero. */
static char project_file[121];

/* Cuts text to capacity and clears the rest of the field, because the interface wants zeros beyond
   len. The clearing matters for ta_text, whose buffer is an uninitialised local. Capacities here
   reach at most 249, so n fits the length byte. */
static void set_text(uint8_t* len, char* chars, unsigned capacity, const char* text) {
    unsigned n = (unsigned)strlen(text);
    if (n > capacity) n = capacity;
    memset(chars, 0, capacity);
    memcpy(chars, text, n);
    *len = (uint8_t)n;
}

static double arg(valdoran_real6* const* args, int k) {
    return valdoran_real6_to_double(args[k]);
}

static long double ta_summe(int argc, valdoran_real6* const* args) {
    if (argc != 2) return 0;
    return (long double)arg(args, 0) + (long double)arg(args, 1);
}

static long double ta_verdopple(int argc, valdoran_real6* const* args) {
    /* Writes the result into the argument's own slot, which is how a var parameter changes. If the
       doubled value is too large for a 6-byte real, the slot keeps its old value. */
    if (argc == 1) valdoran_real6_from_double(2.0 * arg(args, 0), args[0]);
    return 0;
}

static long double ta_zaehler(int argc, valdoran_real6* const* args) {
    (void)argc;
    (void)args;
    /* Counts before returning, so the first call gives 1. Reading the variable ZAEHLER shows the
       same counter without advancing it. */
    return ++zaehler_calls;
}

static long double ta_schreibe(int argc, valdoran_real6* const* args) {
    if (argc == 3 && program_callback != 0) {
        /* Kind and number are truncated to integers, while the value slot is passed on as it is,
           already in the 6-byte form the callback reads for kinds 0 to 2. */
        program_callback((int16_t)arg(args, 0), (int16_t)arg(args, 1), args[2]);
    }
    return 0;
}

static long double ta_text(int argc, valdoran_real6* const* args) {
    valdoran_text249 text;
    if (argc == 1 && program_callback != 0) {
        set_text(&text.len, text.chars, sizeof text.chars, "vom Addin");
        program_callback(3, (int16_t)arg(args, 0), &text);
    }
    return 0;
}

#if TESTADDIN_COUNT <= VALDORAN_ADDIN_MAX_ROUTINES
/* Marks each parameter as a plain value; a routine with another kind must overwrite param_kinds
   afterwards. With params 0 the loop does not run, so param_names may be null. */
static void describe(valdoran_addin_descriptor* d, const char* name, int is_function, int params,
                     const char* const* param_names, const char* help) {
    int k;
    set_text(&d->name.len, d->name.chars, sizeof d->name.chars, name);
    d->is_function = (uint8_t)is_function;
    d->param_count = (uint8_t)params;
    for (k = 0; k < params; ++k) {
        set_text(&d->param_names[k].len, d->param_names[k].chars, sizeof d->param_names[k].chars,
                 param_names[k]);
        d->param_kinds[k] = VALDORAN_PARAM_VALUE;
    }
    set_text(&d->help.len, d->help.chars, sizeof d->help.chars, help);
}
#endif

VALDORAN_ADDIN_EXPORT void valdoran_addin_info(valdoran_addin_info_record* info) {
    static const char* const sum_params[] = {"a", "b"};
    static const char* const x_param[] = {"x"};
    static const char* const write_params[] = {"art", "nr", "wert"};
    static const char* const text_param[] = {"nr"};
    /* Set in every variant. With a count above 180 nothing else is filled in, since the program
       refuses such a library. */
    info->count = TESTADDIN_COUNT;
#if TESTADDIN_COUNT <= VALDORAN_ADDIN_MAX_ROUTINES
    describe(&info->routines[0], "TASumme", 1, 2, sum_params, "Summe von a und b");
    describe(&info->routines[1], "TAVerdopple", 0, 1, x_param, "verdoppelt x");
    /* Replaces the kind describe has just set, so it must come after that call. Without it the
       doubled x would not be written back to the variable. */
    info->routines[1].param_kinds[0] = VALDORAN_PARAM_VAR;
    describe(&info->routines[2], "TAZaehler", 1, 0, 0, "Aufrufe von TAZaehler");
    describe(&info->routines[3], "TASchreibe", 0, 3, write_params, "schreibt eine Variable");
    describe(&info->routines[4], "TAText", 0, 1, text_param, "schreibt eine Textvariable");
    /* The description behind the last descriptor (Windows-1252). */
    set_text(&info->routines[TESTADDIN_COUNT].help.len, info->routines[TESTADDIN_COUNT].help.chars,
             sizeof info->routines[TESTADDIN_COUNT].help.chars, "Testaddin f\xfcr die Tests");
#else
    (void)sum_params;
    (void)x_param;
    (void)write_params;
    (void)text_param;
#endif
}

#ifndef TESTADDIN_NO_INIT
VALDORAN_ADDIN_EXPORT int32_t valdoran_addin_init(const valdoran_text120* project, int32_t r1,
                                                  int32_t r2, valdoran_addin_callback callback,
                                                  void* main_window, uint16_t instance) {
    (void)r1;
    (void)r2;
    (void)main_window;
    (void)instance;
    program_callback = callback;
    memcpy(project_file, project->chars, project->len);
    /* The short text carries a length but no terminator, and the tests read the path as a C
       string. */
    project_file[project->len] = 0;
    ++init_calls;
    return 1;
}
#endif

VALDORAN_ADDIN_EXPORT void valdoran_addin_exit(void) {
    ++exit_calls;
    /* Routines called after this skip their writes instead of using a callback from the ended
       session. */
    program_callback = 0;
}

/* Numbers start at 1 while the descriptors start at 0: k = 2 gives ta_verdopple, described in
   routines[1]. */
VALDORAN_ADDIN_EXPORT valdoran_addin_routine_fn valdoran_addin_routine(uint16_t k) {
    switch (k) {
        case 1:
            return ta_summe;
        case 2:
            return ta_verdopple;
        case 3:
            return ta_zaehler;
        case 4:
            return ta_schreibe;
        case 5:
            return ta_text;
        default:
            return 0;
    }
}

static int name_is(const valdoran_text80* name, const char* text) {
    /* Comparing lengths first rules out mere prefixes and keeps memcmp within text. The match is
       case-sensitive and relies on the program passing upper-case names. */
    return name->len == strlen(text) && memcmp(name->chars, text, name->len) == 0;
}

/* Writes only on a match, so an unknown name keeps the 0 the program put there. */
VALDORAN_ADDIN_EXPORT void valdoran_addin_check_var(const valdoran_text80* name, uint16_t* number) {
    if (name_is(name, "ZAEHLER")) *number = 1;
    if (name_is(name, "GRENZE")) *number = 2;
}

VALDORAN_ADDIN_EXPORT long double valdoran_addin_get_value(const valdoran_text80* name,
                                                           uint16_t number, uint8_t* ok) {
    (void)name;
    /* The number alone selects the variable, and *ok keeps its initial 1 on success. */
    if (number == 1) return zaehler_calls;
    if (number == 2) return grenze;
    *ok = 0;
    return 0;
}

VALDORAN_ADDIN_EXPORT void valdoran_addin_set_value(const valdoran_text80* name, uint16_t number,
                                                    uint8_t* ok, const valdoran_real6* value) {
    (void)name;
    /* Number 1 falls through to the failure below, which is what makes ZAEHLER read only. */
    if (number == 2) {
        grenze = valdoran_real6_to_double(value);
        return;
    }
    *ok = 0;
}

/* What the tests look at. */
VALDORAN_ADDIN_EXPORT int testaddin_init_calls(void) {
    return init_calls;
}
VALDORAN_ADDIN_EXPORT int testaddin_exit_calls(void) {
    return exit_calls;
}
VALDORAN_ADDIN_EXPORT const char* testaddin_project_file(void) {
    return project_file;
}
