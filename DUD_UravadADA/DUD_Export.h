// Export macro of the dental add-in: its symbols are hidden unless marked, as in the modelling
// library.
#pragma once

#define DUD_API __attribute__((visibility("default")))
