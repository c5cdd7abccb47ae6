/*
 * simcard.c - the simulated IO card.
 *
 * A card without hardware: it offers channels of every IO kind, keeps what
 * is written to its outputs and gives it back on the inputs of the same
 * width (output kind k, channel c is read as input kind k - 1, channel c).
 * Binary outputs keep 0 or 1, the digital ones the rounded value cut to
 * their width, the analog ones the value as written. Inputs read 0 until
 * their output is written. A project can so run end to end without a card,
 * and a new user can try the program with it.
 *
 * Each initialised card has its own channels (up to 10 cards). The work
 * area of the configuration holds the card's slot and a count of IO calls:
 *   work[0..3]  "SIMC" while the card is initialised
 *   work[4]     its slot, 0..9
 *   work[8..11] IO calls since the initialisation (little-endian)
 *
 * Built with SIMCARD_NO_IO, SIMCARD_NO_INIT or SIMCARD_NO_EXIT it lacks that
 * entry; with SIMCARD_FAIL_INIT its initialisation fails with error code 7;
 * SIMCARD_PORT_ACCESS=n states port access n; with SIMCARD_HANG_INIT its
 * initialisation never returns; with SIMCARD_RAMP every read of an analog
 * input first adds 1 to its output, so that an input read again and again
 * climbs by itself. These variants serve tests.
 */
#include <math.h>
#include <string.h>
#ifdef SIMCARD_HANG_INIT
#include <unistd.h>
#endif

#include "valdoran_driver.h"

#ifndef SIMCARD_PORT_ACCESS
#define SIMCARD_PORT_ACCESS 0
#endif

#define SIMCARD_CHANNELS 16
#define SIMCARD_MAX_CARDS 10

typedef struct simcard_state {
    int used;
    double outputs[5][SIMCARD_CHANNELS]; /* output kinds 1, 3, 5, 7, 9 */
} simcard_state;

static simcard_state cards[SIMCARD_MAX_CARDS];

static const uint16_t channel_counts[12] = {16, 16, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0};

static void set_text(uint8_t* text, size_t capacity, const char* s) {
    size_t n = strlen(s);
    if (n > capacity) n = capacity;
    text[0] = (uint8_t)n;
    memcpy(text + 1, s, n);
}

static simcard_state* state_of(valdoran_iokonfig* konfig) {
    if (memcmp(konfig->work, "SIMC", 4) != 0 || konfig->work[4] >= SIMCARD_MAX_CARDS) return NULL;
    if (!cards[konfig->work[4]].used) return NULL;
    return &cards[konfig->work[4]];
}

VALDORAN_DRIVER_EXPORT void valdoran_driver_info(valdoran_iokarte* card) {
    set_text(card->description, 167, "Simulationskarte");
    card->address_count = 0;
    card->bin_inputs = channel_counts[VALDORAN_IO_BININ];
    card->bin_outputs = channel_counts[VALDORAN_IO_BINOUT];
    card->dig8_inputs = channel_counts[VALDORAN_IO_DIG8IN];
    card->dig8_outputs = channel_counts[VALDORAN_IO_DIG8OUT];
    card->dig16_inputs = channel_counts[VALDORAN_IO_DIG16IN];
    card->dig16_outputs = channel_counts[VALDORAN_IO_DIG16OUT];
    card->dig32_inputs = channel_counts[VALDORAN_IO_DIG32IN];
    card->dig32_outputs = channel_counts[VALDORAN_IO_DIG32OUT];
    card->analog_inputs = channel_counts[VALDORAN_IO_ANAIN];
    card->analog_outputs = channel_counts[VALDORAN_IO_ANAOUT];
    card->settings1 = 0;
    card->settings2 = 0;
    card->port_kind = 0;
    card->port_access = SIMCARD_PORT_ACCESS;
}

#ifndef SIMCARD_NO_INIT
VALDORAN_DRIVER_EXPORT void valdoran_driver_init(valdoran_iokarte* card, valdoran_iokonfig* konfig,
                                                 valdoran_text255* info, uint8_t* ok) {
    (void)card;
#ifdef SIMCARD_HANG_INIT
    (void)konfig;
    (void)info;
    (void)ok;
    for (;;) sleep(1000);
#elif defined(SIMCARD_FAIL_INIT)
    konfig->error_code = 7;
    set_text(&info->len, 255, "Simulation abgelehnt");
    *ok = 0;
#else
    simcard_state* s = state_of(konfig);
    if (s == NULL) {
        int slot = 0;
        while (slot < SIMCARD_MAX_CARDS && cards[slot].used) ++slot;
        if (slot == SIMCARD_MAX_CARDS) {
            set_text(&info->len, 255, "keine freie Simulationskarte");
            *ok = 0;
            return;
        }
        s = &cards[slot];
        memcpy(konfig->work, "SIMC", 4);
        konfig->work[4] = (uint8_t)slot;
    }
    memset(s, 0, sizeof *s);
    s->used = 1;
    memset(konfig->work + 8, 0, 4);
    konfig->error_code = 0;
    *ok = 1;
#endif
}
#endif

#ifndef SIMCARD_NO_IO
static void count_call(valdoran_iokonfig* konfig) {
    uint32_t n = (uint32_t)konfig->work[8] | ((uint32_t)konfig->work[9] << 8) |
                 ((uint32_t)konfig->work[10] << 16) | ((uint32_t)konfig->work[11] << 24);
    ++n;
    for (int i = 0; i < 4; ++i) konfig->work[8 + i] = (uint8_t)(n >> (8 * i));
}

/* The value an output of that kind keeps. */
static double kept(uint16_t kind, double v) {
    switch (kind) {
        case VALDORAN_IO_BINOUT:
            return v != 0 ? 1 : 0;
        case VALDORAN_IO_DIG8OUT:
            return fmod(fmod(nearbyint(v), 256.0) + 256.0, 256.0);
        case VALDORAN_IO_DIG16OUT:
            return fmod(fmod(nearbyint(v), 65536.0) + 65536.0, 65536.0);
        case VALDORAN_IO_DIG32OUT:
            return fmod(fmod(nearbyint(v), 4294967296.0) + 4294967296.0, 4294967296.0);
        default:
            return v;
    }
}

VALDORAN_DRIVER_EXPORT void valdoran_driver_io(valdoran_iokonfig* konfig, uint16_t kind,
                                               uint16_t channel, valdoran_real6* value,
                                               uint8_t* ok) {
    simcard_state* s = state_of(konfig);
    *ok = 0;
    if (s == NULL) return;
    count_call(konfig);
    if (kind > VALDORAN_IO_ANAOUT || channel < 1 || channel > channel_counts[kind]) return;
#ifdef SIMCARD_RAMP
    if (kind == VALDORAN_IO_ANAIN) s->outputs[kind / 2][channel - 1] += 1;
#endif
    if (kind % 2 == 1) {
        s->outputs[kind / 2][channel - 1] = kept(kind, valdoran_real6_to_double(value));
    } else if (!valdoran_real6_from_double(s->outputs[kind / 2][channel - 1], value)) {
        return;
    }
    *ok = 1;
}
#endif

#ifndef SIMCARD_NO_EXIT
VALDORAN_DRIVER_EXPORT void valdoran_driver_exit(valdoran_iokarte* card, valdoran_iokonfig* konfig,
                                                 uint8_t* ok) {
    simcard_state* s = state_of(konfig);
    (void)card;
    if (s != NULL) s->used = 0;
    memset(konfig->work, 0, 5);
    *ok = 1;
}
#endif
