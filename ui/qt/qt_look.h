// How the Qt window looks: dialog units and the fonts they come from, the widget style, the tooltip
// colours, and the compiled-in pictures and icon.
#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

namespace quandel {

// Dialog units of a font: one horizontal unit is a quarter of the font's average character width, one
// vertical unit an eighth of its character height. baseX and baseY are those two measures in logical
// pixels (6 and 13 for the window's layout font at 96 dpi, so a unit is 1.5 px across and 1.625 px down).
struct DialogUnits {
  int baseX = 6;
  int baseY = 13;

  // Each edge is converted on its own and rounded to the nearest pixel (halves away from zero), so
  // neighbouring controls meet exactly where their templates say.
  int X(int units) const;
  int Y(int units) const;
  QRect Rect(int x, int y, int width, int height) const;
};

// The units of `font`: its average width over the 52 Latin letters, rounded, and its line height.
DialogUnits DialogUnitsOf(const QFont& font);

// The font the template's units are measured in: base units 6 x 13 at 96 dpi.
QFont LayoutFont();
// The font every text of the window is drawn in: one pixel smaller than the layout font, so that each
// label of the template fits its box (the template was laid out for a narrower face).
QFont TextFont();

// Installs the application-wide look once: the Fusion-based style with quick tooltips (100 ms), the
// tooltip colours and font, the compiled-in resources and Qt's Russian translations. Safe to call again.
void EnsureQuandelLook();

// The picture resource (":/pictures/...svg") of picture 129..136, an empty string for any other id.
QString PictureResource(int pictureId);
// The picture size in logical pixels, the same for every picture.
inline constexpr int kPictureWidthPx = 150;
inline constexpr int kPictureHeightPx = 117;

// The application icon (resource 128).
QIcon AppIcon();

}  // namespace quandel
