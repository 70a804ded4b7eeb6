// The committed files survive windres: each picture comes back from its
// RT_BITMAP resource through decodeDib as it is in its file, and the system
// loads the icon.

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <span>
#include <string>

#include "app/assets/tests/asset_file.h"
#include "widgets/bitmap.h"

namespace assets {
namespace {

std::span<const std::uint8_t> resourceBytes(const std::string& name) {
  HRSRC found = FindResourceA(nullptr, name.c_str(), MAKEINTRESOURCEA(2));  // RT_BITMAP
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

TEST(AssetResources, PicturesDecodeAsInTheirFiles) {
  for (std::string name : {"backbmp1", "backbmp2", "kn", "kn2", "auth", "killbmp", "authback"}) {
    std::string resource = name;
    for (char& c : resource) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto dib = resourceBytes(resource);
    ASSERT_FALSE(dib.empty()) << name;
    EXPECT_EQ(widgets::decodeDib(dib), readPicture(name)) << name;
  }
}

TEST(AssetResources, SystemLoadsTheIcon) {
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), "NINEFOLD");
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP mask{};
  ASSERT_NE(GetObjectA(info.hbmMask, sizeof mask, &mask), 0);
  EXPECT_EQ(mask.bmWidth, 32);
  EXPECT_NE(info.hbmColor, nullptr);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

}  // namespace
}  // namespace assets
