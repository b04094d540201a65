// The part of the fuzz support that needs no library: the heap meter, promises, the allocation
// budget, scratch files and seed writing. Targets of deliverables other than the modelling
// library include this alone.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VUZ_FUZZ_HEAP_METER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VUZ_FUZZ_HEAP_METER 1
#endif
#endif
#ifdef VUZ_FUZZ_HEAP_METER
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the hooks but ships no header for them.
#include <cstddef>
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);
#endif
#endif

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace vuz_fuzz {

// Heap bytes live now and at most since the last Reset, counted by the sanitizer's hooks.
class HeapMeter {
public:
    static void Install()
    {
#ifdef VUZ_FUZZ_HEAP_METER
        static const bool installed = [] {
            __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
            return true;
        }();
        (void)installed;
#endif
    }
    static void Reset() { Peak().store(Live().load()); }
    static std::size_t Grown() { return Peak().load() - std::min(Peak().load(), Base()); }
    static void MarkBase() { Base() = Live().load(); }

private:
    static std::atomic<std::size_t>& Live()
    {
        static std::atomic<std::size_t> v{0};
        return v;
    }
    static std::atomic<std::size_t>& Peak()
    {
        static std::atomic<std::size_t> v{0};
        return v;
    }
    static std::size_t& Base()
    {
        static std::size_t v = 0;
        return v;
    }
#ifdef VUZ_FUZZ_HEAP_METER
    static void OnMalloc(const volatile void*, std::size_t size)
    {
        const std::size_t now = Live().fetch_add(size) + size;
        std::size_t peak = Peak().load();
        while (now > peak && !Peak().compare_exchange_weak(peak, now)) {
        }
    }
    static void OnFree(const volatile void* p)
    {
        if (p)
            Live().fetch_sub(std::min(Live().load(), __sanitizer_get_allocated_size(const_cast<const void*>(p))));
    }
#endif
};
// Ends the run when a promise is broken.
inline void Require(bool ok, const char* promise)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
        std::abort();
    }
}

// Measures the heap peak of one input: the reader may hold at most factor times the input's size
// plus a fixed allowance for its working records. With VUZ_FUZZ_HEAP_REPORT set, each peak and its
// input size are printed (how far a reader is from its budget).
class Budget {
public:
    // The allowance of the container readers: a few records beside what the file holds.
    static constexpr std::size_t kContainerAllowance = std::size_t(64) << 10;

    Budget(std::size_t inputSize, std::size_t factor = 16, std::size_t allowance = std::size_t(4) << 20)
        : m_input(inputSize), m_limit(inputSize * factor + allowance)
    {
        HeapMeter::MarkBase();
        HeapMeter::Reset();
    }
    ~Budget()
    {
        if (std::getenv("VUZ_FUZZ_HEAP_REPORT"))
            std::fprintf(stderr, "fuzz: heap peak %zu bytes for %zu input bytes (budget %zu)\n", HeapMeter::Grown(),
                         m_input, m_limit);
        Require(HeapMeter::Grown() <= m_limit, "heap peak within a small multiple of the input");
    }
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

private:
    std::size_t m_input;
    std::size_t m_limit;
};

// A file of this process holding the input, for readers that take a path; the same path each time.
inline const char* InputFile(const char* tag, const uint8_t* data, std::size_t size)
{
    static std::string path;
    const char* dir = std::getenv("TMPDIR");
    path = std::string(dir && *dir ? dir : "/tmp") + "/vuz_fuzz_" + tag + "_" + std::to_string(getpid());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Require(f != nullptr, "scratch file can be written");
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path.c_str();
}

// Writes one seed file into the folder.
inline void WriteSeed(const char* folder, const std::string& name, const std::string& bytes)
{
    const std::string path = std::string(folder) + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The bytes of a scratch file that a library writer made; the file is removed.
inline std::string TakeFile(const std::string& path)
{
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        std::fclose(f);
    }
    std::remove(path.c_str());
    return bytes;
}

// The 32-bit little-endian field at p, as the targets read their input headers.
inline uint32_t U32At(const uint8_t* p)
{
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

// Little-endian writers for targets that build structured inputs.
inline void PutU32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

} // namespace vuz_fuzz
