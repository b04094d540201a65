#include "platform/sys/elf_symbols.h"

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::sys {

namespace {

template <class T>
bool ReadAt(const std::vector<char>& file, uint64_t offset, T& out)
{
    if (offset > file.size() || file.size() - offset < sizeof(T))
        return false;
    std::memcpy(&out, file.data() + offset, sizeof(T));
    return true;
}

} // namespace

bool ReadDynamicFunctionSymbols(const char* path, std::vector<std::string>& names)
{
    if (path == nullptr)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;

    Elf64_Ehdr eh{};
    if (!ReadAt(file, 0, eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
        eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_shentsize != sizeof(Elf64_Shdr))
        return false;

    std::vector<std::string> found;
    for (uint32_t i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh{};
        if (!ReadAt(file, eh.e_shoff + uint64_t(i) * sizeof(Elf64_Shdr), sh))
            return false;
        if (sh.sh_type != SHT_DYNSYM)
            continue;
        Elf64_Shdr strtab{};
        if (sh.sh_link >= eh.e_shnum || sh.sh_entsize != sizeof(Elf64_Sym) ||
            !ReadAt(file, eh.e_shoff + uint64_t(sh.sh_link) * sizeof(Elf64_Shdr), strtab))
            return false;
        if (strtab.sh_offset > file.size() || file.size() - strtab.sh_offset < strtab.sh_size)
            return false;
        const char* strings = file.data() + strtab.sh_offset;
        const uint64_t count = sh.sh_size / sizeof(Elf64_Sym);
        for (uint64_t k = 1; k < count; ++k) {
            Elf64_Sym sym{};
            if (!ReadAt(file, sh.sh_offset + k * sizeof(Elf64_Sym), sym))
                return false;
            const unsigned type = ELF64_ST_TYPE(sym.st_info);
            const unsigned bind = ELF64_ST_BIND(sym.st_info);
            const unsigned vis = ELF64_ST_VISIBILITY(sym.st_other);
            if (type != STT_FUNC || sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) ||
                (vis != STV_DEFAULT && vis != STV_PROTECTED))
                continue;
            if (sym.st_name >= strtab.sh_size)
                continue;
            const char* name = strings + sym.st_name;
            const std::size_t room = strtab.sh_size - sym.st_name;
            const std::size_t len = strnlen(name, room);
            if (len == room) // not terminated inside the table
                continue;
            found.emplace_back(name, len);
        }
    }
    names.insert(names.end(), found.begin(), found.end());
    return true;
}

std::string ModuleFileOf(const void* address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    return std::string(info.dli_fname);
}

} // namespace platform::sys
