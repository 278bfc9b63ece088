// Checks a picture of the window: it loads, is at least the window's size, and is not blank (a drawn
// window has text, frames and the core picture, so many distinct colours).
//   quandel_screenshot_check FILE.png MIN_WIDTH MIN_HEIGHT
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE.png MIN_WIDTH MIN_HEIGHT\n", argv[0]);
    return 2;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "%s: not a picture\n", argv[1]);
    return 1;
  }
  const int minWidth = std::atoi(argv[2]);
  const int minHeight = std::atoi(argv[3]);
  if (image.width() < minWidth || image.height() < minHeight) {
    std::fprintf(stderr, "%s: %d x %d, smaller than %d x %d\n", argv[1], image.width(), image.height(), minWidth,
                 minHeight);
    return 1;
  }
  constexpr int kMinColours = 64;
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < kMinColours; ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  if (colours.size() < kMinColours) {
    std::fprintf(stderr, "%s: only %d colours, the window looks blank\n", argv[1], static_cast<int>(colours.size()));
    return 1;
  }
  std::printf("%s: %d x %d, at least %d colours\n", argv[1], image.width(), image.height(), kMinColours);
  return 0;
}
