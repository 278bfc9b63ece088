#include "ui/picture.h"

namespace quandel {

int PictureFor(int shape, bool addByDimensionsChecked, bool addByDataChecked) {
  switch (shape) {
    case 0: return addByDimensionsChecked ? 130 : 129;
    case 1: return addByDimensionsChecked ? 132 : 131;
    case 2:
    case 3: return addByDimensionsChecked ? 134 : 133;  // ER and ETD share their pictures
    case 4: return addByDataChecked ? 136 : 135;
    default: return 0;
  }
}

}  // namespace quandel
