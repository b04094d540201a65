// Stands in for the suite's design element model: its one failure type. A CXception carries an
// eXception code, is copied freely and thrown by value; the statics are the checks every caller
// of the model runs before it uses a pointer, a condition or a path.
#pragma once

#include "outside/design_element_model/Values.h"

namespace RuraraZuvoda::Framework {

class RZF_API CXception {
public:
    CXception(eXception code) : m_code(code) {}
    CXception(eXceptionValue code) : m_code(code) {}
    CXception(const CXception&) = default;
    CXception& operator=(const CXception&) = default;

    eXception GetCode() const { return m_code; }
    eXception GetReason() const { return m_code; }

    // Null: eInvalidPtrExp.
    static void NullPtrCheckException(const void* p);
    // Throws eInvalidSituation when the condition holds.
    static void ThrowInvalidSituation(bool condition);
    static void ThrowInvalidOperation();
    static void ThrowNotAnatomicalTooth();
    // A path must name an existing file or folder: null or empty eInvalidFilePath, 2048
    // characters or more eLargeFilePath, nothing there eFileNotFoundInPath.
    static void InvalidPathException(const char* path);

    // Longest path the model takes, terminator included.
    static constexpr int kMaxPath = 2048;

private:
    eXception m_code;
};

} // namespace RuraraZuvoda::Framework
