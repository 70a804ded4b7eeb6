// A library that the emulated 32-bit Wine loader preloads (LD_PRELOAD in
// the guest, set by scripts/pe32-emulated.sh), so that a 32-bit program
// starts in about a second under qemu-i386 7.2 instead of minutes.
//
// Wine reserves the address space with mmap(..., MAP_FIXED_NOREPLACE):
// the kernel maps exactly there or fails with EEXIST. qemu 7.2 does not
// know the flag and takes it for a plain hint, so an area that is taken
// is mapped somewhere else; Wine keeps such a misplaced area when it lies
// above 2 GB, later finds its own reservations there taken, and halves
// them down to 64 KB pieces: some 26,000 mmap and munmap calls, each of
// which qemu handles page by page. Here the flag gets the kernel's
// meaning back: a mapping that did not land where it was asked for is
// undone, and the call fails with EEXIST.
//
// Built for i386 without the C library (g++ -m32 -nostdlib -shared), as
// the machines that need it have no 32-bit development files: the calls
// go to the kernel (the emulator) through int 0x80, errno through the
// C library's __errno_location.

namespace {

constexpr int mapFixedNoreplace = 0x100000;
constexpr int errorExists = 17;   // EEXIST
constexpr int errorInvalid = 22;  // EINVAL
constexpr long sysMunmap = 91;
constexpr long sysMmap2 = 192;
constexpr unsigned long pageMask = 0xfff;
void* const mapFailed = reinterpret_cast<void*>(-1L);

// A system call with six arguments: the sixth goes in ebp, which may be
// the frame pointer, so it is saved and loaded inside the asm; the first
// (ebx, the PIC register) comes through memory with it.
long systemCall(long number, long a, long b, long c, long d, long e, long f) {
  long firstAndLast[2] = {a, f};
  long* arguments = firstAndLast;
  long result;
  __asm__ volatile(
      "push %%ebp\n\t"
      "mov 4(%%ebx), %%ebp\n\t"
      "mov (%%ebx), %%ebx\n\t"
      "int $0x80\n\t"
      "pop %%ebp"
      : "=a"(result), "+b"(arguments)
      : "0"(number), "c"(b), "d"(c), "S"(d), "D"(e)
      : "memory");
  return result;
}

bool failed(long result) { return static_cast<unsigned long>(result) > -4096UL; }

}  // namespace

extern "C" {

extern int* __errno_location();
extern char** environ;

void* mmap64(void* address, unsigned length, int protection, int flags, int file,
             long long offset) {
  // mmap2 counts the offset in pages; the C library refuses the rest.
  if (static_cast<unsigned long long>(offset) & pageMask) {
    *__errno_location() = errorInvalid;
    return mapFailed;
  }
  const long pages = static_cast<long>(offset >> 12);
  const long result =
      systemCall(sysMmap2, reinterpret_cast<long>(address), static_cast<long>(length), protection,
                 flags & ~mapFixedNoreplace, file, pages);
  if (failed(result)) {
    *__errno_location() = static_cast<int>(-result);
    return mapFailed;
  }
  if ((flags & mapFixedNoreplace) && reinterpret_cast<void*>(result) != address) {
    systemCall(sysMunmap, result, static_cast<long>(length), 0, 0, 0, 0);
    *__errno_location() = errorExists;
    return mapFailed;
  }
  return reinterpret_cast<void*>(result);
}

void* mmap(void* address, unsigned length, int protection, int flags, int file, long offset) {
  return mmap64(address, length, protection, flags, file, offset);
}

// The loader's children (the 64-bit programs Wine starts itself, any
// program the Windows side starts) must not inherit LD_PRELOAD: a 64-bit
// loader would complain of the 32-bit library, and every emulated start
// gets it again from the emulator's wrapper.
__attribute__((constructor)) void forgetThePreload() {
  constexpr char name[] = "LD_PRELOAD=";
  char** kept = environ;
  for (char** entry = environ; *entry; ++entry) {
    bool isPreload = true;
    for (int i = 0; name[i] && isPreload; ++i) isPreload = (*entry)[i] == name[i];
    if (!isPreload) *kept++ = *entry;
  }
  *kept = nullptr;
}
}
