// Export macro of the scan framework manager: symbols are hidden by default, marked classes and
// functions are the library's interface.
#pragma once

#define DEZIDA_API __attribute__((visibility("default")))
