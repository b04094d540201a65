/*
 * Runs seven mechanism sub-tests in a row, one per step, and carries measurements from earlier
 * ones to later ones. Scanner status 7 starts step 1; after that the move-end and logging-done
 * notifications go to the running sub-test, and when it answers true, Advance hands on the values
 * later steps need and starts the next one.
 */
#include "MobrelDiags/Tests/MechanismTest.h"

#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"

namespace pw = platform::win;

void CMechanismTest::CreateSubTests(CThreadProcess* process, CThreadScanner* scanner)
{
    // The order is fixed: Advance casts by position without a check, step n being subTests[n - 1],
    // so a moved entry means changing its indices too.
    Add<CSubTestAxesEnable>(process, scanner);
    Add<CSubTestAxisMove>(process, scanner);
    Add<CSubTestPQRHome>(process, scanner);
    Add<CSubTestAxesLength>(process, scanner);
    Add<CSubTestPWMTraverse>(process, scanner);
    Add<CSubTestXYZHome>(process, scanner);
    Add<CSubTestPWMVolume>(process, scanner);
}

void CMechanismTest::OnScannerStatus(int status)
{
    if (status == 7) {
        LogConnectedMachine();
        ReportStep("Connect", true, "");
        Run(1);
    } else if (status >= 8 && status <= 10) {
        pw::MessageBoxA(nullptr, "Error:- Invalid Scanner Status", "MobrelDiags", pw::MB_OK);
    } else if (static_cast<unsigned>(status) > 10) {
        // A negative status lands here too: -1 becomes 4294967295 as unsigned.
        ReportConnectionFailure(static_cast<unsigned>(status));
    }
}

void CMechanismTest::OnSubTestEvent(int code)
{
    if (code != 5 && current != nullptr && current->OnMoveDone(code))
        Advance();
}

void CMechanismTest::OnSubTestStep()
{
    if (current != nullptr && current->OnLoggingDone())
        Advance();
}

void CMechanismTest::Advance()
{
    switch (step) {
    case 3:
        if (const double* home = static_cast<CSubTestPQRHome*>(subTests[2].get())->GetHomeValues())
            homeValues = CMaPoint(home[0], home[1], home[2]);
        break;
    case 4: {
        auto* length = static_cast<CSubTestAxesLength*>(subTests[3].get());
        lengthReference = length->GetReferenceValue();
        const CMaPoint position = length->GetStartPosition();
        // Set before Run starts step 5. position is a local, so its address is good only during
        // this call.
        static_cast<CSubTestPWMTraverse*>(subTests[4].get())->SetReference(&lengthReference, &position);
        break;
    }
    case 5: static_cast<CSubTestXYZHome*>(subTests[5].get())->SetReference(&lengthReference, &homeValues); break;
    case 6: static_cast<CSubTestPWMVolume*>(subTests[6].get())->SetReference(&lengthReference); break;
    case 7: Finish("", "", true); return;
    default: break;
    }
    if (step >= 1 && step < kSubTests)
        Run(step + 1);
}
