// Runs a call that must throw CZPK_Exception and hands back the reason and the text.
#pragma once

#include "VUZ/Misc/VUZ_Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace vuz_test {

struct Thrown {
    bool thrown = false;
    VUZ::EZPKExceptionReason reason = VUZ::ZPK_NULL_PARAMETER;
    std::string text;
    // The parameter name of the four-string form ("" when there is none).
    std::string Param() const
    {
        const std::string head = "Param name - ";
        const std::size_t end = text.find(" Location - ");
        if (text.rfind(head, 0) != 0 || end == std::string::npos)
            return "<none>";
        return text.substr(head.size(), end - head.size());
    }
    bool Says(const std::string& part) const { return text.find(part) != std::string::npos; }
};

template <class F>
Thrown Catch(F&& call)
{
    Thrown t;
    try {
        call();
    } catch (const VUZ::CZPK_Exception& e) {
        t.thrown = true;
        t.reason = e.GetReasonCode();
        t.text = e.what();
    }
    return t;
}

} // namespace vuz_test
