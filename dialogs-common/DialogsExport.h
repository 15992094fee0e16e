// Marks the C++ interface that libOrvGUIDialogs exports; everything else in it is hidden.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define ORV_DIALOGS_EXPORT __attribute__((visibility("default")))
#else
#define ORV_DIALOGS_EXPORT
#endif
