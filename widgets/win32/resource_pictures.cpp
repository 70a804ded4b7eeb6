/*
 * Finds a bitmap resource by name in the running program's own module and decodes it in place,
 * throwing when the lookup or the loading yields nothing.
 */
#include "widgets/win32/resource_pictures.h"

#include <windows.h>

#include <span>
#include <stdexcept>
#include <string>

#include "widgets/win32/text_codec.h"

namespace widgets::win32 {

Bitmap ResourcePictures::loadBitmap(std::string_view name) {
  const std::wstring resourceName = widenUtf8(name);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, resourceName.c_str(), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
  HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw std::runtime_error("Resource " + std::string(name) + " not found");
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // A bitmap resource starts at its info header, without the file header of a .bmp file. The
  // memory belongs to the module and is not freed here.
  return decodeDib(std::span(bytes, SizeofResource(module, resource)));
}

}  // namespace widgets::win32
