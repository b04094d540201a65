// Stands in for the suite's CAD program in tests. It takes the exchange file's path as its one
// argument, reads the output record there and, as CAD_STUB_MODE says, writes into the record's
// folder a framework mesh "frame.stl" (a tetrahedron, binary STL) and the return record naming it
// ("stl"), the same naming "frame.STL" ("upper"), nothing ("none"), or exits with 3 ("fail");
// "hold:<ms>" writes as "stl" but keeps an exclusive lock on the return record for that long in a
// child that outlives the stub. CAD_STUB_ARGV, when set, names a file that gets the argument
// count and then each argument on a line of its own.
#include "outside/labclient/LabClient.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

namespace CAD = Dezida::LabClient::CADComms;

void Put(std::string& out, float v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

std::string Tetrahedron()
{
    const float p[4][3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
    const int t[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::string out(80, '\0');
    const uint32_t n = 4;
    out.append(reinterpret_cast<const char*>(&n), 4);
    for (const auto& tri : t) {
        for (int k = 0; k < 3; ++k)
            Put(out, 0);
        for (int v : tri)
            for (int k = 0; k < 3; ++k)
                Put(out, p[v][k]);
        out.append(2, '\0');
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* record = std::getenv("CAD_STUB_ARGV")) {
        std::ofstream out(record, std::ios::binary);
        out << argc - 1 << "\n";
        for (int i = 1; i < argc; ++i)
            out << argv[i] << "\n";
    }
    const std::string mode = std::getenv("CAD_STUB_MODE") ? std::getenv("CAD_STUB_MODE") : "stl";
    if (mode == "fail")
        return 3;
    if (argc != 2 || mode == "none")
        return argc == 2 ? 0 : 2;
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto output = CAD::OutputFileObject::Read(text.str());
    if (!output)
        return 4;
    const std::string folder = output->DataDirectory;
    const std::string name = mode == "upper" ? "frame.STL" : "frame.stl";
    std::ofstream(folder + "/" + name, std::ios::binary) << Tetrahedron();
    CAD::InputFileObject record;
    record.DataDirectory = folder;
    record.FrameworkFile = name;
    record.DesignedByDezida = "True";
    const std::string returnFile = folder + "/" + output->ReturnFile;
    if (mode.rfind("hold:", 0) != 0) {
        std::ofstream(returnFile, std::ios::binary) << record.Write();
        return 0;
    }
    const int fd = ::open(returnFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 5;
    const std::string bytes = record.Write();
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        return 5;
    if (::fork() == 0) {
        // The child keeps the lock (it shares the open file) after the stub has ended; it lets go
        // of the stub's output so that nobody waits on it.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(mode.c_str() + 5)));
        ::_exit(0);
    }
    return 0;
}
