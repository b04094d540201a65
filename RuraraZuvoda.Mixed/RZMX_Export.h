// Export macro of the design bridge library, on the model of VUZ_API: symbols are hidden by
// default; what the front end (and the tests that play it) call is marked RZMX_API.
#pragma once

#define RZMX_API __attribute__((visibility("default")))
