#include "cli/fields_command.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/calc_session.h"
#include "cli/text_cell.h"
#include "platform/cp1251.h"
#include "res/resource_ids.h"

namespace quandel {

namespace {

constexpr int kExitListed = 0;

constexpr char kInput[] = "input";
constexpr char kCoreData[] = "core data";
constexpr char kResult[] = "result";
constexpr char kInternal[] = "internal";
constexpr char kNumber[] = "a number, decimal point or comma (e.g. 6,8)";
constexpr char kDimension[] = "a number; read when a core is added by its dimensions";

struct Row {
  const char* name;
  const char* kind;
  const char* unit;
  const char* label;
  const char* accepted;  // nullptr: a result; "" for the material and shape rows, filled below
};

// The window's labels are its own (Russian) texts; where a field has none, what it is.
constexpr Row kRows[] = {
    {"core_name", kCoreData, "", "Сердечник (текст списка сердечников)", "a catalogue core's name (--core picks one)"},
    {"last_core", kInternal, "", "сердечник, выбираемый при запуске", "a catalogue core's name"},
    {"material", kCoreData, "", "Материал", ""},
    {"dim_a", kCoreData, "mm", "A, мм", kDimension},
    {"dim_b", kCoreData, "mm", "B, мм", kDimension},
    {"dim_c", kCoreData, "mm", "C, мм", kDimension},
    {"dim_d", kCoreData, "mm", "D, мм", kDimension},
    {"dim_h", kCoreData, "mm", "H, мм", kDimension},
    {"dim_low_h", kCoreData, "mm", "h, мм", kDimension},
    {"dim_i", kCoreData, "mm", "I, мм", kDimension},
    {"ae", kCoreData, "mm2", "Площадь сечения магнитопровода, Ae", kNumber},
    {"an", kCoreData, "mm2", "Площадь окна магнитопровода, An", kNumber},
    {"le", kCoreData, "mm", "Длина средней линии, le", kNumber},
    {"ve", kCoreData, "cm3", "Объем, Ve", kNumber},
    {"mu", kCoreData, "", "Эффективная проницаемость (сердечника без зазора)", "a whole number"},
    {"mu_eff", kResult, "", "Эффективная магнитная проницаемость (подсказка к AL)", nullptr},
    {"usat", kInput, "V", "Напряжение насыщения Uнас., В",
     "a number; an input with switch_model=0, a result with switch_model=1"},
    {"b_limit", kResult, "T", "Амплитуда индукции: предел (не более ... T)", nullptr},
    {"bpk", kResult, "T", "Амплитуда индукции", nullptr},
    {"freq", kInput, "kHz", "Частота преобразования, кГц", kNumber},
    {"fill", kResult, "", "Коэффициент заполнения окна", nullptr},
    {"duty_lo", kResult, "", "Коэф. заполнения импульса, мин. напряжение питания", nullptr},
    {"duty_hi", kResult, "", "Коэф. заполнения импульса, макс. напряжение питания", nullptr},
    {"vin_min", kInput, "V", "Напряжение питания (мин.), В", kNumber},
    {"vin_max", kInput, "V", "Напряжение питания (макс.), В", kNumber},
    {"vout", kInput, "V", "Номинальное выходное напряжение, В", kNumber},
    {"iout", kInput, "A", "Номинальный выходной ток, А", kNumber},
    {"lmin", kResult, "mH or uH", "Индуктивность дросселя, не менее (единица: lmin_unit)", nullptr},
    {"al", kResult, "nH/turn2", "Индуктивность сердечника, нГн/виток^2", nullptr},
    {"l", kResult, "mH or uH", "Индуктивность дросселя (единица: l_unit)", nullptr},
    {"lmin_unit", kResult, "", "единица lmin: мГн или мкГн", nullptr},
    {"l_unit", kResult, "", "единица l: мГн или мкГн", nullptr},
    {"turns", kResult, "", "Число витков дросселя", nullptr},
    {"strands", kResult, "", "Число жил в обмотке", nullptr},
    {"j", kInput, "A/mm2", "Плотность тока, А/мм2", kNumber},
    {"jmax", kResult, "A/mm2", "Плотность тока, максимальная", nullptr},
    {"wire_d", kInput, "mm", "Диаметр провода, мм", kNumber},
    {"ripple", kInput, "%", "Размах пульсации тока в дросселе, %", kNumber},
    {"ripple_lo", kResult, "%", "Размах пульсации тока в дросселе, мин. напряжение питания", nullptr},
    {"ripple_hi", kResult, "%", "Размах пульсации тока в дросселе, макс. напряжение питания", nullptr},
    {"iin_lo", kResult, "A", "Ток потребления, мин. напряжение питания", nullptr},
    {"iin_hi", kResult, "A", "Ток потребления, макс. напряжение питания", nullptr},
    {"ipk_lo", kResult, "A", "Амплитуда тока дросселя (транзистора), мин. напряжение питания", nullptr},
    {"ipk_hi", kResult, "A", "Амплитуда тока дросселя (транзистора), макс. напряжение питания", nullptr},
    {"vdiode", kInput, "V", "Падение на диоде, В", kNumber},
    {"rds", kInput, "Ohm", "Сопротивление канала Rds(on), Ом", "a number; read with switch_model=1"},
    {"skin", kResult, "", "поле рядом с диаметром провода (не заполняется)", nullptr},
    {"icap_rms", kResult, "A", "Действующий ток (RMS) в выходной емкости (макс.)", nullptr},
    {"gap_required", kResult, "mm", "Требуемый немагнитный зазор", nullptr},
    {"gap", kInput, "mm", "Величина немагнитного зазора, мм", kNumber},
    {"core_loss", kResult, "W", "Мощность потерь в магнитопроводе", nullptr},
    {"shape", kInput, "", "Форма", "0 E, 1 EI, 2 ER, 3 ETD, 4 other (Другая); chooses the core list"},
    {"topology", kInput, "", "Преобразователь", "0 step-up (Повышающий (бустер)), 1 step-down (Понижающий (чоппер))"},
    {"switch_model", kInput, "", "Падение на ключе задано",
     "0 by the saturation voltage usat (Uнас.), 1 by the channel resistance rds (Rds(on))"},
};

// The material list as the window fills it.
std::string MaterialList() {
  CalcSession session;
  session.Start();
  std::string list;
  const int count = session.controls().GetCount(IDC_MATERIAL);
  for (int i = 0; i < count; ++i) {
    if (!list.empty()) list += ", ";
    list += Cp1251ToUtf8(session.controls().GetItemText(IDC_MATERIAL, i));
  }
  return list;
}

}  // namespace

std::vector<FieldDescription> DescribeFields() {
  std::vector<FieldDescription> described;
  for (const std::string& name : FieldNames()) {
    FieldDescription field{name, kInternal, "", "", ""};
    for (const Row& row : kRows) {
      if (name != row.name) continue;
      field = {name, row.kind, row.unit, row.label, row.accepted != nullptr ? row.accepted : ""};
      if (name == "material") field.accepted = MaterialList() + " (a core's name chooses it from the list)";
      if (row.accepted == nullptr) field.accepted = "result: written by the calculation";
    }
    described.push_back(std::move(field));
  }
  return described;
}

namespace {

class FieldsCommand : public Command {
 public:
  const char* Name() const override { return "--fields"; }
  void AddOptions(CLI::App& app) override {
    app.add_flag("--fields", asked_,
                 "list the fields with their kind, unit, window label and accepted values (--json: one object)");
  }
  bool Asked() const override { return asked_; }
  int Run(const CommandContext& context) override {
    const std::vector<FieldDescription> fields = DescribeFields();
    if (context.common.json) {
      nlohmann::ordered_json all = nlohmann::ordered_json::array();
      for (const FieldDescription& f : fields)
        all.push_back(
            {{"name", f.name}, {"kind", f.kind}, {"unit", f.unit}, {"label", f.label}, {"accepted", f.accepted}});
      context.out << nlohmann::ordered_json{{"fields", std::move(all)}}.dump(2) << "\n";
      return kExitListed;
    }
    context.out << Cell("field", 13, true) << " " << Cell("kind", 9, true) << " " << Cell("unit", 9, true) << " "
                << "label in the window; accepted values\n";
    for (const FieldDescription& f : fields)
      context.out << Cell(f.name, 13, true) << " " << Cell(f.kind, 9, true) << " " << Cell(f.unit, 9, true) << " "
                  << f.label << "; " << f.accepted << "\n";
    return kExitListed;
  }

 private:
  bool asked_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeFieldsCommand() { return std::make_unique<FieldsCommand>(); }

}  // namespace quandel
