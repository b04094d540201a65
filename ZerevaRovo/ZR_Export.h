// Export macro of the design core library, on the model of VUZ_API: symbols are hidden by
// default; what the outside design libraries and the tests call is marked ZR_API.
#pragma once

#define ZR_API __attribute__((visibility("default")))
