// QOR_EXPORT marks the classes, functions and variables that the shared libraries export; the
// libraries are built with every other symbol hidden. In a static build it changes nothing.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define QOR_EXPORT __attribute__((visibility("default")))
#else
#define QOR_EXPORT
#endif
