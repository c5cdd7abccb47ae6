/*
 * valdoran_driver.h - the interface between Valdoran and an IO card driver.
 *
 * A driver library is a Linux shared object that serves one kind of IO
 * card. Valdoran loads it with dlopen (only from the program's drivers
 * folder or when the user registered it in the driver table) and looks up
 * the four entries below by their fixed C names. See docs/drivers.md.
 *
 *   valdoran_driver_info  required  fills the card record (designation,
 *                                   channel counts, port needs); called once
 *                                   right after a complete load
 *   valdoran_driver_init  required  prepares the card before a run
 *   valdoran_driver_io    required  reads or writes one channel
 *   valdoran_driver_exit  optional  shuts the card down after a run
 *
 * Every structure is packed and little-endian; its bytes are exactly the
 * bytes the program keeps. Numbers travel as 6-byte reals (valdoran_real6
 * and its conversions come from valdoran_addin.h). Flags are bytes: 0 no,
 * 1 yes. Everything runs on the program's one thread.
 */
#ifndef VALDORAN_DRIVER_H
#define VALDORAN_DRIVER_H

#include <stdint.h>

#include "valdoran_addin.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VALDORAN_DRIVER_EXPORT __attribute__((visibility("default")))
#define VALDORAN_DRIVER_PACKED __attribute__((packed))
#else
#define VALDORAN_DRIVER_EXPORT
#define VALDORAN_DRIVER_PACKED
#endif

/* Names of the entries as the program looks them up. */
#define VALDORAN_DRIVER_INFO_ENTRY "valdoran_driver_info"
#define VALDORAN_DRIVER_INIT_ENTRY "valdoran_driver_init"
#define VALDORAN_DRIVER_IO_ENTRY "valdoran_driver_io"
#define VALDORAN_DRIVER_EXIT_ENTRY "valdoran_driver_exit"

/* IO kinds: even numbers are inputs, odd numbers outputs. */
enum valdoran_io_kind {
    VALDORAN_IO_BININ = 0,
    VALDORAN_IO_BINOUT = 1,
    VALDORAN_IO_DIG8IN = 2,
    VALDORAN_IO_DIG8OUT = 3,
    VALDORAN_IO_DIG16IN = 4,
    VALDORAN_IO_DIG16OUT = 5,
    VALDORAN_IO_DIG32IN = 6,
    VALDORAN_IO_DIG32OUT = 7,
    VALDORAN_IO_ANAIN = 8,
    VALDORAN_IO_ANAOUT = 9,
    VALDORAN_IO_SETTINGS1 = 10,
    VALDORAN_IO_SETTINGS2 = 11
};

/* Port access the card needs (port_access below). */
enum valdoran_port_access {
    VALDORAN_PORT_NONE = 0,   /* no port access */
    VALDORAN_PORT_DRIVER = 1, /* through the program's kernel port driver */
    VALDORAN_PORT_DIRECT = 2  /* direct port access */
};

#pragma pack(push, 1)

/* Texts: a length byte followed by the characters (Windows-1252). */
typedef struct VALDORAN_DRIVER_PACKED valdoran_text76 {
    uint8_t len;
    char chars[76];
} valdoran_text76;
typedef struct VALDORAN_DRIVER_PACKED valdoran_text255 {
    uint8_t len;
    char chars[255];
} valdoran_text255;

/*
 * The card's configuration area, 162 bytes; handed to init, io and exit.
 * References to program objects are 4-byte opaque numbers (0 = none): they
 * say whether the object exists, they are not addresses.
 */
typedef struct VALDORAN_DRIVER_PACKED valdoran_iokonfig {
    uint16_t port_address;         /* 0: from the project's card */
    int16_t error_code;            /* 2: left by a failed init (0 = none) */
    uint8_t work[68];              /* 4: the driver's own; cleared at load */
    uint32_t port_driver;          /* 72: the kernel port driver, 0 = not running */
    uint32_t application;          /* 76: the program */
    uint8_t reserved80;            /* 80 */
    valdoran_text76 measure_file;  /* 81: measurement file of the first storage process */
    uint32_t delay_rate;           /* 158: delay-loop rounds per millisecond */
} valdoran_iokonfig;

/* The run-time card record, 454 bytes. */
typedef struct VALDORAN_DRIVER_PACKED valdoran_iokarte {
    /* 0..167: description area; begins with the designation (a length
       byte and its characters); the program reads nothing else of it. */
    uint8_t description[168];
    uint16_t address_count;   /* 168 */
    uint16_t bin_outputs;     /* 170: kind 1 */
    uint16_t bin_inputs;      /* 172: kind 0 */
    uint16_t dig8_outputs;    /* 174: kind 3 */
    uint16_t dig8_inputs;     /* 176: kind 2 */
    uint16_t dig16_outputs;   /* 178: kind 5 */
    uint16_t dig16_inputs;    /* 180: kind 4 */
    uint16_t analog_outputs;  /* 182: kind 9 */
    uint16_t analog_inputs;   /* 184: kind 8 */
    uint8_t reserved186[2];   /* 186 */
    uint16_t port_kind;       /* 188: 0 PC bus, 1 serial, 2 parallel, 3 game port, 4 modem */
    uint32_t delay_rate;      /* 190: set by the program before info */
    uint16_t dig32_outputs;   /* 194: kind 7 */
    uint16_t dig32_inputs;    /* 196: kind 6 */
    uint16_t cycle_ms;        /* 198: the project's base cycle, set before info */
    uint16_t settings1;       /* 200: kind 10 */
    uint16_t settings2;       /* 202: kind 11 */
    uint8_t port_access;      /* 204: valdoran_port_access */
    uint8_t reserved205[66];  /* 205 */
    valdoran_iokonfig konfig; /* 271 */
    /* 433..453: the program's own; a driver never changes them. */
    uint32_t init_entry;      /* 433 */
    uint32_t exit_entry;      /* 437 */
    uint32_t info_entry;      /* 441 */
    uint32_t io_entry;        /* 445 */
    uint8_t init_state;       /* 449: 0 not initialised, 1 failed, 2 initialised */
    uint8_t init_found;       /* 450 */
    uint8_t exit_found;       /* 451 */
    uint8_t info_found;       /* 452 */
    uint8_t io_found;         /* 453 */
} valdoran_iokarte;

#pragma pack(pop)

#if defined(__cplusplus)
static_assert(sizeof(valdoran_iokonfig) == 162, "configuration area size");
static_assert(sizeof(valdoran_iokarte) == 454, "card record size");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(valdoran_iokonfig) == 162, "configuration area size");
_Static_assert(sizeof(valdoran_iokarte) == 454, "card record size");
#endif

/*
 * The entries. `konfig` is always &card->konfig of the card concerned.
 *
 * info: fills the description, the channel counts, port_kind and
 *   port_access of the card record.
 * init: on entry `info` holds the folder of the driver file (ending in
 *   "\"); sets *ok to 1 on success. On failure it may leave a text in
 *   `info` for the message and an error code in konfig->error_code.
 * io: reads input channel `channel` (from 1) of an even kind into *value,
 *   or writes *value to output channel `channel` of an odd kind; *ok is 0
 *   on entry and must become 1 when the access succeeded. The program
 *   never calls it with a channel outside 1..the card's count for the kind.
 * exit: shuts the card down; *ok is not looked at.
 */
typedef void (*valdoran_driver_info_fn)(valdoran_iokarte* card);
typedef void (*valdoran_driver_init_fn)(valdoran_iokarte* card, valdoran_iokonfig* konfig,
                                        valdoran_text255* info, uint8_t* ok);
typedef void (*valdoran_driver_io_fn)(valdoran_iokonfig* konfig, uint16_t kind, uint16_t channel,
                                      valdoran_real6* value, uint8_t* ok);
typedef void (*valdoran_driver_exit_fn)(valdoran_iokarte* card, valdoran_iokonfig* konfig,
                                        uint8_t* ok);

#ifdef __cplusplus
}
#endif

#endif /* VALDORAN_DRIVER_H */
