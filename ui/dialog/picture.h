// Which core picture the window shows: a rendering of the shape normally, the dimension drawing while a
// core of that shape is being added by its dimensions.
#pragma once

namespace quandel {

// Picture resource 129..136 for the shape and the two "Добавление в базу" boxes, 0 for none.
int PictureFor(int shape, bool addByDimensionsChecked, bool addByDataChecked);

// The picture rectangle in dialog units (left, top, right, bottom).
inline constexpr int kPictureLeft = 480, kPictureTop = 30, kPictureRight = 580, kPictureBottom = 102;

}  // namespace quandel
