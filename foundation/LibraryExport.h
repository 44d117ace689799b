#pragma once

// Marks the two entry points of a library bound at run time; everything else
// in such a library stays hidden.
#define LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))
