/*
 * Holds the shared services pointer, null until an object is assigned.
 */
#include "tgrobals.h"

TgrobalsForm* grobalsForm = nullptr;
