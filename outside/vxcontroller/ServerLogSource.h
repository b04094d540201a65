// Stand-in for the controller's USB server window ("Vexmar Controller - USB Server") and its log
// control (id 210): what the diagnostics program reads and then empties. The default source
// looks for such a window among the window layer's windows; tests install one of their own.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

class IServerLogSource {
public:
    virtual ~IServerLogSource() = default;
    // Whether the server window and its log control exist.
    virtual bool Present() = 0;
    // At most maxChars characters of the log control, which is then emptied.
    virtual std::string ReadAndClear(std::size_t maxChars) = 0;
};

// The source the program reads; never null. Installing null puts the default back.
std::shared_ptr<IServerLogSource> ServerLogSource();
void SetServerLogSource(std::shared_ptr<IServerLogSource> source);
