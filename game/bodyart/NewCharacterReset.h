#pragma once

// The body-art scenes begin a new character: the whole appearance state and the spa's
// progress counters start over.
void resetForNewCharacter();
