#include "ui/dialog/messages.h"

#include <array>
#include <string>
#include <vector>

#include "calc/materials.h"
#include "platform/cp1251.h"

namespace quandel {

const std::string& CaptionWarning() {
  static const std::string k = Cp1251("Внимание!");
  return k;
}
const std::string& CaptionError() {
  static const std::string k = Cp1251("Внимание! Ошибка!");
  return k;
}
const std::string& MessageVoutTooLow() {
  static const std::string k = Cp1251(
      "Выходное напряжение слишком мало по сравнению с максимальным входным напряжением.\n"
      "Исправьте исходные данные.");
  return k;
}
const std::string& MessageVoutTooHigh() {
  static const std::string k = Cp1251(
      "Выходное напряжение слишком велико по сравнению с минимальным входным напряжением.\n"
      "Исправьте исходные данные.");
  return k;
}
const std::string& MessageFluxTooHigh() {
  static const std::string k = Cp1251(
      "Амплитуда индукции получилась больше допустимой.\n"
      "Выберите другое значение зазора или выберите сердечник большего размера.");
  return k;
}
const std::string& MessageFillTooHigh() {
  static const std::string k = Cp1251(
      "Коэффициент заполнения окна больше 0,4.\n"
      "Просчитайте размещаемость обмотки или выберите сердечник большего размера.");
  return k;
}
const std::string& PermeabilityTipPrefix() {
  static const std::string k = Cp1251("Эффективная магнитная проницаемость ");
  return k;
}

const std::string& NoticeText(const Notice& notice) {
  switch (notice.kind) {
    case NoticeKind::kFrequencyCapped: {
      static const std::vector<std::string> kCapTexts = [] {
        std::vector<std::string> texts;
        for (const Material material : Materials()) texts.push_back(Cp1251(MaterialRow(material).capMessage));
        return texts;
      }();
      static const std::string kNone;
      if (!IsKnownMaterial(notice.material)) return kNone;
      return kCapTexts[static_cast<size_t>(RowOf(notice.material))];
    }
    case NoticeKind::kOutputVoltageTooLow: return MessageVoutTooLow();
    case NoticeKind::kOutputVoltageTooHigh: return MessageVoutTooHigh();
    case NoticeKind::kFluxAboveLimit: return MessageFluxTooHigh();
    case NoticeKind::kFillAboveLimit: return MessageFillTooHigh();
  }
  return MessageFluxTooHigh();
}

const std::string& NoticeCaption(const Notice& notice) {
  const bool error =
      notice.kind == NoticeKind::kOutputVoltageTooLow || notice.kind == NoticeKind::kOutputVoltageTooHigh;
  return error ? CaptionError() : CaptionWarning();
}

std::string CoreNameFaultText(CoreNameFault fault) {
  switch (fault) {
    case CoreNameFault::kLineBreak:
      return Cp1251("в названии есть перевод строки");
    case CoreNameFault::kBracket:
      return Cp1251("в названии есть квадратная скобка");
    case CoreNameFault::kControl:
      return Cp1251("в названии есть управляющий символ");
    case CoreNameFault::kNone:
      break;
  }
  return std::string();
}

}  // namespace quandel
