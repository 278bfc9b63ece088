#include "ui/dialog/result_copy.h"

#include <cstddef>
#include <vector>

#include "platform/cp1251.h"
#include "platform/dialog_template.h"
#include "res/resource_ids.h"
#include "ui/dialog/input_check.h"

namespace quandel {

namespace {

enum class Value {
  kText,           // the control's text as shown
  kCheckedRadio,   // the caption of the checked button of the group that `id` starts
  kLeadingNumber,  // the number the text starts with ("0.146 (расчет)" gives "0.146")
  kFirstNumber,    // the first number inside the text ("(не более 0.200 T)" gives "0.200")
};

struct Row {
  const char* label;  // UTF-8
  int id;
  Value value;
  const char* unit;   // UTF-8; empty with unitId 0 for a number without a unit
  int unitId = 0;     // a control that shows the unit (the inductances' мкГн or мГн)
  bool onlyWhenTyped = false;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> kRows = {
      {"Преобразователь", IDC_STEP_UP, Value::kCheckedRadio, ""},
      {"Напряжение питания, мин.", IDC_VIN_MIN, Value::kText, "В"},
      {"Напряжение питания, макс.", IDC_VIN_MAX, Value::kText, "В"},
      {"Номинальное выходное напряжение", IDC_VOUT, Value::kText, "В"},
      {"Номинальный выходной ток", IDC_IOUT, Value::kText, "А"},
      {"Размах пульсации тока в дросселе", IDC_RIPPLE, Value::kText, "%"},
      {"Частота преобразования", IDC_FREQ, Value::kText, "кГц"},
      {"Модель ключа", IDC_MODEL_USAT, Value::kCheckedRadio, ""},
      {"Сопротивление канала Rds(on)", IDC_RDS, Value::kText, "Ом"},
      {"Напряжение насыщения Uнас.", IDC_USAT, Value::kText, "В"},
      {"Падение на диоде", IDC_VDIODE, Value::kText, "В"},
      {"Плотность тока", IDC_J, Value::kText, "А/мм2"},
      {"Диаметр провода", IDC_WIRE_D, Value::kText, "мм"},
      {"Величина немагнитного зазора", IDC_GAP, Value::kText, "мм"},
      {"Форма", IDC_SHAPE_E, Value::kCheckedRadio, ""},
      {"Сердечник", IDC_CORE_LIST, Value::kText, ""},
      {"Материал", IDC_MATERIAL, Value::kText, ""},
      {"Эффективная проницаемость", IDC_MU, Value::kText, ""},
      {"Площадь сечения магнитопровода Ae", IDC_AE, Value::kText, "мм2"},
      {"Площадь окна магнитопровода An", IDC_AN, Value::kText, "мм2"},
      {"Длина средней линии le", IDC_LE, Value::kText, "мм"},
      {"Объем Ve", IDC_VE, Value::kText, "см3"},
      {"Размер A", IDC_DIM_A, Value::kText, "мм", 0, true},
      {"Размер B", IDC_DIM_B, Value::kText, "мм", 0, true},
      {"Размер C", IDC_DIM_C, Value::kText, "мм", 0, true},
      {"Размер D", IDC_DIM_D, Value::kText, "мм", 0, true},
      {"Размер H", IDC_DIM_H, Value::kText, "мм", 0, true},
      {"Размер h", IDC_DIM_LOW_H, Value::kText, "мм", 0, true},
      {"Размер I", IDC_DIM_I, Value::kText, "мм", 0, true},
      {"Требуемый немагнитный зазор", IDC_GAP_REQUIRED, Value::kText, "мм"},
      {"Индуктивность сердечника", IDC_AL, Value::kText, "нГн/виток^2"},
      {"Амплитуда индукции", IDC_BPK, Value::kText, "Т"},
      {"Амплитуда индукции, не более", IDC_BLIMIT, Value::kFirstNumber, "Т"},
      {"Мощность потерь в магнитопроводе", IDC_CORE_LOSS, Value::kText, "Вт"},
      {"Коэффициент заполнения окна", IDC_FILL, Value::kLeadingNumber, ""},
      {"Индуктивность дросселя, не менее", IDC_LMIN, Value::kText, "", IDC_LMIN_UNIT},
      {"Индуктивность дросселя", IDC_L, Value::kText, "", IDC_L_UNIT},
      {"Число витков дросселя", IDC_TURNS, Value::kText, ""},
      {"Число жил в обмотке", IDC_STRANDS, Value::kText, ""},
      {"Плотность тока, максимальная", IDC_JMAX, Value::kText, "А/мм2"},
      {"Ток потребления, при мин. напряжении питания", IDC_IIN_LO, Value::kText, "А"},
      {"Ток потребления, при макс. напряжении питания", IDC_IIN_HI, Value::kText, "А"},
      {"Амплитуда тока дросселя (транзистора), при мин. напряжении питания", IDC_IPK_LO, Value::kText, "А"},
      {"Амплитуда тока дросселя (транзистора), при макс. напряжении питания", IDC_IPK_HI, Value::kText, "А"},
      {"Размах пульсации тока в дросселе, при мин. напряжении питания", IDC_RIPPLE_LO, Value::kText, "%"},
      {"Размах пульсации тока в дросселе, при макс. напряжении питания", IDC_RIPPLE_HI, Value::kText, "%"},
      {"Коэф. заполнения импульса, при мин. напряжении питания", IDC_DUTY_LO, Value::kText, ""},
      {"Коэф. заполнения импульса, при макс. напряжении питания", IDC_DUTY_HI, Value::kText, ""},
      {"Действующий ток (RMS) в выходной емкости (макс.)", IDC_ICAP_RMS, Value::kText, "А"},
  };
  return kRows;
}

std::string CheckedCaption(const Controls& controls, int firstButton) {
  static const std::vector<std::vector<int>> kGroups = RadioGroups(MainDialogTemplate());
  for (const std::vector<int>& group : kGroups) {
    if (group.empty() || group.front() != firstButton) continue;
    for (int button : group)
      if (controls.IsChecked(button)) return controls.GetText(button);
  }
  return std::string();
}

// The number `text` starts with, or the whole text when it starts with none.
std::string LeadingNumber(const std::string& text) {
  const NumberTextCheck check = CheckNumberText(text, /*wholeNumber=*/false);
  return check.readPart.empty() ? text : check.readPart;
}

// The first number inside `text`, or the whole text when it holds none.
std::string FirstNumber(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9')) continue;
    const std::size_t start = (i > 0 && text[i - 1] == '-') ? i - 1 : i;
    return LeadingNumber(text.substr(start));
  }
  return text;
}

// A cell may not break the table: tabs and line breaks become blanks.
void AppendCell(std::string& out, const std::string& cell) {
  for (char c : cell) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

}  // namespace

std::string ResultsTable(const Controls& controls) {
  std::string table;
  for (const Row& row : Rows()) {
    std::string value;
    switch (row.value) {
      case Value::kText: value = controls.GetText(row.id); break;
      case Value::kCheckedRadio: value = CheckedCaption(controls, row.id); break;
      case Value::kLeadingNumber: value = LeadingNumber(controls.GetText(row.id)); break;
      case Value::kFirstNumber: value = FirstNumber(controls.GetText(row.id)); break;
    }
    if (row.onlyWhenTyped && value.empty()) continue;
    const std::string unit = row.unitId != 0 ? controls.GetText(row.unitId) : Cp1251(row.unit);
    AppendCell(table, Cp1251(row.label));
    table += '\t';
    AppendCell(table, value);
    table += '\t';
    AppendCell(table, unit);
    table += '\n';
  }
  return table;
}

}  // namespace quandel
