#include "MobrelDiags/StringTable.h"

#include <map>

namespace {

const std::map<int, std::string>& Table()
{
    static const std::map<int, std::string>
        table{
            {150, "Load Stylus %s"},
            {151, "Load Calibration Ball"},
            {152, "Load Check Ball"},
            {1000,
             "Please follow these instructions to reinstall the scanning machine controller software: -\r\n\r\n1) Uninstall the scanning machine software.\r\n2) Restart the PC.\r\n3) Install the latest version of scanning machine software from the original CD.\r\n4) Re-run this diagnostic program.\r\n5) If this problem continues please contact Tavimore for advice."},
            {1001,
             "Please follow these instructions to reload the device driver: -\r\n\r\n1) Ensure that the scanning machine is switched on and connected.\r\n2) Ensure that the \"New Hardware\" dialogue has appeared and been completed.\r\n3) Re-run this diagnostic program.\r\n\r\n4) If this problem continues: -\r\n5) Open the \"Control Panel\" through the \"Start Menu\".\r\n6) Open the \"System\" properties.\r\n7) Select the \"Hardware\" tab.\r\n8) Click the \"Device Manager\" button.\r\n9) Double click on \"Vexmar Controller USB Device\".\r\n (Note that this may be listed under either \"Vexmar Controller USB Devices\" or \"Other Devices\").\r\n10) Select the \"Driver\" tab.\r\n11) Click the \"Update Driver\" button.\r\n12) Follow the on-screen instructions.\r\n13) If this problem continues please contact Tavimore for advice."},
            {1002,
             "Please follow these instructions to reboot the scanning machine: -\r\n\r\n1) Switch off the scanner.\r\n2) Restart the PC.\r\n3) Switch on the scanner.\r\n4) Re-run this diagnostic program.\r\n5) If this problem continues please contact Tavimore for advice."},
            {1003,
             "Please follow these instructions to re-blow the scanning machine's flash memory: -\r\n\r\n1) Contact Tavimore and request the flash file for your scanner.\r\n2) Follow all instructions given by Tavimore."},
            {1004,
             "Please follow these instructions to check the power supply: -\r\n\r\n1) Ensure that the connector is securely plugged into both the power\r\nsupply and the scanner.\r\n2) Press the power button.\r\n3) Should the power button still not be illuminated please contact Tavimore for advice."},
            {1005,
             "Please follow these instructions to check the USB connection: -\r\n\r\n1) Check that the USB cable is secure at both the PC and Scanner ends.\r\n2) Ensure that the \"New Hardware\" dialogue has appeared and been completed.\r\n3) If this problem continues: -\r\n"},
            {1006,
             "On completion of this diagnostic please follow the instructions to send all log files to Tavimore."},
            {1100, "A fault has been found in the installation of the scanning machine controller software."},
            {1101, "No USB device driver for the scanning machine could be found."},
            {1102, "Unable to open a connection to the scanning machine within the allowed period."},
            {1103, "The scanning machine has a problem with its flash memory."},
            {1104, "There is no power on the Mobrel™ System."},
            {1105, "There is a fault in the USB connection to the scanning machine."},
            {1106, "One or more of the Mobrel's™ axes moved on enabling its servo."},
            {1107, "One or more of the Mobrel's™ axes has moved an incorrect distance."},
            {1108, "One or more of the Mobrel's™ axes has an incorrect amount of usable travel."},
            {1109, "Unable to home the Mobrel™ mechanism due to an unknown fault."},
            {1111, "A move has not completed due to an unknown fault."},
            {1112, "The motor demand on one or more of the Mobrel's™ axes has exceeded safety limits"},
            {1200, "Ensure the scanning machine is switched off"},
            {1201, "Switch on the scanning machine"},
            {1202, "Is the power button illuminated?"},
            {1203,
             "Welcome to the Tavimore®\nMobrel™ System Diagnostic™\n\nThis program will run a diagnostic\nroutine and collect data to analyse\na Tavimore® Mobrel™ System.\n\nThe diagnostic results can then be\nemailed to Tavimore for analysis.\n\nIt is not a requirement that this system has\naccess to email, as you will be given the\noption to generate a file that can be\nreturned to Tavimore by another system."},
            {1204,
             "This program will now try to send the data by email.\n\nThe email system on this computer will show a warning.\nYou must say yes to sending the email or the data will not be sent."},
            {1205, "Please send the following file to "},
            {1206,
             "The email has been successfully sent.\n\nThis mail may be held in your Outbox.\nPlease flush your mail system by running a \"Send And Receive\" operation."},
            {1207, "Unable to use installed email system.\n\nPlease send the following file to "},
            {1208, "Tavimore® Mobrel™ System Diagnostic™ (v1.8.3)"},
            {1209,
             "Ensure that the scanning machine's working area is empty\nas this test will move the Mobrel™ mechanism around its full volume"},
            {1210,
             "Welcome to the Tavimore®\nMobrel™ System Diagnostic™\n\nThis program will run a diagnostic\nroutine and collect data to analyse\na Tavimore® Mobrel™ System.\n\nThe diagnostic results can then be\nsent to Tavimore for analysis."},
            {1211, "Diagnostic Test has completed"},
        };
    return table;
}

} // namespace

const std::string& LoadDiagString(int id)
{
    static const std::string empty;
    const auto& table = Table();
    const auto it = table.find(id);
    return it == table.end() ? empty : it->second;
}
