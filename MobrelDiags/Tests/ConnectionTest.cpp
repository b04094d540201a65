/*
 * Works through the connection stages as a small state machine driven by scanner statuses. Begin
 * prompts the user and posts stage 1; OnScannerStatus then logs what was found, moves the progress
 * bar on and posts the next stage. Statuses 2, 3 and 4 lead to stages 2, 3 and 4, and status 7
 * ends the test. A missing USB driver, a bad serial number or a failure status also ends it,
 * through Finish.
 */
#include "MobrelDiags/Tests/ConnectionTest.h"

#include <cstring>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/StringTable.h"
#include "platform/registry/registry.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_thread.h"

#ifndef MOBRELDIAGS_USB_VID
// Must be a string literal, since UsbDeviceKey appends it to the registry path as text.
#define MOBRELDIAGS_USB_VID "0000"
#endif
#ifndef MOBRELDIAGS_USB_PID
#define MOBRELDIAGS_USB_PID "0000"
#endif

namespace pr = platform::reg;
namespace pw = platform::win;

std::string UsbDeviceKey()
{
    std::string key = "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_";
    key += MOBRELDIAGS_USB_VID;
    key += "&Pid_";
    key += MOBRELDIAGS_USB_PID;
    return key;
}

void CConnectionTest::ReadSettings()
{
    const std::string ini = TheApp().IniPath();
    const char* section = "Connection Test";
    CDiagsApp::ReadIniInt(section, "VXUSB Time", usbServerTime, ini);
    CDiagsApp::ReadIniInt(section, "VXUSB Per", usbServerPer, ini);
    CDiagsApp::ReadIniInt(section, "Mac Time", machineTime, ini);
    CDiagsApp::ReadIniInt(section, "Mac Per", machinePer, ini);
    CDiagsApp::ReadIniInt(section, "Info Time", infoTime, ini);
    CDiagsApp::ReadIniInt(section, "Info Per", infoPer, ini);
    CDiagsApp::ReadIniInt(section, "Boot Time", bootTime, ini);
    CDiagsApp::ReadIniInt(section, "Boot Per", bootPer, ini);
    int delaySeconds = 0;
    // Converted for Sleep, so a setting of 5 becomes 5000. If the read reports no value, the
    // earlier delay stays.
    if (CDiagsApp::ReadIniInt(section, "Disconnection Delay", delaySeconds, ini))
        disconnectionDelay = delaySeconds * 1000;
}

void CConnectionTest::Start(pw::HWND wizardWindow, pw::HWND pageWindow)
{
    wizard = wizardWindow;
    page = pageWindow;
    ReadSettings();
    StartThreads();
    PostBegin();
}

void CConnectionTest::Step(const char* label, int from, int to, int seconds) { ShowStep(label, from, to, seconds); }

void CConnectionTest::PostConnect(int stage)
{
    if (CThreadScanner* scanner = scannerThread.load())
        scanner->Post(0, stage);
}

void CConnectionTest::Begin()
{
    LogStarted(TestNames[0]);
    if (page != nullptr) {
        for (int id : {1209, 1200}) {
            PromptRequest prompt;
            prompt.text = LoadDiagString(id);
            // The page receives a pointer to this local prompt, so the loop waits for done, or for
            // the test being stopped, before going on. A failed post is not waited for, as nobody
            // would set done.
            if (PostPage(kPagePrompt, reinterpret_cast<intptr_t>(&prompt)))
                WaitDone(prompt.done);
        }
        Step("VXUSB", 0, usbServerPer, usbServerTime);
        if (disconnectionDelay > 0)
            pw::Sleep(static_cast<uint32_t>(disconnectionDelay));
    }
    PostConnect(1);
}

void CConnectionTest::OnScannerStatus(int status)
{
    switch (status) {
    case 2:
        CaptureServerLog();
        // Checked before stage 2 is posted, so without a registered driver the machine is not
        // searched for.
        if (!FindUsbDrivers()) {
            LogSubTestResult("USB Driver", false, "No USB Drivers");
            Finish(LoadDiagString(1101), LoadDiagString(1001), false);
            return;
        }
        DiagLog("TEST START TIME", "");
        LogSubTestResult("USB Driver", true, "");
        // The percentage settings are end points on one overall scale, not lengths: with 10 and 40
        // this step fills the bar from 10 to 40.
        Step("Scanner Connection", usbServerPer, machinePer, machineTime);
        PostConnect(2);
        if (page != nullptr) {
            // Allocated on the heap because nothing here waits for the box to close. Once the post
            // succeeds the string belongs to the page; after a failed post it is deleted here.
            auto* text = new std::string(LoadDiagString(1201));
            if (!PostPage(kPageBox, reinterpret_cast<intptr_t>(text)))
                delete text;
        }
        return;
    case 3:
        DiagLog("TEST MAC FOUND TIME", "");
        DiagLog("NUMBER OF DEVICES", "Count = " + std::to_string(deviceCount));
        ReportStep("Scanner Connection", true,
                   std::to_string(deviceCount) + (deviceCount == 1 ? " device found" : " devices found"));
        Step("Controller Info", machinePer, infoPer, infoTime);
        PostConnect(3);
        return;
    case 4:
        DiagLog("TEST INFO FOUND TIME", "");
        ReportStep("Controller Info", true, "");
        Step("Boot", infoPer, bootPer, bootTime);
        PostConnect(4);
        return;
    case 7:
        DiagLog("TEST CONNECTED TIME", "");
        DiagLog("CONNECTED SCANNER", "SN = " + serialNumber);
        ReportStep("Boot", true, "");
        CaptureServerLog();
        // The cast matters where plain char is signed: a byte of 0xFF would otherwise compare as
        // -1 and not match.
        if (!serialNumber.empty() && static_cast<unsigned char>(serialNumber[0]) == 0xFF) {
            LogSubTestResult("Scanner Flash", false, serialNumber);
            Finish(LoadDiagString(1103), LoadDiagString(1003), false);
            return;
        }
        LogSubTestResult("Scanner Flash", true, serialNumber);
        DiagLog("CONNECTION TEST", "Connection Test = Success");
        Finish("", "", true);
        return;
    case 8:
    case 9:
    case 10: pw::MessageBoxA(nullptr, "Error:- Invalid Scanner Status", "MobrelDiags", pw::MB_OK); return;
    default:
        // The unsigned cast sends negative values to the failure path as well, since -1 turns into
        // 4294967295. Statuses 0, 1, 5 and 6 fall through here without any action.
        if (static_cast<unsigned>(status) > 10)
            ReportConnectionFailure(static_cast<unsigned>(status));
        return;
    }
}

bool CConnectionTest::FindUsbDrivers()
{
    pr::HKEY key = nullptr;
    if (pr::RegOpenKeyExA(pr::HKEY_LOCAL_MACHINE, UsbDeviceKey().c_str(), 0, pr::KEY_READ, &key) != pr::ERROR_SUCCESS)
        return false;
    std::string list;
    bool found = false;
    for (uint32_t index = 0;; ++index) {
        char name[260] = {};
        // Set anew on each pass, because RegEnumKeyExA overwrites it with the length of the name
        // it returned.
        uint32_t size = sizeof name;
        // Any result other than success ends the loop, including the normal one for no more
        // subkeys.
        if (pr::RegEnumKeyExA(key, index, name, &size) != pr::ERROR_SUCCESS)
            break;
        if (std::strlen(name) == 6) {
            list += "Registered Driver For :- " + std::string(name) + "\n";
            found = true;
        }
    }
    pr::RegCloseKey(key);
    if (found)
        DiagLog("VX DEVICE DRIVERS", list);
    return found;
}
