// The tools' entry point on Windows. main's argv would be the ANSI command
// line, which the system fills by "best fit": a character that the code
// page lacks becomes a look-alike that it has ("１００" is read as "100",
// U+2212 as "-"), and the tool would answer a question nobody asked. So the
// arguments are taken as the system holds them, in UTF-16 (wmain, with the
// C runtime's own splitting of the command line, as for argv), and each
// is converted to the code page only when every character converts
// exactly; otherwise it goes on as its UTF-8 bytes, marked inexact.

#include <windows.h>

#include <string>
#include <vector>

#include "tools/tool_entry.h"

namespace {

std::string converted(UINT codePage, DWORD flags, const std::wstring& text, BOOL* usedDefault) {
  const int size = WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, usedDefault);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), bytes.data(),
                        size, nullptr, usedDefault);
  }
  return bytes;
}

std::wstring widened(UINT codePage, const std::string& bytes) {
  const int size = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                       static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                        static_cast<int>(bytes.size()), text.data(), size);
  }
  return text;
}

// In the code page when it holds the text exactly (it reads back as the
// same characters and no default character stood in), else in UTF-8.
ninefold::CommandArgument fromWide(const std::wstring& text) {
  const UINT codePage = GetACP();
  BOOL usedDefault = FALSE;
  // UTF-8 takes neither the best-fit flag nor a default character.
  const bool utf8 = codePage == CP_UTF8;
  std::string bytes = converted(codePage, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, text,
                                utf8 ? nullptr : &usedDefault);
  if (!usedDefault && (text.empty() || !bytes.empty()) && widened(codePage, bytes) == text) {
    return {std::move(bytes), true};
  }
  return {converted(CP_UTF8, 0, text, nullptr), false};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<ninefold::CommandArgument> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(fromWide(argv[i]));
  return runTool(arguments);
}
