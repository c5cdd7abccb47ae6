/*
 * valdoran_addin.h - the interface between Valdoran and an add-in library.
 *
 * An add-in library is a Linux shared object that extends the statement
 * language with its own procedures and functions and may serve add-in
 * variables ("LIB.NAME" in program texts). Valdoran loads it with dlopen
 * and looks up the entries below by their fixed C names. Every structure
 * here is packed and little-endian; its bytes are exactly the bytes the
 * program reads. See docs/addins.md for how to write and register one.
 *
 * Entries (all with C linkage, exported with default visibility):
 *
 *   valdoran_addin_info       required  fills the information record
 *   valdoran_addin_init       required  called once after loading
 *   valdoran_addin_exit       optional  called before the library is freed
 *   valdoran_addin_get_value  optional  reads an add-in variable
 *   valdoran_addin_set_value  optional  writes an add-in variable
 *   valdoran_addin_check_var  optional  gives the number of a variable name
 *   valdoran_addin_routine    optional  gives the code of routine k
 *
 * Texts are short texts: a length byte followed by the characters
 * (Windows-1252), capacity fixed by the type. Numbers travel as 6-byte
 * reals (valdoran_real6) through pointers to value slots; results of
 * functions are long double.
 *
 * Everything runs on the program's one thread; no entry is called
 * concurrently with another.
 */
#ifndef VALDORAN_ADDIN_H
#define VALDORAN_ADDIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VALDORAN_ADDIN_EXPORT __attribute__((visibility("default")))
#define VALDORAN_ADDIN_PACKED __attribute__((packed))
#else
#define VALDORAN_ADDIN_EXPORT
#define VALDORAN_ADDIN_PACKED
#endif

/* Names of the entries as the program looks them up. */
#define VALDORAN_ADDIN_INFO_ENTRY "valdoran_addin_info"
#define VALDORAN_ADDIN_INIT_ENTRY "valdoran_addin_init"
#define VALDORAN_ADDIN_EXIT_ENTRY "valdoran_addin_exit"
#define VALDORAN_ADDIN_GET_VALUE_ENTRY "valdoran_addin_get_value"
#define VALDORAN_ADDIN_SET_VALUE_ENTRY "valdoran_addin_set_value"
#define VALDORAN_ADDIN_CHECK_VAR_ENTRY "valdoran_addin_check_var"
#define VALDORAN_ADDIN_ROUTINE_ENTRY "valdoran_addin_routine"

/* Capacities. */
#define VALDORAN_ADDIN_MAX_ROUTINES 180 /* descriptors in one information record */
#define VALDORAN_ADDIN_MAX_PARAMS 8     /* parameters of one routine */

#pragma pack(push, 1)

/*
 * The 6-byte real: byte 0 the exponent with bias 129 (0 = the value zero),
 * bytes 1..5 the 39 fraction bits below a hidden leading 1, least
 * significant byte first, bit 7 of byte 5 the sign.
 *   value = (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129)
 * Use valdoran_real6_to_double and valdoran_real6_from_double below.
 */
typedef struct VALDORAN_ADDIN_PACKED valdoran_real6 {
    uint8_t bytes[6];
} valdoran_real6;

/* Short texts: len (0..capacity) and the characters; bytes beyond len are 0. */
typedef struct VALDORAN_ADDIN_PACKED valdoran_text10 {
    uint8_t len;
    char chars[10];
} valdoran_text10;
typedef struct VALDORAN_ADDIN_PACKED valdoran_text20 {
    uint8_t len;
    char chars[20];
} valdoran_text20;
typedef struct VALDORAN_ADDIN_PACKED valdoran_text80 {
    uint8_t len;
    char chars[80];
} valdoran_text80;
typedef struct VALDORAN_ADDIN_PACKED valdoran_text120 {
    uint8_t len;
    char chars[120];
} valdoran_text120;
typedef struct VALDORAN_ADDIN_PACKED valdoran_text249 {
    uint8_t len;
    char chars[249];
} valdoran_text249;

/* Parameter kinds (param_kinds). */
enum {
    VALDORAN_PARAM_VALUE = 0,    /* any numeric expression; the routine gets its value */
    VALDORAN_PARAM_CONSTANT = 1, /* a numeric literal */
    VALDORAN_PARAM_VAR = 2,      /* a variable; a changed value is written back */
    VALDORAN_PARAM_REF = 3,      /* a variable passed as itself */
    VALDORAN_PARAM_CONDITION = 5 /* a condition expression */
};

/*
 * One routine descriptor, 407 bytes. The library fills the fields marked
 * "library"; the program sets the others when it takes the descriptor over
 * (whatever the library wrote there is ignored).
 */
typedef struct VALDORAN_ADDIN_PACKED valdoran_addin_descriptor {
    valdoran_text20 name;                                   /*   0 library: not empty  */
    uint8_t is_function;                                    /*  21 library: 0 procedure */
    uint8_t library;                                        /*  22 program: slot        */
    uint8_t param_count;                                    /*  23 library: 0..8        */
    uint8_t result_display;                                 /*  24 library: 0 value,
                                                                   1 date, 2 time,
                                                                   3 linear time          */
    uint16_t usage_count;                                   /*  25 program              */
    uint16_t param_kinds[VALDORAN_ADDIN_MAX_PARAMS];        /*  27 library              */
    uint16_t param_display[VALDORAN_ADDIN_MAX_PARAMS];      /*  43 library              */
    valdoran_text10 param_names[VALDORAN_ADDIN_MAX_PARAMS]; /* 59 library             */
    valdoran_text249 help;                                  /* 147 library              */
    int32_t call_count;                                     /* 397 program              */
    uint8_t export_kind;                                    /* 401 program: 2           */
    uint8_t category;                                       /* 402 program: 30 + slot   */
    uint32_t entry;                                         /* 403 program              */
} valdoran_addin_descriptor;

/*
 * The information record, 73264 bytes, zeroed by the program before
 * valdoran_addin_info is called. routines[0 .. count-1] describe the
 * library's routines in the order in which they enter the program's
 * tables; routines[count].help (its first 80 characters) is the library's
 * description, so with count = 180 there is no room for one.
 */
typedef struct VALDORAN_ADDIN_PACKED valdoran_addin_info_record {
    uint16_t reserved; /* not read */
    uint16_t count;    /* 0..180; above 180 the library is refused */
    valdoran_addin_descriptor routines[VALDORAN_ADDIN_MAX_ROUTINES];
} valdoran_addin_info_record;

#pragma pack(pop)

#if defined(__cplusplus)
static_assert(sizeof(valdoran_real6) == 6, "valdoran_real6");
static_assert(sizeof(valdoran_addin_descriptor) == 407, "descriptor size");
static_assert(sizeof(valdoran_addin_info_record) == 73264, "information record size");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(valdoran_real6) == 6, "valdoran_real6");
_Static_assert(sizeof(valdoran_addin_descriptor) == 407, "descriptor size");
_Static_assert(sizeof(valdoran_addin_info_record) == 73264, "information record size");
#endif

/*
 * The program's callback, handed to valdoran_addin_init: writes a value of
 * the running project. number 0 is ignored.
 *   kind 0, 1, 2  system, user, IO variable `number` := *(valdoran_real6*)value
 *   kind 3        text variable `number` := the short text at value
 *                 (length byte first, at most 249 characters are kept)
 * Other kinds do nothing.
 */
typedef void (*valdoran_addin_callback)(int16_t kind, int16_t number, const void* value);

/*
 * The code of one routine. argc is the routine's parameter count (0..8);
 * args[0 .. argc-1] point to the 6-byte value slots of the arguments in
 * parameter order; a routine may read them and, for var parameters, change
 * them. A function returns its value; a procedure's result is ignored
 * (return 0).
 */
typedef long double (*valdoran_addin_routine_fn)(int argc, valdoran_real6* const* args);

/* Fills the information record. */
typedef void (*valdoran_addin_info_fn)(valdoran_addin_info_record* info);

/*
 * Called once after loading: the project file's path (Windows form), two
 * reserved zeros, the callback, an opaque reference to the program's main
 * window (NULL without one) and a 16-bit instance value (0 on Linux).
 * Returns non-zero when the library is ready; 0 refuses it.
 */
typedef int32_t (*valdoran_addin_init_fn)(const valdoran_text120* project_file, int32_t reserved1,
                                          int32_t reserved2, valdoran_addin_callback callback,
                                          void* main_window, uint16_t instance);

/* Called before the library is freed. */
typedef void (*valdoran_addin_exit_fn)(void);

/*
 * Add-in variables. name is the variable's name without the library part
 * and the dot, in upper case; number is the number valdoran_addin_check_var
 * gave for it. *ok is 1 on entry; set it to 0 when the value cannot be read
 * or written.
 */
typedef long double (*valdoran_addin_get_value_fn)(const valdoran_text80* name, uint16_t number,
                                                   uint8_t* ok);
typedef void (*valdoran_addin_set_value_fn)(const valdoran_text80* name, uint16_t number,
                                            uint8_t* ok, const valdoran_real6* value);
/* Sets *number (0 on entry) to the library's number for the name, 1..65535;
   leaves 0 when the name is unknown. */
typedef void (*valdoran_addin_check_var_fn)(const valdoran_text80* name, uint16_t* number);

/* The code of descriptor k (1 = routines[0]); NULL when there is none, and
   then a call of the routine fails with "procadresse=0". */
typedef valdoran_addin_routine_fn (*valdoran_addin_routine_lookup_fn)(uint16_t k);

/* ---- 6-byte real helpers (header-only) ---------------------------------- */

/* The value of a 6-byte real (exact: a double holds its 40 significant bits). */
static inline double valdoran_real6_to_double(const valdoran_real6* r) {
    uint64_t fraction = 0;
    int i;
    double mantissa, magnitude;
    int exponent;
    if (r->bytes[0] == 0) return 0.0;
    for (i = 5; i >= 1; --i) fraction = (fraction << 8) | r->bytes[i];
    fraction &= (((uint64_t)1) << 39) - 1;
    mantissa = 1.0 + (double)fraction / 549755813888.0; /* 2^39 */
    exponent = (int)r->bytes[0] - 129;
    magnitude = mantissa;
    while (exponent > 0) {
        magnitude *= 2.0;
        --exponent;
    }
    while (exponent < 0) {
        magnitude *= 0.5;
        ++exponent;
    }
    return (r->bytes[5] & 0x80) ? -magnitude : magnitude;
}

/* Stores v rounded to the nearest 6-byte real (halves up); magnitudes below
   2^-128 become zero. Returns 1, or 0 for a value too large to hold (about
   1.7e38 and above), an infinity or a NaN, leaving *r unchanged. */
static inline int valdoran_real6_from_double(double v, valdoran_real6* r) {
    int negative, exponent = 129, i;
    double m;
    uint64_t fraction;
    if (v != v) return 0;
    if (v == 0.0) {
        for (i = 0; i < 6; ++i) r->bytes[i] = 0;
        return 1;
    }
    negative = v < 0.0;
    m = negative ? -v : v;
    if (m > 1.0e300) return 0; /* also infinity */
    /* 1 <= m < 2 with m * 2^(exponent - 129) = |v| */
    while (m >= 2.0) {
        m *= 0.5;
        ++exponent;
    }
    while (m < 1.0) {
        m *= 2.0;
        --exponent;
    }
    fraction = (uint64_t)((m - 1.0) * 549755813888.0 + 0.5);
    if (fraction >> 39) {
        fraction = 0;
        ++exponent;
    }
    if (exponent > 255) return 0;
    if (exponent <= 0) {
        for (i = 0; i < 6; ++i) r->bytes[i] = 0;
        return 1;
    }
    r->bytes[0] = (uint8_t)exponent;
    for (i = 1; i <= 5; ++i) {
        r->bytes[i] = (uint8_t)(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative) r->bytes[5] |= 0x80;
    return 1;
}

#ifdef __cplusplus
}
#endif

#endif /* VALDORAN_ADDIN_H */
