#include "cli/design_text.h"

#include <ostream>

#include "catalogue/core_shapes.h"
#include "platform/cp1251.h"

namespace quandel {

void PrintMessages(const CalcSession& session, std::size_t from, std::size_t to, std::ostream& err) {
  const auto& messages = session.Messages();
  for (std::size_t i = from; i < messages.size() && i < to; ++i)
    err << Cp1251ToUtf8(messages[i].caption) << ": " << Cp1251ToUtf8(messages[i].text) << "\n";
}

void PrintDesignMessages(const CalcSession& session, bool verbose, std::ostream& err) {
  if (verbose) return PrintMessages(session, 0, SIZE_MAX, err);
  PrintMessages(session, 0, session.StartupCalculationMessagesBegin(), err);
  PrintMessages(session, session.StartupMessages(), SIZE_MAX, err);
}

void PrintDesignText(const CalcSession& session, std::ostream& out) {
  auto f = [&session](const char* name) { return session.FieldText(name); };
  auto topologyText = [&]() -> std::string {
    const std::string t = f("topology");
    return t == "0" ? "Повышающий (бустер)" : t == "1" ? "Понижающий (чоппер)" : "не выбран";
  };
  const CoreShapeRow* shapeRow = CoreShape(session.dialog().m_nShape);
  const std::string shapeText = shapeRow != nullptr ? shapeRow->caption : "не выбрана";
  const bool byRds = f("switch_model") == "1";
  out << "Исходные данные\n"
      << "  Преобразователь: " << topologyText() << "\n"
      << "  Напряжение питания (мин., макс.), В: " << f("vin_min") << " " << f("vin_max") << "\n"
      << "  Номинальное выходное напряжение, В: " << f("vout") << "\n"
      << "  Номинальный выходной ток, А: " << f("iout") << "\n"
      << "  Размах пульсации тока в дросселе, %: " << f("ripple") << "\n"
      << "  Частота преобразования, кГц: " << f("freq") << "\n"
      << "  Сопротивление канала Rds(on), Ом: " << f("rds") << (byRds ? " (задано)" : "") << "\n"
      << "  Напряжение насыщения Uнас., В: " << f("usat") << (byRds ? " (расчет)" : " (задано)") << "\n"
      << "  Падение на диоде, В: " << f("vdiode") << "\n"
      << "  Плотность тока, А/мм2: " << f("j") << "\n"
      << "  Диаметр провода, мм: " << f("wire_d") << "\n"
      << "Сердечник\n"
      << "  Величина немагнитного зазора, мм: " << f("gap") << "\n"
      << "  Требуемый немагнитный зазор, мм: " << f("gap_required") << "\n"
      << "  Индуктивность сердечника, нГн/виток^2: " << f("al") << "\n"
      << "  Эффективная магнитная проницаемость: " << f("mu_eff") << "\n"
      << "  Амплитуда индукции, Т: " << f("bpk") << " " << f("b_limit") << "\n"
      << "  Мощность потерь в магнитопроводе, Вт: " << f("core_loss") << "\n"
      << "  Коэффициент заполнения окна: " << f("fill") << "\n"
      << "Дроссель\n"
      << "  Индуктивность дросселя, не менее: " << f("lmin") << " " << f("lmin_unit") << "\n"
      << "  Индуктивность дросселя: " << f("l") << " " << f("l_unit") << "\n"
      << "  Число витков дросселя: " << f("turns") << "\n"
      << "  Число жил в обмотке: " << f("strands") << "\n"
      << "  Плотность тока, максимальная, А/мм2: " << f("jmax") << "\n"
      << "                                       мин.      макс.\n"
      << "  Ток потребления, A:                 " << f("iin_lo") << "  " << f("iin_hi") << "\n"
      << "  Амплитуда тока дросселя, A:         " << f("ipk_lo") << "  " << f("ipk_hi") << "\n"
      << "  Размах пульсации тока, %:           " << f("ripple_lo") << "  " << f("ripple_hi") << "\n"
      << "  Коэф. заполнения импульса:          " << f("duty_lo") << "  " << f("duty_hi") << "\n"
      << "  Действующий ток в выходной емкости (макс.), А: " << f("icap_rms") << "\n"
      << "Магнитопровод\n"
      << "  Форма: " << shapeText << "\n"
      << "  Сердечник: " << f("core_name") << "\n"
      << "  Материал: " << f("material") << "\n"
      << "  Ae, мм2: " << f("ae") << "   An, мм2: " << f("an") << "   le, мм: " << f("le") << "   Ve, см3: " << f("ve")
      << "   проницаемость: " << f("mu") << "\n";
}

}  // namespace quandel
