// Operations that exist to fail, one per kind of library failure: each delivers a CZPK_Exception of a
// known reason to its caller, so that a test can show that thrown reasons and processor faults alike
// arrive as the library's one exception type, with the location of the operation.
//
//     FileNotFoundException       21  while "./Inputs/86AF5F5B-E1EF-426f-A5DF-E6CE8F46CE91.asc" is
//                                     absent from the current folder; returns when it exists
//     NullPtrException             0
//     IndexOutOfBoundsException   28
//     ArrayOverRunException       27  raised directly: a real access violation ends the process
//     DivideByZeroException       16  a real integer division by zero where the calling thread
//                                     translates faults, else raised directly
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

class VUZ_API CThrowException {
public:
    static void FileNotFoundException();
    static void NullPtrException();
    static void IndexOutOfBoundsException();
    static void ArrayOverRunException();
    static void DivideByZeroException();
};
