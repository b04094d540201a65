// The exception fixtures in order: each must deliver a CZPK_Exception of its reason. A catch shows
// its pass text; a fixture that returns, or a reason that differs, writes the failure text on the
// test channel. Only the library's exception is caught.
#pragma once

#include "VUZ/Misc/ThrowException.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

void CMisc_tests::ExceptionTest()
{
    struct sFixture {
        void (*raise)();
        int reason;
        const char* name;
        bool showOtherReason;
    };
    static const sFixture kFixtures[] = {
        {&CThrowException::FileNotFoundException, 21, "FileNotFoundException", false},
        {&CThrowException::NullPtrException, 0, "NullPtrException", false},
        {&CThrowException::IndexOutOfBoundsException, 28, "IndexOutOfBoundsException", false},
        {&CThrowException::ArrayOverRunException, 27, "ArrayOverRunException", true},
        {&CThrowException::DivideByZeroException, 16, "DivideByZeroException", true},
    };
    for (const sFixture& f : kFixtures) {
        bool caught = false;
        try {
            f.raise();
        } catch (const VUZ::CZPK_Exception& e) {
            if (static_cast<int>(e.GetReasonCode()) == f.reason) {
                VUZ::Output.ShowText("Test Passed: %s thrown and caught", f.name);
                caught = true;
            } else if (f.showOtherReason) {
                VUZ::Output.ShowText("%s", e.what());
            }
        }
        if (!caught)
            VUZ::Output.TestOut("Test Failed: %s not thrown and caught", f.name);
    }
}
