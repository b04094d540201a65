// The program's command-line mode switches: "/dezida" (integrated start by the suite's own
// software) and "/dezida2" (results in the public log folder). The two bits are independent.
#pragma once

inline constexpr unsigned ModeDezida = 0x1;
inline constexpr unsigned ModeDezida2 = 0x2;

// The bits that the last ParseModeSwitches found; 0 before.
extern unsigned ModeFlags;

// Clears the flags, then for every argument after the program's name that begins with "/":
// removes every "/" and compares the rest ignoring case with "dezida" and "dezida2".
void ParseModeSwitches(int argc, char** argv);
