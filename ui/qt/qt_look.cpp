#include "ui/qt/qt_look.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>

#include <cstdint>

#include "texts/language.h"
#include "ui/qt/translations.h"
#include "ui/dialog/tooltips.h"

// Resources are compiled into a static library: the initialiser has to be named once from code that is
// certainly linked, and only outside any namespace.
static void InitQuandelResources() { Q_INIT_RESOURCE(quandel); }

namespace quandel {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRounded(int a, int b, int c) {
  if (c == 0) return 0;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = (c > 0 ? c : -c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (product < 0 ? -product : product) + half;
  const std::int64_t quotient = magnitude / (c > 0 ? c : -c);
  return static_cast<int>(negative ? -quotient : quotient);
}

// Fusion with the window's tooltip timing: a tip appears 100 ms after the mouse comes to rest.
class QuandelStyle final : public QProxyStyle {
 public:
  QuandelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kToolTipInitialDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  // The gap between a radio button's or check box's mark and its caption, as narrow as the template's
  // captions were measured with.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) return kMarkToCaptionPx;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  static constexpr int kMarkToCaptionPx = 3;
};

// DejaVu Sans at 87 % width: the condensed face where it is installed, the regular face narrowed
// where it is not.
constexpr char kFamily[] = "DejaVu Sans";
constexpr int kStretchPercent = QFont::SemiCondensed;
constexpr int kLayoutPixelSize = 11;  // 6 x 13 px base units
constexpr int kTextPixelSize = 10;

QFont WindowFont(int pixelSize) {
  QFont font(QString::fromLatin1(kFamily));
  font.setStretch(kStretchPercent);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

int DialogUnits::X(int units) const { return MulDivRounded(units, baseX, 4); }
int DialogUnits::Y(int units) const { return MulDivRounded(units, baseY, 8); }

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  const int left = X(x), top = Y(y);
  return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

DialogUnits DialogUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  DialogUnits units;
  units.baseX = (letters / 26 + 1) / 2;  // the 52 letters' mean width, rounded
  units.baseY = metrics.height();
  return units;
}

QFont LayoutFont() { return WindowFont(kLayoutPixelSize); }

QFont TextFont() { return WindowFont(kTextPixelSize); }

void EnsureQuandelLook() {
  static bool done = false;
  if (done) return;
  done = true;
  InitQuandelResources();
  // Qt's own dialogs speak English without translations.
  if (texts::CurrentLanguage() == texts::Language::kRussian) InstallRussianTranslations();
  QApplication::setStyle(new QuandelStyle);  // the application takes ownership
  // Only the background is the window's own; the text keeps the system's colour.
  QPalette tips = QToolTip::palette();
  const QColor background(kToolTipRed, kToolTipGreen, kToolTipBlue);
  tips.setColor(QPalette::ToolTipBase, background);
  tips.setColor(QPalette::Window, background);
  QToolTip::setPalette(tips);
  QToolTip::setFont(TextFont());
}

QString PictureResource(int pictureId) {
  switch (pictureId) {
    case 129: return QStringLiteral(":/pictures/129_e_photo.svg");
    case 130: return QStringLiteral(":/pictures/130_e_drawing.svg");
    case 131: return QStringLiteral(":/pictures/131_ei_photo.svg");
    case 132: return QStringLiteral(":/pictures/132_ei_drawing.svg");
    case 133: return QStringLiteral(":/pictures/133_er_photo.svg");
    case 134: return QStringLiteral(":/pictures/134_er_drawing.svg");
    case 135: return QStringLiteral(":/pictures/135_other_photo.svg");
    case 136: return QStringLiteral(":/pictures/136_other_photo.svg");
    default: return QString();
  }
}

QIcon AppIcon() {
  InitQuandelResources();
  return QIcon(QStringLiteral(":/icon/quandel.svg"));
}

}  // namespace quandel
