// The first top-level test: it takes the user through switching the machine off and on while
// it checks, stage by stage, the controller's USB server, the USB driver registration, the
// machine, the controller's answer, the boot and the serial number in the machine's flash.
// Each stage is one Connect on the scanner thread; its status, on the process thread, starts
// the next one. Statuses 8 to 10 are reported and waited past; 11 and above end the test.
#pragma once
#include <string>

#include "MobrelDiags/Tests/DiagTest.h"

// The registry key of the controller's USB device under HKEY_LOCAL_MACHINE: the build's vendor
// and product identifiers, four hexadecimal digits each.
std::string UsbDeviceKey();

class CConnectionTest : public CDiagTest {
public:
    int disconnectionDelay = 0; // ms (the setting is in seconds)
    int usbServerTime = 0;
    int usbServerPer = 0;
    int machineTime = 0;
    int machinePer = 0;
    int infoTime = 0;
    int infoPer = 0;
    int bootTime = 0;
    int bootPer = 0;

    // Reads the nine settings of [Connection Test].
    void ReadSettings();
    void Start(platform::win::HWND wizardWindow, platform::win::HWND pageWindow) override;
    void Begin() override;
    void OnScannerStatus(int status) override;
    // Device instances (subkeys of exactly six characters) under the device key; logged.
    bool FindUsbDrivers();

private:
    void Step(const char* label, int from, int to, int seconds);
    void PostConnect(int stage);
};
