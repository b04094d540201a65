#include "VUZ/Utils/VUZ_OutputFile.h"

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Utils/VUZ_ClassicNumbers.h"

namespace VUZ {

namespace {

// The cause in an error of the file layer: what follows the name.
std::string Cause(const std::string& error, const std::string& path)
{
    const std::size_t at = error.find(path);
    if (at == std::string::npos)
        return error;
    std::string rest = error.substr(at + path.size());
    if (rest.rfind(": ", 0) == 0)
        rest.erase(0, 2);
    return rest;
}

void Tell(const char* what, const std::string& path, const std::string& error)
{
    const std::string cause = PrintableText(Cause(error, path));
    if (cause.empty())
        Output.Error("%s %s", what, PrintableText(path).c_str());
    else
        Output.Error("%s %s: %s", what, PrintableText(path).c_str(), cause.c_str());
}

// The start of the run, once said; the files this process wrote since.
std::atomic<bool> g_watching{false};
timespec g_since{};
std::mutex g_writtenLock;
std::set<std::string> g_written;

std::string FullName(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : full.string();
}

// Says when the file stands changed since the run started by another writer than this process.
void WarnIfAnotherRunWrote(const std::string& path)
{
    if (!g_watching.load())
        return;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return;
    const bool newer = st.st_mtim.tv_sec > g_since.tv_sec ||
                       (st.st_mtim.tv_sec == g_since.tv_sec && st.st_mtim.tv_nsec >= g_since.tv_nsec);
    if (!newer)
        return;
    {
        const std::lock_guard<std::mutex> lock(g_writtenLock);
        if (g_written.count(FullName(path)) != 0)
            return;
    }
    Output.Warning("%s was written by another run since this run started; this run replaces it",
                   PrintableText(path).c_str());
}

void Written(const std::string& path)
{
    if (!g_watching.load())
        return;
    const std::lock_guard<std::mutex> lock(g_writtenLock);
    g_written.insert(FullName(path));
}

} // namespace

void WarnOfResultsChangedSince(long long seconds, long nanoseconds)
{
    g_since.tv_sec = static_cast<time_t>(seconds);
    g_since.tv_nsec = nanoseconds;
    g_watching.store(true);
}

COutputFile::~COutputFile() = default;

bool COutputFile::Open(const char* path, Access access)
{
    m_path = path ? path : "";
    if (m_file.Open(m_path, access)) {
        WarnIfAnotherRunWrote(m_path);
        return true;
    }
    Tell("Unable to open output file", m_path, m_file.Error());
    return false;
}

bool COutputFile::Commit()
{
    if (m_file.Commit()) {
        Written(m_path);
        return true;
    }
    Tell("Unable to write output file", m_path, m_file.Error());
    return false;
}

void COutputFile::Abandon(const char* cause)
{
    m_file.Discard();
    Output.Error("Unable to write output file %s: %s", m_path.c_str(), cause);
}

COutputFileStream::COutputFileStream() : std::ostream(static_cast<std::streambuf*>(this))
{
    setp(m_buffer, m_buffer + sizeof m_buffer);
    ImbueClassic(*this); // numbers with a point, whatever the host's locale
}

COutputFileStream::~COutputFileStream() = default;

bool COutputFileStream::Drain()
{
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(m_buffer, m_buffer + sizeof m_buffer);
    return n == 0 || m_file.Write(m_buffer, n);
}

std::streambuf::int_type COutputFileStream::overflow(std::streambuf::int_type c)
{
    using Traits = std::streambuf::traits_type;
    if (!Drain())
        return Traits::eof();
    if (!Traits::eq_int_type(c, Traits::eof())) {
        *pptr() = Traits::to_char_type(c);
        pbump(1);
    }
    return Traits::not_eof(c);
}

int COutputFileStream::sync() { return Drain() ? 0 : -1; }

bool COutputFileStream::Commit()
{
    // A failed write is recorded in the file, and its Commit tells it with the system's cause; a
    // stream that failed with every write taken failed to format.
    if (Drain() && !good() && m_file.Error().empty()) {
        m_file.Abandon("the text could not be formatted");
        return false;
    }
    return m_file.Commit();
}

bool WriteOutputFile(const char* path, std::string_view bytes)
{
    COutputFile file;
    if (!file.Open(path))
        return false;
    file.Write(bytes); // a failed write is kept by the file and told by Commit
    return file.Commit();
}

} // namespace VUZ
