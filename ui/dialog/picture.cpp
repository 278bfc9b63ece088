#include "ui/dialog/picture.h"

#include "catalogue/core_shapes.h"

namespace quandel {

int PictureFor(int shape, bool addByDimensionsChecked, bool addByDataChecked) {
  const CoreShapeRow* row = CoreShape(shape);
  if (row == nullptr) return 0;
  // A shape with a drawing shows it while a core is added by its dimensions; the one without, while a core
  // is added by its data.
  const bool adding = row->dimensions.empty() ? addByDataChecked : addByDimensionsChecked;
  return adding ? row->pictureWhileAdding : row->picture;
}

}  // namespace quandel
