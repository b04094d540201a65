# Whether the compiler's vptr check (part of -fsanitize=undefined) keeps the object of a call
# through a member-function pointer. Some GCC releases evaluate the check of the object
# expression, and with it the object itself, only on the virtual branch of such a call: a
# non-virtual member then runs on whatever a register held. Sets out to TRUE when the check is sound.
function(suite_vptr_check_sound out)
  include(CheckCXXSourceRuns)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined -fno-sanitize-recover=all -O2")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=address,undefined")
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_runs([=[
#include <functional>
struct Page {
    virtual ~Page() = default;
    int hits = 0;
    void Hit() { ++hits; }
};
struct Holder {
    virtual ~Holder() = default;
    Page* page = nullptr;
};
using Member = void (Page::*)();
__attribute__((noinline)) void Run(const std::function<void()>& f)
{
#if defined(__x86_64__)
    // Junk in the callee-saved registers, where a lost object would be taken from.
    register long a asm("rbx") = 8;
    register long b asm("r12") = 8;
    register long c asm("r13") = 8;
    register long d asm("r14") = 8;
    register long e asm("r15") = 8;
    asm volatile("" : : "r"(a), "r"(b), "r"(c), "r"(d), "r"(e));
#endif
    f();
}
int main()
{
    static const Member members[] = {&Page::Hit};
    Page page;
    Holder holder;
    holder.page = &page;
    volatile int i = 0;
    Run([&holder, &i] { (holder.page->*members[i])(); });
    return page.hits == 1 ? 0 : 1;
}
]=] ${out})
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()
