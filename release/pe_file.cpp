/*
 * Reads a PE image into memory and pulls out its machine, header magic, imported DLL names, file
 * version and manifest. Reader does the bounds-checked byte access; PeHeaders, built on it,
 * validates the signatures and keeps the section table. Imports and resources are then found by
 * turning a directory's address into a file offset through that table. A missing directory or
 * resource gives an empty result, while a broken header or an offset past the end throws
 * std::runtime_error.
 */
#include "release/pe_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string_view>

namespace ninefold::release {
namespace {

constexpr int importDirectory = 1;
constexpr int resourceDirectory = 2;
constexpr std::uint32_t resourceTypeVersion = 16;
constexpr std::uint32_t resourceTypeManifest = 24;
constexpr std::uint32_t processManifestId = 1;
constexpr std::uint32_t fixedFileInfoSignature = 0xFEEF04BD;

// Little-endian access to the file's bytes. Reads of any width end in byte(), so its one bounds
// check covers them all.
class Reader {
 public:
  explicit Reader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // The lower byte comes first: the file's opening bytes 4D 5A read as 0x5A4D.
  std::uint32_t u16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
  std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
  std::size_t size() const { return bytes_.size(); }

  // The count may come from the file itself; one that is too large throws at the first byte past
  // the end.
  std::string bytesAt(std::size_t at, std::size_t count) const {
    std::string result;
    for (std::size_t i = 0; i < count; ++i) result.push_back(static_cast<char>(byte(at + i)));
    return result;
  }

  // Stops at the zero byte and leaves it out; text with no terminator before the file's end
  // throws.
  std::string text(std::size_t at) const {
    std::string result;
    while (char c = static_cast<char>(byte(at++))) result.push_back(c);
    return result;
  }

 private:
  std::uint32_t byte(std::size_t at) const {
    if (at >= bytes_.size()) throw std::runtime_error("PE file: a field lies past the end");
    return bytes_[at];
  }

  std::vector<std::uint8_t> bytes_;
};

// Where one section sits in memory (virtual) and in the file (raw); offsetOf() translates between
// the two.
struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t virtualSize;
  std::uint32_t rawOffset;
  std::uint32_t rawSize;
};

class PeHeaders {
 public:
  explicit PeHeaders(const Reader& file) : file_(file) {
    if (file.u16(0) != 0x5A4D) throw std::runtime_error("PE file: no MZ header");
    // The field at 0x3C holds the offset of the PE signature. The 4-byte signature and the 20-byte
    // file header put the optional header at pe + 24.
    const std::size_t pe = file.u32(0x3C);
    if (file.u32(pe) != 0x4550) throw std::runtime_error("PE file: no PE signature");
    machine = static_cast<std::uint16_t>(file.u16(pe + 4));
    const std::uint32_t sectionCount = file.u16(pe + 6);
    const std::size_t optional = pe + 24;
    magic = static_cast<std::uint16_t>(file.u16(optional));
    if (magic != 0x10b && magic != 0x20b)
      throw std::runtime_error("PE file: unknown optional header");
    // The data directories follow the fields that differ between PE32 and PE32+.
    const std::size_t countField = optional + (magic == 0x10b ? 92 : 108);
    directoryCount_ = file.u32(countField);
    directories_ = countField + 4;
    // The section table starts after the optional header, whose length is read from pe + 20
    // because it varies. Each section header takes 40 bytes.
    std::size_t section = optional + file.u16(pe + 20);
    for (std::uint32_t i = 0; i < sectionCount; ++i, section += 40) {
      // The order follows Section's members, not the file, where the size (8) precedes the address
      // (12).
      sections_.push_back({file.u32(section + 12), file.u32(section + 8), file.u32(section + 20),
                           file.u32(section + 16)});
    }
  }

  // The file offset of a directory's data, if the file has that directory.
  std::optional<std::size_t> directory(int index) const {
    // The header says how many directories it has; reading a slot beyond that count would take
    // other data for an address.
    if (static_cast<std::uint32_t>(index) >= directoryCount_) return std::nullopt;
    const std::uint32_t rva = file_.u32(directories_ + 8 * index);
    if (rva == 0) return std::nullopt;
    return offsetOf(rva);
  }

  // With a section at address 0x1000 and raw offset 0x400, address 0x1234 becomes 0x234 + 0x400 =
  // 0x634.
  std::size_t offsetOf(std::uint32_t rva) const {
    for (const Section& s : sections_) {
      if (rva >= s.virtualAddress && rva < s.virtualAddress + std::max(s.virtualSize, s.rawSize)) {
        return rva - s.virtualAddress + s.rawOffset;
      }
    }
    throw std::runtime_error("PE file: an address outside every section");
  }

  std::uint16_t machine;
  std::uint16_t magic;

 private:
  // Held by reference, so the Reader must outlive these headers.
  const Reader& file_;
  std::uint32_t directoryCount_ = 0;
  std::size_t directories_ = 0;
  std::vector<Section> sections_;
};

std::vector<std::string> importedDlls(const Reader& file, const PeHeaders& headers) {
  std::vector<std::string> dlls;
  const auto table = headers.directory(importDirectory);
  if (!table) return dlls;
  // Descriptors of 20 bytes, the DLL's name at 12; an all-zero one ends them.
  for (std::size_t at = *table; file.u32(at + 12) != 0; at += 20) {
    dlls.push_back(file.text(headers.offsetOf(file.u32(at + 12))));
  }
  return dlls;
}

// The first entry of a resource directory with the given id (any id when
// none is given): the offset of what it points to, from the section start.
std::optional<std::uint32_t> resourceEntry(const Reader& file, std::size_t root,
                                           std::uint32_t directory,
                                           std::optional<std::uint32_t> id) {
  const std::size_t at = root + directory;
  // Two counts, of named entries and of numbered ones, which follow each other in a single array
  // after the 16-byte header.
  const std::uint32_t count = file.u16(at + 12) + file.u16(at + 14);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = at + 16 + 8 * i;
    // The top bit only marks that the target is another directory; without it the value is a plain
    // offset from root, ready for the next call.
    if (!id || file.u32(entry) == *id) return file.u32(entry + 4) & 0x7FFFFFFF;
  }
  return std::nullopt;
}

struct ResourceData {
  std::size_t offset;
  std::size_t size;
};

// A resource of the given type (and id, or any), in any language.
std::optional<ResourceData> resource(const Reader& file, const PeHeaders& headers,
                                     std::uint32_t type, std::optional<std::uint32_t> id) {
  const auto root = headers.directory(resourceDirectory);
  if (!root) return std::nullopt;
  // Type, then name, then language; then the data entry (its address, size).
  auto names = resourceEntry(file, *root, 0, type);
  auto languages = names ? resourceEntry(file, *root, *names, id) : std::nullopt;
  auto data = languages ? resourceEntry(file, *root, *languages, std::nullopt) : std::nullopt;
  if (!data) return std::nullopt;
  // Unlike the offsets between directories, the data entry holds an image address, so it goes
  // through offsetOf().
  return ResourceData{headers.offsetOf(file.u32(*root + *data)), file.u32(*root + *data + 4)};
}

std::optional<std::string> manifest(const Reader& file, const PeHeaders& headers) {
  const auto data = resource(file, headers, resourceTypeManifest, processManifestId);
  if (!data) return std::nullopt;
  return file.bytesAt(data->offset, data->size);
}

std::optional<std::array<std::uint16_t, 4>> fileVersion(const Reader& file,
                                                        const PeHeaders& headers) {
  const auto data = resource(file, headers, resourceTypeVersion, std::nullopt);
  if (!data) return std::nullopt;
  const std::size_t start = data->offset;
  const std::size_t end = start + data->size;
  // Searches for the signature in 4-byte steps instead of parsing the block before it. The bound
  // keeps all 16 bytes read here within the resource.
  for (std::size_t at = start; at + 16 <= end; at += 4) {
    if (file.u32(at) != fixedFileInfoSignature) continue;
    const std::uint32_t high = file.u32(at + 8);
    const std::uint32_t low = file.u32(at + 12);
    // Each 32-bit half packs two numbers, the upper 16 bits first: 0x00010002 gives 1, 2.
    return std::array<std::uint16_t, 4>{
        static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high & 0xFFFF),
        static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low & 0xFFFF)};
  }
  return std::nullopt;
}

}  // namespace

PeFile readPeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  const Reader file(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  const PeHeaders headers(file);
  return {headers.machine, headers.magic, importedDlls(file, headers), fileVersion(file, headers),
          manifest(file, headers)};
}

bool isSystemDll(std::string dll) {
  // Import tables spell names in mixed case, such as KERNEL32.dll, and the set below is lower
  // case. The unsigned char parameter matters, as std::tolower is undefined for negative values.
  std::transform(dll.begin(), dll.end(), dll.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const std::set<std::string, std::less<>> system{
      "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",   "kernel32.dll",
      "msvcrt.dll",   "ole32.dll",    "oleaut32.dll", "shell32.dll", "user32.dll",
      "version.dll",  "winmm.dll",    "ws2_32.dll"};
  return system.contains(dll) || dll.starts_with("api-ms-win-");
}

}  // namespace ninefold::release
