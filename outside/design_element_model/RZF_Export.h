// Stands in for the suite's design element model (RuraraZuvoda.Framework): export macro of the
// stand-in library, on the model of VUZ_API. Symbols are hidden by default.
#pragma once

#define RZF_API __attribute__((visibility("default")))
