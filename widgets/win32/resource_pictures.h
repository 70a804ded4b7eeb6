#pragma once
// Pictures stored as BITMAP resources of the program file, by control name.

#include "widgets/platform.h"

namespace widgets::win32 {

class ResourcePictures : public PictureSource {
 public:
  Bitmap loadBitmap(std::string_view name) override;
};

}  // namespace widgets::win32
