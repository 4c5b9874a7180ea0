/*
 * Empty writers: each takes an Output and writes nothing.
 */
#include "art.h"




void write_characters(const Output&) {}
void write_font_and_screens(const Output&) {}
void write_sounds(const Output&) {}
