// The customer record of one wizard run: shared by reference between the pages, the data-pack
// thread and the e-mail sender. The pack thread writes dataFile and packed only at its end,
// before it tells the page; the wizard outlives that thread.
#pragma once
#include <string>

struct CCustData {
    std::string machinesFolder; // the folder that holds the program folder
    std::string dataFile;       // the packed archive
    bool shipByEmail = true;
    bool packed = false;
    bool mailSent = false;
    std::string contactName;
    std::string companyName;
    std::string companyAddress;
    std::string country;
    std::string telephone;
    std::string email;
    std::string serialNumber;
    std::string controllerVersion;
    std::string configVersion;
};
